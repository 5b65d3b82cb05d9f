/*
 * Hands out one shared buffer that is kept between calls, or a separate heap block while the
 * shared one is taken. A mutex guards the shared state, and the release call tells the two kinds
 * apart by address.
 */
#include "GlobalBuffer.h"

#include <mutex>
#include <new>
#include <vector>

#include "FrameworkErrors.h"

namespace {

std::mutex gMutex;
std::vector<char> gShared;
bool gSharedOut = false;

}  // namespace

char* GetGlobalBuffer(uint32_t size) {
  if (size == 0) size = 1;
  try {
    std::lock_guard<std::mutex> guard(gMutex);
    if (!gSharedOut) {
      // Grown only while not handed out, as resizing can move the data.
      if (gShared.size() < size) gShared.resize(size < kGlobalBufferSize ? kGlobalBufferSize : size);
      gSharedOut = true;
      gShared[0] = 0;
      return gShared.data();
    }
    char* own = new char[size];
    own[0] = 0;
    return own;
  } catch (const std::bad_alloc&) {
    throw YException(kErrMemory);
  }
}

void ReleaseGlobalBuffer(char* buffer) {
  if (!buffer) return;
  std::lock_guard<std::mutex> guard(gMutex);
  if (gSharedOut && buffer == gShared.data()) {
    gSharedOut = false;
    return;
  }
  delete[] buffer;
}
