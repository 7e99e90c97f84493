/*
 * Gives two plain Win32 structs value equality and a readable form, so that EXPECT_EQ can take
 * them and a failure shows coordinates.
 */
#include "harness/printers.h"

bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

void PrintTo(const RECT& rect, std::ostream* out) {
  *out << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ")";
}

bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }

void PrintTo(const SIZE& size, std::ostream* out) { *out << size.cx << "x" << size.cy; }
