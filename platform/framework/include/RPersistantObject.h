// A data object whose data can leave memory: bound to a chunk of a backstore (usually
// RChunkStorage::GetRootBackstore), Deallocate writes the data into that chunk and
// releases it, and the next Allocate (or Lock) reads it back. The derived class says
// how through ReleaseData, ReadData and WriteData.
#pragma once

#include "RArchive.h"
#include "RChunkStorage.h"
#include "RDataObject.h"

class RPersistantObject : public RDataObject {
 public:
  RPersistantObject() = default;
  ~RPersistantObject() override = default;

  // Reads the data back from the chunk when Deallocate put it there; otherwise only
  // marks the object allocated. An error of the reader passes on and leaves the object
  // unallocated.
  void Allocate() override;
  // With a chunk: the data is written into it, then released. Without one the derived
  // class has already let its data go and only the flag changes. A locked object keeps
  // its data: the call does nothing.
  void Deallocate() override;

  // Binds the object to the chunk selected in `backstore` (null: to none). Data waiting
  // in the old chunk is read back first, so nothing is lost by the change.
  void Associate(RChunkStorage* backstore);
  RChunkStorage* GetBackstore() const { return fBackstore; }

  virtual void ReleaseData() = 0;
  virtual void ReadData(RArchive& archive) = 0;
  virtual void WriteData(RArchive& archive) = 0;

 private:
  // Runs `work` on the chunk from the start of its data; the backstore's selection is
  // put back afterwards, also when `work` throws.
  template <class Work>
  void WithChunk(Work work);

  RChunkStorage* fBackstore = nullptr;
  RChunkStorage::RChunk* fChunk = nullptr;
  bool fDataInChunk = false;
};
