/*
 * Describes the main window as constant data: a table of controls with their places, texts and
 * colours and, for buttons, the action a click runs. Small constexpr builders fill in what
 * controls of one kind share. Thin adapters give the actions the single signature the table stores
 * and supply the control ids or window they need. A click therefore leads from a table entry
 * through its adapter to a function that knows nothing of this window's layout.
 */
#include "app/main_window.h"

#include <array>

#include "actions/copy_to_clipboard.h"
#include "actions/forum_page.h"
#include "actions/generate_links.h"
#include "actions/show_help.h"
#include "app/help_window.h"

namespace varnolt {
namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// The toolkit takes ids as plain int, and a scoped enum does not convert to int by itself.
constexpr int id(MainControl control) { return static_cast<int>(control); }

// Each copy button copies the result box beside it.
template <MainControl box>
void copyBox(ActionWindow& window) {
  // The box is a template argument because an action receives only the window. Each instance has
  // its box built in: copyBox<MainControl::编辑框5> copies the control with id 3.
  copyToClipboard(window, id(box));
}

// The result box of each row of the link table, in row order.
constexpr std::array<int, kLinkRows> kResultBoxes{
    id(MainControl::编辑框2), id(MainControl::编辑框3), id(MainControl::编辑框4),
    id(MainControl::编辑框5)};

// Ids do not follow the rows: row 0 goes to 编辑框2 with id 16, row 3 to 编辑框5 with id 3. The order of
// kResultBoxes is what puts each link beside its label.
void generateFrom(ActionWindow& window) {
  generateLinks(window, id(MainControl::编辑框1), kResultBoxes);
}
// The window goes unused; the parameter is there to match the signature of an action.
void showHelpFrom(ActionWindow&) { showHelp(helpWindow); }
void openForumPageFrom(ActionWindow&) { openForumPage(); }

constexpr ControlDescription button(MainControl control, int left, int top, int width, int height,
                                    std::string_view caption, Action onClick,
                                    bool defaultButton = false) {
  return {.id = id(control),
          .kind = ControlKind::button,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .text = caption,
          .textColour = {},
          .background = {},
          .defaultButton = defaultButton,
          .onClick = onClick};
}

// The four copy buttons share the caption "复制": each is named after the link it copies.
constexpr ControlDescription copyButton(MainControl control, int left, int top, int width,
                                        int height, std::string_view name, Action onClick) {
  // button() takes no accessible name, so it is set on the finished description, still at compile
  // time.
  ControlDescription description = button(control, left, top, width, height, "复制", onClick);
  description.accessibleName = name;
  return description;
}

constexpr ControlDescription label(MainControl control, int left, int top, int width, int height,
                                   std::string_view caption, Rgb colour) {
  return {.id = id(control),
          .kind = ControlKind::label,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .text = caption,
          .textColour = colour,
          .background = {}};
}

// Edit boxes are named by the label of their row: the system would take the label before each in
// control order, which for the first result box is the input box's.
constexpr ControlDescription resultBox(MainControl control, int left, int top,
                                       std::string_view name) {
  // The width is fixed to leave room for the copy buttons: a box at left 80 ends at 80 + 224 =
  // 304, and those buttons start at 307 or 308. Read-only stops typing, while generateLinks still
  // writes the text.
  return {.id = id(control),
          .kind = ControlKind::edit,
          .left = left,
          .top = top,
          .width = 224,
          .height = 24,
          .text = {},
          .accessibleName = name,
          .textColour = kMagenta,
          .background = kWhite,
          .font = ControlFont::song10,
          .readOnly = true};
}

// Entries stand in the order of MainControl, so an entry's index is its id minus one: 编辑框1, id 17,
// is at index 16. A new control needs its place in both lists and a larger array size.
constexpr std::array<ControlDescription, 17> kMainControls{
    copyButton(MainControl::按钮7, 308, 154, 45, 27, "复制美国地址", copyBox<MainControl::编辑框5>),
    label(MainControl::标签5, 16, 157, 56, 16, "美国地址", kMagenta),
    resultBox(MainControl::编辑框5, 79, 152, "美国地址"),
    button(MainControl::按钮6, 312, 192, 40, 32, "Kessmoor", openForumPageFrom, true),
    copyButton(MainControl::按钮5, 307, 117, 45, 27, "复制立陶宛地址",
               copyBox<MainControl::编辑框4>),
    copyButton(MainControl::按钮4, 308, 86, 44, 24, "复制国内地址二",
               copyBox<MainControl::编辑框3>),
    copyButton(MainControl::按钮3, 308, 48, 44, 32, "复制国内地址一",
               copyBox<MainControl::编辑框2>),
    label(MainControl::标签4, 11, 120, 69, 16, "立陶宛地址", kMagenta),
    resultBox(MainControl::编辑框4, 80, 115, "立陶宛地址"),
    label(MainControl::标签3, 12, 88, 60, 16, "国内地址二", kMagenta),
    resultBox(MainControl::编辑框3, 80, 81, "国内地址二"),
    button(MainControl::按钮2, 264, 192, 40, 32, "使用帮助", showHelpFrom, true),
    label(MainControl::标签2, 12, 56, 60, 16, "国内地址一", kMagenta),
    label(MainControl::标签1, 4, 24, 74, 16, "网盘分享地址", kBlue),
    button(MainControl::按钮1, 88, 190, 144, 18, "点击生成外链地址", generateFrom),
    resultBox(MainControl::编辑框2, 80, 48, "国内地址一"),
    ControlDescription{.id = id(MainControl::编辑框1),
                       .kind = ControlKind::edit,
                       .left = 80,
                       .top = 16,
                       .width = 256,
                       .height = 24,
                       .text = {},
                       .accessibleName = "网盘分享地址",
                       .textColour = kBlue,
                       .background = kWhite},
};

}  // namespace

// constinit makes the compiler reject an initialiser that would have to run at start-up, so the
// description is complete before WinMain begins.
constinit const WindowDescription mainWindow{
    .caption = "Varnolt", .width = 368, .height = 258, .controls = kMainControls};

}  // namespace varnolt
