// The native project file: an optional thumbnail ('TMBN') and the project ('ZYL5')
// under the root of a chunk storage. The same layout serves the ready-made file, which
// puts its own chunk in front.
#pragma once

#include <cstdint>
#include <memory>

#include "RChunkStorage.h"
#include "RDocument.h"
#include "RProjectDocument.h"

class RBitmapImage;
class RMBCString;
class RProject;
class RProjectParams;

inline constexpr YChunkTag kThumbnailTag = MakeChunkTag("TMBN");
inline constexpr YChunkTag kProjectTag = MakeChunkTag("ZYL5");

// What the project file needs of the document beyond a project's own needs.
class RProjectFileDocument : public RProjectDocument {
 public:
  virtual RProject* GetCurrentProject() = 0;
  // Makes the project of the record (keeping its orientation) and lays it out on the
  // document's printer; `initialise` as for projects loaded from a collection.
  virtual RProject& CreateProject(const RProjectParams& params, bool initialise) = 0;
  // Makes `printer` the document's printer and answers the one it had; the caller keeps
  // both alive.
  virtual RPrinter* SetPrinter(RPrinter* printer) = 0;
  // 0 none, 1 address list, 2 custom list.
  virtual uint16_t GetMergeListKind() const = 0;
  virtual void CreateMergeList(uint16_t kind) = 0;
  // Settles the printer read from the file against the document's printer.
  virtual void ResolveDocumentPrinter(const RPrinter& stored, bool interactive) = 0;
};

// Writes the thumbnail (unless `reason` is kWriteNoThumbnail) and the project under
// the selected chunk.
void WriteProjectFile(RChunkStorage& storage, RProjectFileDocument& document, EWriteReason reason);

// Reads the project under the selected chunk into the document. A damaged file throws
// the framework's code; the caller reads into a document of its own and keeps the one
// open before when the read fails.
void ReadProjectFile(RChunkStorage& storage, RProjectFileDocument& document, EReadReason reason,
                     int32_t readOption);

// Writes the project file to `path` whole or not at all: the old file stays as it was
// when any step fails.
void SaveProjectFile(const RMBCString& path, RProjectFileDocument& document, EWriteReason reason);
void OpenProjectFile(const RMBCString& path, RProjectFileDocument& document, int32_t readOption);

// True for a file that the chunk storage accepts, that holds 'ZYL5' and no 'REDY'.
bool IsNativeProjectFile(const RMBCString& path);
// The stored thumbnail without reading the project; null when there is none.
std::unique_ptr<RBitmapImage> ReadProjectThumbnail(const RMBCString& path);
// The same from an open storage, whose selection stays as it was.
std::unique_ptr<RBitmapImage> ReadProjectThumbnail(RChunkStorage& storage);
