#include "module_instance.h"

#include "win/module.h"

namespace netweave {

namespace {

// The handle of a module is its load base; the library finds its own through an
// address inside it, as its entry point would be told.
HINSTANCE findOwnInstance() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&findOwnInstance), &module);
  return module;
}

}  // namespace

HINSTANCE moduleInstance() {
  static const HINSTANCE instance = findOwnInstance();
  return instance;
}

}  // namespace netweave
