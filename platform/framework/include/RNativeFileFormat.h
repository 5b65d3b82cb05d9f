// The framework's own format: the document stored as a chunk file. A save goes to a
// temporary file in the target's folder that replaces the old file only once it is
// complete, so a failed save keeps the old file.
#pragma once

#include "RDocument.h"
#include "RFileFormat.h"

class RChunkStorage;

class RNativeFileFormat : public RFileFormat {
 public:
  using RFileFormat::RFileFormat;

  // Reads the file into the format's document (a new one from the application when it
  // has none). Throws the storage's codes; the recent-file list is the caller's.
  RStandaloneDocument* Load(const RMBCString& path) override;
  // Saves the format's document (reason kWriteDocument); errors are thrown.
  bool Save(const RMBCString& path) override;
  // Frees the document's contents and history and reads the file again.
  void Revert(const RMBCString& path, RStandaloneDocument* document) override;
  // True for a chunk file of the document type that opens.
  bool CheckFile(const RMBCString& path) override;
  bool IsNativeFormat() override;

  virtual RStandaloneDocument* Load(RChunkStorage& storage);
  virtual bool Save(const RMBCString& path, EWriteReason reason);
  // The document writes itself.
  virtual void WriteData(RChunkStorage& storage, EWriteReason reason);
  virtual void ReadData(RStandaloneDocument* document, RChunkStorage& storage, EReadReason reason);
  // Null here.
  virtual RBitmapImage* GetThumbnail(RChunkStorage& storage);
  using RFileFormat::GetThumbnail;
};
