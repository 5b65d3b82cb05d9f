/*
 * Lets tests inspect and alter a chunk file as plain bytes. ListChunks walks the tree from offset
 * 0 and returns every chunk ahead of its children; FindChunk searches that list, and RemoveChunk
 * uses the same order to find the enclosing chunks. Offsets in a list describe the bytes at the
 * time of listing, so a list must be made anew after a removal.
 */
#include "ChunkTreeBytes.h"

#include <fstream>
#include <iterator>

namespace project_test {

namespace {

constexpr size_t kHeaderSize = 56;

// Children follow the chunk's own data. With 8 data bytes and a total length of 184 at offset 0,
// the first child is at 64; if it is 60 long, the next is at 124 and the walk ends at 184. Every
// total length must be at least the header's size, or the walk cannot advance.
void ListFrom(const std::vector<uint8_t>& bytes, size_t offset, int depth, std::vector<StoredChunk>& out) {
  StoredChunk chunk{offset, std::string(reinterpret_cast<const char*>(&bytes[offset + 20]), 4),
                    GetUint32(bytes, offset + 24), GetUint32(bytes, offset + 28), depth};
  out.push_back(chunk);
  size_t child = offset + kHeaderSize + chunk.dataLength;
  while (child < offset + chunk.totalLength) {
    ListFrom(bytes, child, depth + 1, out);
    child += GetUint32(bytes, child + 28);
  }
}

}  // namespace

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<StoredChunk> ListChunks(const std::vector<uint8_t>& bytes) {
  std::vector<StoredChunk> chunks;
  if (bytes.size() >= kHeaderSize) ListFrom(bytes, 0, 0, chunks);
  return chunks;
}

// `nth` counts from 0 and drops only on a matching tag. The result points into `chunks` and is
// valid only as long as that vector.
const StoredChunk* FindChunk(const std::vector<StoredChunk>& chunks, const std::string& tag, int nth) {
  for (const StoredChunk& chunk : chunks)
    if (chunk.tag == tag && nth-- == 0) return &chunk;
  return nullptr;
}

uint32_t GetUint32(const std::vector<uint8_t>& bytes, size_t offset) {
  // Lowest byte first: 34 12 00 00 in hex reads as 0x1234. The top byte is widened to unsigned so
  // that its shift cannot reach an int's sign bit.
  return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

void PutUint32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void RemoveChunk(std::vector<uint8_t>& bytes, const StoredChunk& chunk) {
  const std::vector<StoredChunk> chunks = ListChunks(bytes);
  // The chunks that enclose it, nearest last.
  std::vector<const StoredChunk*> parents;
  for (const StoredChunk& other : chunks)
    if (other.depth < chunk.depth && other.offset < chunk.offset && chunk.offset < other.offset + other.totalLength)
      parents.push_back(&other);
  // Every enclosing chunk shrinks by the whole removed subtree, but only the nearest one loses a
  // child from its count.
  for (const StoredChunk* parent : parents)
    PutUint32(bytes, parent->offset + 28, parent->totalLength - chunk.totalLength);
  if (!parents.empty()) {
    const size_t countAt = parents.back()->offset + 32;
    PutUint32(bytes, countAt, GetUint32(bytes, countAt) - 1);
  }
  bytes.erase(bytes.begin() + static_cast<long>(chunk.offset),
              bytes.begin() + static_cast<long>(chunk.offset + chunk.totalLength));
}

}  // namespace project_test
