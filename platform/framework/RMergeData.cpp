/*
 * Owns a list of merge entries and moves it between memory and tab-delimited text. ReadFile
 * decodes the bytes to Windows-1252 and lets ReadRecords or ReadRecordsAlternate fill the list,
 * depending on the file extension. Saving runs the other way, through each entry's Write and out
 * as UTF-8. Entries are raw pointers that the list deletes, and a failed read or save leaves the
 * list and its file name as they were.
 */
#include "RMergeData.h"

#include <string>

#include "FrameworkErrors.h"
#include "RBufferStream.h"
#include "RFileStream.h"
#include "RStorage.h"
#include "SafeSave.h"

namespace {

bool AtEnd(RStorage& storage) { return storage.GetPosition() >= storage.GetSize(); }

char NextByte(RStorage& storage) {
  char c = 0;
  storage.Read(1, &c);
  return c;
}

// After a carriage return, a line feed belongs to the same line end.
void SkipLineFeedAfterReturn(RStorage& storage) {
  if (AtEnd(storage)) return;
  // The byte was read only to look at it, so anything but a line feed is handed back.
  if (NextByte(storage) != '\n') storage.SeekRelative(-1);
}

// True when `bytes` is well-formed UTF-8 holding at least one sequence beyond ASCII.
bool IsUtf8BeyondAscii(const std::string& bytes) {
  bool beyondAscii = false;
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0x80) return false;
    // A Windows-1252 "café" ends in the byte E9, which as a lead asks for three bytes where one is
    // left, so the text is not taken for UTF-8.
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    beyondAscii = beyondAscii || length > 1;
    i += length;
  }
  return beyondAscii;
}

const std::string kUtf8Mark = "\xEF\xBB\xBF";

// The file's text as Windows-1252: UTF-8 behind its mark, as the program writes it;
// a file without the mark from elsewhere is UTF-8 when it is well-formed UTF-8 beyond
// ASCII, else Windows-1252.
std::string DecodeListText(std::string bytes) {
  // A file shorter than the mark simply compares unequal.
  if (bytes.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0) {
    return RMBCString::FromUtf8(bytes.substr(kUtf8Mark.size())).GetStdString();
  }
  if (IsUtf8BeyondAscii(bytes)) return RMBCString::FromUtf8(bytes).GetStdString();
  return bytes;
}

bool EndsWithNoCase(const RMBCString& text, const RMBCString& ending) {
  // An empty ending would otherwise match every path and select the earlier layout for all files.
  if (ending.IsEmpty() || ending.GetStringLength() > text.GetStringLength()) return false;
  return text.Right(ending.GetStringLength()).CompareNoCase(ending) == 0;
}

}  // namespace

RMergeData::~RMergeData() { DeleteAllEntries(); }

int32_t RMergeData::CountSelected() const {
  int32_t count = 0;
  for (RMergeEntry* entry : fEntries) count += entry->IsSelected() ? 1 : 0;
  return count;
}

// Counts the index down along the list; an index outside it gives null, which callers can use as a
// test for a valid entry.
RMergeEntry* RMergeData::GetEntry(int32_t index) const {
  if (index < 0) return nullptr;
  for (RMergeEntry* entry : fEntries) {
    if (index-- == 0) return entry;
  }
  return nullptr;
}

// Takes ownership at once: the entry is deleted even when the insertion throws, so a caller may
// pass a released pointer.
void RMergeData::InsertMergeEntry(RMergeEntry* entry) {
  if (entry == nullptr) return;
  try {
    fEntries.InsertAtEnd(entry);
  } catch (...) {
    delete entry;
    throw;
  }
}

void RMergeData::ClearAllEntries() {
  for (RMergeEntry* entry : fEntries) entry->SetSelected(false);
}

void RMergeData::DeleteAllEntries() {
  for (RMergeEntry* entry : fEntries) delete entry;
  fEntries.Empty();
}

// Takes ownership in every case; with an index outside the list the new entry is deleted and the
// list stays unchanged.
void RMergeData::ReplaceEntry(int32_t index, RMergeEntry* entry) {
  for (auto it = fEntries.Start(); it != fEntries.End(); ++it) {
    if (index-- != 0) continue;
    delete *it;
    *it = entry;
    return;
  }
  delete entry;
}

void RMergeData::DeleteEntry(int32_t index) {
  for (auto it = fEntries.Start(); it != fEntries.End(); ++it) {
    if (index-- != 0) continue;
    delete *it;
    fEntries.RemoveAt(it);
    return;
  }
}

bool RMergeData::OpenFile(const RMBCString& path, int) {
  try {
    ReadFile(path);
  } catch (YException) {
    return false;
  }
  return true;
}

void RMergeData::ReadFile(const RMBCString& path) {
  std::string bytes;
  {
    RFileStream file;
    file.Open(path, RFileStream::kRead);
    bytes.resize(file.GetSize());
    if (!bytes.empty()) file.Read(static_cast<YStreamLength>(bytes.size()), bytes.data());
  }
  ReadListText(std::move(bytes), EndsWithNoCase(path, GetFileExtension(true)));
  // Set only after the list was read, so a failed read keeps the former name.
  fFileName = path;
}

void RMergeData::ReadListText(std::string bytes, bool earlierLayout) {
  const std::string text = DecodeListText(std::move(bytes));
  RBufferStream buffer(text.data(), static_cast<YStreamLength>(text.size()));
  RStorage storage(&buffer);

  // The old entries are set aside until the new text is read in full. On an exception the partly
  // read entries are deleted and the old ones return in the same order; on success the old ones
  // are deleted last.
  RMergeEntryList previous;
  for (RMergeEntry* entry : fEntries) previous.InsertAtEnd(entry);
  fEntries.Empty();
  try {
    if (earlierLayout) {
      ReadRecordsAlternate(storage);
    } else {
      ReadRecords(storage);
    }
  } catch (...) {
    DeleteAllEntries();
    for (RMergeEntry* entry : previous) fEntries.InsertAtEnd(entry);
    throw;
  }
  for (RMergeEntry* entry : previous) delete entry;
}

std::string RMergeData::GetListText() const {
  RBufferStream image;
  {
    RStorage storage(&image);
    for (RMergeEntry* entry : fEntries) entry->Write(storage);
  }
  // Lists are written as UTF-8 behind its mark, so that reading never has to guess.
  const std::string listText =
      image.GetSize() > 0 ? std::string(reinterpret_cast<const char*>(image.GetBuffer()), image.GetSize()) : "";
  // An empty list gives the mark alone.
  return kUtf8Mark + RMBCString(listText).ToUtf8();
}

void RMergeData::SaveFile(const RMBCString& path) {
  // The whole text is built before the file is touched, so an exception while writing the entries
  // cannot harm the file.
  const std::string text = GetListText();
  if (YException error = framework::detail::SaveFile(path.ToUtf8(), text.data(), text.size())) {
    throw error;
  }
  fFileName = path;
}

// Reads one field and reports what ended it. The input "a ""b""" followed by a tab gives the field
// a "b" and kTabDelimiter: the outer quotes vanish and each doubled quote inside becomes one.
RMergeData::EDataDelimiter RMergeData::ReadTabDelimitedString(RStorage& storage, RMBCString& field) {
  std::string text;
  bool quoted = false;
  if (!AtEnd(storage)) {
    if (NextByte(storage) == '"') {
      quoted = true;
    } else {
      storage.SeekRelative(-1);
    }
  }
  while (!AtEnd(storage)) {
    const char c = NextByte(storage);
    if (quoted) {
      if (c == '"') {
        if (!AtEnd(storage)) {
          if (NextByte(storage) == '"') {
            text += '"';
            continue;
          }
          // The byte after the quote is not part of the pair, so it goes back and the loop reads
          // it again as unquoted text or as a delimiter.
          storage.SeekRelative(-1);
        }
        quoted = false;
        continue;
      }
      if (c == '\r') SkipLineFeedAfterReturn(storage);
      // Breaks and tabs inside quotes become spaces, because a field may not hold its own
      // separators; a carriage return with its line feed gives one space.
      text += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
      continue;
    }
    if (c == '\t') {
      field = RMBCString(std::move(text));
      return kTabDelimiter;
    }
    if (c == '\n' || c == '\r') {
      if (c == '\r') SkipLineFeedAfterReturn(storage);
      field = RMBCString(std::move(text));
      return kEndOfLine;
    }
    text += c;
  }
  // The last field of a file without a final line end is kept and comes with kEndOfFile.
  field = RMBCString(std::move(text));
  return kEndOfFile;
}

// Consumes exactly one line whatever its number of fields. With a count of 3, the line "a", tab,
// "b" fills two fields and leaves the third empty; fields beyond the count are read and dropped,
// so the next call starts on a new line.
RMergeData::EDataDelimiter RMergeData::ReadRecordFields(RStorage& storage, RMBCString* fields, uint8_t count) {
  for (uint8_t i = 0; i < count; ++i) fields[i].Empty();
  EDataDelimiter end = kTabDelimiter;
  for (uint8_t i = 0; i < count && end == kTabDelimiter; ++i) end = ReadTabDelimitedString(storage, fields[i]);
  RMBCString dropped;
  while (end == kTabDelimiter) end = ReadTabDelimitedString(storage, dropped);
  return end;
}
