// The information a ready-made carries: the name it is offered under, its theme, the
// project type and orientation it was made for. Stored as the 'REDY' chunk of the
// ready-made file and listed as one tab-separated line in a record file beside it.
#pragma once

#include <cstdint>

#include "RChunkStorage.h"
#include "RMBCString.h"
#include "RReadyMadeCategories.h"

inline constexpr YChunkTag kReadyMadeTag = MakeChunkTag("REDY");

class RReadyMadeInfo {
 public:
  RReadyMadeInfo() = default;
  virtual ~RReadyMadeInfo() = default;
  RReadyMadeInfo(const RReadyMadeInfo&) = default;
  RReadyMadeInfo& operator=(const RReadyMadeInfo&) = default;

  // From the selected chunk's 'REDY' child; kErrUnsupportedFormat without one.
  virtual void Read(RChunkStorage& storage);
  // A 'REDY' child of the selected chunk.
  virtual void Write(RChunkStorage& storage);
  // Appends the record line to the file at `path`.
  virtual void AppendRecordLine(const RMBCString& path);

  // name, theme name, project type, orientation digit, program version, tab-separated
  // and ended by a line feed. A field holding a tab, a quote or a line end is quoted,
  // its quotes doubled, so that a tab-delimited reader sees one field.
  RMBCString GetRecordLine() const;

  int32_t fCategory = 0;
  RMBCString fName;
  int32_t fProjectType = 0;
  int32_t fOrientation = 0;
  RReadyMadeCategory fCategoryRow{0, RMBCString()};
  uint32_t fReserved = 0;
};

// The record file of a ready-made saved at `path`: the path with its last three
// characters replaced by "csv", or with ".csv" added where that would name the saved
// file itself or leave its folder.
RMBCString GetReadyMadeRecordPath(const RMBCString& path);
