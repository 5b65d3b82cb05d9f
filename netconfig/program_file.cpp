/*
 * Recognises a program file by the portable-executable signature that its header points to.
 */
#include "program_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace netweave {

bool isWin32ProgramFile(const std::string& text) {
  std::ifstream file(text.substr(0, text.find(' ')), std::ios::binary);
  unsigned char header[64] = {};
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  // Little-endian: bytes 80 00 00 00 (hex) give 128. The top byte is cast first, since shifting
  // 128 or more by 24 would not fit a signed int.
  const uint32_t offset = header[60] | header[61] << 8 | header[62] << 16 | static_cast<uint32_t>(header[63]) << 24;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (offset == 0 || static_cast<std::streamoff>(offset) >= size) return false;
  char signature[4] = {};
  file.seekg(offset);
  return file.read(signature, sizeof signature) && std::memcmp(signature, "PE\0\0", 4) == 0;
}

}  // namespace netweave
