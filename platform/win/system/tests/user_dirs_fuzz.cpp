// libFuzzer entry for the user-dirs file: the input is the file's text; each folder
// read from it is empty or absolute. Seeds: the file as a desktop session writes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "win/detail/user_folders.h"
#include "zyl_testing/fuzz_seeds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  zyl::testing::WriteFuzzSeed("session", std::string("# This file is written by the desktop session\n"
                                                     "XDG_DESKTOP_DIR=\"$HOME/Scrivania\"\n"
                                                     "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n"
                                                     "XDG_PICTURES_DIR=\"/srv/foto/\"\n"
                                                     "XDG_MUSIC_DIR=\"$HOME\"\n"));
  zyl::testing::WriteFuzzSeed("odd", std::string("XDG_DESKTOP_DIR=\"relativa\"\nXDG_PICTURES_DIR=\"$HOMEX\nXDG_DOCUMENTS_DIR="));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* key : {"DESKTOP", "DOCUMENTS", "PICTURES", "MUSIC"}) {
    const std::string folder = win::detail::UserDirsValue(text, key, "/home/prova");
    if (!folder.empty() && folder[0] != '/') std::abort();
  }
  return 0;
}
