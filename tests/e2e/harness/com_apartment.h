// COM for the driver's thread, which the imaging codecs and the accessibility client need.
#pragma once

#include <windows.h>

namespace varnolt::e2e {

// COM for the calling thread while the object lives. A thread that already runs COM in the
// other threading model keeps it; the objects the harness asks for work in either.
class ComApartment {
 public:
  ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment();
  bool ready() const;

 private:
  HRESULT result_;
};

}  // namespace varnolt::e2e
