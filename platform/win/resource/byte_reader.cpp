/*
 * Reads values from a span by moving a single offset forward. Reads check remaining() before they
 * touch the data, so the offset never passes the end and the subtraction in remaining() can't
 * wrap. The string and name readers are built from several smaller reads, so they save the start
 * and return to it when a later read fails.
 */
#include "byte_reader.h"

namespace zyl::win::resource {

bool ByteReader::u8(uint8_t& value) {
  if (remaining() < 1) {
    return false;
  }
  value = data_[offset_++];
  return true;
}

bool ByteReader::u16(uint16_t& value) {
  if (remaining() < 2) {
    return false;
  }
  value = static_cast<uint16_t>(data_[offset_] | (data_[offset_ + 1] << 8));
  offset_ += 2;
  return true;
}

bool ByteReader::i16(int16_t& value) {
  uint16_t raw = 0;
  if (!u16(raw)) {
    return false;
  }
  value = static_cast<int16_t>(raw);
  return true;
}

bool ByteReader::u32(uint32_t& value) {
  if (remaining() < 4) {
    return false;
  }
  // Widened before shifting: a byte of 0x80 or more shifted by 24 as an int would reach the sign
  // bit.
  value = static_cast<uint32_t>(data_[offset_]) | (static_cast<uint32_t>(data_[offset_ + 1]) << 8) |
          (static_cast<uint32_t>(data_[offset_ + 2]) << 16) | (static_cast<uint32_t>(data_[offset_ + 3]) << 24);
  offset_ += 4;
  return true;
}

bool ByteReader::bytes(size_t count, Bytes& out) {
  if (remaining() < count) {
    return false;
  }
  // A view into the same data, not a copy.
  out = data_.subspan(offset_, count);
  offset_ += count;
  return true;
}

bool ByteReader::skip(size_t count) {
  if (remaining() < count) {
    return false;
  }
  offset_ += count;
  return true;
}

bool ByteReader::seek(size_t offset) {
  if (offset > data_.size()) {
    return false;
  }
  offset_ = offset;
  return true;
}

void ByteReader::align4() {
  // Offset 5 becomes 8, while 8 stays 8; short data stops at its end.
  const size_t aligned = (offset_ + 3) & ~static_cast<size_t>(3);
  offset_ = aligned < data_.size() ? aligned : data_.size();
}

bool ByteReader::wstring(std::u16string& value) {
  const size_t start = offset_;
  std::u16string text;
  for (;;) {
    uint16_t unit = 0;
    if (!u16(unit)) {
      offset_ = start;
      return false;
    }
    if (unit == 0) {
      break;
    }
    text.push_back(static_cast<char16_t>(unit));
  }
  value = std::move(text);
  return true;
}

bool ByteReader::name(ResourceName& value) {
  const size_t start = offset_;
  uint16_t first = 0;
  if (!u16(first)) {
    return false;
  }
  if (first == 0) {
    value = ResourceName{};
    return true;
  }
  if (first == 0xFFFF) {
    uint16_t ordinal = 0;
    if (!u16(ordinal)) {
      offset_ = start;
      return false;
    }
    value = ResourceName{ResourceName::Kind::ordinal, ordinal, {}};
    return true;
  }
  // The unit just read is the string's first character, so it is read again.
  offset_ = start;
  std::u16string text;
  if (!wstring(text)) {
    return false;
  }
  value = ResourceName{ResourceName::Kind::text, 0, std::move(text)};
  return true;
}

}  // namespace zyl::win::resource
