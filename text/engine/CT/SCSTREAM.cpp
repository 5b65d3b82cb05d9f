/*
 * Works on whole chains of paragraphs: finding, copying, comparing and splitting them, turning
 * them into plain text and back, and collecting or applying spec lists. Functions given a stream
 * walk it from its first paragraph and leave the work inside a paragraph to scContUnit. Text moves
 * through read and write callbacks; the two defined here serve a growing buffer and a
 * zero-terminated string. Applying a spec list changes the listed paragraphs first and then makes
 * one layout call from the first changed one.
 */
#include "CT/SCSTREAM.h"

#include <algorithm>
#include <cstring>

#include "CT/SCCOLUMN.h"
#include "CT/SCLAYOUT.h"
#include "CT/SCSELECT.h"
#include "CT/SCTEXTLI.h"
#include "CT/scGlobalHandle.h"
#include "RTF/stTextImportExport.h"

namespace {
const char kPath[] = "CT\\SCSTREAM";

// A plain-text transfer into the global buffer.
struct MemFileStream {
  uint32_t magic = 0xDABABADA;
  uint8_t* fStartMem = nullptr;
  uint8_t* fDstPtr = nullptr;
  int32_t fTotalSize = 0;
  int32_t used = 0;
  scGlobalHandle* buffer = nullptr;
};

// Grows the buffer when a write does not fit. The block is unlocked for the resize and may move,
// so both pointers are taken again from the new lock. It is locked again even when the resize
// failed, so the caller's single Unlock still matches; a failed write returns 0.
int32_t MemoryWrite(void* context, const void* bytes, int32_t length) {
  MemFileStream* mfs = static_cast<MemFileStream*>(context);
  if (static_cast<int64_t>(mfs->used) + length > mfs->fTotalSize) {
    mfs->buffer->Unlock();
    int32_t grown = mfs->buffer->Resize(static_cast<size_t>(mfs->used) + static_cast<size_t>(length));
    mfs->fStartMem = static_cast<uint8_t*>(mfs->buffer->Lock());
    if (grown != 0) return 0;
    mfs->fTotalSize = mfs->used + length;
    mfs->fDstPtr = mfs->fStartMem + mfs->used;
  }
  std::memcpy(mfs->fDstPtr, bytes, static_cast<size_t>(length));
  mfs->fDstPtr += length;
  mfs->used += length;
  scAssert(mfs->fDstPtr - mfs->fStartMem <= mfs->fTotalSize,
           "(long)(mfs->fDstPtr - mfs->fStartMem) <= mfs->fTotalSize", kPath, 847);
  return length;
}

// The context is the address of the caller's text pointer, which advances with each byte. The
// ending 0 is not passed over, so later reads keep returning 0.
int32_t MemoryRead(void* context, void* buffer, int32_t length) {
  const char** text = static_cast<const char**>(context);
  int32_t copied = 0;
  while (copied < length && **text != 0) static_cast<char*>(buffer)[copied++] = *(*text)++;
  return copied;
}
}  // namespace

// The number is a position counted from 0 along the chain, not the paragraph's own GetCount.
scContUnit* STRParaByNumber(scContUnit* stream, int32_t number) {
  if (!stream || number < 0) return nullptr;
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext())
    if (number-- == 0) return p;
  return nullptr;
}

bool STRContains(scContUnit* stream, const scContUnit* para) {
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext())
    if (p == para) return true;
  return false;
}

void STRDelete(scContUnit* stream) {
  scContUnit* p = stream ? stream->FirstPara() : nullptr;
  while (p) {
    scContUnit* next = p->GetNext();
    delete p;
    p = next;
  }
}

scContUnit* STRCopy(scContUnit* stream) {
  scContUnit* first = nullptr;
  scContUnit* previous = nullptr;
  try {
    for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) {
      previous = p->CopyWhole(previous);
      if (!first) first = previous;
    }
  } catch (...) {
    // Frees the copies made so far; first is still null when the very first copy failed, which
    // STRDelete accepts.
    STRDelete(first);
    throw;
  }
  return first;
}

bool STRCompare(scContUnit* a, scContUnit* b) {
  scContUnit* p = a->FirstPara();
  scContUnit* q = b->FirstPara();
  for (; p && q; p = p->GetNext(), q = q->GetNext())
    if (!p->Equal(*q)) return false;
  return p == nullptr && q == nullptr;
}

int32_t STRCharCount(scContUnit* stream) {
  int32_t count = 0;
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) count += p->GetContentSize();
  return count;
}

// The first paragraph is refused because nothing stands before it to split from. The check
// precedes any link change, so a refused call leaves the stream as it was. Afterwards para heads a
// chain of its own.
void STRSplit(scContUnit* stream, scContUnit* para) {
  if (!STRContains(stream, para) || para == stream->FirstPara()) SCRaise(scERRnoPosition);
  scContUnit* before = para->GetPrev();
  before->SetNext(nullptr);
  para->SetPrev(nullptr);
  before->Renumber();
  para->Renumber();
}

void STRCharSpecs(scContUnit* stream, scSpecList& list) {
  list.SetStream(stream->FirstPara());
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) p->GetCharSpecRuns(0, p->GetContentSize(), list);
}

void STRParaSpecs(scContUnit* stream, scSpecList& list) {
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) {
    scSpecListEntry entry;
    entry.paraNumber = p->GetCount();
    entry.spec = p->GetSpec();
    list.Append(entry);
  }
}

namespace {
constexpr uint32_t kUnlimitedTicks = 2147483647u;

// The first paragraph changed and the column of the first changed one with lines.
struct SpecTarget {
  scContUnit* first = nullptr;
  scColumn* column = nullptr;

  // The two fields can come from different paragraphs, since a changed paragraph may have no
  // lines. The first one noted wins, so lists are expected in stream order.
  void Note(scContUnit* para) {
    if (!first) first = para;
    if (!column && para->GetFirstline()) column = para->GetFirstline()->fColumn;
  }

  void Reformat(scRedispList* damage) const {
    if (!first) return;
    SCLayout().Reformat(column, first, kUnlimitedTicks, damage);
    if (!column) return;
    scColumn* chain = column->FirstInChain();
    if (chain->fSelection && chain->fStream) chain->fSelection->Refresh(false);
  }
};

scContUnit* ListParagraph(scContUnit* stream, const scSpecListEntry& entry) {
  scContUnit* para = STRParaByNumber(stream, entry.paraNumber);
  if (!para) SCRaise(scERRnoPosition);
  return para;
}
}  // namespace

void STRSetCharSpecs(scContUnit* stream, const scSpecList& list, scRedispList* damage) {
  scAssert(stream && stream->FirstPara() == list.GetStream(), "str == csList.GetStream()", "CT\\SCAPI", 1614);
  SpecTarget target;
  for (int32_t i = 0; i < list.NumItems(); ++i) {
    const scSpecListEntry& entry = list[i];
    if (!entry.spec) continue;
    scContUnit* para = ListParagraph(stream, entry);
    const int32_t size = para->GetContentSize();
    const int32_t start = std::clamp(entry.offset, 0, size);
    int32_t end = size;
    // Entries at 2 and 6 of a 10-character paragraph make the first cover 2 to 6. The next entry
    // sets this bound even when it has no spec itself. An offset lower than the start clamps to an
    // empty range, which is skipped without being noted as a change.
    if (i + 1 < list.NumItems() && list[i + 1].paraNumber == entry.paraNumber) {
      end = std::clamp(list[i + 1].offset, start, size);
    } else {
      const scSpecRun& runs = para->GetSpecRun();
      const int32_t run = runs.RunIndex(start);
      // A real run always has a successor because the end marker closes the list; the marker's
      // huge offset clamps to the paragraph's size.
      if (run >= 0) end = std::clamp(runs[run + 1].offset(), start, size);
    }
    if (start == end) continue;
    target.Note(para);
    para->ApplyCharSpec(start, end, entry.spec, true, true);
  }
  target.Reformat(damage);
}

void STRSetParaSpecs(scContUnit* stream, const scSpecList& list, scRedispList* damage) {
  scAssert(stream && stream->FirstPara() == list.GetStream(), "str == cslist.GetStream()", "CT\\SCAPI", 1633);
  SpecTarget target;
  for (const scSpecListEntry& entry : list) {
    if (!entry.spec) continue;
    scContUnit* para = ListParagraph(stream, entry);
    target.Note(para);
    para->SetParaSpec(entry.spec);
  }
  target.Reformat(damage);
}

void STRTextToBuffer(scContUnit* stream, scGlobalHandle& buffer) {
  // Reserves the ending 0 and one separator per paragraph, summed in 64 bits so that the limit
  // check sees the true total. Paragraphs of 3 and 5 characters reserve 11 bytes; at one byte per
  // character 10 are written, as the last paragraph has no separator.
  int64_t total = 1;
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) total += p->GetContentSize() + 1;
  if (total > INT32_MAX) SCRaise(scERRmem);
  if (buffer.Resize(static_cast<size_t>(total)) != 0) SCRaise(scERRmem);
  MemFileStream mfs;
  mfs.buffer = &buffer;
  mfs.fStartMem = mfs.fDstPtr = static_cast<uint8_t*>(buffer.Lock());
  mfs.fTotalSize = static_cast<int32_t>(total);
  try {
    for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) p->WriteText(&mfs, MemoryWrite, p->GetNext() != nullptr);
    const uint8_t zero = 0;
    SCWriteBytes(&mfs, MemoryWrite, &zero, 1);
  } catch (...) {
    buffer.Unlock();
    throw;
  }
  buffer.Unlock();
}

void STRTextOut(scContUnit* stream, void* context, scWriteFunc write, bool lastFlag) {
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext())
    p->WriteText(context, write, p->GetNext() != nullptr || lastFlag);
}

// One paragraph exists before any reading, so empty input still yields a paragraph. A positive
// result from ReadText calls for another paragraph, numbered one higher and given the previous one
// to follow.
scContUnit* STRTextIn(const RefCountPtr<stSpec>& spec, void* context, scReadFunc read, int32_t firstNumber) {
  scContUnit* first = new scContUnit(spec, nullptr, firstNumber);
  try {
    scContUnit* para = first;
    while (para->ReadText(context, read) > 0) para = new scContUnit(spec, para, para->GetCount() + 1);
  } catch (...) {
    STRDelete(first);
    throw;
  }
  return first;
}

scContUnit* STRFromMemory(const RefCountPtr<stSpec>& spec, const char* text) {
  const char* cursor = text ? text : "";
  return STRTextIn(spec, &cursor, MemoryRead, 0);
}

void STRExport(scContUnit* stream, stTextImportExport& exporter) {
  exporter.Reset();
  for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) p->ExportText(exporter);
}
