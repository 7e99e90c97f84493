// The core's rules on single bytes, checked for every byte value and every pair of bytes: which
// bytes fold and to what, which bytes begin a two-byte character. The spaces are small enough to
// check whole, so no slip in a bound can hide between the cases that a person would pick.
//
// Each comparison is made at every place in the sought text that the search treats differently:
// the first and second bytes, which the sixteen-byte candidate filter checks, and the bytes past
// them, which only the full comparison checks; and in a text long enough for the filter's blocks
// as well as at its end, where the filter goes a byte at a time.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "links/link_generation.h"
#include "links/text.h"
#include "model/reference_model.h"

namespace varnolt {
namespace {

constexpr int kByteValues = 256;

char byteOf(int value) { return static_cast<char>(static_cast<unsigned char>(value)); }

bool isAsciiLetter(int value) {
  return (value >= 'A' && value <= 'Z') || (value >= 'a' && value <= 'z');
}

// The rule written out, independently of the core and of the model: exact comparison needs the
// same byte; folding also matches the two cases of one of the 26 ASCII letters, and nothing else.
bool bytesAgree(int textByte, int soughtByte, bool caseInsensitive) {
  if (textByte == soughtByte) return true;
  return caseInsensitive && isAsciiLetter(textByte) && isAsciiLetter(soughtByte) &&
         (textByte | 0x20) == (soughtByte | 0x20);
}

std::string hexOf(int value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[value >> 4], kDigits[value & 15]};
}

// A sought text with one byte replaced. Its other bytes are distinct letters, so a match can start
// nowhere in the candidate but at its first byte.
struct SoughtShape {
  std::string_view base;
  std::size_t place;  // the replaced byte
};

constexpr SoughtShape kShapes[] = {
    {"a", 0},                                  // a one-byte text: the filter checks one byte
    {"ab", 0},    {"ab", 1},                   // both bytes decided by the filter
    {"abcde", 0}, {"abcde", 1},                // ...and again with a longer text
    {"abcde", 2}, {"abcde", 3}, {"abcde", 4},  // only the full comparison sees these
};

// Where the candidate stands: after 20 or 28 filler bytes with 20 more after it, so that the
// filter reaches it in a sixteen-byte block (in its lower or upper eight bytes), or last in a short
// text, where the filter goes byte by byte.
struct Placement {
  std::size_t fillerBefore;
  std::size_t fillerAfter;
};

constexpr Placement kPlacements[] = {{20, 20}, {28, 20}, {3, 0}};

TEST(ByteRules, EveryTextByteAgainstEverySoughtByteAtEveryPlace) {
  for (const SoughtShape& shape : kShapes) {
    for (const Placement& placement : kPlacements) {
      for (int soughtByte = 0; soughtByte < kByteValues; ++soughtByte) {
        std::string sought(shape.base);
        sought[shape.place] = byteOf(soughtByte);
        // Filler that the sought text never holds, so no match can begin in it.
        const char filler = soughtByte == '.' ? ',' : '.';
        std::string text = std::string(placement.fillerBefore, filler) + std::string(shape.base) +
                           std::string(placement.fillerAfter, filler);
        for (int textByte = 0; textByte < kByteValues; ++textByte) {
          text[placement.fillerBefore + shape.place] = byteOf(textByte);
          for (const bool caseInsensitive : {false, true}) {
            const Position found = findText(text, sought, std::nullopt, caseInsensitive);
            const Position expected = bytesAgree(textByte, soughtByte, caseInsensitive)
                                          ? static_cast<Position>(placement.fillerBefore + 1)
                                          : kNotFound;
            if (found != expected ||
                found != reference::findText(text, sought, 0, caseInsensitive)) {
              // One failure names its case; a slip would otherwise report thousands.
              FAIL() << "sought " << shape.base << " with byte " << shape.place << " = 0x"
                     << hexOf(soughtByte) << ", text byte 0x" << hexOf(textByte)
                     << (caseInsensitive ? ", folding" : ", exact") << ", filler "
                     << placement.fillerBefore << "+" << placement.fillerAfter << ": found "
                     << found << ", expected " << expected;
            }
          }
        }
      }
    }
  }
}

TEST(ByteRules, TextBetweenFoldsExactlyTheLettersInBothMarkers) {
  // The same rule through both searches of textBetween: the differing byte in the front marker
  // and then in the back marker, past the bytes that the filter checks.
  for (int soughtByte = 0; soughtByte < kByteValues; ++soughtByte) {
    for (int textByte = 0; textByte < kByteValues; ++textByte) {
      for (const bool caseSensitive : {false, true}) {
        const bool agree = bytesAgree(textByte, soughtByte, !caseSensitive);
        for (const bool inFront : {true, false}) {
          std::string source = "..abcde.xy.vwxyz..";
          source[(inFront ? 2 : 11) + 3] = byteOf(textByte);
          Text front = "abcde";
          Text back = "vwxyz";
          (inFront ? front : back)[3] = byteOf(soughtByte);
          std::string modelFront = front;
          std::string modelBack = back;
          const Text between = textBetween(source, front, back, 0, caseSensitive);
          const std::string expected = agree ? ".xy." : "";
          if (between != expected ||
              between != reference::textBetween(source, modelFront, modelBack, 0, caseSensitive)) {
            FAIL() << (inFront ? "front" : "back") << " marker byte 0x" << hexOf(soughtByte)
                   << ", source byte 0x" << hexOf(textByte)
                   << (caseSensitive ? ", case-sensitive" : ", folding") << ": got \"" << between
                   << "\"";
          }
        }
      }
    }
  }
}

// What comes before the two bytes under test, and so where the walk stands when it reaches them:
// nothing, an ASCII byte, and runs of lead bytes long enough for the eight-byte steps of the walk,
// of even length (the walk stands after them) and of odd length (the first byte under test is the
// second byte of the run's last character).
struct WalkPrefix {
  std::string_view name;
  std::string text;
  bool endsOnAPairsFirstByte;
};

const WalkPrefix kWalkPrefixes[] = {
    {"nothing", "", false},
    {"ASCII", "w", false},
    {"16 lead bytes", std::string(16, '\xB0'), false},
    {"17 lead bytes", std::string(17, '\xB0'), true},
};

bool isLeadByte(int value) { return value >= 0x80; }

TEST(ByteRules, EveryPairOfBytesMovesTheWalkByItsLeadBytes) {
  // After the prefix and the pair comes "\x01\x02" and then filler: whether it is found tells
  // whether the walk stands on its first byte.
  for (const WalkPrefix& prefix : kWalkPrefixes) {
    for (int first = 0; first < kByteValues; ++first) {
      for (int second = 0; second < kByteValues; ++second) {
        // Where the walk stands, step by step: the first byte under test either completes the
        // prefix's last character or begins a character; so does the second.
        const bool firstBegins = !prefix.endsOnAPairsFirstByte;
        const bool secondBegins = !firstBegins || !isLeadByte(first);
        const bool standsAfterPair = !secondBegins || !isLeadByte(second);
        const std::string text =
            prefix.text + byteOf(first) + byteOf(second) + "\x01\x02" + std::string(20, 'w');
        const auto pairAt = static_cast<Position>(prefix.text.size() + 1);
        Position expected = standsAfterPair ? pairAt + 2 : kNotFound;
        if (firstBegins && first == 1 && second == 2) expected = pairAt;
        for (const bool caseInsensitive : {false, true}) {
          const Position found = findText(text, "\x01\x02", std::nullopt, caseInsensitive);
          if (found != expected ||
              found != reference::findText(text, "\x01\x02", 0, caseInsensitive)) {
            FAIL() << "after " << prefix.name << ", bytes 0x" << hexOf(first) << " 0x"
                   << hexOf(second) << ": found " << found << ", expected " << expected;
          }
        }
        // The same walk decides where replaceSubtext may cut.
        if (replaceSubtext(text, "\x01\x02", "!") !=
            reference::replaceSubtext(text, "\x01\x02", "!")) {
          FAIL() << "replaceSubtext after " << prefix.name << ", bytes 0x" << hexOf(first) << " 0x"
                 << hexOf(second);
        }
      }
    }
  }
}

TEST(ByteRules, EveryPairOfBytesAroundTheLinkMarkers) {
  // The two bytes before a marker, inside a value and last in the input, where the appended space
  // ends the uk value only if the walk stands on it.
  constexpr std::string_view kShapesAround[] = {"@@uk=1 id=2&", "id=@@&uk=@@", "uk=x@@", "id=@@"};
  for (const std::string_view shape : kShapesAround) {
    for (int first = 0; first < kByteValues; ++first) {
      for (int second = 0; second < kByteValues; ++second) {
        std::string input(shape);
        for (std::size_t at = input.find("@@"); at != std::string::npos;
             at = input.find("@@", at + 2)) {
          input[at] = byteOf(first);
          input[at + 1] = byteOf(second);
        }
        const GeneratedLinks links = computeLinks(input);
        const reference::Links expected = reference::computeLinks(input);
        if (links.shareId != expected.shareId || links.uk != expected.uk ||
            links.results != expected.results) {
          FAIL() << "computeLinks on " << shape << " with 0x" << hexOf(first) << " 0x"
                 << hexOf(second) << ": share id \"" << links.shareId << "\" (expected \""
                 << expected.shareId << "\"), uk \"" << links.uk << "\" (expected \"" << expected.uk
                 << "\")";
        }
      }
    }
  }
}

}  // namespace
}  // namespace varnolt
