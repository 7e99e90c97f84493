// Measures the footprint figures that tools/footprint.sh reports, from inside the same Windows
// (or Wine) session as the programs measured:
//  - start-up: from CreateProcess until the program's top-level window is seen visible
//    (window_shown.h: to within the reported look step, about a millisecond), and the peak
//    working set once it stands idle; the program, the minimal window program and the floor
//    program with the program's controls launched in turn, the order rotated every round so
//    drift hits all alike; every run is printed, and each round's program over floor;
//  - generate: a large address pasted into the input box (ID 17), then the time SendMessage
//    of BM_CLICK to the generate button (ID 15) takes. A sent click returns only after the
//    button's owner has run its click handler, so the time is that of the whole generate. The
//    same is timed on the floor program, which writes the program's own four results. The
//    first click after the paste is reported apart from the later ones.
// Prints medians and ratios; asserts nothing about them. It starts and reads the programs with
// the end-to-end tests' harness.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "clock.h"
#include "harness/harness.h"
#include "window_shown.h"

namespace {

using footprint::nowMs;
using varnolt::e2e::toGbk;

constexpr int kInputId = 17;
constexpr int kGenerateId = 15;
constexpr std::array<int, 4> kResultIds = {16, 11, 9, 3};  // link rows 1..4
constexpr DWORD kWindowTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 20000;
constexpr DWORD kSettleMs = 300;  // lets a fresh window finish painting before it is measured

struct Options {
  std::wstring program;
  std::wstring minimal;
  std::wstring floor;
  std::wstring resultsFile;  // where the program's results are handed to the floor
  int runs = 7;
  int clicks = 5;
  int addressKiB = 4096;
};

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// A launched program; a program still running when this goes away is ended, so a failed
// measurement leaves nothing behind.
class Child {
 public:
  Child(footprint::ShownWindows& shown, const std::wstring& path, const std::wstring& argument)
      : path_(path), shown_(shown) {
    shown_.forget();
    // NOLINTNEXTLINE(cppcoreguidelines-prefer-member-initializer): the clock starts at the launch
    startedAtMs_ = nowMs();
    std::string error;
    if (!run_.start(path, error, argument)) throw std::runtime_error(error);
  }

  // Milliseconds from the launch until a top-level window of the process is seen visible.
  double waitForWindow() {
    const std::optional<footprint::ShownWindow> shown =
        shown_.waitFor(run_.processId(), run_.process(), kWindowTimeoutMs);
    if (!shown) {
      throw std::runtime_error(toGbk(path_) + (run_.running() ? " showed no window within a minute"
                                                              : " ended before showing a window"));
    }
    window_ = shown->window;
    if (shown->notYetMs) lookStepMs_ = shown->shownMs - *shown->notYetMs;
    return shown->shownMs - startedAtMs_;
  }

  // How late the sighting can be: the time from the last look that found no window visible;
  // none when the first look found it.
  std::optional<double> lookStepMs() const { return lookStepMs_; }

  HWND window() const { return window_; }

  double peakWorkingSetMiB() const {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(run_.process(), &counters, sizeof counters) == 0) {
      throw std::runtime_error("cannot read the memory counters of " + toGbk(path_));
    }
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
  }

  // Closes the window as a user would and insists on a clean exit: a crash at shutdown must
  // not pass unnoticed as a measured run.
  void close() {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    const std::optional<DWORD> status = run_.waitForExit(kExitTimeoutMs);
    if (!status) throw std::runtime_error(toGbk(path_) + " did not exit after WM_CLOSE");
    if (*status != 0) {
      throw std::runtime_error(toGbk(path_) + " exited with status " + std::to_string(*status));
    }
  }

 private:
  std::wstring path_;
  footprint::ShownWindows& shown_;
  varnolt::e2e::ProgramRun run_;
  double startedAtMs_ = 0.0;
  HWND window_ = nullptr;
  std::optional<double> lookStepMs_;
};

// Waits until the window's thread has nothing left to do (painting included), so a timed click
// does not also wait for work queued before it.
void settle(HWND window) {
  Sleep(kSettleMs);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kWindowTimeoutMs, &ignored);
}

// A share address of exactly `kib` KiB in code page 936, with both markers at its end so the
// program searches the whole of it. Real share addresses are ASCII; the other filler mixes in
// Chinese text, which the program must convert and walk as two-byte characters.
struct AddressKind {
  const char* name;
  const wchar_t* filler;
  std::size_t fillerBytes;  // in code page 936
};
constexpr std::array<AddressKind, 2> kAddressKinds = {{
    {"ASCII", L"abcdefgh/", 9},
    // A text split after an escape stays on one line.
    // clang-format off
    {"ASCII and Chinese", L"\x7F51\x76D8\x5206\x4EAB" L"abcdefgh/", 8 + 9},  // 网盘分享abcdefgh/
    // clang-format on
}};

std::wstring largeAddress(int kib, const AddressKind& kind) {
  const std::wstring head = L"https://pan.example.com/share/link?from=";
  const std::wstring tail = L"&shareid=1234567890&uk=9876543210";
  const std::size_t target = static_cast<std::size_t>(kib) * 1024;
  std::wstring address = head;
  std::size_t bytes = head.size() + tail.size();
  while (bytes + kind.fillerBytes <= target) {
    address += kind.filler;
    bytes += kind.fillerBytes;
  }
  address.append(target - bytes, L'x');
  return address + tail;
}

HWND control(HWND window, int id, const std::wstring& program) {
  HWND found = GetDlgItem(window, id);
  if (found == nullptr) {
    throw std::runtime_error(toGbk(program) + " has no control with ID " + std::to_string(id));
  }
  return found;
}

struct GenerateRun {
  std::vector<double> clickMs;
  std::array<std::wstring, kResultIds.size()> results;
};

// One launch: paste the address, then time each click of the generate button.
GenerateRun timeGenerate(footprint::ShownWindows& shown, const std::wstring& path,
                         const std::wstring& argument, const std::wstring& address, int clicks) {
  Child child(shown, path, argument);
  child.waitForWindow();
  HWND window = child.window();
  HWND input = control(window, kInputId, path);
  HWND button = control(window, kGenerateId, path);
  settle(window);
  if (!varnolt::e2e::setClipboardUnicode(address)) {
    throw std::runtime_error("cannot place the address on the clipboard");
  }
  SendMessageW(input, WM_PASTE, 0, 0);
  const auto pasted = static_cast<std::size_t>(SendMessageW(input, WM_GETTEXTLENGTH, 0, 0));
  if (pasted != address.size()) {
    throw std::runtime_error(toGbk(path) + ": the input box took " + std::to_string(pasted) +
                             " of the " + std::to_string(address.size()) + " pasted characters");
  }
  GenerateRun run;
  for (int click = 0; click < clicks; ++click) {
    settle(window);
    const double before = nowMs();
    SendMessageW(button, BM_CLICK, 0, 0);
    run.clickMs.push_back(nowMs() - before);
  }
  for (std::size_t row = 0; row < kResultIds.size(); ++row) {
    run.results[row] = varnolt::e2e::windowText(control(window, kResultIds[row], path));
  }
  child.close();
  return run;
}

void writeResults(const std::wstring& file,
                  const std::array<std::wstring, kResultIds.size()>& results) {
  std::wstring content;
  for (const auto& result : results) content += result + L"\n";
  const varnolt::UniqueFile handle(
      CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  if (!handle) throw std::runtime_error("cannot write " + toGbk(file));
  DWORD written = 0;
  const auto bytes = static_cast<DWORD>(content.size() * sizeof(wchar_t));
  const bool ok =
      WriteFile(handle.get(), content.data(), bytes, &written, nullptr) != 0 && written == bytes;
  if (!ok) throw std::runtime_error("cannot write " + toGbk(file));
}

const char* verdict(double ratio, double limit) { return ratio <= limit ? "within" : "OVER"; }

// The range behind a median, so a reader can tell a real difference from noise.
void printSpread(const char* firstName, const std::vector<double>& first, const char* secondName,
                 const std::vector<double>& second, const char* unit) {
  const auto [firstMin, firstMax] = std::minmax_element(first.begin(), first.end());
  const auto [secondMin, secondMax] = std::minmax_element(second.begin(), second.end());
  std::printf("  range   %s %.2f..%.2f %s, %s %.2f..%.2f %s\n", firstName, *firstMin, *firstMax,
              unit, secondName, *secondMin, *secondMax, unit);
}

void keepClicks(const std::vector<double>& clickMs, std::vector<double>& first,
                std::vector<double>& later) {
  first.push_back(clickMs.front());
  later.insert(later.end(), clickMs.begin() + 1, clickMs.end());
}

void printClicks(const char* which, const std::vector<double> (&clickMs)[2]) {
  const double ratio = median(clickMs[0]) / median(clickMs[1]);
  std::printf("  %s\n", which);
  std::printf("  program %8.2f ms   floor   %8.2f ms   ratio %.3f  (target <= 1.50: %s)\n",
              median(clickMs[0]), median(clickMs[1]), ratio, verdict(ratio, 1.50));
  printSpread("program", clickMs[0], "floor", clickMs[1], "ms");
}

// The program runs first, so its results exist before the floor needs them.
void measureGenerate(footprint::ShownWindows& shown, const Options& options,
                     const AddressKind& kind) {
  const std::wstring address = largeAddress(options.addressKiB, kind);
  // The first click after a paste is kept apart: a user who pastes and clicks once sees only it.
  std::vector<double> firstClickMs[2];
  std::vector<double> laterClickMs[2];
  std::array<std::wstring, kResultIds.size()> programResults;
  for (int round = 0; round < options.runs; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool programTurn = (round % 2 == 0) == (turn == 0);
      if (programTurn) {
        GenerateRun run = timeGenerate(shown, options.program, L"", address, options.clicks);
        if (round == 0) {
          programResults = run.results;
          writeResults(options.resultsFile, programResults);
        } else if (run.results != programResults) {
          throw std::runtime_error("the program's results changed between runs");
        }
        keepClicks(run.clickMs, firstClickMs[0], laterClickMs[0]);
      } else {
        GenerateRun run =
            timeGenerate(shown, options.floor, options.resultsFile, address, options.clicks);
        if (run.results != programResults) {
          throw std::runtime_error("the floor program wrote other results than the program");
        }
        keepClicks(run.clickMs, firstClickMs[1], laterClickMs[1]);
      }
    }
  }
  std::printf("\ngenerate on a %d KiB %s address (%zu characters), %d clicks per launch\n",
              options.addressKiB, kind.name, address.size(), options.clicks);
  printClicks("first click after the paste", firstClickMs);
  if (options.clicks > 1) printClicks("later clicks", laterClickMs);
  std::printf("  result row 1: %s\n", toGbk(programResults[0]).c_str());
  std::fflush(stdout);
}

// The value below which `share` of the values lie (the nearest one), for the middle half.
double quantile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(
      std::lround(share * static_cast<double>(values.size() - 1)))];
}

double fastest(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// Each round's program over floor: the two ran next to each other, so the load of the moment
// weighs on both; how far these ratios spread is the noise of the run.
void printPairedRatios(const std::vector<double>& program, const std::vector<double>& floor) {
  std::vector<double> ratios;
  for (std::size_t run = 0; run < program.size(); ++run)
    ratios.push_back(program[run] / floor[run]);
  std::printf(
      "  program over floor, round by round: median %.3f, middle half %.3f..%.3f, "
      "all %.3f..%.3f\n",
      median(ratios), quantile(ratios, 0.25), quantile(ratios, 0.75), fastest(ratios),
      *std::max_element(ratios.begin(), ratios.end()));
}

void measureStartup(footprint::ShownWindows& shown, const Options& options) {
  // One unrecorded launch each first, so none pays for a cold cache; the order rotates every
  // round so that drift hits all alike.
  constexpr int kProgram = 0, kMinimal = 1, kFloor = 2;
  std::vector<double> startupMs[3];
  std::vector<double> peakMiB[3];
  std::vector<double> lookStepsMs;
  int seenAtFirstLook = 0;
  const std::wstring* programs[3] = {&options.program, &options.minimal, &options.floor};
  for (int round = -1; round < options.runs; ++round) {
    for (int turn = 0; turn < 3; ++turn) {
      const int which = (turn + std::max(round, 0)) % 3;
      Child child(shown, *programs[which], L"");
      const double shownMs = child.waitForWindow();
      settle(child.window());
      const double peak = child.peakWorkingSetMiB();
      child.close();
      if (round < 0) continue;
      startupMs[which].push_back(shownMs);
      peakMiB[which].push_back(peak);
      if (const std::optional<double> step = child.lookStepMs()) {
        lookStepsMs.push_back(*step);
      } else {
        ++seenAtFirstLook;
      }
    }
  }
  const auto ratio = [](const std::vector<double>& over, const std::vector<double>& under) {
    return median(over) / median(under);
  };
  std::printf("start-up until the window shows, each run (ms; the order rotates each round)\n");
  std::printf("  round  program    floor  minimal  program/floor\n");
  for (std::size_t run = 0; run < startupMs[kProgram].size(); ++run) {
    std::printf("  %5zu %8.1f %8.1f %8.1f  %.3f\n", run + 1, startupMs[kProgram][run],
                startupMs[kFloor][run], startupMs[kMinimal][run],
                startupMs[kProgram][run] / startupMs[kFloor][run]);
  }
  std::printf("  median %7.1f %8.1f %8.1f\n", median(startupMs[kProgram]),
              median(startupMs[kFloor]), median(startupMs[kMinimal]));
  std::printf("  program over minimal: ratio %.3f  (target <= 1.10: %s)\n",
              ratio(startupMs[kProgram], startupMs[kMinimal]),
              verdict(ratio(startupMs[kProgram], startupMs[kMinimal]), 1.10));
  std::printf("  program over floor:   ratio %.3f  (target <= 1.05: %s)\n",
              ratio(startupMs[kProgram], startupMs[kFloor]),
              verdict(ratio(startupMs[kProgram], startupMs[kFloor]), 1.05));
  std::printf("  floor over minimal, the platform's cost of the controls: ratio %.3f\n",
              ratio(startupMs[kFloor], startupMs[kMinimal]));
  printPairedRatios(startupMs[kProgram], startupMs[kFloor]);
  // Load from elsewhere only ever adds time, so the fastest runs are the nearest to the programs'
  // own cost on a busy machine.
  std::printf(
      "  fastest runs: program %.1f ms, floor %.1f ms, minimal %.1f ms; "
      "program over floor %.3f\n",
      fastest(startupMs[kProgram]), fastest(startupMs[kFloor]), fastest(startupMs[kMinimal]),
      fastest(startupMs[kProgram]) / fastest(startupMs[kFloor]));
  // The figures' resolution: a sighting is late by at most the time since the look before.
  std::printf(
      "  look step before each sighting: median %.2f ms, largest %.2f ms; "
      "%d of %d windows visible at the first look\n",
      lookStepsMs.empty() ? 0.0 : median(lookStepsMs),
      lookStepsMs.empty() ? 0.0 : *std::max_element(lookStepsMs.begin(), lookStepsMs.end()),
      seenAtFirstLook, 3 * options.runs);
  std::printf("peak working set, window shown and idle\n");
  std::printf("  program %8.2f MiB  minimal %8.2f MiB  ratio %.3f  (target <= 1.10: %s)\n",
              median(peakMiB[kProgram]), median(peakMiB[kMinimal]),
              ratio(peakMiB[kProgram], peakMiB[kMinimal]),
              verdict(ratio(peakMiB[kProgram], peakMiB[kMinimal]), 1.10));
  std::printf("  program %8.2f MiB  floor   %8.2f MiB  ratio %.3f\n", median(peakMiB[kProgram]),
              median(peakMiB[kFloor]), ratio(peakMiB[kProgram], peakMiB[kFloor]));
  printSpread("program", peakMiB[kProgram], "minimal", peakMiB[kMinimal], "MiB");
  std::fflush(stdout);
}

void measure(const Options& options) {
  std::printf("runs: %d of each, alternating; medians\n\n", options.runs);
  footprint::ShownWindows shown;
  measureStartup(shown, options);
  for (const AddressKind& kind : kAddressKinds) measureGenerate(shown, options, kind);
}

int parseCount(const wchar_t* text, const char* name) {
  wchar_t* end = nullptr;
  const long value = std::wcstol(text, &end, 10);
  if (end == text || *end != L'\0' || value < 1 || value > 100000) {
    throw std::runtime_error(std::string("bad value for --") + name);
  }
  return static_cast<int>(value);
}

Options parseOptions(int argc, wchar_t** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::wstring name = argv[i];
    const wchar_t* value = argv[i + 1];
    if (name == L"--program") options.program = value;
    else if (name == L"--minimal") options.minimal = value;
    else if (name == L"--floor") options.floor = value;
    else if (name == L"--results-file") options.resultsFile = value;
    else if (name == L"--runs") options.runs = parseCount(value, "runs");
    else if (name == L"--clicks") options.clicks = parseCount(value, "clicks");
    else if (name == L"--address-kib") options.addressKiB = parseCount(value, "address-kib");
    else throw std::runtime_error("unknown option " + toGbk(name));
  }
  if (argc % 2 == 0 || options.program.empty() || options.minimal.empty() ||
      options.floor.empty() || options.resultsFile.empty()) {
    throw std::runtime_error(
        "usage: footprint_measure --program P.exe --minimal M.exe --floor F.exe "
        "--results-file R.txt [--runs N] [--clicks N] [--address-kib N]");
  }
  return options;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    measure(parseOptions(argc, argv));
    return 0;
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "footprint_measure: %s\n", error.what());
    return 2;
  }
}
