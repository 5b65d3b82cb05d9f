// An archive over a stream: a file, a memory buffer, or (RChunkStorage) a chunk tree.
#pragma once

#include <memory>

#include "RArchive.h"
#include "RFileStream.h"

class RStorage : public RArchive {
 public:
  // Over a stream that the caller keeps alive.
  explicit RStorage(RStream* stream);
  // Over a file that the storage opens and owns (modes of RFileStream::Open).
  RStorage(const RMBCString& path, RFileStream::EAccessMode mode);
  ~RStorage() override;
  RStorage(const RStorage&) = delete;
  RStorage& operator=(const RStorage&) = delete;

  void Read(YStreamLength length, void* bytes) override;
  void Write(YStreamLength length, const void* bytes) override;

  virtual YStreamPosition GetPosition() const;
  virtual void SeekAbsolute(YStreamPosition position);
  void SeekRelative(int32_t offset);
  virtual YStreamLength GetSize() const;

  RStream* GetStorageStream() const { return fStream; }

 protected:
  RStorage();

 private:
  std::unique_ptr<RFileStream> fOwnedStream;
  RStream* fStream = nullptr;
};
