/*
 * Converts text and folds case through the code-page calls.
 */
#include "ansi.h"

#include "win/codepage.h"

namespace zyl::win::resource {

bool utf8_to_ansi(std::string_view text, std::string& out) {
  // This call only validates. It returns 0 for malformed UTF-8 but also for a zero length, so
  // empty text skips it.
  if (!text.empty() && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0) == 0) {
    return false;
  }
  out = ::win::AnsiFromUtf8(text);
  return true;
}

char16_t fold_case(char16_t c) {
  if (!::win::IsAnsiRepresentable(c)) {
    return c;
  }
  return ::win::UnicodeFromAnsi(::win::AnsiToUpper(static_cast<unsigned char>(::win::AnsiFromUnicode(c))));
}

}  // namespace zyl::win::resource
