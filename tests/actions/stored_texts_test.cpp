// The share id and uk value that each generate remembers, the links it writes, and the release
// of both by the exit routine at shutdown, once.
#include "actions/stored_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "actions/generate_links.h"
#include "links/hosts.h"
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
  void TearDown() override { registerExitRoutine(nullptr); }

  void generate(TextView address) {
    boxes_.setText(kAddressBox, address);
    generateLinks(boxes_, kAddressBox, kResultBoxes);
  }

  std::array<Text, kLinkRows> shown() const {
    std::array<Text, kLinkRows> texts;
    for (std::size_t row = 0; row < kLinkRows; ++row) texts[row] = boxes_.text(kResultBoxes[row]);
    return texts;
  }

  Boxes boxes_;
};

TEST_F(StoredTextsTest, EachGenerateReplacesBothWithTheValuesOfItsAddress) {
  generate("link?shareid=123&uk=456");
  EXPECT_EQ(shareIdText, "123");
  EXPECT_EQ(ukText, "456");
  EXPECT_EQ(shown(), (std::array<Text, kLinkRows>{"http://" VARNOLT_HOST1 "/mp3.php/123/456.mp3",
                                                  "http://" VARNOLT_HOST2 "/bdwp.php/123/456.mp3",
                                                  "http://" VARNOLT_HOST3 "/bdwp.php/123/456.mp3",
                                                  "http://" VARNOLT_HOST4 "/123/456.mp3"}));

  generate("link?shareid=7&uk=8");
  EXPECT_EQ(shareIdText, "7");
  EXPECT_EQ(ukText, "8");
  EXPECT_EQ(shown(), (std::array<Text, kLinkRows>{"http://" VARNOLT_HOST1 "/mp3.php/7/8.mp3",
                                                  "http://" VARNOLT_HOST2 "/bdwp.php/7/8.mp3",
                                                  "http://" VARNOLT_HOST3 "/bdwp.php/7/8.mp3",
                                                  "http://" VARNOLT_HOST4 "/7/8.mp3"}));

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
