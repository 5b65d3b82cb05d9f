// libFuzzer entry for INI profiles: the input is the file; every section, key and
// value it lists is read back, in a small buffer and a large one, and one key is
// rewritten. Seeds: profiles written by WritePrivateProfileStringA.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win/system.h"
#include "zyl_testing/fuzz_seeds.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

// Both statics are built on the first call and live until the process exits, so the pointers that
// callers take from c_str() stay valid and every input reuses one file.
const std::string& ProfileFile() {
  static zyl::testing::ScopedUserData folder;
  static const std::string path = folder.path() + "/fuzz.ini";
  return path;
}

// The zero-separated names in a list that GetPrivateProfileString filled.
std::vector<std::string> Names(const char* list, DWORD length) {
  std::vector<std::string> names;
  // The length leaves out the list's closing zero. For "A\0B\0" it is 4: "A" is read at 0, "B" at
  // 2, and 4 ends the loop. An empty name still moves on by one.
  for (DWORD at = 0; at < length;) {
    std::string name(list + at);
    at += DWORD(name.size()) + 1;
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  const char* file = ProfileFile().c_str();
  WritePrivateProfileStringA("Email", "Address", "mario.rossi@example.it", file);
  WritePrivateProfileStringA("Email", "User Name", "\"Mario Rossi\"", file);
  WritePrivateProfileStringA("Interface", "count", "42", file);
  WritePrivateProfileStringA("Citt\xe0", "Perch\xe9", "S\xec, \xe8 cos\xec: 5 \x80", file);
  // The file is read back in binary, so the seed keeps the writer's exact bytes, line ends
  // included.
  std::ifstream in(file, std::ios::binary);
  zyl::testing::WriteFuzzSeed("written", std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  zyl::testing::WriteFuzzSeed("odd-lines", std::string("; note\n[A]\nlonely\n = empty key\n[B\nk='v'\r\n[]\n=\n"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* file = ProfileFile().c_str();
  // The unnamed stream closes at the end of this statement, so the input is on disk before the
  // first read.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  static char big[1 << 16];
  char small[4];
  const DWORD sections = GetPrivateProfileStringA(nullptr, nullptr, "", big, sizeof big, file);
  GetPrivateProfileStringA(nullptr, nullptr, "", small, sizeof small, file);
  // Names copies the list into strings first, which lets the loop body reuse big for the key list
  // and the section text.
  for (const std::string& section : Names(big, sections)) {
    const DWORD keys = GetPrivateProfileStringA(section.c_str(), nullptr, "", big, sizeof big, file);
    for (const std::string& key : Names(big, keys)) {
      GetPrivateProfileStringA(section.c_str(), key.c_str(), "default", small, sizeof small, file);
      GetPrivateProfileIntA(section.c_str(), key.c_str(), 7, file);
    }
    GetPrivateProfileSectionA(section.c_str(), small, sizeof small, file);
    GetPrivateProfileSectionA(section.c_str(), big, sizeof big, file);
  }
  GetPrivateProfileSectionNamesA(small, sizeof small, file);
  // Runs on whatever the input left in the file; the next input truncates the result.
  WritePrivateProfileStringA("Email", "Address", "x", file);
  return 0;
}
