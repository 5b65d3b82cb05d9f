/*
 * Reads strings out of RT_STRING resources, which pack sixteen to a block. load_string works out
 * block and slot from the id, read_string_block decodes the whole block, and LoadStringA converts
 * the one string to ANSI and cuts it to the buffer.
 */
#include <algorithm>
#include <cstring>

#include "byte_reader.h"
#include "win/codepage.h"
#include "win/resource.h"

namespace zyl::win::resource {

std::optional<std::array<std::u16string, 16>> read_string_block(Bytes data) {
  if (data.empty()) {
    return std::nullopt;
  }
  std::array<std::u16string, 16> strings;
  ByteReader reader(data);
  for (auto& text : strings) {
    // Data ending between two strings leaves the remaining slots empty; ending inside one refuses
    // the block.
    if (reader.at_end()) {
      break;
    }
    uint16_t length = 0;
    Bytes units;
    if (!reader.u16(length) || !reader.bytes(size_t{length} * 2, units)) {
      return std::nullopt;
    }
    text.resize(length);
    for (size_t i = 0; i < length; ++i) {
      text[i] = static_cast<char16_t>(units[2 * i] | (units[2 * i + 1] << 8));
    }
  }
  return strings;
}

std::optional<std::u16string> load_string(HMODULE module, UINT id) {
  if (id > 0xFFFF) {
    return std::nullopt;
  }
  // Blocks are numbered from 1: id 100 is in block 100 / 16 + 1 = 7, slot 100 % 16 = 4.
  const auto block = resource_bytes(module, MAKEINTRESOURCEA(id / 16 + 1), RT_STRING);
  if (!block) {
    return std::nullopt;
  }
  auto strings = read_string_block(*block);
  // An empty slot counts as a missing string.
  if (!strings || (*strings)[id % 16].empty()) {
    return std::nullopt;
  }
  return std::move((*strings)[id % 16]);
}

}  // namespace zyl::win::resource

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  buffer[0] = '\0';
  const auto text = zyl::win::resource::load_string(module, id);
  if (!text) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  const std::string ansi = ::win::AnsiFromUtf16(*text);
  // Leaves room for the terminator: a buffer of 4 takes "Pro" from "Prova".
  const size_t count = std::min(ansi.size(), static_cast<size_t>(bufferMax - 1));
  std::memcpy(buffer, ansi.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}
