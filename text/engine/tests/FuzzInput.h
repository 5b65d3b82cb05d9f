// A fuzz input read through the engine's scReadFunc, in pieces of any length.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace enginetest {

struct FuzzInput {
  const uint8_t* data;
  size_t size;
  size_t position = 0;

  static int32_t Read(void* context, void* buffer, int32_t length) {
    auto* in = static_cast<FuzzInput*>(context);
    const size_t n = std::min(in->size - in->position, size_t(length < 0 ? 0 : length));
    if (n) std::memcpy(buffer, in->data + in->position, n);
    in->position += n;
    return static_cast<int32_t>(n);
  }
};

}  // namespace enginetest
