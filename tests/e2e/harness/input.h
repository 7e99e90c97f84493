// Real mouse and keyboard input, sent to whichever window the system gives it to, as a user's.
#pragma once

#include <windows.h>

#include <string_view>

namespace varnolt::e2e {

// Brings the window to the foreground so that input reaches it; true once it is there.
bool activate(HWND window);

enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// Whether the window shows whole, with no other top-level window over any part of it: what the
// screen shows there is the window's own.
bool showsWholeOnTop(HWND window);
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

}  // namespace varnolt::e2e
