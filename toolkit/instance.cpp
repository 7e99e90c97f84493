/*
 * Holds the instance handle in one variable, null until the setter has run.
 */
#include "toolkit/instance.h"

namespace varnolt {
namespace {

HINSTANCE programInstance = nullptr;

}  // namespace

void setToolkitInstance(HINSTANCE instance) { programInstance = instance; }

HINSTANCE toolkitInstance() { return programInstance; }

}  // namespace varnolt
