/*
 * Initialises COM on construction and uninitialises it only after success, S_FALSE included, as
 * each such CoInitializeEx needs its own CoUninitialize.
 */
#include "harness/com_apartment.h"

#include <objbase.h>

namespace varnolt::e2e {

ComApartment::ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

ComApartment::~ComApartment() {
  if (SUCCEEDED(result_)) CoUninitialize();
}

bool ComApartment::ready() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

}  // namespace varnolt::e2e
