/*
 * Keeps lists of entries made of six free text lines: it reads them from tab-delimited storage,
 * names their fields and lets the user pick one. Field numbers start at 1 for callers and are
 * shifted by one for the arrays. Both readers end in the same loop, which hands each new entry to
 * InsertMergeEntry.
 */
#include "RCustomMergeData.h"

#include "RResourceManager.h"
#include "RSelectListFieldDialog.h"
#include "StringIds.h"

namespace {

constexpr uint32_t kFirstCaptionId = kStrFirstCaption;
constexpr uint8_t kEarlierFieldCount = 5;

RMBCString String(uint32_t id) { return RResourceManager::GetResourceManager().GetResourceString(id); }

}  // namespace

RCustomMergeEntry::RCustomMergeEntry(const RMBCString& line1, const RMBCString& line2, const RMBCString& line3,
                                     const RMBCString& line4, const RMBCString& line5, const RMBCString& line6)
    : fFields{line1, line2, line3, line4, line5, line6} {}

// The base starts out default-made, so its own state has to be assigned as well as the six lines.
RCustomMergeEntry::RCustomMergeEntry(const RCustomMergeEntry& other) : RMergeEntry() {
  for (int i = 0; i < kFieldCount; ++i) fFields[i] = other.fFields[i];
  RMergeEntry::operator=(other);
}

const RMBCString& RCustomMergeEntry::GetField(uint8_t field) const {
  return field >= 1 && field <= kFieldCount ? fFields[field - 1] : GetEmptyField();
}

RCustomMergeData::RCustomMergeData() {
  // The six captions must have consecutive string ids, starting at kFirstCaptionId.
  for (uint32_t i = 0; i < RCustomMergeEntry::kFieldCount; ++i) fCaptions[i] = String(kFirstCaptionId + i);
}

const RMBCString& RCustomMergeData::GetFieldCaption(uint8_t field) const {
  return field >= 1 && field <= RCustomMergeEntry::kFieldCount ? fCaptions[field - 1] : RMergeEntry::GetEmptyField();
}

bool RCustomMergeData::ChooseField(RArray<unsigned char>& codes) {
  // Emptied before the dialog opens, so a cancelled choice leaves no code behind.
  codes.Empty();
  RSelectCustListFieldDialog dialog(this);
  if (dialog.DoModal() != IDOK) return false;
  const int row = dialog.GetChosenRow();
  if (row < 1 || row > RCustomMergeEntry::kFieldCount) return false;
  codes.InsertAtEnd(static_cast<unsigned char>(row));
  return true;
}

// An entry of another kind is converted through its fields 1 to 6, and its selection mark is
// carried over separately.
RMergeEntry* RCustomMergeData::CreateEntry(const RMergeEntry& entry) const {
  if (const auto* custom = dynamic_cast<const RCustomMergeEntry*>(&entry)) return new RCustomMergeEntry(*custom);
  auto* made = new RCustomMergeEntry(entry.GetField(1), entry.GetField(2), entry.GetField(3), entry.GetField(4),
                                     entry.GetField(5), entry.GetField(6));
  made->SetSelected(entry.IsSelected());
  return made;
}

void RCustomMergeData::ReadCurrentRecords(RStorage& storage, uint8_t fieldCount) {
  for (;;) {
    // Made anew for each record: with five fields read, f[5] stays empty.
    RMBCString f[RCustomMergeEntry::kFieldCount];
    const EDataDelimiter end = ReadRecordFields(storage, f, fieldCount);
    // A record with an empty first line is dropped. Inserting comes before the end-of-file test,
    // so a last record that the end of the file closes is kept.
    if (!f[0].IsEmpty()) InsertMergeEntry(new RCustomMergeEntry(f[0], f[1], f[2], f[3], f[4], f[5]));
    if (end == kEndOfFile) return;
  }
}

void RCustomMergeData::ReadRecords(RStorage& storage) { ReadCurrentRecords(storage, RCustomMergeEntry::kFieldCount); }

void RCustomMergeData::ReadRecordsAlternate(RStorage& storage) {
  RMBCString dropped;
  if (ReadTabDelimitedString(storage, dropped) == kEndOfFile) return;
  ReadCurrentRecords(storage, kEarlierFieldCount);
}

RMBCString RCustomMergeData::GetFileExtension(bool earlier) const { return String(earlier ? 7657 : 7647); }

RMBCString RCustomMergeData::GetFileFilter(bool earlier) const {
  if (earlier) return String(7648) + "|";
  return String(7648) + String(7656) + "|";
}
