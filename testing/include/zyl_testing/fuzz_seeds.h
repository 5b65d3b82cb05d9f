// Seeds of a fuzz target. scripts/fuzz sets ZYL_FUZZ_SEEDS to the target's corpus
// folder; the target's LLVMFuzzerInitialize then writes there the inputs that our
// own writers make, before libFuzzer reads the folder.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace zyl::testing {

// False when no seeds are asked for.
inline bool FuzzSeedsWanted() { return std::getenv("ZYL_FUZZ_SEEDS") != nullptr; }

inline void WriteFuzzSeed(const std::string& name, const void* data, size_t size) {
  const char* folder = std::getenv("ZYL_FUZZ_SEEDS");
  if (!folder) return;
  std::ofstream out(std::string(folder) + "/seed-" + name, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void WriteFuzzSeed(const std::string& name, const std::vector<uint8_t>& bytes) {
  WriteFuzzSeed(name, bytes.data(), bytes.size());
}

inline void WriteFuzzSeed(const std::string& name, const std::string& bytes) {
  WriteFuzzSeed(name, bytes.data(), bytes.size());
}

}  // namespace zyl::testing
