// A project's print settings: copies, poster tiles, the side printed first, feed
// position, banner size, crop marks, mirror image, colouring-book mode and the merge
// list with its selection. Stored inside the project's 'PREX' chunk (format in
// print-prefs-format.md). Each kind only names the print dialog it opens.
#pragma once

#include <cstdint>

#include "RMBCString.h"
#include "RProjectPrintPrefs.h"

class RArchive;
class RChunkStorage;
class RMergeData;
class RPrintDialogInterface;
class RPrinter;
class RPrintableProject;

class RPrintPrefs : public RProjectPrintPrefs {
 public:
  enum EFeedPosition : int32_t { kFirstFeedPosition = 0, kDefaultFeedPosition = 2, kLastFeedPosition = 27 };

  // The initial values, attached to no project: the print manager's default printer.
  RPrintPrefs();
  ~RPrintPrefs() override = default;
  RPrintPrefs(const RPrintPrefs&) = default;
  // Copies every field.
  RPrintPrefs& operator=(const RPrintPrefs&) = default;

  // Runs the kind's print dialog; true when printing goes on. Without a dialog, false.
  virtual bool RunPrintDialog();
  // The kind's dialog, owned by the caller; null for the base.
  virtual RPrintDialogInterface* CreatePrintDialog();
  void OnPrinterChanged(RPrinter*, int32_t) override {}
  void SetPrinter(RPrinter* printer) override { m_pPrinter = printer; }
  void SetMergeData(RMergeData* mergeData) override { m_pMergeData = mergeData; }
  std::string GetUnreadListFile() const override { return m_UnreadListFile; }
  bool HasGuides() const override { return m_fCropMarks; }
  void SetFeedPosition(int32_t position) override { m_FeedPosition = position; }
  void Write(RArchive& archive) const override;
  // Values out of their range take their initial values; a merge part that does not
  // fit the chunk, or that names a list while none is attached, is skipped.
  void Read(RArchive& archive) override;
  // Every field of `other`, keeping this one's project, dialog, printer and merge
  // data; settings of another kind of object are ignored.
  void CopySettingsFrom(const RProjectPrintPrefs& other) override;
  void CopyWholeFrom(const RProjectPrintPrefs& other) override;
  void ClearDialog() override { m_pDialog = nullptr; }

  // Tile count, side, copies and current panel start again; printer and merge list
  // come from the project's document (the default printer without a project).
  void AttachProject(RPrintableProject* project);
  // What the document does before a print run: attaches the project, then runs the
  // dialog unless the print is at once (labels, categories 6 and 16, always ask).
  bool PrepareForPrinting(RPrintableProject* project, bool printAtOnce, int32_t category);

  RPrintableProject* m_pProject = nullptr;
  int32_t m_TileCount = 1;
  RPrinter* m_pPrinter = nullptr;
  int32_t m_Side = 0;
  int32_t m_Reserved1 = 0;
  int32_t m_Copies = 1;
  int32_t m_CurrentPanelIndex = 0;
  int32_t m_PosterSizeIndex = 0;
  int32_t m_Reserved2 = 0;
  int32_t m_PostcardLayout = 0;
  int32_t m_FeedPosition = kDefaultFeedPosition;
  int32_t m_BannerSize = 0;
  int32_t m_MergeKind = 0;
  bool m_fCropMarks = false;
  bool m_fMirrorImage = false;
  bool m_fFeedVariant = true;
  bool m_fVerticalBanner = false;
  bool m_fColoringBook = false;
  RPrintDialogInterface* m_pDialog = nullptr;
  bool m_fBannerFlag = false;
  RMergeData* m_pMergeData = nullptr;

  // The largest values a stored field may hold.
  static constexpr int32_t kMaxPosterSizeIndex = 9;
  static constexpr int32_t kMaxCopies = 999;

 private:
  void ReadMergePart(RChunkStorage& storage);
  std::string m_UnreadListFile;
  void ReadStoredList(RChunkStorage& storage);
};

// The project's 'PREX' chunk: written at data version 12; read when there is one
// (else the preferences stay as they are), into scratch preferences that carry the
// merge data and are then applied. A project of type 27 then feeds at position 6.
void WritePrintPrefsChunk(RChunkStorage& storage, const RPrintPrefs& prefs);
void ReadPrintPrefsChunk(RChunkStorage& storage, RPrintPrefs& prefs, int32_t projectType);

// The preferences of a project category and type (null for none), and making them the
// project model's factory.
RPrintPrefs* CreatePrintPrefsFor(int32_t category, int32_t projectType);
void RegisterPrintPrefsKinds();
