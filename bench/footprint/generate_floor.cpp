// The floor of the generate measurement: a window with the main window's input box, generate
// button and four result boxes under the same control IDs, whose button does only what any
// generate must do through the edit controls: read the whole input and write the four results.
// The four texts are the program's own results, read from the file named on the command line
// (UTF-16LE, one per line), so the floor writes exactly what the program writes.
#include <windows.h>
#include <shellapi.h>

#include <array>
#include <string>

namespace {

constexpr int kInputId = 17;
constexpr int kGenerateId = 15;
// The order pairs each control with its text: row 0 goes to control 16, row 3 to control 3. The
// row positions in WM_CREATE follow the same order.
constexpr std::array<int, 4> kResultIds = {16, 11, 9, 3};
constexpr int kOuterWidth = 368;
constexpr int kOuterHeight = 258;

// Filled once by loadResults before the window exists; generate only reads it.
std::array<std::wstring, kResultIds.size()> fixedResults;

// Each of the four lines must end in a line feed, the last one too, or the load fails; text after
// the fourth is ignored. Only the line feed is removed, so any other character stays in the
// result. A failed load can leave earlier rows filled, so the caller must not go on.
bool loadResults(const wchar_t* path) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  std::wstring content;
  DWORD read = 0;
  // An odd size cannot be whole UTF-16 units, and the upper bound keeps the later cast to DWORD
  // lossless.
  bool ok = GetFileSizeEx(file, &size) != 0 && size.QuadPart % 2 == 0 && size.QuadPart < 0x10000000;
  if (ok) {
    content.resize(static_cast<std::size_t>(size.QuadPart / 2));
    // ReadFile can succeed with fewer bytes than asked for, so a short read counts as failure.
    ok = ReadFile(file, content.data(), static_cast<DWORD>(size.QuadPart), &read, nullptr) != 0 &&
         read == static_cast<DWORD>(size.QuadPart);
  }
  CloseHandle(file);
  std::size_t start = 0;
  for (std::size_t row = 0; ok && row < fixedResults.size(); ++row) {
    // For "ab\ncd\n" the first row has start 0 and end 2, and the next starts at 3.
    const std::size_t end = content.find(L'\n', start);
    if (end == std::wstring::npos) return false;
    fixedResults[row] = content.substr(start, end - start);
    start = end + 1;
  }
  return ok;
}

void generate(HWND window) {
  HWND input = GetDlgItem(window, kInputId);
  // The reported length leaves out the terminating null that GetWindowTextW also writes. For "abc"
  // the buffer holds 4 units, 3 are reported copied, and the resize drops the null.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(input)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(input, text.data(), static_cast<int>(text.size()))));
  for (std::size_t row = 0; row < kResultIds.size(); ++row) {
    SetWindowTextW(GetDlgItem(window, kResultIds[row]), fixedResults[row].c_str());
  }
}

// The RECT's right and bottom carry width and height, not edges: {80, 16, 256, 24} ends at x =
// 336.
HWND addControl(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle, int id,
                RECT placement) {
  // For a child window the menu argument is its control ID, which GetDlgItem and WM_COMMAND rely
  // on.
  HWND control = CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_VISIBLE | style,
                                 placement.left, placement.top, placement.right, placement.bottom,
                                 parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 nullptr, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  return control;
}

LRESULT CALLBACK floorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      HWND input = addControl(window, L"Edit", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                              kInputId, {80, 16, 256, 24});
      // Zero raises the limit to the control's maximum.
      SendMessageW(input, EM_SETLIMITTEXT, 0, 0);  // an address of many megabytes must fit
      const std::array<int, 4> tops = {48, 81, 115, 152};
      for (std::size_t row = 0; row < kResultIds.size(); ++row) {
        addControl(window, L"Edit", ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE, kResultIds[row],
                   {80, tops[row], 224, 24});
      }
      SetWindowTextW(addControl(window, L"Button", WS_TABSTOP | BS_PUSHBUTTON, 0, kGenerateId,
                                {88, 190, 144, 18}),
                     L"Generate");
      SetFocus(input);
      return 0;
    }
    case WM_COMMAND:
      // Edit controls send WM_COMMAND as well, also while generate writes the results, so both the
      // ID and the notification code are checked.
      if (LOWORD(wParam) == kGenerateId && HIWORD(wParam) == BN_CLICKED) generate(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argumentCount = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &argumentCount);
  // The count includes the program's name, so 2 means one path. Exit code 2 marks a bad argument
  // or results file, 1 a window failure.
  if (arguments == nullptr || argumentCount != 2 || !loadResults(arguments[1])) return 2;
  // The path points into this block, so it is freed only after loading.
  LocalFree(arguments);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = floorWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"GenerateFloor";
  if (RegisterClassExW(&windowClass) == 0) return 1;
  // WM_CREATE runs inside this call, so the controls exist before the window is shown.
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Generate floor",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                CW_USEDEFAULT, kOuterWidth, kOuterHeight, nullptr, nullptr,
                                instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNORMAL);

  MSG message;
  // GetMessageW gives 0 for WM_QUIT and -1 on error; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
