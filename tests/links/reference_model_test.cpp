// The fast search against the reference model (tests/model) on random texts.
#include "model/reference_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "links/link_generation.h"
#include "links/text.h"

namespace varnolt {
namespace {

using ::testing::PrintToString;

// Pieces that make markers, near misses, lead bytes and mixed case likely.
const std::vector<std::string> kTextPieces = {"i",        "I",
                                              "d",        "D",
                                              "=",        "&",
                                              "u",        "U",
                                              "k",        "K",
                                              " ",        "\xB0",
                                              "\xE9",     "#",
                                              "\x22",     "a",
                                              "x",        "id=",
                                              "uk=",      "\xD2\xFD",
                                              "\xBA\xC5", "\x23\xD2\xFD\xBA\xC5",
                                              "\xA3\xC9", "\xD6\xD0"};
// The byte 0x23 occurs only inside the full placeholder, so a marker holds each placeholder whole,
// while B0 69 hides an i as a second byte.
const std::vector<std::string> kMarkerPieces = {
    "i",        "I",       "d",    "=",    "&",   "u",   "k",   "K",
    " ",        "\xB0",    "\xE9", "\x22", "id=", "uk=", "ID=", "\x23\xD2\xFD\xBA\xC5",
    "\xB0\x69", "\xD6\xD0"};

// The fixed seed makes runs with the same standard library draw the same cases, so a failing round
// can be repeated. All draws share one engine: adding or reordering one changes every case after
// it.
class RandomTexts {
 public:
  // The limit counts pieces, not bytes, and the text may be empty. Joining pieces blindly makes
  // hard cases: 0xB0 before "id=" gives B0 69 64 3D, where a walk standing on B0 takes the i as
  // its second byte.
  std::string text(const std::vector<std::string>& pieces, int maxPieces) {
    std::string made;
    const int count = between(0, maxPieces);
    for (int i = 0; i < count; ++i) {
      made += pieces[static_cast<std::size_t>(between(0, static_cast<int>(pieces.size()) - 1))];
    }
    return made;
  }

  // Draws again when the piece count was 0: the model defines no result for an empty marker, and
  // its replaceSubtext would never advance on one.
  std::string marker() {
    std::string made;
    while (made.empty()) made = text(kMarkerPieces, 3);
    return made;
  }

  // Half the draws give 0. Three in ten fall inside the source or up to three positions beyond
  // either end, so -3 to 9 for 6 bytes. The two extremes, one in ten each, exercise position
  // arithmetic at the 32-bit limits.
  std::int32_t startPosition(std::size_t sourceLength) {
    switch (between(0, 9)) {
      case 0:
        return std::numeric_limits<std::int32_t>::min();
      case 1:
        return std::numeric_limits<std::int32_t>::max();
      case 2:
      case 3:
      case 4:
        return between(-3, static_cast<int>(sourceLength) + 3);
      default:
        return 0;
    }
  }

  bool chance(int percent) { return between(1, 100) <= percent; }

  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

 private:
  // A 32-bit engine: on a 32-bit processor, each number of a 64-bit one cost two 64-bit
  // divisions to bring into its range, and the 32-bit test took 61 s in the emulated machine
  // against 39 s with this one.
  std::mt19937 engine_{20240229};
};

std::string describe(std::string_view source, std::string_view front, std::string_view back,
                     std::int32_t start, bool caseSensitive) {
  return "source " + PrintToString(source) + ", front " + PrintToString(front) + ", back " +
         PrintToString(back) + ", start " + std::to_string(start) +
         (caseSensitive ? ", case-sensitive" : "");
}

TEST(ReferenceModel, AgreesOnRandomTexts) {
  RandomTexts random;
  for (long round = 0; round < VARNOLT_RANDOM_CASES; ++round) {
    // Mostly short texts, some long enough for several sixteen-byte blocks.
    const std::string source = random.text(kTextPieces, random.chance(80) ? 24 : 120);
    const std::string front = random.marker();
    const std::string back = random.marker();
    const std::int32_t start = random.startPosition(source.size());
    const bool caseSensitive = random.chance(25);
    // Called only when an assertion fails.
    const auto shown = [&] { return describe(source, front, back, start, caseSensitive); };

    // Both versions of textBetween rewrite their markers in place, so each side gets its own
    // copies, and front and back stay as drawn for the checks further down.
    std::string expectedFront = front;
    std::string expectedBack = back;
    const std::string expected =
        reference::textBetween(source, expectedFront, expectedBack, start, caseSensitive);
    Text actualFront = front;
    Text actualBack = back;
    ASSERT_EQ(textBetween(source, actualFront, actualBack, start, caseSensitive), expected)
        << shown();
    // The rewritten markers are results too: a placeholder must have become a double quote on both
    // sides, even when no text was found.
    ASSERT_EQ(actualFront, expectedFront) << shown();
    ASSERT_EQ(actualBack, expectedBack) << shown();

    // The flag is inverted because findText asks whether to ignore case. Here a placeholder in
    // front is sought as plain bytes.
    ASSERT_EQ(findText(source, front, start, !caseSensitive),
              reference::findText(source, front, start, !caseSensitive))
        << shown();
    ASSERT_EQ(replaceSubtext(source, front, back), reference::replaceSubtext(source, front, back))
        << shown();

    // The model's textBetween needs the closing space added by hand; with it, "uk=89" at the end
    // of the source still gives 89.
    const GeneratedLinks links = computeLinks(source);
    std::string idFront = "id=";
    std::string idBack = "&";
    std::string ukFront = "uk=";
    std::string ukBack = " ";
    ASSERT_EQ(links.shareId, reference::textBetween(source + " ", idFront, idBack, 0, false))
        << shown();
    ASSERT_EQ(links.uk, reference::textBetween(source + " ", ukFront, ukBack, 0, false)) << shown();
  }
}

}  // namespace
}  // namespace varnolt
