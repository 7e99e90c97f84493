// The share id and uk value that each generate remembers, and their release by the exit routine
// at shutdown: once, and never after the slot was cleared for a fatal failure.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "actions/generate_links.h"
#include "actions/stored_texts.h"
#include "toolkit/exit_routine.h"

namespace varnolt {
namespace {

// A window of edit boxes by control id.
class Boxes final : public ActionWindow {
 public:
  Text text(int controlId) const override {
    const auto found = texts_.find(controlId);
    return found == texts_.end() ? Text() : found->second;
  }
  void setText(int controlId, TextView text) override { texts_[controlId] = Text(text); }
  void showMessage(TextView, TextView, MessageIcon) override {}
  HWND__* handle() const override { return nullptr; }

 private:
  std::map<int, Text> texts_;
};

constexpr int kAddressBox = 17;
constexpr std::array<int, kLinkRows> kResultBoxes{16, 11, 9, 3};

class StoredTextsTest : public ::testing::Test {
 protected:
  // Each test starts as the process does: both empty, the release registered.
  void SetUp() override {
    shareIdText.clear();
    ukText.clear();
    registerExitRoutine(releaseStoredTexts);
  }
  void TearDown() override { clearExitRoutine(); }

  void generate(TextView address) {
    boxes_.setText(kAddressBox, address);
    generateLinks(boxes_, kAddressBox, kResultBoxes);
  }

  Boxes boxes_;
};

TEST_F(StoredTextsTest, EachGenerateReplacesBothWithTheValuesOfItsAddress) {
  generate("link?shareid=123&uk=456");
  EXPECT_EQ(shareIdText, "123");
  EXPECT_EQ(ukText, "456");
  EXPECT_EQ(boxes_.text(kResultBoxes[0]), computeLinks("link?shareid=123&uk=456").results[0]);

  generate("link?shareid=7&uk=8");
  EXPECT_EQ(shareIdText, "7");
  EXPECT_EQ(ukText, "8");

  // No id and no uk value: both become empty, not the previous values.
  generate("no values here");
  EXPECT_EQ(shareIdText, "");
  EXPECT_EQ(ukText, "");
}

TEST_F(StoredTextsTest, ExitRoutineReleasesBothOnceAndTheSlotEmpties) {
  generate("link?shareid=123&uk=456");
  runExitRoutine();
  EXPECT_EQ(shareIdText, "");
  EXPECT_EQ(ukText, "");

  // Filled again after the routine ran: a second shutdown step finds the slot empty.
  generate("link?shareid=7&uk=8");
  runExitRoutine();
  EXPECT_EQ(shareIdText, "7");
  EXPECT_EQ(ukText, "8");
}

TEST_F(StoredTextsTest, ClearedSlotRunsNothing) {
  generate("link?shareid=123&uk=456");
  clearExitRoutine();  // as the fatal failure does
  runExitRoutine();
  EXPECT_EQ(shareIdText, "123");
  EXPECT_EQ(ukText, "456");
}

TEST_F(StoredTextsTest, RoutineRegisteredLaterReplacesTheOneHeld) {
  static int otherRuns = 0;
  otherRuns = 0;
  generate("link?shareid=123&uk=456");
  registerExitRoutine([] { ++otherRuns; });
  runExitRoutine();
  EXPECT_EQ(otherRuns, 1);
  EXPECT_EQ(shareIdText, "123") << "the routine replaced must not run";
}

}  // namespace
}  // namespace varnolt
