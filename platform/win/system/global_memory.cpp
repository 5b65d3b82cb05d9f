/*
 * Implements the Win32 global and local heap calls on malloc, with one process-wide table from
 * handle to block record. GlobalAlloc() enters a block, GlobalFree() takes it out, and the calls
 * between look it up under the table's mutex. A movable block's data is reached through
 * GlobalLock(), whose count keeps a plain GlobalReAlloc() from moving it. The Local calls forward
 * to the Global ones, so a handle from one family works in the other.
 */
#include "win/system/memory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

struct Block {
  bool movable = false;
  void* data = nullptr;  // NULL for a discarded movable block
  // The size last asked for, not the capacity: after a shrink the heap block may be larger.
  SIZE_T size = 0;
  // Stays 0 for a fixed block, since GlobalLock() counts movable blocks only.
  UINT lockCount = 0;
  UINT flags = 0;
};

// Handle -> block. A fixed block's handle is its data address, a movable block's the
// address of its Block record; the two never collide since both are live heap addresses.
struct Table {
  std::mutex mutex;
  std::unordered_map<void*, Block*> blocks;
};

Table& TheTable() {
  static Table* table = new Table;  // outlives every static destructor that frees memory
  return *table;
}

Block* Find(Table& table, HGLOBAL mem) {
  auto it = table.blocks.find(mem);
  return it == table.blocks.end() ? nullptr : it->second;
}

void* AllocateData(SIZE_T bytes, bool zero) {
  // malloc(0) may give NULL; a fixed block of size 0 still needs an address.
  void* data = zero ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  return data;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  auto* block = new Block;
  block->movable = (flags & GMEM_MOVEABLE) != 0;
  block->flags = flags & (GMEM_DISCARDABLE | GMEM_SHARE);
  block->size = bytes;
  // A movable block of 0 bytes starts out discarded: it has a handle but no data until
  // GlobalReAlloc() gives it some.
  if (!block->movable || bytes > 0) {
    block->data = AllocateData(bytes, (flags & GMEM_ZEROINIT) != 0);
    if (!block->data) {
      delete block;
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  HGLOBAL handle = block->movable ? static_cast<HGLOBAL>(block) : block->data;
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  table.blocks[handle] = block;
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  Block* block = Find(table, mem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (flags & GMEM_MODIFY) return mem;  // attribute changes only; nothing to move

  // A fixed block moves only if the caller passes GMEM_MOVEABLE, because its handle may change; an
  // unlocked movable block needs no permission, as its handle stays the same.
  const bool mayMove = (flags & GMEM_MOVEABLE) || (block->movable && block->lockCount == 0);
  if (bytes <= block->size && block->data) {
    block->size = bytes;  // shrinking in place keeps the address
    return mem;
  }
  if (!mayMove) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // For a discarded block the data is NULL and realloc() acts as malloc(). On failure the old data
  // and the record are left as they were.
  void* data = std::realloc(block->data, bytes ? bytes : 1);
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Zeroing starts at the recorded size: a block shrunk from 100 to 40 bytes and then grown to 80
  // has bytes 40 to 79 cleared.
  const SIZE_T oldSize = block->data ? block->size : 0;
  if ((flags & GMEM_ZEROINIT) && bytes > oldSize) {
    std::memset(static_cast<char*>(data) + oldSize, 0, bytes - oldSize);
  }
  block->data = data;
  block->size = bytes;
  if (block->movable) return mem;
  // The erase comes first because realloc() may have returned the same address. The lock held
  // since the lookup keeps another thread from registering the freed old address in between.
  table.blocks.erase(mem);
  table.blocks[data] = block;
  return data;
}

SIZE_T GlobalSize(HGLOBAL mem) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  Block* block = Find(table, mem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return block->data ? block->size : 0;
}

LPVOID GlobalLock(HGLOBAL mem) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  Block* block = Find(table, mem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!block->data) {
    SetLastError(ERROR_DISCARDED);
    return nullptr;
  }
  // The count stops at GMEM_LOCKCOUNT so that GlobalFlags() can OR it with the flag bits without
  // spilling into them.
  if (block->movable && block->lockCount < GMEM_LOCKCOUNT) ++block->lockCount;
  return block->data;
}

BOOL GlobalUnlock(HGLOBAL mem) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  Block* block = Find(table, mem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (block->lockCount == 0) {
    // Fixed blocks always have a lock count of 0.
    SetLastError(block->movable ? ERROR_NOT_LOCKED : NO_ERROR);
    return FALSE;
  }
  // FALSE with NO_ERROR means the last lock is gone. After two locks, the unlocks give TRUE, then
  // FALSE with NO_ERROR, then FALSE with ERROR_NOT_LOCKED.
  if (--block->lockCount > 0) return TRUE;
  SetLastError(NO_ERROR);
  return FALSE;
}

UINT GlobalFlags(HGLOBAL mem) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  Block* block = Find(table, mem);
  if (!block) {
    SetLastError(ERROR_INVALID_HANDLE);
    return GMEM_INVALID_HANDLE;
  }
  UINT result = block->lockCount | block->flags;
  if (block->movable && !block->data) result |= GMEM_DISCARDED;
  return result;
}

HGLOBAL GlobalHandle(LPCVOID address) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  // Handles are the keys, so this walks the whole table; only the start address of a block
  // matches, not one inside it.
  for (const auto& [handle, block] : table.blocks) {
    if (block->data == address) return handle;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  Block* block = nullptr;
  {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    block = Find(table, mem);
    if (!block) {
      SetLastError(ERROR_INVALID_HANDLE);
      return mem;
    }
    // The entry must go before the memory is freed. Otherwise another thread could be given the
    // same address and enter it, and this erase would remove the new block.
    table.blocks.erase(mem);
  }
  std::free(block->data);
  delete block;
  return nullptr;
}

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) { return GlobalAlloc(flags, bytes); }
HLOCAL LocalReAlloc(HLOCAL mem, SIZE_T bytes, UINT flags) { return GlobalReAlloc(mem, bytes, flags); }
SIZE_T LocalSize(HLOCAL mem) { return GlobalSize(mem); }
LPVOID LocalLock(HLOCAL mem) { return GlobalLock(mem); }
BOOL LocalUnlock(HLOCAL mem) { return GlobalUnlock(mem); }
HLOCAL LocalFree(HLOCAL mem) { return GlobalFree(mem); }
