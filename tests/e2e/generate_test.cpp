// A real click on the generate button, and what the four result boxes then hold.
#include "main_window.h"

namespace varnolt::e2e {
namespace {

struct GenerateCase {
  const char* name;
  std::string_view input;  // GBK bytes
  Results expected;
  bool typed;  // entered with the keyboard instead of placed directly
};

std::vector<GenerateCase> generateCases() {
  return {
      {"worked example", "link?shareid=123&uk=456", expectedLinks("123", "456"), true},
      {"markers in upper case", "A?SHAREID=7&UK=8", expectedLinks("7", "8"), false},
      // "网盘分享 link?shareid=中文12&uk=尾部3 请收听": Chinese values end at the markers.
      {"Chinese text around the markers",
       "\xCD\xF8\xC5\xCC\xB7\xD6\xCF\xED link?shareid=\xD6\xD0\xCE\xC4"
       "12&uk=\xCE\xB2\xB2\xBF"
       "3 \xC7\xEB\xCA\xD5\xCC\xFD",
       expectedLinks("\xD6\xD0\xCE\xC4"
                     "12",
                     "\xCE\xB2\xB2\xBF"
                     "3"),
       true},
      {"empty input", "", emptyInputResults(), false},
      // Blanks are not empty: links with both values empty.
      {"blanks only", "   ", expectedLinks("", ""), false},
      // "乮d=99&乁k=77 ...": the second bytes of 乮 (81 69, "i") and 乁 (81 55, "U") would
      // complete "id=" and "uk=" if the search stepped into a character; it must not.
      {"marker letters inside Chinese characters",
       "\x81\x69"
       "d=99&\x81\x55"
       "k=77 link?shareid=123&uk=456",
       expectedLinks("123", "456"), false},
      // Ends in the lone byte 80 (the euro sign of code page 936): the search takes it with the
      // appended space as one two-byte character, so the space that ends the uk value is gone.
      {"ill-formed last byte", "link?shareid=123&uk=456\x80", expectedLinks("123", ""), false},
  };
}

TEST_F(MainWindowTest, GenerateButtonClickFillsTheResultBoxes) {
  // One program run for all cases: each click must overwrite what the one before wrote.
  bool firstLinks = true;
  for (const GenerateCase& testCase : generateCases()) {
    SCOPED_TRACE(testCase.name);
    if (testCase.typed) {
      setInput("");
      ASSERT_TRUE(clicked(control(kInputBox)));
      ASSERT_TRUE(waitUntil([&] { return focusedId() == kInputBox; }, 5000));
      typeText(fromGbk(testCase.input));
    } else {
      setInput(testCase.input);
    }
    ASSERT_TRUE(waitUntil([&] { return text(kInputBox) == testCase.input; }, 5000))
        << "the input box holds \"" << text(kInputBox) << "\"";

    ASSERT_TRUE(clicked(control(kGenerateButton)));
    EXPECT_EQ(waitForResults(testCase.expected), testCase.expected);
    EXPECT_EQ(text(kInputBox), testCase.input) << "generating must leave the input alone";

    if (firstLinks) {
      screenshot("main-generated");
      firstLinks = false;
    }
  }
}

// Characters that code page 936 has no place for, pasted into the input box: each becomes one
// "?", a character beyond the Basic Multilingual Plane (two UTF-16 units) too, and the links are
// computed from that text, as an edit box of code page 936 would have held it from the paste on.
TEST_F(MainWindowTest, CharactersCodePage936CannotHoldBecomeQuestionMarks) {
  struct Unrepresentable {
    const char* name = nullptr;
    const wchar_t* pasted = nullptr;
    Results expected;
  };
  const Unrepresentable cases[] = {
      {"an emoji in the share id",
       L"link?shareid=1\U0001F600"
       L"2&uk=3",
       expectedLinks("1?2", "3")},
      {"a Hangul syllable in the uk value",
       L"link?shareid=5&uk=6\uD55C"
       L"7",
       expectedLinks("5", "6?7")},
  };
  for (const Unrepresentable& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SendMessageW(control(kInputBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(testCase.pasted));
    ASSERT_TRUE(clicked(control(kGenerateButton)));
    EXPECT_EQ(waitForResults(testCase.expected), testCase.expected);
    EXPECT_EQ(windowText(control(kInputBox)), testCase.pasted) << "the input box changed";
  }
}

}  // namespace
}  // namespace varnolt::e2e
