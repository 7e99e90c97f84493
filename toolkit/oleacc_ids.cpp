// The interface, class and property ids of oleacc, defined once for the program, in a file of
// their own: the ones in mingw's static liboleacc.a are not usable (an object asked for
// IID_IAccessible by them answers E_NOINTERFACE), and here no order of includes elsewhere can
// leave the program with those.
#include <windows.h>
#include <initguid.h>
#include <oleacc.h>
