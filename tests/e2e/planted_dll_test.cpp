// DLLs that someone placed beside the program, or in the folder it is started in, under the
// names of system DLLs that are not among Windows' known DLLs: none of them is ever loaded, not
// at start-up, not by the windows, the clipboard, the shell or the accessibility DLL later.
// Each stand-in (planted_dll.cpp) writes its path into a log when it is loaded.
#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "main_window.h"

namespace varnolt::e2e {
namespace {

using Microsoft::WRL::ComPtr;

// The names Windows searches the program's folder for: the system DLLs outside the known DLLs
// that the program, or the system DLLs it loads, load on Windows or on Wine.
constexpr std::array kPlantedNames = {
    L"apphelp",       L"clbcatq",  L"comctl32",        L"cryptbase",      L"dwmapi",
    L"oleacc",        L"propsys",  L"setupapi",        L"userenv",        L"uxtheme",
    L"version",       L"winmm",    L"profapi",         L"wldp",           L"sspicli",
    L"cryptsp",       L"msimg32",  L"windows.storage", L"kernel.appcore", L"textinputframework",
    L"coremessaging", L"wintypes", L"ntmarta",
};

// Wine's user32 imports version.dll, and so loads it while the process starts, before any
// instruction of the program; Windows' user32 does not. There Wine is not made to prefer the
// stand-in, as no Windows would load it at that point.
constexpr std::wstring_view kWineStartupImport = L"version";

using UniqueRegistryKey = UniqueHandle<HKEY, RegCloseKey>;

// Wine's settings for a program of this file name, and in them the order in which it loads DLLs.
constexpr const wchar_t* kWineProgramKey = L"Software\\Wine\\AppDefaults\\varnolt.exe";
constexpr const wchar_t* kWineOverridesKey =
    L"Software\\Wine\\AppDefaults\\varnolt.exe\\DllOverrides";

std::wstring newFolder(const std::wstring& parent, const wchar_t* prefix) {
  wchar_t path[MAX_PATH + 1] = {};
  if (GetTempFileNameW(parent.c_str(), prefix, 0, path) == 0) return {};
  DeleteFileW(path);
  return CreateDirectoryW(path, nullptr) ? std::wstring(path) : std::wstring();
}

std::wstring temporaryFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  return GetTempPathW(MAX_PATH + 1, folder) != 0 ? std::wstring(folder) : std::wstring();
}

void removeFolder(const std::wstring& folder) {
  if (folder.empty()) return;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

std::string gbkLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += "\n  " + line;
  return joined;
}

class PlantedDllTest : public MainWindowTest {
 protected:
  PlantedDllTest()
      : programFolder_(newFolder(temporaryFolder(), L"vp")),
        startFolder_(newFolder(temporaryFolder(), L"vc")),
        log_(programFolder_ + L"\\loaded.log") {}
  ~PlantedDllTest() override {
    program_.end();  // before its folders go
    RegDeleteTreeW(HKEY_CURRENT_USER, kWineProgramKey);
    removeFolder(programFolder_);
    removeFolder(startFolder_);
  }

 public:
  PlantedDllTest(const PlantedDllTest&) = delete;
  PlantedDllTest& operator=(const PlantedDllTest&) = delete;

 protected:
  void SetUp() override {
    ASSERT_FALSE(programFolder_.empty() || startFolder_.empty()) << "no temporary folders";
    const std::wstring standIn = besideThisProgram(L"varnolt_planted.dll");
    ASSERT_TRUE(CopyFileW(programPath().c_str(), program().c_str(), FALSE))
        << "cannot copy the program, error " << GetLastError();
    for (const wchar_t* name : kPlantedNames) {
      for (const std::wstring& folder : {programFolder_, startFolder_}) {
        const std::wstring copy = folder + L"\\" + name + L".dll";
        ASSERT_TRUE(CopyFileW(standIn.c_str(), copy.c_str(), FALSE))
            << "cannot place " << toGbk(copy) << ", error " << GetLastError();
      }
    }
    // As Windows does for a DLL outside the known DLLs, Wine is to look for each of these names
    // in the program's folder first and take what it finds there over its own: Wine's setting
    // for the program of this name, which a process reads when it starts.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kWineOverridesKey, 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const UniqueRegistryKey overrides(key);
    constexpr std::wstring_view kNativeFirst = L"native,builtin";
    for (const wchar_t* name : kPlantedNames) {
      if (name == kWineStartupImport) continue;
      ASSERT_EQ(RegSetValueExW(overrides.get(), name, 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(kNativeFirst.data()),
                               static_cast<DWORD>((kNativeFirst.size() + 1) * sizeof(wchar_t))),
                ERROR_SUCCESS);
    }
    SetEnvironmentVariableW(L"VARNOLT_PLANTED_LOG", log_.c_str());
    MainWindowTest::SetUp();
    SetEnvironmentVariableW(L"VARNOLT_PLANTED_LOG", nullptr);
  }

  std::wstring program() const override { return programFolder_ + L"\\varnolt.exe"; }
  std::wstring currentFolder() const override { return startFolder_; }

  std::vector<std::string> loaded() const { return readLines(log_); }

  // What a user does: opens the help window and closes it, copies a link and confirms, opens
  // the forum page; and what a screen reader does: reads the input box's name.
  void walkThrough() const {
    ASSERT_TRUE(clicked(control(kHelpButton)));
    const HWND help = program_.waitForWindow(L"VarnoltWindow", L"", 10000);
    ASSERT_NE(help, nullptr) << "no help window";
    ASSERT_TRUE(activate(help));
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(help); }, 5000)) << "the help window stays";

    ASSERT_NO_FATAL_FAILURE(generateSampleLinks());
    ASSERT_TRUE(clicked(control(kCopyRow1Button)));
    HWND box = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
          return (box = findTopLevelWindow(program_.processId(), L"#32770", nullptr)) != nullptr;
        },
        10000))
        << "no confirmation after the copy";
    ASSERT_TRUE(activate(box));
    pressKey(VK_RETURN);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }, 5000)) << "the confirmation stays";

    ASSERT_TRUE(com_.ready()) << "no COM on the driver's thread";
    ComPtr<IAccessible> input;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(
        control(kInputBox), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, &input)));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_TRUE(SUCCEEDED(input->get_accName(self, &name)));
    EXPECT_NE(SysStringLen(name), 0U) << "the input box has no name";
    SysFreeString(name);

    const size_t before = browserLineCount();
    ASSERT_TRUE(clicked(control(kForumButton)));
    ASSERT_EQ(newBrowserLines(before).size(), 1U) << "the forum page did not open";
  }

  ComApartment com_;  // for the accessibility client
  const std::wstring programFolder_;
  const std::wstring startFolder_;
  const std::wstring log_;
};

TEST_F(PlantedDllTest, NoneBesideTheProgramOrInItsStartFolderIsLoaded) {
  EXPECT_NO_FATAL_FAILURE(walkThrough());
  EXPECT_EQ(gbkLines(loaded()), "") << "stand-ins loaded by the program";

  // A stand-in does write when it is loaded: the test loads one itself.
  SetEnvironmentVariableW(L"VARNOLT_PLANTED_LOG", log_.c_str());
  const HMODULE module = LoadLibraryW(besideThisProgram(L"varnolt_planted.dll").c_str());
  SetEnvironmentVariableW(L"VARNOLT_PLANTED_LOG", nullptr);
  ASSERT_NE(module, nullptr) << "the stand-in cannot be loaded, error " << GetLastError();
  FreeLibrary(module);
  EXPECT_NE(gbkLines(loaded()).find("varnolt_planted.dll"), std::string::npos);
}

}  // namespace
}  // namespace varnolt::e2e
