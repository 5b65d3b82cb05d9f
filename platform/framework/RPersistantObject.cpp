/*
 * Moves an object's data between memory and a chunk of its backing store: Deallocate writes the
 * data out and releases it, and Allocate reads it back.
 */
#include "RPersistantObject.h"

#include "RSelectedChunkScope.h"

template <class Work>
void RPersistantObject::WithChunk(Work work) {
  const RSelectedChunkScope keeper(*fBackstore);
  fBackstore->SetSelectedChunk(fChunk);
  fBackstore->SeekAbsolute(0);
  work(*fBackstore);
}

void RPersistantObject::Allocate() {
  if (IsAllocated()) return;
  if (fDataInChunk) {
    WithChunk([this](RArchive& archive) { ReadData(archive); });
    fDataInChunk = false;
  }
  SetAllocated(true);
}

void RPersistantObject::Deallocate() {
  if (!IsAllocated() || IsLocked()) return;
  if (fChunk) {
    WithChunk([this](RArchive& archive) { WriteData(archive); });
    fDataInChunk = true;
    ReleaseData();
  }
  SetAllocated(false);
}

void RPersistantObject::Associate(RChunkStorage* backstore) {
  // Data still in the old chunk must be loaded before the store and chunk are replaced.
  if (fDataInChunk) Allocate();
  fBackstore = backstore;
  fChunk = backstore ? backstore->GetSelectedChunk() : nullptr;
}
