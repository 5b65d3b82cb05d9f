// Reading and patching the stored chunk tree of a saved file in the tests: where each
// chunk's header lies, and the file's bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace project_test {

struct StoredChunk {
  size_t offset;  // of the 56-byte header
  std::string tag;
  uint32_t dataLength;
  uint32_t totalLength;
  int depth;
};

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Every chunk of the tree in file order.
std::vector<StoredChunk> ListChunks(const std::vector<uint8_t>& bytes);
const StoredChunk* FindChunk(const std::vector<StoredChunk>& chunks, const std::string& tag, int nth = 0);
uint32_t GetUint32(const std::vector<uint8_t>& bytes, size_t offset);
void PutUint32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value);
// Cuts a chunk and its subtree out, fixing its parents' total lengths and child count.
void RemoveChunk(std::vector<uint8_t>& bytes, const StoredChunk& chunk);

}  // namespace project_test
