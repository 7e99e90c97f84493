#include "links/link_generation.h"

#include <gtest/gtest.h>

#include "links/hosts.h"

namespace varnolt {
namespace {

using ::testing::PrintToString;

TEST(LinkEndpoints, JoinSchemeHostAndPathInRowOrder) {
  EXPECT_EQ(linkEndpoints[0].prefix, "http://" VARNOLT_HOST1 "/mp3.php/");
  EXPECT_EQ(linkEndpoints[1].prefix, "http://" VARNOLT_HOST2 "/bdwp.php/");
  EXPECT_EQ(linkEndpoints[2].prefix, "http://" VARNOLT_HOST3 "/bdwp.php/");
  EXPECT_EQ(linkEndpoints[3].prefix, "http://" VARNOLT_HOST4 "/");
}

TEST(ComputeLinks, WorkedExample) {
  const GeneratedLinks links = computeLinks("link?shareid=123&uk=456");
  EXPECT_EQ(links.shareId, "123");
  EXPECT_EQ(links.uk, "456");
  EXPECT_EQ(links.results[0], "http://" VARNOLT_HOST1 "/mp3.php/123/456.mp3");
  EXPECT_EQ(links.results[1], "http://" VARNOLT_HOST2 "/bdwp.php/123/456.mp3");
  EXPECT_EQ(links.results[2], "http://" VARNOLT_HOST3 "/bdwp.php/123/456.mp3");
  EXPECT_EQ(links.results[3], "http://" VARNOLT_HOST4 "/123/456.mp3");
}

TEST(ComputeLinks, EmptyInputGetsTheMessageInEveryBox) {
  // "嘿，我不是大卫，我没有网盘地址变不出来" in GBK.
  constexpr TextView kMessageBytes =
      "\xBA\xD9\xA3\xAC\xCE\xD2\xB2\xBB\xCA\xC7\xB4\xF3\xCE\xC0\xA3\xAC\xCE\xD2\xC3\xBB\xD3\xD0"
      "\xCD\xF8\xC5\xCC\xB5\xD8\xD6\xB7\xB1\xE4\xB2\xBB\xB3\xF6\xC0\xB4";
  EXPECT_EQ(kEmptyInputMessage, kMessageBytes);
  const GeneratedLinks links = computeLinks("");
  EXPECT_EQ(links.shareId, "");
  EXPECT_EQ(links.uk, "");
  for (const Text& result : links.results) EXPECT_EQ(result, kMessageBytes);
}

struct AddressCase {
  TextView input;
  TextView shareId;
  TextView uk;
};

TEST(ComputeLinks, ExtractsBothValuesFromTheAddressWithASpaceAppended) {
  const AddressCase cases[] = {
      {"a?shareid=7&uk=8", "7", "8"},
      {"A?SHAREID=7&UK=8", "7", "8"},
      {"uk=8&shareid=7", "", "8&shareid=7"},
      {"shareid=7&uk=8&x=1", "7", "8&x=1"},
      {"shareid=7&uk=8 trailing", "7", "8"},
      {"shareid=7", "", ""},
      {"   ", "", ""},
      {"x&uk=", "", ""},
      // "uk=45" and a lone E9: the appended space becomes its second byte, so no uk value.
      {"\x75\x6B\x3D\x34\x35\xE9", "", ""},
      // A complete pair (E9 E9), or E9 with an ASCII second byte, leaves the space standing.
      {"\x75\x6B\x3D\x34\x35\xE9\xE9", "", "\x34\x35\xE9\xE9"},
      {"\x75\x6B\x3D\x34\x35\xE9\x41", "", "\x34\x35\xE9\x41"},
      // "uk=", B0 and a space as its second byte, "x": only the appended space ends the value.
      {"\x75\x6B\x3D\xB0\x20\x78", "", "\xB0\x20\x78"},
      // "shareid=中&uk=文": Chinese values pass through unchanged.
      {"shareid=\xD6\xD0&uk=\xCE\xC4", "\xD6\xD0", "\xCE\xC4"},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE("input " + PrintToString(c.input));
    const GeneratedLinks links = computeLinks(c.input);
    EXPECT_EQ(links.shareId, c.shareId);
    EXPECT_EQ(links.uk, c.uk);
    for (std::size_t row = 0; row < links.results.size(); ++row) {
      EXPECT_EQ(links.results[row],
                Text(linkEndpoints[row].prefix) + Text(c.shareId) + "/" + Text(c.uk) + ".mp3");
    }
  }
}

}  // namespace
}  // namespace varnolt
