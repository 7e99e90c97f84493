// Settings of this run, from the build and from the test command of the Wine prefix.
#pragma once

#include <string>

namespace varnolt::e2e {

std::wstring programPath();
// The program built with its failure seams (toolkit/test_seam.h), for the tests that trip one.
// The 64-bit test build is that program itself; the 32-bit release program has no seams, so
// its tests have a test-only build of the same sources beside them.
std::wstring seamsProgramPath();
std::wstring browserLogPath();
std::wstring screenshotFolder();
unsigned expectedAnsiCodePage();
// "cp1252" or "cp936": names files that differ between the two runs.
std::string codePageName();

}  // namespace varnolt::e2e
