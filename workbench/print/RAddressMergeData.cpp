/*
 * Keeps address entries of nine stored fields and three formatted ones, and reads them from two
 * file layouts. Field numbers start at 1 and mean the same in the entry, the captions and the
 * codes a chosen dialog row gives. Both readers build each entry through the constructor, which
 * makes the formatted fields, and hand it to InsertMergeEntry.
 */
#include "RAddressMergeData.h"

#include "RNameAddress.h"
#include "RResourceManager.h"
#include "RSelectListFieldDialog.h"
#include "StringIds.h"

namespace {

constexpr uint32_t kCaptionIds[] = {7600, 7601, 7602, 7604, 7605, 7606, 7607, 7608, 7609, 7610, 7612};
constexpr uint32_t kWholeAddressFormat = kStrWholeAddressFormat;
constexpr uint32_t kNameFormat = kStrNameFormat;
constexpr uint32_t kListNameFormat = kStrListNameFormat;
constexpr int kDialogRows = 11;

RMBCString String(uint32_t id) { return RResourceManager::GetResourceManager().GetResourceString(id); }

}  // namespace

RAddressMergeEntry::RAddressMergeEntry(const RMBCString& first, const RMBCString& last, const RMBCString& address,
                                       const RMBCString& city, const RMBCString& province, const RMBCString& zip,
                                       const RMBCString& country, const RMBCString& telephone,
                                       const RMBCString& email)
    : fFields{first, last, address, city, province, zip, country, telephone, email} {
  const uint32_t formats[] = {kNameFormat, kWholeAddressFormat, kListNameFormat};
  for (int i = 0; i < 3; ++i) {
    // The order of formats fixes the numbering: i = 0 makes field 10, the name; 1 makes field 11,
    // the whole address; 2 makes field 12, the list name.
    RNameAddress::FormatNameAddress(fFields[9 + i], String(formats[i]), first, last, address, city, province, zip,
                                    country);
  }
}

RAddressMergeEntry::RAddressMergeEntry(const RAddressMergeEntry& other) : RMergeEntry() {
  for (int i = 0; i < kFieldCount; ++i) fFields[i] = other.fFields[i];
  RMergeEntry::operator=(other);
}

const RMBCString& RAddressMergeEntry::GetField(uint8_t field) const {
  // Field 12 reads fFields[11]; 0 and 13 give the empty field, so that a reference can be returned
  // in every case.
  return field >= 1 && field <= kFieldCount ? fFields[field - 1] : GetEmptyField();
}

RAddressMergeData::RAddressMergeData() {
  // There are twelve captions but eleven ids, so the caption of field 12 stays empty.
  for (int i = 0; i < kDialogRows; ++i) fCaptions[i] = String(kCaptionIds[i]);
}

const RMBCString& RAddressMergeData::GetFieldCaption(uint8_t field) const {
  return field >= 1 && field <= RAddressMergeEntry::kFieldCount ? fCaptions[field - 1] : RMergeEntry::GetEmptyField();
}

bool RAddressMergeData::CodesForRow(int row, RArray<unsigned char>& codes) {
  codes.Empty();
  if (row >= 1 && row <= 9) {
    codes.InsertAtEnd(static_cast<unsigned char>(row));
    return true;
  }
  if (row == 10 || row == 11) {
    // Passes the field numbers where the constructor passes the texts, so the format lays out
    // codes in place of names and address parts.
    RNameAddress::FormatNameAddress(codes, String(row == 10 ? kNameFormat : kWholeAddressFormat), 1, 2, 3, 4, 5, 6,
                                    7);
    return true;
  }
  return false;
}

bool RAddressMergeData::ChooseField(RArray<unsigned char>& codes) {
  codes.Empty();
  RSelectAddrListFieldDialog dialog(this);
  if (dialog.DoModal() != IDOK) return false;
  return CodesForRow(dialog.GetChosenRow(), codes);
}

RMergeEntry* RAddressMergeData::CreateEntry(const RMergeEntry& entry) const {
  const auto* address = dynamic_cast<const RAddressMergeEntry*>(&entry);
  if (address != nullptr) return new RAddressMergeEntry(*address);
  auto* made = new RAddressMergeEntry(entry.GetField(1), entry.GetField(2), entry.GetField(3), entry.GetField(4),
                                      entry.GetField(5), entry.GetField(6), entry.GetField(7), entry.GetField(8),
                                      entry.GetField(9));
  // The constructor takes fields only, so the selection is copied by hand; the formatted fields
  // are made anew from the nine texts.
  made->SetSelected(entry.IsSelected());
  return made;
}

void RAddressMergeData::ReadRecords(RStorage& storage) {
  for (;;) {
    RMBCString f[RAddressMergeEntry::kStoredFieldCount];
    const EDataDelimiter end = ReadRecordFields(storage, f, RAddressMergeEntry::kStoredFieldCount);
    if (!f[0].IsEmpty() || !f[1].IsEmpty()) {
      InsertMergeEntry(new RAddressMergeEntry(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]));
    }
    // Tested after the insert, so a last record that ends with the file is still kept.
    if (end == kEndOfFile) return;
  }
}

void RAddressMergeData::ReadRecordsAlternate(RStorage& storage) {
  RMBCString dropped;
  // Drops the first line's leading field, as the end of the loop does for later lines.
  EDataDelimiter end = ReadTabDelimitedString(storage, dropped);
  while (end != kEndOfFile) {
    RMBCString f[RAddressMergeEntry::kStoredFieldCount];
    // File order: last name, first name, address line 1, line 2, city, province,
    // postal code, country.
    RMBCString* targets[] = {&f[1], &f[0], &f[2], nullptr, &f[3], &f[4], &f[5], &f[6]};
    end = kTabDelimiter;
    for (RMBCString* target : targets) {
      // A line with fewer fields stops here and leaves the remaining ones empty.
      if (end != kTabDelimiter) break;
      if (target != nullptr) {
        end = ReadTabDelimitedString(storage, *target);
        continue;
      }
      RMBCString secondLine;
      end = ReadTabDelimitedString(storage, secondLine);
      // With another field after it, "12 Elm Rd" and "Flat 3" become "12 Elm Rd, Flat 3".
      if (end == kTabDelimiter) f[2] += ", " + secondLine;
    }
    while (end == kTabDelimiter) end = ReadTabDelimitedString(storage, dropped);
    if (!f[0].IsEmpty() || !f[1].IsEmpty()) {
      // f[7] and f[8] have no target, so telephone and e-mail stay empty.
      InsertMergeEntry(new RAddressMergeEntry(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]));
    }
    // Drops the next line's leading field, and lines that hold one field only.
    do {
      end = ReadTabDelimitedString(storage, dropped);
    } while (end == kEndOfLine);
  }
}

RMBCString RAddressMergeData::GetFileExtension(bool earlier) const { return String(earlier ? 7658 : 7643); }

RMBCString RAddressMergeData::GetFileFilter(bool earlier) const {
  if (earlier) return String(7644) + "|";
  return String(7644) + String(7655) + "|";
}
