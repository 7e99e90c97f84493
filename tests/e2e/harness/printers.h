// Rectangles and sizes compare by value, and GoogleTest prints them as "(left,top)-(right,bottom)"
// and "cx x cy". They stand in the global namespace, beside the types, where lookup by argument
// finds them from any namespace.
#pragma once

#include <windows.h>

#include <ostream>

bool operator==(const RECT& a, const RECT& b);
void PrintTo(const RECT& rect, std::ostream* out);
bool operator==(const SIZE& a, const SIZE& b);
void PrintTo(const SIZE& size, std::ostream* out);
