// textBetween and computeLinks on share addresses of 1 MiB and 64 MiB whose markers sit at the
// very end, so every byte before them is searched. memchr for a byte that does not occur, over
// the same buffer, is the floor to compare with.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "links/link_generation.h"
#include "links/text.h"

namespace {

constexpr std::string_view kHead = "http://pan.example.com/share/link?";
// Glued to the bytes before it, so that the walk's look back over a run of lead bytes counts.
constexpr std::string_view kTail = "id=1234567890&uk=9876543210";

// Address characters without '=' and ' ', so neither front marker occurs before the tail.
constexpr std::string_view kAddressCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789&%-_./";

// An address of exactly `size` bytes: the head, pieces from `makePiece` until only the tail fits,
// then the tail. `makePiece` sees how many bytes are left for it; a last piece that does not
// fit is cut.
template <typename MakePiece>
std::string makeAddress(std::size_t size, MakePiece makePiece) {
  std::string text(kHead);
  text.reserve(size);
  const std::size_t body = size - kTail.size();
  while (text.size() < body) text += makePiece(body - text.size());
  text.resize(body);
  text += kTail;
  return text;
}

std::string asciiAddress(std::size_t size) {
  std::mt19937 engine(1);
  std::uniform_int_distribution<std::size_t> character(0, kAddressCharacters.size() - 1);
  return makeAddress(
      size, [&](std::size_t) { return std::string(1, kAddressCharacters[character(engine)]); });
}

// Chinese characters (GB2312, both bytes 0xA1 or more), one in sixteen replaced by a GBK
// character whose second byte is an ASCII letter of the markers. One 'x' first makes the bytes
// left even, so that no character is cut and the last one is glued to the markers.
std::string gbkAddress(std::size_t size) {
  std::mt19937 engine(2);
  std::uniform_int_distribution<int> gb2312(0xA1, 0xFE);
  std::uniform_int_distribution<std::size_t> letter(0, 7);
  std::uniform_int_distribution<int> sixteenth(1, 16);
  return makeAddress(size, [&](std::size_t left) {
    if (left % 2 == 1) return std::string(1, 'x');
    const auto lead = static_cast<char>(gb2312(engine));
    if (sixteenth(engine) == 1) return std::string{lead, "iIdDuUkK"[letter(engine)]};
    return std::string{lead, static_cast<char>(gb2312(engine))};
  });
}

// A quarter each of near misses for the front markers, "iiii...", "id id ...", "uk uk ...", and
// a run of lead bytes "中中中..." for the walk to look back over from the markers.
std::string adversarialAddress(std::size_t size) {
  return makeAddress(size, [size](std::size_t left) {
    if (left > size * 3 / 4) return std::string("i");
    if (left > size / 2) return std::string("id ");
    if (left > size / 4) return std::string("uk ");
    if (left % 2 == 1) return std::string(1, 'x');  // no character is cut
    return std::string("\xD6\xD0");
  });
}

const std::string& input(std::string_view kind, std::size_t size) {
  static std::string built[3][2];
  const std::size_t row = kind == "ascii" ? 0 : kind == "gbk" ? 1 : 2;
  const std::size_t column = size == (1u << 20) ? 0 : 1;
  std::string& made = built[row][column];
  if (made.empty()) {
    made = row == 0 ? asciiAddress(size) : row == 1 ? gbkAddress(size) : adversarialAddress(size);
  }
  return made;
}

// "operation/input/size", e.g. "textBetween/ascii/64MiB".
std::string caseName(std::string_view operation, std::string_view kind, std::string_view size) {
  std::string name(operation);
  name.append("/").append(kind).append("/").append(size);
  return name;
}

// Runs `operation` on the address as often as the library asks, counting the address's bytes.
// A figure for an address whose markers were not found would measure the wrong thing.
template <typename Operation>
void registerCase(std::string_view name, std::string_view kind, std::size_t size,
                  Operation operation) {
  benchmark::RegisterBenchmark(std::string(name).c_str(), [=](benchmark::State& state) {
    const std::string& address = input(kind, size);
    const varnolt::GeneratedLinks links = varnolt::computeLinks(address);
    if (links.shareId != "1234567890" || links.uk != "9876543210") {
      state.SkipWithError("the markers at the end of the address were not found");
      return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(operation(address));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
  });
}

void registerCases(std::string_view kind, std::size_t size, std::string_view sizeName) {
  registerCase(caseName("textBetween", kind, sizeName), kind, size, [](std::string_view text) {
    varnolt::Text front = "id=";
    varnolt::Text back = "&";
    return varnolt::textBetween(text, front, back);
  });
  registerCase(caseName("computeLinks", kind, sizeName), kind, size,
               [](std::string_view text) { return varnolt::computeLinks(text); });
  registerCase(caseName("memchr", kind, sizeName), kind, size,
               [](std::string_view text) { return std::memchr(text.data(), 0, text.size()); });
}

}  // namespace

int main(int argc, char** argv) {
  for (const std::string_view kind : {"ascii", "gbk", "adversarial"}) {
    registerCases(kind, std::size_t{1} << 20, "1MiB");
    registerCases(kind, std::size_t{64} << 20, "64MiB");
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
