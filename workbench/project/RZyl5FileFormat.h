// The native project format: a chunk file of the project ('ZYL5') with its thumbnail.
// Its document is a standalone document that is also a project file document.
#pragma once

#include <cstdint>

#include "RNativeFileFormat.h"

class RProjectFileDocument;

class RZyl5FileFormat : public RNativeFileFormat {
 public:
  explicit RZyl5FileFormat(RStandaloneDocument* document = nullptr) : RNativeFileFormat(document) {}

  // Reads with option 0 and adds the file to the recent-file list.
  RStandaloneDocument* Load(const RMBCString& path) override;
  // A chunk file that holds the project and no ready-made information.
  bool CheckFile(const RMBCString& path) override;
  // The kind name and extension of the document's project.
  RFileType* GetFileType() override;
  // Every file, then the project kinds' types.
  void AddFileTypes(RFileTypeCollection& types) override;
  bool IsNativeFormat() override;
  RBitmapImage* GetThumbnail(const RMBCString& path) override;
  void WriteData(RChunkStorage& storage, EWriteReason reason) override;
  void ReadData(RStandaloneDocument* document, RChunkStorage& storage, EReadReason reason) override;
  RBitmapImage* GetThumbnail(RChunkStorage& storage) override;
  using RNativeFileFormat::Load;
  using RNativeFileFormat::Save;

  // Loads a project of a collection (option 2) or of a file (0).
  RStandaloneDocument* LoadWithReadOption(RChunkStorage& storage, int32_t option);

 protected:
  RProjectFileDocument& GetProjectDocument(RStandaloneDocument* document) const;

  int32_t m_ReadOption = 0;
};
