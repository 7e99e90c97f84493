// PROBE (temporary)
#include <cstdio>
#include "main_window.h"

namespace varnolt::e2e {
namespace {

TEST_F(MainWindowTest, DISABLED_ProbeMessageBox) {
  setInput("link?shareid=123&uk=456");
  clickCentre(control(kGenerateButton));
  waitForResults(expectedLinks("123", "456"));
  clickCentre(control(kCopyRow1Button));
  HWND box = nullptr;
  waitUntil([&] { box = findTopLevelWindow(program_.processId(), L"#32770", nullptr); return box != nullptr; }, 5000);
  ASSERT_NE(box, nullptr);
  std::printf("box caption [%s] enabled main %d fg=%d\n", windowTextGbk(box).c_str(), IsWindowEnabled(main_), GetForegroundWindow() == box);
  for (HWND child : childWindows(box)) {
    std::printf("child id=%d class=%ls visible=%d style=%llx text=[%s] icon=%p\n", controlId(child), className(child).c_str(),
                IsWindowVisible(child), static_cast<unsigned long long>(windowStyle(child)), windowTextGbk(child).c_str(),
                reinterpret_cast<void*>(SendMessageW(child, STM_GETICON, 0, 0)));
  }
  OpenClipboard(nullptr);
  UINT format = 0;
  while ((format = EnumClipboardFormats(format)) != 0) {
    HANDLE data = GetClipboardData(format);
    std::printf("format %u size %zu\n", format, data ? GlobalSize(data) : 0);
  }
  HANDLE locale = GetClipboardData(CF_LOCALE);
  if (locale) std::printf("locale %lx\n", *static_cast<DWORD*>(GlobalLock(locale)));
  CloseClipboard();
  pressKey(VK_RETURN);
  waitUntil([&] { return !IsWindow(box); }, 5000);
  std::printf("gone %d enabled %d\n", !IsWindow(box), IsWindowEnabled(main_));
}

}  // namespace
}  // namespace varnolt::e2e
