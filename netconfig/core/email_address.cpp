// The address check of the mail features.
#include <cstring>

#include "comm.h"

namespace {

// Characters that would split an address into several, or start a header or command.
bool isRefused(unsigned char c) {
  return c <= ' ' || c == 0x7F || c == ',' || c == ';' || c == '<' || c == '>';
}

}  // namespace

bool commIsValidEmailAddress(const char* address) {
  if (!address) return false;
  const size_t length = std::strlen(address);
  if (length < 5) return false;
  for (size_t i = 0; i < length; ++i)
    if (isRefused(static_cast<unsigned char>(address[i]))) return false;
  const char* at = std::strchr(address, '@');
  if (!at || at == address || std::strchr(at + 1, '@')) return false;
  const char* dot = std::strchr(at + 1, '.');
  return dot && dot > at + 1 && dot[1] != '\0';
}
