/*
 * Carries a project's print settings between the project, the print dialog and the stored chunk.
 * AttachProject binds a project and resets the per-run values, and RunPrintDialog then lets the
 * dialog write its choices into the same object. Write and Read move the fields through an archive
 * in one fixed order, and ReadMergePart and ReadStoredList handle the merge list after them. The
 * two chunk functions wrap this in a chunk, reading through a scratch copy.
 */
#include "RPrintPrefs.h"

#include <vector>

#include "RAlert.h"
#include "RArchive.h"
#include "RChunkStorage.h"
#include "RMergeData.h"
#include "RPrintDialogInterface.h"
#include "RPrintManager.h"
#include "RPrintableProject.h"
#include "RPrinterStatus.h"
#include "win/constants.h"

namespace {

constexpr YChunkTag kPrintPrefsTag = MakeChunkTag("PREX");
// Stamped on written chunks and also the lowest version whose merge part Read accepts, so raising
// it makes Read skip that part in version 12 chunks.
constexpr YChunkVersion kPrintPrefsVersion = 12;
constexpr int32_t kEnvelopeTemplateType = 27;
constexpr int32_t kEnvelopeTemplateFeed = 6;

// Both limits are allowed. A value outside them becomes `initial`, not the nearest limit: 1000
// copies are read as 1, not 999.
int32_t InRange(int32_t value, int32_t low, int32_t high, int32_t initial) {
  return value >= low && value <= high ? value : initial;
}

// Accepts the squares 1, 4, 9 up to 100, as k runs to 9 + 1; 12 is refused.
bool IsPosterTileCount(int32_t tiles) {
  for (int32_t k = 1; k <= RPrintPrefs::kMaxPosterSizeIndex + 1; ++k) {
    if (tiles == k * k) return true;
  }
  return false;
}

bool ReadFlag(RArchive& archive) {
  uint8_t value = 0;
  archive >> value;
  return value != 0;
}

// Bytes left in the current chunk, or 0 at or past its end, so the subtraction never goes below
// zero.
YStreamLength Remaining(RChunkStorage& storage) {
  const YStreamLength size = storage.GetCurrentChunkSize();
  const YStreamPosition position = storage.GetPosition();
  return position < size ? size - position : 0;
}

}  // namespace

RPrintPrefs::RPrintPrefs() { AttachProject(nullptr); }

void RPrintPrefs::AttachProject(RPrintableProject* project) {
  m_TileCount = 1;
  m_Side = 0;
  m_Reserved1 = 0;
  m_Copies = 1;
  m_CurrentPanelIndex = 0;
  m_pProject = project;
  RPrinter* documentPrinter = project != nullptr ? project->GetDocumentPrinter() : nullptr;
  m_pPrinter = documentPrinter != nullptr ? documentPrinter : RPrintManager::GetPrintManager().GetDefaultPrinter();
  // Without a project, the merge data and merge kind keep the values they had.
  if (project == nullptr) return;
  m_pMergeData = project->GetMergeData();
  m_MergeKind = 0;
  // A kind other than 0 needs both a list and a panel with merge fields: 1 for an address list, 2
  // for another type.
  if (m_pMergeData != nullptr && project->HasMergeFields()) {
    m_MergeKind = m_pMergeData->GetListType() == RMergeData::kAddressList ? 1 : 2;
  }
}

// Attaching comes first and resets copies and tiles, so a print at once starts from one of each.
bool RPrintPrefs::PrepareForPrinting(RPrintableProject* project, bool printAtOnce, int32_t category) {
  AttachProject(project);
  constexpr int32_t kLabels = 6, kRoundLabels = 16;
  if (printAtOnce && category != kLabels && category != kRoundLabels) return true;
  return RunPrintDialog();
}

RPrintDialogInterface* RPrintPrefs::CreatePrintDialog() {
  m_pDialog = nullptr;
  return nullptr;
}

bool RPrintPrefs::RunPrintDialog() {
  // The current panel's item records are cut to one before the dialog is created.
  if (m_pProject != nullptr) {
    if (RPrintablePanel* panel = m_pProject->GetPrintPanel(m_CurrentPanelIndex)) panel->SetItemCount(1);
  }
  RPrintDialogInterface* dialog = CreatePrintDialog();
  // The deletion below uses the local pointer, so a ClearDialog call in the meantime does not lose
  // the dialog.
  m_pDialog = dialog;
  if (dialog == nullptr) return false;

  bool print = false;
  auto fail = [&](YException code) {
    dialog->EndDialog(IDCANCEL);
    RPrintManager::GetPrintManager().GetStatus()->EndStatus();
    ReportException(code);
    print = false;
  };
  try {
    if (dialog->DoModal() == IDOK) {
      // Stored before `print` is set, so that an exception here leaves the result false.
      dialog->StorePrintPrefs(*this);
      print = true;
    } else if (dialog->KeepsFeedPositionWhenCancelled()) {
      // The dialog stores all its values into a throwaway copy, and only the feed position is
      // taken from it; the other choices are dropped.
      RPrintPrefs scratch(*this);
      dialog->StorePrintPrefs(scratch);
      m_FeedPosition = scratch.m_FeedPosition;
    }
  } catch (YException code) {
    fail(code);
  } catch (...) {
    // Any other failure is the unknown code, which the caller reports.
    fail(kErrUnknownException);
  }
  // Reached after OK, cancel and a caught failure alike, because both handlers end normally.
  delete dialog;
  m_pDialog = nullptr;
  return print;
}

void RPrintPrefs::CopySettingsFrom(const RProjectPrintPrefs& settings) {
  const auto* source = dynamic_cast<const RPrintPrefs*>(&settings);
  if (source == nullptr || source == this) return;
  const RPrintPrefs& other = *source;
  // The assignment of the whole object overwrites these four pointers, so they are saved and put
  // back. A new field is copied without further work, but a new pointer that belongs to this
  // object must be added here.
  RPrintableProject* project = m_pProject;
  RPrintDialogInterface* dialog = m_pDialog;
  RPrinter* printer = m_pPrinter;
  RMergeData* mergeData = m_pMergeData;
  *this = other;
  m_pProject = project;
  m_pDialog = dialog;
  m_pPrinter = printer;
  m_pMergeData = mergeData;
}

// Also takes over the project, printer and merge data; just the dialog pointer stays this object's
// own.
void RPrintPrefs::CopyWholeFrom(const RProjectPrintPrefs& settings) {
  const auto* source = dynamic_cast<const RPrintPrefs*>(&settings);
  if (source == nullptr || source == this) return;
  RPrintDialogInterface* dialog = m_pDialog;
  *this = *source;
  m_pDialog = dialog;
}

void RPrintPrefs::Write(RArchive& archive) const {
  // The order is the stored format: Read fetches the values by position, so both lists must change
  // together.
  for (int32_t value : {m_TileCount, m_Side, m_Reserved1, m_Copies, m_CurrentPanelIndex, m_PosterSizeIndex,
                        m_Reserved2, m_PostcardLayout, m_FeedPosition, m_BannerSize, m_MergeKind}) {
    archive << value;
  }
  // The seventh flag says whether a merge part follows; ReadMergePart reads it, not Read.
  for (bool flag : {m_fCropMarks, m_fMirrorImage, m_fFeedVariant, m_fVerticalBanner, m_fColoringBook, m_fBannerFlag,
                    m_pMergeData != nullptr}) {
    archive << static_cast<uint8_t>(flag ? 1 : 0);
  }
  if (m_pMergeData == nullptr) return;
  archive << m_pMergeData->GetFileName();
  archive << static_cast<uint32_t>(m_pMergeData->GetMergeListCount());
  // One byte per entry in list order, as many as the count just written, since selections are
  // matched by position when read back.
  for (auto entry = m_pMergeData->GetMergeListStart(); entry != m_pMergeData->GetMergeListEnd(); ++entry) {
    archive << static_cast<uint8_t>((*entry)->IsSelected() ? 1 : 0);
  }
  // A list that lives in no file of its own is kept here, as its file would hold it.
  if (!m_pMergeData->GetFileName().IsEmpty()) return;
  const std::string list = m_pMergeData->GetListText();
  archive << static_cast<uint32_t>(list.size());
  archive.Write(static_cast<YStreamLength>(list.size()), list.data());
}

void RPrintPrefs::Read(RArchive& archive) {
  int32_t v[11];
  for (int32_t& value : v) archive >> value;
  // A tile count that is no square falls back to a single tile.
  m_TileCount = IsPosterTileCount(v[0]) ? v[0] : 1;
  m_Side = InRange(v[1], 0, 1, 0);
  // Kept without a range check, so that Write puts back the same number.
  m_Reserved1 = v[2];
  m_Copies = InRange(v[3], 1, kMaxCopies, 1);
  m_CurrentPanelIndex = InRange(v[4], 0, INT32_MAX, 0);
  m_PosterSizeIndex = InRange(v[5], 0, kMaxPosterSizeIndex, 0);
  m_Reserved2 = v[6];
  m_PostcardLayout = InRange(v[7], 0, 2, 0);
  m_FeedPosition = InRange(v[8], kFirstFeedPosition, kLastFeedPosition, kDefaultFeedPosition);
  m_BannerSize = InRange(v[9], 0, 1, 0);
  m_MergeKind = InRange(v[10], 0, 2, 0);
  m_fCropMarks = ReadFlag(archive);
  m_fMirrorImage = ReadFlag(archive);
  m_fFeedVariant = ReadFlag(archive);
  m_fVerticalBanner = ReadFlag(archive);
  m_fColoringBook = ReadFlag(archive);
  m_fBannerFlag = ReadFlag(archive);
  // The merge part is checked against the chunk's size, so an archive that is no chunk storage
  // stops after the six flags.
  auto* storage = dynamic_cast<RChunkStorage*>(&archive);
  if (storage != nullptr && storage->GetCurrentChunkCurrentDataVersion() >= kPrintPrefsVersion) {
    ReadMergePart(*storage);
  }
}

void RPrintPrefs::ReadMergePart(RChunkStorage& storage) {
  // The flag byte is consumed even when no list is attached. Up to the selection bytes, each
  // return leaves the merge data untouched.
  if (Remaining(storage) < 1 || !ReadFlag(storage) || m_pMergeData == nullptr) return;
  if (Remaining(storage) < 4) return;
  uint32_t nameLength = 0;
  storage >> nameLength;
  // The length is compared with the bytes left before the string is sized, so a damaged length
  // causes no huge allocation.
  if (Remaining(storage) < nameLength) return;
  std::string name(nameLength, '\0');
  if (nameLength > 0) storage.Read(nameLength, name.data());
  if (Remaining(storage) < 4) return;
  uint32_t count = 0;
  storage >> count;
  if (Remaining(storage) < count) return;
  std::vector<uint8_t> selected(count);
  if (count > 0) storage.Read(count, selected.data());
  if (!name.empty()) {
    // A list file that is gone leaves the list empty under its name, so that the
    // project saved again still names it.
    if (!m_pMergeData->OpenFile(RMBCString(name), 0)) {
      m_pMergeData->DeleteAllEntries();
      m_pMergeData->SetFileName(RMBCString(name));
      // The move comes last because it may empty `name`, which SetFileName still needs.
      m_UnreadListFile = std::move(name);
    }
  } else if (Remaining(storage) >= 4) {  // files of earlier versions end here
    ReadStoredList(storage);
  }
  m_pMergeData->ClearAllEntries();
  auto entry = m_pMergeData->GetMergeListStart();
  for (uint8_t flag : selected) {
    // The list may have changed length since it was saved: with five flags and three entries, the
    // last two flags are dropped.
    if (entry == m_pMergeData->GetMergeListEnd()) break;
    if (flag != 0) (*entry)->SetSelected(true);
    ++entry;
  }
}

// The list of no file of its own: its length, then the bytes its file would hold.
void RPrintPrefs::ReadStoredList(RChunkStorage& storage) {
  uint32_t length = 0;
  storage >> length;
  // On this return ReadMergePart still goes on to apply the selection to the list as it stands.
  if (Remaining(storage) < length) return;
  std::string list(length, '\0');
  if (length > 0) storage.Read(length, list.data());
  try {
    m_pMergeData->ReadListText(std::move(list), false);
  } catch (YException) {
    // A damaged list leaves the list as it was; the project reads on.
  }
}

void WritePrintPrefsChunk(RChunkStorage& storage, const RPrintPrefs& prefs) {
  storage.AddChunk(kPrintPrefsTag);
  storage.SetCurrentChunkCurrentDataVersion(kPrintPrefsVersion);
  prefs.Write(storage);
  // Returns the storage to the parent, so that what the caller writes next does not land in this
  // chunk.
  storage.SelectParentChunk();
}

void ReadPrintPrefsChunk(RChunkStorage& storage, RPrintPrefs& prefs, int32_t projectType) {
  RChunkStorage::RChunkSearcher searcher = storage.Start(kPrintPrefsTag);
  if (!searcher.AtEnd()) {
    // The copy shares the merge data pointer, so the list is filled in place, while the other
    // fields reach `prefs` only after a complete read.
    RPrintPrefs scratch(prefs);
    try {
      scratch.Read(storage);
      prefs.CopySettingsFrom(scratch);
    } catch (YException) {
      // A cut-off chunk leaves the preferences as they were.
    }
    // Stands after the handler so that the parent is selected again even when reading failed.
    storage.SelectParentChunk();
  }
  // Applies without a chunk too, and overrides a stored feed position.
  if (projectType == kEnvelopeTemplateType) prefs.m_FeedPosition = kEnvelopeTemplateFeed;
}
