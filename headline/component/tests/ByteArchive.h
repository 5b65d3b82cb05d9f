// An archive over bytes in memory, for the stored-form tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "FrameworkErrors.h"
#include "RArchive.h"

// Writes append at the end and leave fPosition alone; only reads move it, so a test can compare
// Position with the byte count to see that a run was used up.
class RByteArchive : public RArchive {
 public:
  RByteArchive() = default;
  explicit RByteArchive(std::vector<uint8_t> bytes) : fBytes(std::move(bytes)) {}
  void Read(YStreamLength length, void* bytes) override {
    // With 5 bytes held and 3 read, asking for 4 throws and copies nothing.
    if (fPosition + length > fBytes.size()) {
      fPosition = fBytes.size();
      throw YException(kErrEndOfData);
    }
    std::memcpy(bytes, fBytes.data() + fPosition, length);
    fPosition += length;
  }
  void Write(YStreamLength length, const void* bytes) override {
    const auto* first = static_cast<const uint8_t*>(bytes);
    fBytes.insert(fBytes.end(), first, first + length);
  }
  const std::vector<uint8_t>& Bytes() const { return fBytes; }
  size_t Position() const { return fPosition; }

 private:
  std::vector<uint8_t> fBytes;
  size_t fPosition = 0;
};
