#include "module_instance.h"

#include <dlfcn.h>

namespace netweave {

namespace {

// The handle of a module is its load base; the library finds its own through an
// address inside it, as its entry point would be told.
HINSTANCE findOwnInstance() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&findOwnInstance), &info) == 0) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

}  // namespace

HINSTANCE moduleInstance() {
  static const HINSTANCE instance = findOwnInstance();
  return instance;
}

}  // namespace netweave
