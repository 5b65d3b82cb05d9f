/*
 * Loads a text from the string table of the module that holds this code and puts the caller's
 * arguments in place of its %1 and %2.
 */
#include "library_strings.h"

#include "win/module.h"

namespace zyl::mfc {

HINSTANCE LibraryModule() {
  // A module's handle is its load base.
  static const HINSTANCE module = [] {
    HMODULE own = nullptr;
    // A function's own address identifies the module. The reference count stays unchanged, so no
    // FreeLibrary is owed.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&LibraryModule), &own);
    return own;
  }();
  return module;
}

CString LibraryString(UINT id, LPCSTR first, LPCSTR second) {
  char buffer[512];
  const int length = ::LoadStringA(LibraryModule(), id, buffer, sizeof buffer);
  // An id that fails to load gives an empty result.
  const CString text(buffer, length > 0 ? length : 0);
  CString result;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 1 < text.GetLength() && (text[i + 1] == '1' || text[i + 1] == '2')) {
      LPCSTR argument = text[i + 1] == '1' ? first : second;
      // A null argument drops its placeholder. Inserted text is not scanned again.
      if (argument != nullptr) result += argument;
      ++i;
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace zyl::mfc
