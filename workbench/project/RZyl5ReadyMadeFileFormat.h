// The ready-made format: a native project file with the ready-made information in
// front, and a record line of it in a file beside it. Saved only by authors.
#pragma once

#include "RReadyMadeInfo.h"
#include "RZyl5FileFormat.h"

class RZyl5ReadyMadeFileFormat : public RZyl5FileFormat {
 public:
  // Asks the user for the ready-made's name and theme, starting from `info`; true on OK.
  using YInfoAsker = bool (*)(RStandaloneDocument* document, RReadyMadeInfo& info);

  explicit RZyl5ReadyMadeFileFormat(RStandaloneDocument* document = nullptr) : RZyl5FileFormat(document) {}

  // Reads like the native format; no recent-file entry.
  RStandaloneDocument* Load(const RMBCString& path) override;
  // Asks for the information, saves, then appends the record line. False when the
  // user cancelled or no one can ask.
  bool Save(const RMBCString& path) override;
  void Revert(const RMBCString& path, RStandaloneDocument* document) override;
  bool CheckFile(const RMBCString& path) override;
  RFileType* GetFileType() override;
  void AddFileTypes(RFileTypeCollection& types) override;
  bool IsNativeFormat() override;
  void WriteData(RChunkStorage& storage, EWriteReason reason) override;
  using RZyl5FileFormat::Save;

  // The batch save: the information the name maps give, asked for only when they give
  // no theme.
  bool SaveForBatch(const RMBCString& path);

  const RReadyMadeInfo& GetReadyMadeInfo() const { return m_Info; }
  // The user interface's dialog; null leaves nothing to ask with.
  static void SetInfoAsker(YInfoAsker asker);

 private:
  void SaveWithRecord(const RMBCString& path);

  RReadyMadeInfo m_Info;
};

// Whether the file holds a 'REDY' chunk; never throws.
bool HasReadyMadeChunk(const RMBCString& path);

// The information a new ready-made of the document starts from: its project's type
// and orientation and, when the document's file name is a key of the name map, that
// file name as the name and the map's theme; else no name and category -1.
RReadyMadeInfo MakeInitialReadyMadeInfo(RStandaloneDocument* document);
