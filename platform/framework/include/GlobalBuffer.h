// A scratch block of the framework for text work (65535 bytes and more). One caller at a
// time gets the shared block; a caller that comes while it is out gets a block of its
// own. Every block goes back through ReleaseGlobalBuffer.
#pragma once

#include <cstdint>

inline constexpr uint32_t kGlobalBufferSize = 0x10000;

// At least `size` bytes, zero-filled at the first byte; throws kErrMemory.
char* GetGlobalBuffer(uint32_t size = kGlobalBufferSize);
void ReleaseGlobalBuffer(char* buffer);
