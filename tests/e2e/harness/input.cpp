#include "harness/input.h"

#include <array>
#include <ranges>
#include <vector>

#include "harness/waiting.h"
#include "toolkit/unique_handle.h"

namespace varnolt::e2e {

namespace {

INPUT keyInput(WORD virtualKey, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  switch (virtualKey) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  if (!down) input.ki.dwFlags |= KEYEVENTF_KEYUP;
  return input;
}

void send(std::vector<INPUT>& inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A mouse event at a screen point of the primary monitor. Every event carries the point: under
// Wine's X11 driver a bare SetCursorPos may be undone by a late pointer event from X.
INPUT mouseAt(POINT point, DWORD flags) {
  const auto normalised = [](LONG pixel, int screenSize) {
    // The smallest value that maps back onto this pixel, whichever way it is rounded.
    return static_cast<LONG>((pixel * 65536L + screenSize - 1) / screenSize);
  };
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = normalised(point.x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = normalised(point.y, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

// Moves the cursor to `point` and waits until it is there. A cursor found elsewhere is moved
// there again: a move loop that starts late, on a slow machine, may set it back to where the
// button went down.
void moveCursorTo(POINT point) {
  std::vector<INPUT> move{mouseAt(point, 0)};
  waitUntil(
      [&] {
        POINT cursor{};
        GetCursorPos(&cursor);
        if (cursor.x == point.x && cursor.y == point.y) return true;
        send(move);
        return false;
      },
      2000);
}

constexpr std::array<std::pair<Modifier, WORD>, 3> kModifierKeys{
    {{kCtrl, VK_CONTROL}, {kAlt, VK_MENU}, {kShift, VK_SHIFT}}};

// The thread of `window`, unless it is one of this process's own.
DWORD threadOfAnotherProcess(HWND window) {
  DWORD processId = 0;
  const DWORD threadId = GetWindowThreadProcessId(window, &processId);
  return processId == GetCurrentProcessId() ? 0 : threadId;
}

// Returns once the thread of `window`, when another process's, is back in its message loop, where
// it first handles what it has pending, its display's events included: a message sent to another
// thread's window is answered only there. A window that has just come forward has its focus
// events still to handle, and Wine 10, handling them later, now and then loses a key chord queued
// meanwhile (Alt+F4 left a help window just opened open in 4 of 24 runs, and in none of 74 once
// the chord waited so), and once kept the foreground from a window activated meanwhile: its faults.
void letCatchUp(HWND window) {
  if (threadOfAnotherProcess(window) == 0) return;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, stretched(5000), &ignored);
}

// Keeps the thread of `window`, when another process's, from running while it lives.
//
// A key chord is queued whole, modifiers released included, while its receiver is held still:
// the receiver then takes the chord's messages one after another without waiting between them,
// and reads each key's modifiers as they were when the key was queued (a queue keeps that
// state for its pending keys). Were the receiver to run between two events of the chord, it
// could go idle there and handle its X events; under Wine a window's focus and pointer events
// (late ones for a new window on a slow machine) bring the Windows key state in line with the
// X keyboard's, where keys sent by SendInput were never down: Shift would be let go between
// the Shift and the Tab of Shift+Tab. Before that, the receiver catches up.
class ThreadHeldStill {
 public:
  explicit ThreadHeldStill(HWND window) {
    const DWORD threadId = threadOfAnotherProcess(window);
    if (threadId == 0) return;
    letCatchUp(window);
    UniqueKernelHandle thread(
        OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, threadId));
    if (!thread || SuspendThread(thread.get()) == static_cast<DWORD>(-1)) return;
    thread_ = std::move(thread);
    // SuspendThread only asks; reading the context returns once the thread has stopped.
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    GetThreadContext(thread_.get(), &context);
  }
  ThreadHeldStill(const ThreadHeldStill&) = delete;
  ThreadHeldStill& operator=(const ThreadHeldStill&) = delete;
  ~ThreadHeldStill() {
    if (thread_) ResumeThread(thread_.get());
  }

 private:
  UniqueKernelHandle thread_;
};

// Whether `window` shows over all of `area` (screen coordinates) with no other top-level window
// over any part of it. WindowFromPoint would tell, but Wine 10 maps the point by the DPI that each
// process read as it started, which a display-scaling test gives the program and not this driver,
// and then finds another window there: Wine 10's fault, as on Windows one monitor has one DPI for
// every process. The windows' rectangles, which every process reads alike, tell it instead.
bool showsOnTopOver(HWND window, const RECT& area) {
  RECT rect{};
  RECT inside{};
  if (!IsWindowVisible(window) || !GetWindowRect(window, &rect) ||
      !IntersectRect(&inside, &rect, &area) || !EqualRect(&inside, &area)) {
    return false;
  }
  for (HWND above = GetWindow(GetAncestor(window, GA_ROOT), GW_HWNDPREV); above != nullptr;
       above = GetWindow(above, GW_HWNDPREV)) {
    RECT covering{};
    RECT overlap{};
    if (IsWindowVisible(above) && GetWindowRect(above, &covering) &&
        IntersectRect(&overlap, &covering, &area)) {
      return false;
    }
  }
  return true;
}

bool showsOnTopAt(HWND window, POINT point) {
  return showsOnTopOver(window, RECT{point.x, point.y, point.x + 1, point.y + 1});
}

}  // namespace

bool showsWholeOnTop(HWND window) {
  RECT rect{};
  return GetWindowRect(window, &rect) && showsOnTopOver(window, rect);
}

bool activate(HWND window) {
  if (GetForegroundWindow() == window) return true;
  letCatchUp(GetForegroundWindow());
  SetForegroundWindow(window);
  return waitUntil([&] { return GetForegroundWindow() == window; }, 3000);
}

bool clickCentre(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  // A click goes to whichever window is under the cursor: one that has just shown or come
  // forward may for a moment still lie under another, or not yet where it will stand.
  if (!waitUntil([&] { return showsOnTopAt(window, centre); }, 5000)) return false;
  moveCursorTo(centre);
  std::vector<INPUT> click{mouseAt(centre, MOUSEEVENTF_LEFTDOWN),
                           mouseAt(centre, MOUSEEVENTF_LEFTUP)};
  send(click);
  return true;
}

void drag(POINT from, POINT to) {
  const DWORD thread = GetWindowThreadProcessId(WindowFromPoint(from), nullptr);
  std::vector<INPUT> press{mouseAt(from, 0), mouseAt(from, MOUSEEVENTF_LEFTDOWN)};
  send(press);
  constexpr int kSteps = 8;
  // Each step waits until the cursor is there, so that the button comes up where the last step
  // took it. Between steps a hand's pace besides: a move loop that polls the pointer must see
  // each position, and nothing outside the program shows that it has, so this is a fixed time.
  const auto handsPace = [] { Sleep(stretched(30)); };
  moveCursorTo(from);
  for (int step = 1; step <= kSteps; ++step) {
    handsPace();
    moveCursorTo(
        {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
  }
  handsPace();
  std::vector<INPUT> release{mouseAt(to, MOUSEEVENTF_LEFTUP)};
  send(release);
  // A move loop that the press began ends when it takes the button's coming up, which may be
  // after the window has reached its place. Until then it would take a message posted to the
  // program, the closing one too, and with it the quit message that the program's own loop
  // waits for.
  waitUntil(
      [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread, &info) == FALSE || (info.flags & GUI_INMOVESIZE) == 0;
      },
      5000);
}

void pressKey(WORD virtualKey, unsigned modifiers) {
  std::vector<INPUT> chord;
  for (const auto& [modifier, key] : kModifierKeys) {
    if (modifiers & modifier) chord.push_back(keyInput(key, true));
  }
  chord.push_back(keyInput(virtualKey, true));
  chord.push_back(keyInput(virtualKey, false));
  for (const auto& [modifier, key] : std::views::reverse(kModifierKeys)) {
    if (modifiers & modifier) chord.push_back(keyInput(key, false));
  }
  const ThreadHeldStill receiver(GetForegroundWindow());  // the window keyboard input goes to
  send(chord);
}

void typeText(std::wstring_view text) {
  std::vector<INPUT> inputs;
  for (wchar_t character : text) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = character;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    inputs.push_back(input);
    input.ki.dwFlags |= KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  send(inputs);
}

}  // namespace varnolt::e2e
