// Start-up until the application object exists: load the resource library the
// program's string table names, or say which file is missing and stop.
#include <cstdio>

#include "win/codepage.h"
#include "win/module.h"
#include "win/resource.h"

namespace {

constexpr UINT kResourceLibraryName = 7821;
constexpr UINT kMissingFileMessage = 10345;

}  // namespace

int main() {
  char library[MAX_PATH] = {};
  if (LoadStringA(nullptr, kResourceLibraryName, library, sizeof library) == 0) {
    return 0;  // No resource library named: start without one.
  }
  HMODULE resources = LoadLibraryA(library);
  if (!resources) {
    char message[512] = {};
    if (LoadStringA(nullptr, kMissingFileMessage, message, sizeof message) == 0) {
      std::snprintf(message, sizeof message, "%s", library);
    }
    std::fprintf(stderr, "%s\n", win::Utf8FromAnsi(message).c_str());
    return 1;
  }
  FreeLibrary(resources);
  return 0;
}
