/*
 * Holds a paragraph's characters as records closed by one zero record, and edits, transforms,
 * searches and streams them. Positions count records, ranges are half open, and the terminator
 * lies just past the content. Edits that insert or remove records finish by checking that it is
 * still last. ApplyKey also keeps the spec run's offsets in step and rewrites the key so that it
 * describes the reverse edit. New characters and loaded records start without a measured width, so
 * ComputeWidths has to follow before layout uses them.
 */
#include "CT/SCTEXTCH.h"

#include <algorithm>
#include <vector>

#include "CT/SCLAYOUT.h"
#include "CT/SCRECORDS.h"
#include "CT/SCSPCRUN.h"
#include "RTF/stTextImportExport.h"
#include "win/codepage.h"

namespace {
const char kPath[] = "CT\\SCTEXTCH";
constexpr int32_t kBlockRecords = 64;
// More characters than any paragraph of a text block holds; a stored count
// above it is damage.
constexpr uint32_t kMaxStoredRecords = 1u << 22;

// Class bits for the 256 byte codes, filled once at construction. Ranges include both ends and
// bits accumulate, so the space (32) ends up as both plain text and space-like.
struct ClassTable {
  uint16_t bits[256] = {};
  ClassTable() {
    auto set = [this](int from, int to, uint16_t bit) {
      for (int c = from; c <= to; ++c) bits[c] |= bit;
    };
    for (int c : {7, 9, 10, 11, 13}) {
      bits[c] |= scPlainText | scSpaceLike;
    }
    set(18, 126, scPlainText);
    set(19, 25, scSpaceLike);
    set(27, 32, scSpaceLike);
    bits[160] |= scSpaceLike;
    for (int c : {33, 34, 39, 44, 45, 46, 58, 59, 63}) bits[c] |= scHangPunct;
    set(48, 57, scDigit);
    set(65, 90, scLetter | scUpperCase);
    set(97, 122, scLetter | scLowerCase);
    set(192, 214, scLetter | scUpperCase);
    set(216, 222, scLetter | scUpperCase);
    set(223, 246, scLetter | scLowerCase);
    set(248, 255, scLetter | scLowerCase);
    bits[96] |= scAccent;
    set(35, 38, scSymbol);
    set(40, 43, scSymbol);
    bits[47] |= scSymbol;
    set(60, 62, scSymbol);
    bits[64] |= scSymbol;
    set(91, 95, scSymbol);
    set(123, 126, scSymbol);
    set(161, 191, scSymbol);
    bits[215] |= scSymbol;
    bits[247] |= scSymbol;
    // The table goes by Windows-1252 byte: its characters at 0x80 to 0x9F (the euro
    // sign, quotes, dashes ...) are text too, the letters among them without a case pair here.
    for (int c = 0x80; c <= 0x9F; ++c)
      if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) bits[c] |= scSymbol;
    // Assigns instead of adding, which removes the symbol bit set by the loop above. With neither
    // case bit, these letters pass through scToLower and scToUpper unchanged.
    for (int c : {0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F}) bits[c] = scLetter;
  }
};
const ClassTable gClasses;

CharRecord NewRecord(uint16_t ch) {
  CharRecord record;
  record.setCharacter(ch);
  return record;
}
}  // namespace

// Characters are Unicode; those of Windows-1252 take the class of their byte, the C1
// controls (U+0080 to U+009F) none.
uint16_t scCharClass(uint32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch < 0x100)) return gClasses.bits[ch];
  // The C1 range is refused before the conversion. U+20AC, by contrast, maps to byte 0x80 and
  // takes the symbol class from there.
  if (ch < 0xA0 || !win::IsAnsiRepresentable(ch)) return 0;
  return gClasses.bits[static_cast<unsigned char>(win::AnsiFromUnicode(ch))];
}
// The mask 0x07C joins punctuation, digit, letter, accent and symbol (0x04 + 0x08 + 0x10 + 0x20 +
// 0x40). Plain text alone does not count, so a space is not visible.
bool scIsVisible(uint32_t ch) { return ch >= 256 || (scCharClass(ch) & 0x07C) != 0; }
// Case pairs lie 32 apart: 65 becomes 97.
uint16_t scToLower(uint16_t ch) { return (scCharClass(ch) & scUpperCase) ? static_cast<uint16_t>(ch + 32) : ch; }
uint16_t scToUpper(uint16_t ch) {
  // 223 and 255 are lower case but have no capital 32 below: 223 - 32 is 191, a symbol, and 255 -
  // 32 is 223, another small letter.
  return (scCharClass(ch) & scLowerCase) && ch != 223 && ch != 255 ? static_cast<uint16_t>(ch - 32) : ch;
}

const scClassInfo scCharArray::sClassInfo("scCharArray", sizeof(scCharArray),
                                          [](void* m) -> scObject* { return new (m) scCharArray; },
                                          &scHandleArray::sClassInfo, 0);

// Even an empty paragraph holds the terminator, so fNumItems starts at 1 and ContentSize at 0.
scCharArray::scCharArray() : scHandleArray(sizeof(CharRecord), true) {
  CharRecord terminator;
  AppendElements(&terminator, 1);
}

scCharArray::scCharArray(const scCharArray& other) : scHandleArray(other) {}

scCharArray& scCharArray::operator=(const scCharArray& other) {
  scHandleArray::operator=(other);
  return *this;
}

// Compares characters, flags and field ids but not widths, so two arrays with equal text match
// even if just one has been measured.
int scCharArray::Equal(const scAbstractArray& other) const {
  if (other.GetNumItems() != fNumItems || other.GetElementSize() != fElemSize) return 0;
  const scCharArray& chars = static_cast<const scCharArray&>(other);
  for (int32_t i = 0; i < fNumItems; ++i)
    if (Get(i).word0 != chars.Get(i).word0) return 0;
  return 1;
}

CharRecord scCharArray::Get(int32_t index) const {
  CharRecord record;
  GetElements(index, &record, 1);
  return record;
}

void scCharArray::Put(int32_t index, const CharRecord& record) { SetElements(index, &record, 1); }

// Looks at the last record alone; a zero record further forward would pass unnoticed.
void scCharArray::CheckTerminator() const {
  scAssert(fNumItems > 0 && Get(fNumItems - 1).character() == 0, "chRec[ fNumItems - 1 ].character == 0", kPath, 744);
}

// An empty or reversed range removes nothing. The range must stop at ContentSize() so that the
// terminator survives.
void scCharArray::RemoveRecords(int32_t from, int32_t to) {
  if (to > from) RemoveElements(from, to - from);
  CheckTerminator();
}

// The copy goes in front of whatever destination already holds. The range must leave out this
// array's terminator, because destination has its own.
void scCharArray::CopyRecords(scCharArray& destination, int32_t from, int32_t to) const {
  if (to <= from) return;
  std::vector<CharRecord> records(static_cast<size_t>(to - from));
  GetElements(from, records.data(), to - from);
  destination.InsertElements(0, records.data(), to - from);
  destination.CheckTerminator();
}

void scCharArray::InsertRecords(const scCharArray& source, int32_t at) {
  int32_t n = source.ContentSize();
  if (n <= 0) return;
  // Copying through a vector first means source may be this same array: the records are taken
  // before the insertion moves anything.
  std::vector<CharRecord> records(static_cast<size_t>(n));
  source.GetElements(0, records.data(), n);
  InsertElements(at, records.data(), n);
  CheckTerminator();
}

void scCharArray::InsertRecord(const CharRecord& record, int32_t at) {
  InsertElements(at, &record, 1);
  CheckTerminator();
}

// Answers the net change in length: putting 5 characters in place of 3 gives 2. It expects from to
// be no greater than to. The new records have no flags, field id or width.
int32_t scCharArray::ReplaceWithString(const char16_t* string, int32_t length, int32_t from, int32_t to) {
  scAssert(to < fNumItems, "end < fNumItems", kPath, 696);
  if (to > from) RemoveElements(from, to - from);
  std::vector<CharRecord> records;
  for (int32_t i = 0; i < length; ++i) records.push_back(NewRecord(string[i]));
  if (length > 0) InsertElements(from, records.data(), length);
  CheckTerminator();
  return length - (to - from);
}

void scCharArray::GetString(char16_t* buffer, int32_t capacity, int32_t from, int32_t to) const {
  // Capacity must exceed the character count even though the loop writes no closing zero; a caller
  // that wants one adds it.
  scAssert(capacity > to - from, "buffer.len > end - start", kPath, 1630);
  scAssert(to > from, "end > start", kPath, 1631);
  for (int32_t i = from; i < to; ++i) buffer[i - from] = Get(i).character();
}

// Overwrites characters one for one and answers 0, changing nothing, if the length differs from
// the range or the range leaves the content. Flags, field ids and widths stay, so widths still
// belong to the old characters until they are measured again.
int scCharArray::SetString(const char16_t* string, int32_t length, int32_t from, int32_t to) {
  if (length != to - from || from < 0 || to > ContentSize()) return 0;
  for (int32_t i = from; i < to; ++i) {
    CharRecord record = Get(i);
    record.setCharacter(string[i - from]);
    Put(i, record);
  }
  return 1;
}

void scCharArray::TransformRange(int32_t from, int32_t to, int32_t mode) {
  from = std::clamp(from, 0, ContentSize());
  to = std::clamp(to, 0, ContentSize());
  // Capitalizing depends on the character before. At the paragraph start a space stands in for it,
  // so the first letter becomes a capital.
  uint16_t previous = from > 0 ? Get(from - 1).character() : static_cast<uint16_t>(scSpace);
  for (int32_t i = from; i < to; ++i) {
    CharRecord record = Get(i);
    uint16_t ch = record.character();
    // Control codes are left alone and do not update previous, so one inside a word does not begin
    // a new word.
    if (ch < 32) continue;
    switch (mode) {
      case scLowerCaseMode:
        ch = scToLower(ch);
        break;
      case scUpperCaseMode:
        ch = scToUpper(ch);
        break;
      case scCapitalizeMode:
        // A letter or an apostrophe before keeps the character small: "DON'T" becomes "Don't".
        ch = (scCharClass(previous) & scLetter) || previous == 39 ? scToLower(ch) : scToUpper(ch);
        break;
      case scSetDisplayMode:
        record.set(CharRecord::kDisplay, true);
        break;
      case scClearDisplayMode:
        record.set(CharRecord::kDisplay, false);
        break;
      case scToggleCaseMode:
        ch = (scCharClass(ch) & scUpperCase) ? scToLower(ch) : scToUpper(ch);
        break;
      default:
        break;
    }
    record.setCharacter(ch);
    Put(i, record);
    previous = ch;
  }
}

// Carries out one key at the caret and turns the key into its own reversal: restoreCode, value and
// spec receive what is needed to put the text back. The result reports how far the caret and the
// record count move; a key that does nothing leaves changed false.
scCharKeyResult scCharArray::ApplyKey(scKeyRecord& key, scSpecRun& run, int32_t caret, bool selectionRemoved,
                                      const RefCountPtr<stSpec>& spec) {
  scCharKeyResult result;
  const int32_t size = ContentSize();
  caret = std::clamp(caret, 0, size);
  int32_t inserted = -1;
  const uint16_t code = key.keyCode;
  // Must run before the record goes. The value slot holds a width for the two fixed spaces and the
  // field id for other codes, matching how the insert branches below read it back.
  auto keepRemoved = [&](int32_t at) {
    CharRecord removed = Get(at);
    key.restoreCode = removed.character();
    key.value = removed.character() == scFixAbsSpace || removed.character() == scFixRelSpace ? removed.width
                                                                                            : removed.fieldId();
    key.spec = run.SpecAt(at);
  };
  // Records and run offsets have to move together, or later specs would apply to the wrong
  // characters.
  auto removeAt = [&](int32_t at) {
    RemoveElements(at, 1);
    run.BumpOffset(at, -1);
    result.countChange = -1;
  };
  auto insertAt = [&](const CharRecord& record) {
    InsertElements(caret, &record, 1);
    run.BumpOffset(std::max(caret - 1, 0), 1);
    inserted = caret;
    result.countChange = 1;
    result.caretDelta = 1;
  };
  // An inserted character is undone by a delete in the direction the key came from; forward is set
  // when a forward delete removes something.
  const uint16_t plainRestore = key.forward ? scForwardDelete : scBackSpace;

  if (code == scBackSpace) {
    if (caret > 0) {
      CharRecord before = Get(caret - 1);
      // A discretionary hyphen showing at a line end is what the user sees before the caret, so
      // backspace takes away that flag and keeps the character. Count and caret stay put.
      if (before.has(CharRecord::kDiscHyphen) && before.has(CharRecord::kLineEnd)) {
        before.set(CharRecord::kDiscHyphen, false);
        Put(caret - 1, before);
        key.restoreCode = scDiscHyphen;
        result.changed = true;
      } else if (!selectionRemoved) {
        // With a selection just removed, that removal was the deletion.
        keepRemoved(caret - 1);
        removeAt(caret - 1);
        result.caretDelta = -1;
        result.changed = true;
      }
    }
  } else if (code == scForwardDelete) {
    if (caret < size && !selectionRemoved) {
      keepRemoved(caret);
      removeAt(caret);
      key.forward = 1;
      result.changed = true;
    }
  } else if (code == scFixAbsSpace || code == scFixRelSpace) {
    // Adds the key's value to a neighbouring space of the same code instead of placing a second
    // one beside it. A space of 50 given -50 reaches zero and is removed, and the caret steps back
    // if the space lay before it.
    auto grow = [&](int32_t at) {
      CharRecord record = Get(at);
      record.width += key.value;
      if (record.width == 0) {
        removeAt(at);
        if (at < caret) result.caretDelta = -1;
      } else {
        Put(at, record);
      }
    };
    if (caret < size && Get(caret).character() == code) {
      grow(caret);
    } else if (caret > 0 && Get(caret - 1).character() == code) {
      grow(caret - 1);
    } else {
      CharRecord record = NewRecord(code);
      record.width = key.value;
      insertAt(record);
    }
    if (code == scFixRelSpace) {
      key.restoreCode = scFixRelSpace;
      // Negating the value makes the same code its own reversal: an added 20 is undone by adding
      // -20, which removes the space if this key created it.
      key.value = -key.value;
    } else {
      key.restoreCode = plainRestore;
    }
    result.changed = true;
  } else if (code == scDiscHyphen) {
    // The hyphen is a flag on the preceding character, not a record, so the count does not change;
    // at caret 0 there is no character to flag.
    if (caret > 0) {
      CharRecord before = Get(caret - 1);
      before.set(CharRecord::kDiscHyphen, true);
      Put(caret - 1, before);
    }
    key.restoreCode = plainRestore;
    result.changed = true;
  } else {
    CharRecord record = NewRecord(code);
    if (code == scField) record.setFieldId(static_cast<uint8_t>(key.value));
    // At the end of the content an overwrite becomes an insertion, as otherwise it would replace
    // the terminator.
    if (key.overwrite == 1 && caret < size) {
      CharRecord old = Get(caret);
      key.restoreCode = old.character();
      key.value = old.fieldId();
      Put(caret, record);
      inserted = caret;
      result.caretDelta = 1;
    } else {
      insertAt(record);
      key.restoreCode = plainRestore;
    }
    result.changed = true;
  }

  if (inserted >= 0) {
    const RefCountPtr<stSpec>& applied = key.spec ? key.spec : spec;
    // Ordinary typing keeps the spec the run gives at that position. An explicit spec is applied
    // when the key brings one, or when a removed selection may have taken its formatting with it.
    if (applied && (key.spec || selectionRemoved)) run.ApplySpec(applied, inserted, inserted + 1);
  }
  if (result.changed) {
    // The character before the caret is measured again too, since its width can include kerning
    // against its new neighbour. An insertion at caret 5 covers records 4 and 5.
    int32_t from = std::max(caret - 1, 0);
    ComputeWidths(run, from, std::min(caret + 1, ContentSize()));
  }
  CheckTerminator();
  return result;
}

void scCharArray::ComputeWidths(const scSpecRun& run, int32_t from, int32_t to) {
  from = std::clamp(from, 0, ContentSize());
  to = std::clamp(to, 0, ContentSize());
  if (to > from) SCLayout().ComputeWidths(*this, run, from, to);
}

// Text is gathered in blocks of 64 to save insertions. A result of 1 means a line feed ended the
// paragraph and more text may follow; otherwise the result is that of the read that failed to
// deliver a byte.
int32_t scCharArray::ReadText(void* context, scReadFunc read, bool doubleByte) {
  std::vector<CharRecord> pending;
  pending.reserve(kBlockRecords);
  auto flush = [&] {
    // Inserting at ContentSize() appends ahead of the terminator.
    if (!pending.empty()) InsertElements(ContentSize(), pending.data(), static_cast<int32_t>(pending.size()));
    pending.clear();
  };
  int32_t result = 0;
  uint8_t byte = 0;
  while ((result = read(context, &byte, 1)) == 1) {
    uint32_t code = byte;
    // These lead bytes take a second byte, and the pair is stored as one code without conversion:
    // 0x82 then 0xA0 gives 0x82A0. If the second byte is missing the lead is dropped, but
    // characters gathered so far are still stored.
    if (doubleByte && ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC))) {
      uint8_t second = 0;
      result = read(context, &second, 1);
      if (result != 1) break;
      code = static_cast<uint32_t>(byte) << 8 | second;
    }
    if (code == scHardReturn) break;
    // Single bytes are Windows-1252: 0x80 is the euro sign, U+20AC.
    if (code >= 0x80 && code < 0x100) code = win::UnicodeFromAnsi(static_cast<unsigned char>(code));
    // Code 13 has class bits, so it needs its own test. The class test also drops code 0, which
    // would otherwise put a second terminator inside the text.
    if (code == 13 || (code < 256 && scCharClass(code) == 0)) continue;
    pending.push_back(NewRecord(static_cast<uint16_t>(code)));
    if (pending.size() == kBlockRecords) flush();
  }
  flush();
  CheckTerminator();
  return result;
}

// Codes below 32 other than tab and line feed are left out. The closing line feed is what ReadText
// takes as the end of a paragraph.
void scCharArray::WriteText(void* context, scWriteFunc write, bool endOfParagraph) const {
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; i < ContentSize(); ++i) {
    uint16_t ch = Get(i).character();
    // Windows-1252 bytes; a character it lacks is "?".
    if (ch == scTabSpace || ch == scHardReturn || ch > 31) bytes.push_back(static_cast<uint8_t>(win::AnsiFromUnicode(ch)));
  }
  if (endOfParagraph) bytes.push_back(scHardReturn);
  if (!bytes.empty()) SCWriteBytes(context, write, bytes.data(), static_cast<int32_t>(bytes.size()));
}

void scCharArray::ExportText(stTextImportExport& exporter, const scSpecRun& run) const {
  for (int32_t i = 0; i < ContentSize(); ++i) {
    RefCountPtr<stSpec> spec = run.SpecAt(i);
    exporter.AddChar(Get(i).character(), spec);
  }
}

// A match must lie wholly inside the range. Without one the answer is 0 and found keeps its old
// value.
int scCharArray::Find(const char16_t* pattern, int32_t length, int32_t from, int32_t to, uint32_t options,
                      int32_t& found) const {
  from = std::clamp(from, 0, ContentSize());
  to = std::clamp(to, 0, ContentSize());
  if (length <= 0 || pattern == nullptr) return 0;
  const bool exact = (options & scFindExact) != 0;
  auto matchesAt = [&](int32_t at) {
    for (int32_t k = 0; k < length; ++k) {
      uint16_t have = Get(at + k).character();
      uint16_t want = pattern[k];
      if (!exact) {
        have = scToLower(have);
        want = scToLower(want);
      }
      if (have != want) return false;
    }
    return true;
  };
  if (options & scFindBackwards) {
    // Starts at the last place where the pattern still fits: length 3 and to 10 begin at 7.
    for (int32_t at = to - length; at >= from; --at)
      if (matchesAt(at)) {
        found = at;
        return 1;
      }
  } else {
    for (int32_t at = from; at + length <= to; ++at)
      if (matchesAt(at)) {
        found = at;
        return 1;
      }
  }
  return 0;
}

void scCharArray::WriteRecords(void* context, scWriteFunc write) const {
  SCWriteLong(context, write, static_cast<uint32_t>(fNumItems));
  // 130 records go out as blocks of 64, 64 and 2.
  uint8_t block[4 * kBlockRecords];
  for (int32_t i = 0; i < fNumItems; i += kBlockRecords) {
    int32_t n = std::min(kBlockRecords, fNumItems - i);
    uint8_t* p = block;
    for (int32_t k = 0; k < n; ++k) p = SCBufferPutLong(p, Get(i + k).word0);
    SCWriteBytes(context, write, block, 4 * n);
  }
}

void scCharArray::ReadRecords(void* context, scReadFunc read) {
  uint32_t count = SCReadLong(context, read);
  // Zero is refused because even an empty paragraph stores its terminator.
  if (count < 1 || count > kMaxStoredRecords) SCRaise(scERRfile);
  // The records grow as they arrive, so that a count the data does not
  // back never sizes the storage.
  std::vector<CharRecord> records;
  uint8_t block[4 * kBlockRecords];
  for (uint32_t i = 0; i < count; i += kBlockRecords) {
    uint32_t n = std::min<uint32_t>(kBlockRecords, count - i);
    SCReadBytes(context, read, block, static_cast<int32_t>(4 * n));
    const uint8_t* p = block;
    for (uint32_t k = 0; k < n; ++k) {
      CharRecord record;
      p = SCBufferGetLong(p, record.word0);
      // Exactly one record of character 0, the last.
      if ((record.character() == 0) != (i + k == count - 1)) SCRaise(scERRfile);
      records.push_back(record);
    }
  }
  // The old records are dropped after the whole input has passed its checks, so damaged data
  // leaves the array as it was. The terminator comes from the data itself.
  RemoveAll();
  InsertElements(0, records.data(), static_cast<int32_t>(records.size()));
  CheckTerminator();
}
