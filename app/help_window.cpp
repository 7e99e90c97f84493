#include "app/help_window.h"

#include <array>

namespace varnolt {
namespace {

// Thirteen lines joined by CR LF. The fifth names the button "生成外链地址并复制", a caption the
// generate button does not carry, and a copy it does not make; the text stays as written.
constexpr std::string_view kHelpText =
    "\r\n"
    "\r\n"
    "1.在百度网盘中上传要作为QQ空间背景音乐的MP3文件，然后分享\r\n"
    "\r\n"
    "2.在网盘地址一栏中填写百度网盘的分享地址，然后点击“生成外链地址并复制”按钮即可生成QQ空间背景音乐地址。\r\n"
    "\r\n"
    "\r\n"
    "注意：本工具仅支持百度网盘\r\n"
    "\r\n"
    "百度网盘帐号申请：http://pan.baidu.com ,\r\n"
    "\r\n"
    "\r\n"
    "Varnolt 开发组 制作";

constexpr std::array<ControlDescription, 1> kHelpControls{
    ControlDescription{.id = static_cast<int>(HelpControl::标签1),
                       .kind = ControlKind::label,
                       .left = 24,
                       .top = 0,
                       .width = 336,
                       .height = 192,
                       .text = kHelpText,
                       .textColour = Rgb{255, 0, 0},
                       .background = {},
                       .layout = LabelLayout::wrappedLinesCentred},
};

}  // namespace

constinit const WindowDescription helpWindow{
    .caption = {}, .width = 380, .height = 250, .controls = kHelpControls};

}  // namespace varnolt
