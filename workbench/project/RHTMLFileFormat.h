// The save-only format of the HTML export.
#pragma once

#include "RFileFormat.h"

class RHTMLFileFormat : public RFileFormat {
 public:
  explicit RHTMLFileFormat(RStandaloneDocument* document = nullptr) : RFileFormat(document) {}

  // Never loads: null.
  RStandaloneDocument* Load(const RMBCString& path) override;
  // Exports the document's project under its title.
  bool Save(const RMBCString& path) override;
  void Revert(const RMBCString& path, RStandaloneDocument* document) override;
  // Never claims a file.
  bool CheckFile(const RMBCString& path) override;
  RFileType* GetFileType() override;
  void AddFileTypes(RFileTypeCollection& types) override;
  bool IsNativeFormat() override;
  RBitmapImage* GetThumbnail(const RMBCString& path) override;
};
