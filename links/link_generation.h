// From a share address to the share id, the uk value and the four links.
#pragma once

#include <array>
#include <string_view>

#include "links/text.h"

namespace varnolt {

inline constexpr int kLinkRows = 4;

struct LinkEndpoint {
  std::string_view prefix;  // scheme, host and path run together
};

// Rows in the order of the result boxes; the hosts are build settings.
extern const std::array<LinkEndpoint, kLinkRows> linkEndpoints;

// Written into every result box when the input is empty.
extern const std::string_view kEmptyInputMessage;

struct GeneratedLinks {
  Text shareId;
  Text uk;
  std::array<Text, kLinkRows> results;
};

// Everything the generate button does between reading the input and writing the boxes.
GeneratedLinks computeLinks(TextView input);

}  // namespace varnolt
