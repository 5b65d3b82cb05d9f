/*
 * Turns flat pointers into 32-bit segmented values and back, through one table shared under
 * gMutex. The high word is the table index, the low word a byte offset. Entries are never removed,
 * so an issued value keeps its meaning.
 */
#include <mutex>
#include <vector>

#include "thunk.h"

namespace sockshim {

namespace {
std::mutex gMutex;
std::vector<const void*>& bases() {
  static std::vector<const void*> table{nullptr};  // selector 0 is the null pointer
  return table;
}
}  // namespace

uint32_t MapLS(const void* flat) {
  if (!flat) return 0;
  std::lock_guard<std::mutex> lock(gMutex);
  std::vector<const void*>& table = bases();
  // A known pointer gets its old selector again; the first new one gets 1, giving 0x00010000.
  for (size_t i = 1; i < table.size(); ++i)
    if (table[i] == flat) return static_cast<uint32_t>(i) << 16;
  if (table.size() > 0xFFFF) return 0;
  table.push_back(flat);
  return static_cast<uint32_t>(table.size() - 1) << 16;
}

void* MapSL(uint32_t segmented) {
  std::lock_guard<std::mutex> lock(gMutex);
  const size_t selector = segmented >> 16;
  std::vector<const void*>& table = bases();
  if (selector == 0 || selector >= table.size()) return nullptr;
  return const_cast<char*>(static_cast<const char*>(table[selector])) + (segmented & 0xFFFF);
}

}  // namespace sockshim
