/*
 * Supplies the defaults of a file format, which load, save and recognize nothing, so a concrete
 * format overrides what it supports.
 */
#include "RFileFormat.h"

#include <memory>

RFileFormat::~RFileFormat() = default;

RStandaloneDocument* RFileFormat::Load(const RMBCString&) { return nullptr; }

bool RFileFormat::Save(const RMBCString&) { return false; }

void RFileFormat::Revert(const RMBCString&, RStandaloneDocument*) {}

bool RFileFormat::CheckFile(const RMBCString&) { return false; }

RFileType* RFileFormat::GetFileType() { return nullptr; }

void RFileFormat::AddFileTypes(RFileTypeCollection& types) {
  // Takes ownership of the type GetFileType returns, so an override must hand over a new object.
  std::unique_ptr<RFileType> type(GetFileType());
  if (type) types.Merge(*type);
}

bool RFileFormat::IsNativeFormat() { return false; }

RBitmapImage* RFileFormat::GetThumbnail(const RMBCString&) { return nullptr; }
