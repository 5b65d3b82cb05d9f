// Start-up until the application object exists: load the resource library the
// program's string table names, or say which file is missing and stop.
#include <cstdio>
#include <optional>
#include <string>

#include "win/module.h"
#include "win/resource.h"
#include "win/resource_readers.h"

namespace {

constexpr UINT kResourceLibraryName = 7821;
constexpr UINT kMissingFileMessage = 10345;

std::string to_utf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace

int main() {
  char library[MAX_PATH] = {};
  if (LoadStringA(nullptr, kResourceLibraryName, library, sizeof library) == 0) {
    return 0;  // No resource library named: start without one.
  }
  HMODULE resources = LoadLibraryA(library);
  if (!resources) {
    const std::optional<std::u16string> message = zyl::win::resource::load_string(nullptr, kMissingFileMessage);
    std::fprintf(stderr, "%s\n", message ? to_utf8(*message).c_str() : library);
    return 1;
  }
  FreeLibrary(resources);
  return 0;
}
