// Telling 32-bit program files from others by their headers.
#include "program_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace netweave {
namespace {

// A file of `size` bytes: "MZ", the header offset at 60, and `signature` there.
void writeProgram(const std::string& path, uint32_t offset, const std::string& signature, size_t size) {
  std::string bytes(size, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  for (int i = 0; i < 4; ++i) bytes[60 + i] = static_cast<char>(offset >> (8 * i));
  if (offset + signature.size() <= size) bytes.replace(offset, signature.size(), signature);
  std::ofstream(path, std::ios::binary) << bytes;
}

// Catches a misread header offset, an offset past the end taken as valid, a 16-bit
// signature taken for a 32-bit one, and arguments after the name not cut off.
TEST(ProgramFile, TellsA32BitProgramByItsSignature) {
  char pattern[] = "/tmp/netweave_program_XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  struct Case {
    const char* name;
    uint32_t offset;
    std::string signature;
    size_t size;
    bool expected;
  };
  const Case cases[] = {
      {"pila32.dll", 0x80, std::string("PE\0\0", 4), 0x100, true},
      {"pila16.dll", 0x80, std::string("NE\0\0", 4), 0x100, false},
      {"oltre.dll", 0x200, std::string("PE\0\0", 4), 0x100, false},
      {"zero.dll", 0, std::string("PE\0\0", 4), 0x100, false},
      {"corto.dll", 0, "", 32, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / c.name).string();
    if (c.size >= 64) {
      writeProgram(path, c.offset, c.signature, c.size);
    } else {
      std::ofstream(path, std::ios::binary) << std::string(c.size, 'x');
    }
    EXPECT_EQ(isWin32ProgramFile(path), c.expected);
    EXPECT_EQ(isWin32ProgramFile(path + " /argomento"), c.expected);
  }
  EXPECT_FALSE(isWin32ProgramFile((folder / "assente.dll").string()));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace netweave
