// The floor of the footprint measurements: the main window as the platform builds it, with
// nothing of the program behind it. It carries the program's icon and manifest; its 17 controls
// have the program's classes, styles, IDs, places, texts, fonts ("宋体" 10 px in the result
// boxes) and colours; the input box has the focus.
// Start-up is measured against it as it is. For the generate measurement it is given a file
// with the program's own four results (UTF-16LE, one per line); its generate button then does
// only what any generate must do through the edit controls: read the whole input and write the
// four results, so it writes exactly what the program writes.
#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "centred_window.h"
#include "command_argument.h"

namespace {

constexpr int kIconId = 1;
constexpr int kIconSize = 48;
constexpr int kInputId = 17;
constexpr int kGenerateId = 15;
constexpr std::array<int, 4> kResultIds = {16, 11, 9, 3};
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

enum class Kind { button, defaultButton, label, resultBox, input };

struct Control {
  int id;
  Kind kind;
  RECT placement;  // left, top, width, height
  const wchar_t* text;
  COLORREF colour;  // labels and edit boxes
};

// In control order: the first is on top.
constexpr std::array<Control, 17> kControls{{
    {1, Kind::button, {308, 154, 45, 27}, L"复制", 0},
    {2, Kind::label, {16, 157, 56, 16}, L"美国地址", kMagenta},
    {3, Kind::resultBox, {79, 152, 224, 24}, L"", kMagenta},
    {4, Kind::defaultButton, {312, 192, 40, 32}, L"Kessmoor", 0},
    {5, Kind::button, {307, 117, 45, 27}, L"复制", 0},
    {6, Kind::button, {308, 86, 44, 24}, L"复制", 0},
    {7, Kind::button, {308, 48, 44, 32}, L"复制", 0},
    {8, Kind::label, {11, 120, 69, 16}, L"立陶宛地址", kMagenta},
    {9, Kind::resultBox, {80, 115, 224, 24}, L"", kMagenta},
    {10, Kind::label, {12, 88, 60, 16}, L"国内地址二", kMagenta},
    {11, Kind::resultBox, {80, 81, 224, 24}, L"", kMagenta},
    {12, Kind::defaultButton, {264, 192, 40, 32}, L"使用帮助", 0},
    {13, Kind::label, {12, 56, 60, 16}, L"国内地址一", kMagenta},
    {14, Kind::label, {4, 24, 74, 16}, L"网盘分享地址", kBlue},
    {15, Kind::button, {88, 190, 144, 18}, L"点击生成外链地址", 0},
    {16, Kind::resultBox, {80, 48, 224, 24}, L"", kMagenta},
    {17, Kind::input, {80, 16, 256, 24}, L"", kBlue},
}};

std::array<std::wstring, kResultIds.size()> fixedResults;
HFONT songFont;
HBRUSH whiteBrush;

bool loadResults(const wchar_t* path) {
  HANDLE file =
      CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  std::wstring content;
  DWORD read = 0;
  bool ok = GetFileSizeEx(file, &size) != 0 && size.QuadPart % 2 == 0 && size.QuadPart < 0x10000000;
  if (ok) {
    content.resize(static_cast<std::size_t>(size.QuadPart / 2));
    ok = ReadFile(file, content.data(), static_cast<DWORD>(size.QuadPart), &read, nullptr) != 0 &&
         read == static_cast<DWORD>(size.QuadPart);
  }
  CloseHandle(file);
  std::size_t start = 0;
  for (std::size_t row = 0; ok && row < fixedResults.size(); ++row) {
    const std::size_t end = content.find(L'\n', start);
    if (end == std::wstring::npos) return false;
    fixedResults[row] = content.substr(start, end - start);
    start = end + 1;
  }
  return ok;
}

void generate(HWND window) {
  HWND input = GetDlgItem(window, kInputId);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(input)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(input, text.data(), static_cast<int>(text.size()))));
  for (std::size_t row = 0; row < kResultIds.size(); ++row) {
    SetWindowTextW(GetDlgItem(window, kResultIds[row]), fixedResults[row].c_str());
  }
}

void addControl(HWND parent, const Control& control) {
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD exStyle = 0;
  const wchar_t* className = L"Edit";
  switch (control.kind) {
    case Kind::button:
    case Kind::defaultButton:
      className = L"Button";
      style |=
          BS_MULTILINE | (control.kind == Kind::defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      break;
    case Kind::label:
      className = L"Static";
      style |= SS_NOPREFIX | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE;
      break;
    case Kind::resultBox:
      style |= ES_READONLY;
      [[fallthrough]];
    case Kind::input:
      style |= ES_LEFT | ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
  }
  const RECT& at = control.placement;
  HWND child = CreateWindowExW(
      exStyle, className, control.text, style, at.left, at.top, at.right, at.bottom, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), nullptr, nullptr);
  if (control.kind == Kind::resultBox || control.kind == Kind::input) {
    SendMessageW(child, EM_SETLIMITTEXT, 0, 0);  // an address of many megabytes must fit
  }
  const HGDIOBJ font =
      control.kind == Kind::resultBox ? songFont : GetStockObject(DEFAULT_GUI_FONT);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

const Control* controlOf(HWND child) {
  const int id = GetDlgCtrlID(child);
  return id >= 1 && id <= static_cast<int>(kControls.size())
             ? &kControls[static_cast<std::size_t>(id - 1)]
             : nullptr;
}

// Edit boxes in their colour on white, labels in their colour over the button face.
LRESULT controlColour(HDC context, HWND child) {
  const Control* control = controlOf(child);
  if (control == nullptr) return 0;
  SetTextColor(context, control->colour);
  if (control->kind == Kind::label) {
    SetBkMode(context, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  SetBkColor(context, kWhite);
  return reinterpret_cast<LRESULT>(whiteBrush);
}

LRESULT CALLBACK floorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      for (const Control& control : kControls) addControl(window, control);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(GetDlgItem(window, kInputId));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return controlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND:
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
  const std::optional<std::wstring> resultsFile = footprint::singleArgument(GetCommandLineW());
  if (!resultsFile) return 2;
  if (!resultsFile->empty() && !loadResults(resultsFile->c_str())) return 2;

  songFont =
      CreateFontW(-10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
  whiteBrush = CreateSolidBrush(kWhite);
  const auto icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
                                                  kIconSize, kIconSize, LR_DEFAULTCOLOR));

  HWND window =
      footprint::createCentredWindow(instance, floorWindowProc, icon, L"ControlsFloor", L"Varnolt");
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  return footprint::runMessageLoop();
}
