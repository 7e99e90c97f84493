// The program's instance, which the toolkit's window classes and resources belong to.
#pragma once

#include <windows.h>

namespace varnolt {

void setToolkitInstance(HINSTANCE instance);
HINSTANCE toolkitInstance();

}  // namespace varnolt
