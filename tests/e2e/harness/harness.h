// Driving the real program from another process, as a user would: start it, find its windows
// and controls, send real mouse and keyboard input, read what it shows, the clipboard and the
// browser it started. Everything here works across processes under Wine and on Windows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/unique_handle.h"

// Rectangles and sizes compare by value, and GoogleTest prints them as "(left,top)-(right,bottom)"
// and "cx x cy". They stand in the global namespace, beside the types, where lookup by argument
// finds them from any namespace.
bool operator==(const RECT& a, const RECT& b);
void PrintTo(const RECT& rect, std::ostream* out);
bool operator==(const SIZE& a, const SIZE& b);
void PrintTo(const SIZE& size, std::ostream* out);

namespace varnolt::e2e {

// Times are in milliseconds.
using Milliseconds = DWORD;

// ---- Paths and environment ----------------------------------------------------------------

// A file named relative to the folder of this test program (either separator), as a full
// Windows path. The test command and the build name files so, as seen from the test program,
// which leaves the mapping of Unix paths to Wine's drives to Wine itself.
std::wstring besideThisProgram(std::wstring_view relativePath);
// An environment variable of this process; empty when unset.
std::wstring environmentVariable(const wchar_t* name);

// ---- Texts --------------------------------------------------------------------------------

// The program's texts are GBK bytes; the wide API carries them, converted with code page 936.
std::string toGbk(std::wstring_view text);
std::wstring fromGbk(std::string_view gbkBytes);

// ---- Waiting ------------------------------------------------------------------------------

// Every wait and timeout of the harness is stretched by one factor: the environment
// variable VARNOLT_E2E_WAIT_SCALE (a whole number, 1 when unset), read once. A machine that runs
// the programs many times slower than this one sets it; timings stay as they are elsewhere.
Milliseconds stretched(Milliseconds time);

// Polls `condition` until it holds or `timeout` (stretched) passes; true when it held. The
// first pause between looks is `interval`; later ones double, up to the default stretched.
constexpr Milliseconds kDefaultPollInterval = 20;
bool waitUntil(const std::function<bool()>& condition, Milliseconds timeout,
               Milliseconds interval = kDefaultPollInterval);
// Waits until `window` and its child windows have painted all that was asked of them (a redraw
// requested just before, or a window just shown) and the screen shows it; true when they did
// within `timeout` (stretched).
bool waitForPainted(HWND window, Milliseconds timeout);

// ---- Windows ------------------------------------------------------------------------------

std::wstring className(HWND window);
// WM_GETTEXT through SendMessageTimeout (works for controls of another process).
std::wstring windowText(HWND window);
std::string windowTextGbk(HWND window);
// The window's outer rectangle in the client coordinates of its parent.
RECT rectInParent(HWND window);
// Styles are 32 bits wide in every build.
DWORD windowStyle(HWND window);
DWORD windowExStyle(HWND window);
// The window that has the keyboard focus in `topLevel`'s thread, or null.
HWND focusedWindow(HWND topLevel);
int controlId(HWND window);
// The first visible top-level window with this class (and caption, when given) of the process
// (any process when processId is 0).
HWND findTopLevelWindow(DWORD processId, const wchar_t* windowClass, const wchar_t* caption);
std::vector<HWND> childWindows(HWND parent);

// ---- The program --------------------------------------------------------------------------

// One run of a program, ended (politely, then by force) when the object goes.
class ProgramRun {
 public:
  ProgramRun() = default;
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;
  ~ProgramRun();

  // Starts the program with one argument, when given; false with `error` set when it cannot be
  // started.
  bool start(const std::wstring& path, std::string& error, const std::wstring& argument = {});
  // The program's first visible top-level window of this class and caption (any, for null),
  // looked for every `interval`.
  HWND waitForWindow(const wchar_t* windowClass, const wchar_t* caption, Milliseconds timeout,
                     Milliseconds interval = 20) const;
  bool running() const;
  // Posts a message to the program's first thread, where its windows live, as another program
  // can (the quit message, say); false when it cannot be posted.
  bool postToThread(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  // The exit status once the process has ended within `timeout`.
  std::optional<DWORD> waitForExit(Milliseconds timeout) const;
  DWORD processId() const { return processId_; }
  // The process, for reading its counters; it stays this object's.
  HANDLE process() const { return process_.get(); }

 private:
  void end();
  UniqueKernelHandle process_;
  UniqueKernelHandle thread_;
  DWORD processId_ = 0;
};

// ---- Input --------------------------------------------------------------------------------

// Brings the window to the foreground so that input reaches it; true once it is there.
bool activate(HWND window);

enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// A left click at the centre of the window, by moving the mouse there, once the window lies on
// top there; false, with no click, when it never does.
[[nodiscard]] bool clickCentre(HWND window);
// Presses the left button at `from`, moves the mouse to `to` in steps and releases it there;
// returns once a move loop that the press began in the window under `from` has ended.
void drag(POINT from, POINT to);
// Presses and releases `virtualKey` while holding the modifiers. The whole chord is queued
// at once, with the program that receives it held still meanwhile, so that it reads the
// modifiers from its key messages however slowly it runs (see input.cpp).
void pressKey(WORD virtualKey, unsigned modifiers = kNoModifier);
// Types the characters as keyboard input (Unicode key events).
void typeText(std::wstring_view text);

// ---- Clipboard ----------------------------------------------------------------------------

// Opens the clipboard for `owner` (null: for no window), trying for a while, as another process
// may hold it for a moment: Wine's clipboard manager does as it starts. True once open; the
// caller closes it.
bool openClipboard(HWND owner = nullptr);
// Each empties the clipboard and puts its text there, once Wine's clipboard manager, which empties
// it as it starts, has started (clipboard.cpp); false when it cannot.
bool setClipboardText(std::string_view ansiBytes);  // CF_TEXT
bool setClipboardUnicode(std::wstring_view text);   // CF_UNICODETEXT
std::optional<std::string> clipboardText();         // CF_TEXT bytes
std::optional<std::wstring> clipboardUnicode();     // CF_UNICODETEXT

// ---- Files --------------------------------------------------------------------------------

// The lines of a text file (none when it is missing), read while others may append to it.
std::vector<std::string> readLines(const std::wstring& path);

// ---- Screenshots --------------------------------------------------------------------------

// Pixels as 0x00RRGGBB, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// What the screen shows in `area` (screen coordinates); empty when it cannot be read.
Image captureScreen(const RECT& area);
// An icon drawn as a caption draws it: DrawIconEx at size x size over a `background` fill.
Image renderIcon(HICON icon, int size, std::uint32_t background);

// A PNG of the window as it shows on the screen (it should be in front); true when written.
bool saveWindowPng(HWND window, const std::wstring& path);

// The bytes of a compressed PNG file (8-bit RGB) of the image; empty when it cannot be made.
std::vector<std::uint8_t> encodePng(const Image& image);
// The image in a PNG file's bytes; empty when they hold none.
Image decodePng(const std::vector<std::uint8_t>& png);

}  // namespace varnolt::e2e
