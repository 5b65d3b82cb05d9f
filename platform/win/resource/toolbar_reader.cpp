/*
 * Decodes toolbar resource data that may come in 16-bit or 32-bit fields. Each layout is tried
 * from the first byte with its own reader, the 16-bit one first. Either is accepted only if its id
 * count accounts for exactly the bytes left.
 */
#include "byte_reader.h"

namespace zyl::win::resource {

namespace {

std::optional<Toolbar> read_word_layout(Bytes data) {
  ByteReader reader(data);
  uint16_t version = 0;
  uint16_t count = 0;
  Toolbar toolbar;
  if (!reader.u16(version) || !reader.u16(toolbar.width) || !reader.u16(toolbar.height) || !reader.u16(count)) {
    return std::nullopt;
  }
  if (version != 1 || toolbar.width == 0 || toolbar.height == 0 || reader.remaining() != size_t{count} * 2) {
    return std::nullopt;
  }
  toolbar.ids.resize(count);
  for (auto& id : toolbar.ids) {
    reader.u16(id);
  }
  return toolbar;
}

std::optional<Toolbar> read_dword_layout(Bytes data) {
  ByteReader reader(data);
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t count = 0;
  if (!reader.u32(width) || !reader.u32(height) || !reader.u32(count)) {
    return std::nullopt;
  }
  // Dividing first keeps the product from wrapping where size_t has 32 bits: a count of 0x40000001
  // times 4 would become 4.
  if (width == 0 || width > 0xFFFF || height == 0 || height > 0xFFFF || count > reader.remaining() / 4 ||
      reader.remaining() != size_t{count} * 4) {
    return std::nullopt;
  }
  Toolbar toolbar{static_cast<uint16_t>(width), static_cast<uint16_t>(height), {}};
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    reader.u32(id);
    if (id > 0xFFFF) {
      return std::nullopt;
    }
    toolbar.ids.push_back(static_cast<uint16_t>(id));
  }
  return toolbar;
}

}  // namespace

std::optional<Toolbar> read_toolbar(Bytes data) {
  // Valid 32-bit data can't pass as the 16-bit layout: its width fits in 16 bits, so the upper
  // half is zero and is read here as a zero width.
  if (auto toolbar = read_word_layout(data)) {
    return toolbar;
  }
  return read_dword_layout(data);
}

}  // namespace zyl::win::resource
