#include "links/link_generation.h"

namespace varnolt {

// Empty until the first generate; the window code replaces them after each computeLinks.
Text shareIdText;
Text ukText;

}  // namespace varnolt
