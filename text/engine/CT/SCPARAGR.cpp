/*
 * Edits one paragraph of a doubly linked stream: its character records, the spec runs that cover
 * them, and a spec for the paragraph as a whole. Edits keep records and runs in step and mark the
 * paragraph for rebreaking, while composed lines are released and marked through SCLayout. Larger
 * operations are built from smaller ones: splitting copies and clears, joining unlinks and
 * appends, and pasting splits and then appends at both seams. Offsets count characters from 0, and
 * operations that move the caret hand its new offset back by reference.
 */
#include "CT/SCPARAGR.h"

#include <algorithm>
#include <string>
#include <utility>

#include "CT/SCHOST.h"
#include "CT/SCLAYOUT.h"
#include "RTF/stTextImportExport.h"

// Stream record of a paragraph, after the class name and the id:
//   12 bytes scTBObj record (mark word, next id, previous id), u32 paragraph
//   number, the character records (scCharArray::WriteRecords), the spec run
//   (scSpecRun::Write), u32 file id of the paragraph spec (host, kind 2).
// All little-endian.

bool scIsWordChar(uint32_t ch) { return ch >= 256 || (scCharClass(ch) & (scLetter | scDigit)) != 0; }
bool scIsSpaceChar(uint32_t ch) { return ch < 256 && (scCharClass(ch) & scSpaceLike) != 0; }

const scClassInfo scContUnit::sClassInfo("scContUnit", sizeof(scContUnit),
                                         [](void* m) -> scObject* { return new (m) scContUnit; },
                                         &scTBObj::sClassInfo, 0);

scContUnit::scContUnit() = default;

// Linking sets only prev and this paragraph, so prev should be the last of its stream. InsertAfter
// is the way into the middle, as it also relinks what follows.
scContUnit::scContUnit(const RefCountPtr<stSpec>& spec, scContUnit* prev, int32_t number)
    : fParaCount(number), fSpec(spec), fSpecRun(spec) {
  fMarks = scREWIDTH;
  if (prev) {
    prev->SetNext(this);
    SetPrev(prev);
  }
}

// Does not unlink: neighbours would keep pointing here, so a paragraph in a stream goes through
// Unlink first.
scContUnit::~scContUnit() {
  if (fFirstline) SCLayout().ReleaseLines(this);
}

void scContUnit::Mark(uint32_t bits) {
  scTBObj::Mark(bits);
  SCDebugPrint(2, "scContUnit::Mark 0x%08x %d\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)),
               fParaCount);
  if ((bits & (scREWIDTH | scREBREAK | scREPAINT)) && fFirstline)
    SCLayout().MarkColumn(SCLayout().ColumnOfLine(fFirstline), scREWIDTH);
}

void scContUnit::ReleaseLines() {
  if (!fFirstline) return;
  SCLayout().ReleaseLines(this);
  fFirstline = nullptr;
}

void scContUnit::MarkLines(int32_t start, int32_t end, uint32_t marks) {
  if (fFirstline) SCLayout().MarkLines(this, start, end, marks);
}

// Counts from 0 at the head, whichever paragraph it is called on, so Unlink may use either
// neighbour.
void scContUnit::Renumber() {
  int32_t number = 0;
  for (scContUnit* p = FirstPara(); p; p = p->GetNext()) p->fParaCount = number++;
}

void scContUnit::Append(scContUnit* stream) {
  if (!stream) return;
  scContUnit* last = LastPara();
  last->SetNext(stream);
  stream->SetPrev(last);
  Renumber();
}

void scContUnit::InsertAfter(scContUnit* stream) {
  if (!stream) return;
  scContUnit* last = stream->LastPara();
  // Read before SetNext overwrites it. Inserting X-Y after A in A-B gives A-X-Y-B, numbered 0 to
  // 3; stream must be the head of its chain, as its previous link is replaced.
  scTBObj* oldNext = Next();
  SetNext(stream);
  stream->SetPrev(this);
  last->SetNext(oldNext);
  if (oldNext) oldNext->SetPrev(last);
  Renumber();
}

// Leaves the paragraph numbered 0 and without lines or neighbours; the caller must then relink or
// delete it.
void scContUnit::Unlink() {
  ReleaseLines();
  scContUnit* prev = GetPrev();
  scContUnit* next = GetNext();
  if (prev) prev->SetNext(next);
  if (next) next->SetPrev(prev);
  SetNext(nullptr);
  SetPrev(nullptr);
  if (prev)
    prev->Renumber();
  else if (next)
    next->Renumber();
  fParaCount = 0;
  Mark(scREBREAK);
}

// The ends may come in either order and are clamped. The copy is unlinked, numbered 0, keeps the
// paragraph spec even when the range is empty, and belongs to the caller.
scContUnit* scContUnit::CopyRange(int32_t start, int32_t end) const {
  if (start > end) std::swap(start, end);
  start = std::clamp(start, 0, GetContentSize());
  end = std::clamp(end, 0, GetContentSize());
  scContUnit* copy = new scContUnit(fSpec, nullptr, 0);
  try {
    fCharArray.CopyRecords(copy->fCharArray, start, end);
    fSpecRun.Copy(copy->fSpecRun, start, end);
    copy->ComputeWidths(0, copy->GetContentSize());
  } catch (...) {
    delete copy;
    throw;
  }
  return copy;
}

scContUnit* scContUnit::CopyWhole(scContUnit* prev) const {
  scContUnit* copy = CopyRange(0, GetContentSize());
  copy->fParaCount = fParaCount;
  if (prev) {
    prev->SetNext(copy);
    copy->SetPrev(prev);
  }
  return copy;
}

// Returns 1 when nothing is left. whole is settled before the records go, while the content size
// is still the old one.
int scContUnit::Clear(int32_t start, int32_t end) {
  if (start > end) std::swap(start, end);
  start = std::clamp(start, 0, GetContentSize());
  end = std::clamp(end, 0, GetContentSize());
  const bool whole = start == 0 && end == GetContentSize();
  fCharArray.RemoveRecords(start, end);
  if (whole) {
    fSpecRun.SetContentSize(0);
  } else {
    fSpecRun.Clear(start, end);
    ComputeWidths(start, start + 1);
  }
  Mark(scREBREAK);
  return whole ? 1 : 0;
}

// The tail becomes a new paragraph after this one with the same paragraph spec, and the caret
// moves to its start: "abcdef" split at 2 leaves "ab" here and returns "cdef" with offset 0.
scContUnit* scContUnit::SplitAt(int32_t& offset) {
  offset = std::clamp(offset, 0, GetContentSize());
  scContUnit* tail = CopyRange(offset, GetContentSize());
  Clear(offset, GetContentSize());
  if (offset == 0) fFirstline = nullptr;
  InsertAfter(tail);
  Mark(scREBREAK);
  tail->Mark(scREBREAK);
  offset = 0;
  return tail;
}

// Deletes this paragraph after a join, so the caller must go on with the returned one. Without a
// previous paragraph nothing changes, offset included.
scContUnit* scContUnit::JoinWithPrevious(int32_t& offset) {
  scContUnit* prev = GetPrev();
  if (!prev) return this;
  offset = prev->GetContentSize();
  Unlink();
  // AppendContent advances the offset it is given, so it gets a copy: joining "ab" and "cd" leaves
  // offset at the seam, 2, while at ends as 4.
  int32_t at = offset;
  prev->AppendContent(this, at);
  delete this;
  return prev;
}

void scContUnit::AppendContent(const scContUnit* other, int32_t& offset) {
  try {
    offset = std::clamp(offset, 0, GetContentSize());
    // Content put at the very start brings its paragraph spec along, so joining onto an empty
    // paragraph takes over the spec of the joined one.
    if (offset == 0 && other->fSpec) SetParaSpec(other->fSpec);
    const int32_t inserted = other->GetContentSize();
    fSpecRun.Insert(offset, inserted, other->fSpecRun);
    fCharArray.InsertRecords(other->fCharArray, offset);
    Mark(scREBREAK);
    MarkLines(offset, offset, scREPAINT);
    offset += inserted;
    fSpecRun.SetContentSize(GetContentSize());
    ComputeWidths(offset - inserted, offset);
  } catch (...) {
    SCBeep();
    throw;
  }
}

// Copies from the stream and leaves it unchanged. Pasting "x", "y", "z" into "abcd" at 2 gives
// "abx", "y", "zcd"; the last of these is returned with offset 1, just behind the z.
scContUnit* scContUnit::PasteStream(const scContUnit* stream, int32_t& offset) {
  if (stream->GetNext() == nullptr) {
    AppendContent(stream, offset);
    return this;
  }
  scContUnit* tail = SplitAt(offset);
  int32_t at = GetContentSize();
  AppendContent(stream, at);
  scContUnit* placed = this;
  const scContUnit* p = stream->GetNext();
  for (; p->GetNext(); p = p->GetNext()) {
    scContUnit* copy = p->CopyRange(0, p->GetContentSize());
    placed->InsertAfter(copy);
    placed = copy;
  }
  int32_t end = 0;
  // end is 0, so the tail also takes the paragraph spec of the stream's last paragraph.
  tail->AppendContent(p, end);
  offset = end;
  Renumber();
  return tail;
}

void scContUnit::InsertCharacter(const CharRecord& record, const RefCountPtr<stSpec>& spec, int32_t offset) {
  offset = std::clamp(offset, 0, GetContentSize());
  fCharArray.InsertRecord(record, offset);
  // The run that starts at the offset moves with its characters.
  fSpecRun.BumpOffset(std::max(offset - 1, 0), 1);
  // Without a spec the character keeps that of the run it landed in, the one before the offset.
  if (spec) fSpecRun.ApplySpec(spec, offset, offset + 1);
  ComputeWidths(offset, offset + 1);
  Mark(scREBREAK);
}

void scContUnit::ApplyCharSpec(int32_t start, int32_t end, const RefCountPtr<stSpec>& spec, bool markLines,
                               bool recomputeWidths) {
  if (start > end) std::swap(start, end);
  start = std::max(start, 0);
  end = std::min(end, GetContentSize());
  // An empty range does nothing, except in an empty paragraph, where 0 to 0 sets the spec for text
  // still to come.
  if (start >= end && !(GetContentSize() == 0 && start == 0 && end == 0)) return;
  // A range that reaches the content end is passed on as scEndOfRuns; SetContentSize then fits the
  // runs to the text again.
  fSpecRun.ApplySpec(spec, start, end == GetContentSize() ? scEndOfRuns : end);
  fSpecRun.SetContentSize(GetContentSize());
  if (markLines) MarkLines(start, end, scREPAINT);
  // Without measuring now, the scREWIDTH mark leaves the work to RecomputeWidthsIfMarked.
  if (recomputeWidths)
    ComputeWidths(start, end);
  else
    Mark(scREWIDTH);
  Mark(scREBREAK);
}

void scContUnit::SetParaSpec(const RefCountPtr<stSpec>& spec) {
  if (!(spec == fSpec)) {
    fSpec = spec;
    Mark(scREBREAK);
  }
  MarkLines(0, GetContentSize(), scREPAINT);
}

void scContUnit::TransformRange(int32_t start, int32_t end, int32_t mode, int32_t) {
  if (start == scLongMin) start = 0;
  if (end == scLongMax) end = GetContentSize();
  if (start == end) return;
  if (start > end) std::swap(start, end);
  fCharArray.TransformRange(start, end, mode);
  ComputeWidths(start, end);
  Mark(scREBREAK);
}

// Where a key is carried out here, restoreCode gets the key that reverses it; noOp is set when
// there is no neighbour to join. Up and down give scLongMin and scLongMax as marks of direction,
// not as distances.
scApplyKeyResult scContUnit::ApplyKey(scKeyRecord& key, int32_t& offset, bool selectionRemoved,
                                      const RefCountPtr<stSpec>& spec) {
  scApplyKeyResult result;
  result.para = this;
  offset = std::clamp(offset, 0, GetContentSize());
  switch (key.keyCode) {
    case scCaretLeft:
      result.caretDelta = -1;
      key.restoreCode = scCaretRight;
      return result;
    case scCaretRight:
      result.caretDelta = 1;
      key.restoreCode = scCaretLeft;
      return result;
    case scCaretUp:
      result.caretDelta = scLongMin;
      key.restoreCode = scCaretDown;
      return result;
    case scCaretDown:
      result.caretDelta = scLongMax;
      key.restoreCode = scCaretUp;
      return result;
    case scReturn:
      result.para = SplitAt(offset);
      result.showWholePara = true;
      result.changed = true;
      // A forward delete that joins paragraphs sets forward. Undoing it splits "abcd" at 2 and
      // steps back 1 from the start of "cd", so the caret is again at the end of "ab".
      if (key.forward) {
        result.caretDelta = -1;
        key.restoreCode = scForwardDelete;
      } else {
        key.restoreCode = scBackSpace;
      }
      return result;
    default:
      break;
  }
  if (key.keyCode == scBackSpace && offset == 0) {
    if (!GetPrev()) {
      key.noOp = 1;
      return result;
    }
    // This paragraph is deleted by the call; only prev may be used from here on.
    scContUnit* prev = JoinWithPrevious(offset);
    prev->Mark(scREBREAK);
    key.restoreCode = scReturn;
    result.para = prev;
    result.joined = result.changed = true;
    return result;
  }
  if (key.keyCode == scForwardDelete && offset == GetContentSize()) {
    scContUnit* next = GetNext();
    if (!next) {
      key.noOp = 1;
      return result;
    }
    // The caret already stands at the seam, so the offset handed back in at is not needed.
    int32_t at = 0;
    next->JoinWithPrevious(at);
    Mark(scREBREAK);
    key.forward = 1;
    key.restoreCode = scReturn;
    result.joined = result.changed = true;
    return result;
  }
  scCharKeyResult chars = fCharArray.ApplyKey(key, fSpecRun, offset, selectionRemoved, spec);
  fSpecRun.SetContentSize(GetContentSize());
  MarkLines(offset, offset, scREPAINT);
  Mark(scREBREAK);
  result.caretDelta = chars.caretDelta;
  result.changed = chars.changed;
  return result;
}

// Offset n stands for the character at n - 1, which leaves room for both ends: in "ab", 0 gives
// code 17, 1 and 2 give the letters, and 3 gives 18. Other offsets return the query as
// constructed.
scCharQuery scContUnit::CharacterQuery(int32_t offset) const {
  scCharQuery query;
  const int32_t size = GetContentSize();
  if (offset == 0) {
    query.code = 17;
    query.spec = fSpecRun.SpecAt(0);
  } else if (offset == size + 1) {
    query.code = 18;
    query.spec = fSpecRun.SpecAt(size);
  } else if (offset < 0 || offset > size + 1) {
    return query;
  } else {
    CharRecord record = fCharArray.Get(offset - 1);
    query.code = static_cast<int16_t>(record.character());
    query.value = static_cast<int32_t>(record.word0 & 0xFFFF);
    query.spec = fSpecRun.SpecAt(offset - 1);
    query.width = record.has(CharRecord::kKernCorrection) ? SCLayout().NominalWidth(query.spec.ptr(), record.character())
                                                          : record.width;
    query.kind = record.character() == scFixRelSpace ? 1 : 2;
  }
  // Looks for the first space after the character queried and stops there; if that space has
  // kLineEnd, nextSpaceWidth keeps its initial value.
  for (int32_t i = std::max(offset, 0); i < size; ++i) {
    CharRecord record = fCharArray.Get(i);
    if (record.character() != scSpace) continue;
    if (!record.has(CharRecord::kLineEnd)) query.nextSpaceWidth = record.width;
    break;
  }
  return query;
}

int scContUnit::UsesSpec(const stSpec* spec) const {
  return spec == nullptr || fSpec.ptr() == spec || fSpecRun.Contains(spec) ? 1 : 0;
}

void scContUnit::CollectSpecs(int32_t start, int32_t end, scSpecSet& set) const {
  if (start == scLongMin) start = 0;
  if (end == scLongMax) end = GetContentSize();
  if (start == end) return;
  if (start > end) std::swap(start, end);
  for (int32_t i = 0; i < fSpecRun.RealRuns(); ++i) {
    int32_t runStart = fSpecRun[i].offset();
    int32_t runEnd = fSpecRun[i + 1].offset();
    // Both ranges are half-open: with runs at 0 and 4, a range 4 to 6 takes only the second.
    if (runStart < end && runEnd > start) set.Add(fSpecRun[i].spec());
  }
}

RefCountPtr<stSpec> scContUnit::SpecBefore(int32_t offset) const {
  return offset <= 0 ? fSpecRun.SpecAt(0) : fSpecRun.SpecAt(offset - 1);
}

// The first entry is moved up to start: runs at 0, 3 and 8 with a range 5 to 9 give entries at 5
// and 8. An empty range still gives the one run that holds start.
void scContUnit::GetCharSpecRuns(int32_t start, int32_t end, scSpecList& list) const {
  if (start > end) std::swap(start, end);
  start = std::clamp(start, 0, GetContentSize());
  for (int32_t i = std::max(fSpecRun.RunIndex(start), 0); i < fSpecRun.RealRuns(); ++i) {
    int32_t runStart = fSpecRun[i].offset();
    if (runStart >= end && runStart > start) break;
    scSpecListEntry entry;
    entry.paraNumber = fParaCount;
    entry.offset = std::max(runStart, start);
    entry.spec = fSpecRun[i].spec();
    list.Append(entry);
  }
}

void scContUnit::ComputeWidths(int32_t start, int32_t end) { fCharArray.ComputeWidths(fSpecRun, start, end); }

// Does the measuring that other methods put off with scREWIDTH. New widths can move line breaks,
// hence scREBREAK.
void scContUnit::RecomputeWidthsIfMarked() {
  if (Marked(scREWIDTH)) {
    ComputeWidths(0, GetContentSize());
    Mark(scREBREAK);
  }
  Unmark(scREWIDTH);
}

int32_t scContUnit::ReadText(void* context, scReadFunc read) {
  stSpecRecord record("", 200);
  if (fSpec) fSpec->Resolve(record, 0);
  int32_t result = fCharArray.ReadText(context, read, record.pbrl != 0);
  fSpecRun.SetContentSize(GetContentSize());
  Mark(scREWIDTH);
  return result;
}

void scContUnit::WriteText(void* context, scWriteFunc write, bool endOfParagraph) const {
  fCharArray.WriteText(context, write, endOfParagraph);
}

void scContUnit::ExportText(stTextImportExport& exporter) const {
  exporter.NewParagraph(fSpec);
  fCharArray.ExportText(exporter, fSpecRun);
}

// end comes back moved by the change in length: replacing 2 to 5 with five characters gives delta
// 2 and end 7. A string of equal length overwrites in place and leaves the runs alone.
int scContUnit::ReplaceRange(const stUnivString& string, int32_t start, int32_t& end) {
  start = std::clamp(start, 0, GetContentSize());
  end = std::clamp(end, start, GetContentSize());
  MarkLines(start, end, scREPAINT);
  Mark(scREBREAK);
  if (string.len == end - start) {
    fCharArray.SetString(string.ptr, string.len, start, end);
  } else {
    int32_t delta = fCharArray.ReplaceWithString(string.ptr, string.len, start, end);
    fSpecRun.BumpOffset(start, delta);
    fSpecRun.SetContentSize(GetContentSize());
    end += delta;
  }
  ComputeWidths(start, end);
  return 1;
}

int32_t scContUnit::WordStart(int32_t offset) const {
  offset = std::clamp(offset, 0, GetContentSize());
  while (offset > 0 && scIsWordChar(CharAt(offset - 1))) --offset;
  return offset;
}

int32_t scContUnit::WordEnd(int32_t offset) const {
  offset = std::clamp(offset, 0, GetContentSize());
  while (offset < GetContentSize() && scIsWordChar(CharAt(offset))) ++offset;
  return offset;
}

// Unlike WordStart, only space-like characters stop the walk, so one token may span several words.
int32_t scContUnit::TokenStart(int32_t offset) const {
  offset = std::clamp(offset, 0, GetContentSize());
  while (offset > 0 && !scIsSpaceChar(CharAt(offset - 1))) --offset;
  return offset;
}

int32_t scContUnit::TokenEnd(int32_t offset) const {
  offset = std::clamp(offset, 0, GetContentSize());
  while (offset < GetContentSize() && !scIsSpaceChar(CharAt(offset))) ++offset;
  return offset;
}

// Offers words of two or more characters to the function. Answers 0 and 2 with a replacement put
// it in, and 2 then also ends the walk; other answers leave the word. A range that starts inside a
// word still offers the whole word, and end follows the changes in length.
void scContUnit::TransformWords(scWordFunc function, int32_t start, int32_t& end) {
  start = std::clamp(start, 0, GetContentSize());
  end = std::clamp(end, start, GetContentSize());
  int32_t position = start;
  while (position < end) {
    int32_t wordStart = WordStart(position);
    int32_t wordEnd = WordEnd(position);
    int32_t next = wordEnd;
    if (wordEnd - wordStart >= 2) {
      // A word of any length is offered whole, in a buffer as long as it:
      // a fixed buffer of 64 units would either cut or overflow.
      std::u16string word(static_cast<size_t>(wordEnd - wordStart), u'\0');
      fCharArray.GetString(word.data(), static_cast<int32_t>(word.size()) + 1, wordStart, wordEnd);
      const char16_t* replacement = nullptr;
      int32_t answer = function(&replacement, word.c_str(), 0);
      if ((answer == 0 || answer == 2) && replacement) {
        stUnivString string{replacement, static_cast<int32_t>(std::char_traits<char16_t>::length(replacement))};
        int32_t replacedEnd = wordEnd;
        ReplaceRange(string, wordStart, replacedEnd);
        end += replacedEnd - wordEnd;
        next = replacedEnd;
        if (answer == 2) return;
      }
    }
    // Guarantees progress when there was no word here or the replacement ended at or before
    // position.
    if (next <= position) next = position + 1;
    // Only a letter or a code of 256 and above starts the next word, but WordStart then goes back
    // over digits: in "a 3rd" the scan stops at r and "3rd" is offered, while "a 42" offers
    // nothing.
    while (next < end && !(next < GetContentSize() && (CharAt(next) >= 256 || (scCharClass(CharAt(next)) & scLetter))))
      ++next;
    position = next;
  }
}

// Compares text and runs; the paragraph specs and numbers do not count.
int scContUnit::Equal(const scContUnit& other) const {
  return GetContentSize() == other.GetContentSize() && fSpecRun.Equal(other.fSpecRun) &&
                 fCharArray.Equal(other.fCharArray)
             ? 1
             : 0;
}

int scContUnit::Find(const stUnivString& pattern, int32_t start, int32_t end, uint32_t options, int32_t& foundStart,
                     int32_t& foundEnd) const {
  int32_t found = 0;
  if (!fCharArray.Find(pattern.ptr, pattern.len, start, end, options, found)) return 0;
  foundStart = found;
  foundEnd = found + pattern.len;
  return 1;
}

void scContUnit::Write(void* context, scWriteFunc write) {
  scTBObj::Write(context, write);
  SCWriteLong(context, write, static_cast<uint32_t>(fParaCount));
  fCharArray.WriteRecords(context, write);
  fSpecRun.Write(context, write);
  SCWriteLong(context, write, static_cast<uint32_t>(HostObjectToFileId(context, fSpec.ptr(), 2)));
}

// Must take the fields in the order Write puts them. Records come before runs because the runs are
// read against the content size.
void scContUnit::Read(scSet* table, void* context, scReadFunc read) {
  scTBObj::Read(table, context, read);
  fParaCount = static_cast<int32_t>(SCReadLong(context, read));
  fCharArray.ReadRecords(context, read);
  fSpecRun.Read(context, read, GetContentSize());
  uint32_t id = SCReadLong(context, read);
  stSpec* spec = static_cast<stSpec*>(HostFileIdToObject(context, static_cast<int32_t>(id), 2));
  // A paragraph of a stream always has its spec.
  if (spec == nullptr) SCRaise(scERRfile);
  fSpec = spec;
  Mark(scREWIDTH);
  Mark(scREBREAK);
}

void scContUnit::RestorePointers(scSet* table) {
  // Skips a paragraph already marked as restored, so that its links are not resolved a second
  // time.
  if (Marked(scPTRRESTORED)) return;
  scTBObj::RestorePointers(table);
}
