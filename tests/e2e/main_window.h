// The fixture that starts the program and drives its main window, with what the end-to-end
// tests share beside it: the harness, the expected controls and results, the run's settings,
// the pixel classifiers and the browser log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "browser_log.h"
#include "expected_controls.h"
#include "expected_results.h"
#include "harness/harness.h"
#include "pixels.h"
#include "run_settings.h"
#include "toolkit/test_seam.h"

namespace varnolt::e2e {

// Brings a main window that has just shown to the foreground and waits until its first control
// has the focus, so that input sent next reaches it; false when it cannot be brought forward or
// no control of it takes the focus.
bool readyForInput(HWND main);
// Clicks the middle of a window as the user does (clickCentre); fails, saying why, when another
// window lies over it there and so no click was made.
::testing::AssertionResult clicked(HWND window);
// Puts an address into the main window's input box directly (WM_SETTEXT), as a paste would.
void setInputOf(HWND main, std::string_view gbkBytes);
// What the main window's result boxes hold (GBK).
Results resultsOf(HWND main);
// Puts the sample address into the main window's input box, clicks the generate button and
// waits until the result boxes show its links; fails the test when they do not (callers wrap it
// in ASSERT_NO_FATAL_FAILURE).
void generateSampleLinksIn(HWND main);

// Saves a PNG of a window of the program, shown as it is in front, as <name>-<code page>.png;
// fails the test when it cannot.
void screenshotOf(HWND window, const std::string& name);

// Starts the program for each test and stops it afterwards.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // The program file that SetUp starts.
  virtual std::wstring program() const { return programPath(); }
  // The folder it starts in: the driver's own, for none.
  virtual std::wstring currentFolder() const { return {}; }

  HWND control(int id) const;
  std::string text(int id) const;  // as GBK bytes
  Results results() const;
  // Puts an address into the input box directly (WM_SETTEXT), as a paste would.
  void setInput(std::string_view gbkBytes) const;
  int focusedId() const;
  // Presses the key and waits until the focus has moved away from where it was.
  int moveFocus(WORD virtualKey, unsigned modifiers = kNoModifier) const;
  // Moves the focus with Tab until `id` has it; false when the cycle never reaches it.
  bool tabTo(int id) const;
  // Returns once every input sent so far has been handled: Tab there and back, which moves
  // the focus only after everything before it in the input queue.
  void settleInput() const;
  // Returns once the program's thread has handled everything sent and posted to it so far: a
  // selection posted to the input box, which must hold some text, then shows, as the thread
  // takes its messages in order.
  ::testing::AssertionResult handledSoFar();
  // Waits until the result boxes hold `expected`; returns what they hold in the end.
  Results waitForResults(const Results& expected) const;
  // generateSampleLinksIn this main window.
  void generateSampleLinks() const;
  // Generates the links of a sample address, then moves the focus to the help button and the
  // main window to the front, so that no caret or selection is drawn in the boxes; fails the
  // test when any step does not happen (callers wrap it in ASSERT_NO_FATAL_FAILURE).
  void showSampleLinksWithoutCaret() const;
  // Saves a PNG of the main window as <name>-<code page>.png; fails the test when it cannot.
  void screenshot(const std::string& name) const;

  ProgramRun program_;
  HWND main_ = nullptr;

 private:
  bool marker_ = false;  // which of two selections handledSoFar posted last
};

// The same, with the program's build that has the failure seams, for tests that trip one.
class MainWindowWithSeamsTest : public MainWindowTest {
 protected:
  // A seam's environment variable (toolkit/test_seam.h) and its value.
  struct Seam {
    const char* variable;
    std::string value;
  };

  // Starts the program with the variables of `seams()` set: it inherits the driver's
  // environment at its start.
  void SetUp() override;
  std::wstring program() const override { return seamsProgramPath(); }
  virtual std::vector<Seam> seams() const { return {}; }
};

// The same, started with the exit routine's log, which the test build appends a line to each
// time it releases the remembered texts: "released " + share id + "\t" + uk value. The log
// goes with the test.
class MainWindowWithExitLogTest : public MainWindowWithSeamsTest {
 public:
  MainWindowWithExitLogTest(const MainWindowWithExitLogTest&) = delete;
  MainWindowWithExitLogTest& operator=(const MainWindowWithExitLogTest&) = delete;

 protected:
  MainWindowWithExitLogTest();
  ~MainWindowWithExitLogTest() override;

  std::vector<Seam> seams() const override;
  std::vector<std::string> exitLog() const { return readLines(exitLogPath_); }

 private:
  std::wstring exitLogPath_;
};

}  // namespace varnolt::e2e
