// A storage's selected chunk for the length of a scope: the destructor selects again
// the chunk that was selected when the scope began, on every way out (a return, a
// throw), so a reader or writer of nested chunks leaves the storage at the level it
// found it.
#pragma once

#include "RChunkStorage.h"

class RSelectedChunkScope {
 public:
  explicit RSelectedChunkScope(RChunkStorage& storage) : m_Storage(storage), m_pChunk(storage.GetSelectedChunk()) {}
  ~RSelectedChunkScope() { m_Storage.SetSelectedChunk(m_pChunk); }
  RSelectedChunkScope(const RSelectedChunkScope&) = delete;
  RSelectedChunkScope& operator=(const RSelectedChunkScope&) = delete;

  // The chunk the scope goes back to.
  RChunkStorage::RChunk* GetChunk() const { return m_pChunk; }
  // Selects that chunk again now, as the scope's end will.
  void Restore() const { m_Storage.SetSelectedChunk(m_pChunk); }

 private:
  RChunkStorage& m_Storage;
  RChunkStorage::RChunk* m_pChunk;
};
