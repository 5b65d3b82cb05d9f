/*
 * Puts a status-returning face on the engine's work with streams, spec lists, damage lists and
 * iterators. Where a function makes an object, it clears the caller's pointer first and then works
 * in a lambda run by Guard, so that an error raised inside comes back as a status and the pointer
 * stays null. GuardValue does the same for a comparison whose answer is itself the return value.
 * SCEngineInit and SCEngineFini bracket this work, with gEngine holding the state between them.
 */
#include "CT/SCAPI.h"

#include "CT/SCCOLUMN.h"
#include "CT/SCENTRY.h"
#include "CT/SCLAYOUT.h"
#include "CT/SCNSHMEM.h"
#include "CT/SCSTCACH.h"
#include "CT/SCSTREAM.h"

using scengine::Guard;
using scengine::GuardValue;

namespace {
const char kPath[] = "CT\\SCAPI";
// The largest int32_t, 2^31 - 1, so the limit stays positive even if it is converted to a signed
// count.
constexpr uint32_t kUnlimited = 2147483647;

// Engine-wide state. The line-break tables, the style cache and the column
// list join it with their parts.
struct scEngineState {
  // Set last in SCEngineInit and cleared before the teardown in SCEngineFini, so it is 1 only
  // between a complete start and the beginning of a stop.
  int32_t gInited = 0;
  intptr_t hostValue = 0;
};
scEngineState gEngine;

// Reformats a stream from its first paragraph (through the reformat driver).
void ReformatStream(scContUnit* stream, scRedispList* damage) {
  // Going back to FirstPara lets a caller pass a paragraph from the middle of the stream; null
  // leaves the damage list untouched.
  if (stream) SCLayout().Reformat(nullptr, stream->FirstPara(), kUnlimited, damage);
}
}  // namespace

status SCEngineInit(intptr_t hostValue) {
  return Guard([&] {
    gEngine.hostValue = hostValue;
    SCMemInit();
    scCachedStyle::Init(16);
    gEngine.gInited = 1;
  });
}

status SCEngineFini() {
  return Guard([&] {
    scAssert(gEngine.gInited, "gInited", kPath, 137);
    gEngine.gInited = 0;
    // Teardown runs against the order of SCEngineInit: the column list goes while the style cache
    // and memory are still up, and memory goes last.
    COLFiniList();
    scCachedStyle::Fini();
    SCMemFini();
  });
}

status SCRedispListNew(scRedispList*& list) {
  list = nullptr;
  return Guard([&] { list = new scRedispList; });
}

status SCRedispListDelete(scRedispList* list) {
  return Guard([&] { delete list; });
}

status SCSpecListNew(scSpecList*& list, scContUnit* stream) {
  list = nullptr;
  return Guard([&] { list = new scSpecList(stream); });
}

status SCSpecListDelete(scSpecList* list) {
  return Guard([&] { delete list; });
}

status SCSpecArrayNew(scSpecSet*& set) {
  set = nullptr;
  return Guard([&] { set = new scSpecSet; });
}

status SCSpecArrayDelete(scSpecSet* set) {
  return Guard([&] { delete set; });
}

status SCSpecChanged(const RefCountPtr<stSpec>& spec, int32_t changeFlags, scRedispList* damage) {
  // The cast keeps the flag bits as they are: -1 arrives as 0xFFFFFFFF.
  return Guard([&] { SCLayout().SpecChanged(spec.ptr(), static_cast<uint32_t>(changeFlags), damage); });
}

status SCTBObjDelete(scTBObj* object) {
  return Guard([&] {
    if (!object) return;
    // Columns and streams share the base scTBObj, so membership of the column list decides which
    // cast is valid.
    if (scColumn::OnList(object)) {
      scColumn* column = static_cast<scColumn*>(object);
      // A column followed by another in its chain is refused; the caller has to unlink it first.
      if (column->GetNext()) SCRaise(scERRrelation);
      COLDelete(column, nullptr);
      return;
    }
    if (!object->IsKindOf("scContUnit")) SCRaise(scERRwrongKind);
    STRDelete(static_cast<scContUnit*>(object));
  });
}

status SCStreamDelete(scContUnit* stream, scRedispList*) {
  // Null is answered before Guard, because FirstPara below would dereference it.
  if (!stream) return scNoStream;
  return Guard([&] {
    scContUnit* first = stream->FirstPara();
    // A first line that belongs to no column means paragraphs and columns disagree, so nothing is
    // freed.
    if (first->GetFirstline() && SCLayout().ColumnOfLine(first->GetFirstline()) == nullptr) SCRaise(scERRrelation);
    if (scColumn* column = COLOfStream(first)) {
      // The selection outlives the stream, so both ends must let go of paragraphs that are about
      // to be deleted.
      if (column->fSelection) {
        column->fSelection->fMark.Reset();
        column->fSelection->fPoint.Reset();
      }
      // Paragraphs drop their line pointers before FreeLines destroys the lines; the other order
      // would leave them dangling for a while.
      for (scContUnit* p = first; p; p = p->GetNext()) p->SetFirstline(nullptr);
      for (scColumn* c = column; c; c = c->GetNext()) {
        // FreeLines reports the area it vacates here, and the rectangle is dropped: this function
        // adds nothing to a damage list.
        scRect damage;
        c->FreeLines(damage);
        c->fStream = nullptr;
      }
    }
    // Outside the column branch, so a stream that was never placed in a column is deleted as well.
    STRDelete(first);
  });
}

status SCStreamCopy(scContUnit* stream, scContUnit*& copy) {
  copy = nullptr;
  return Guard([&] { copy = STRCopy(stream); });
}

status SCStreamSplit(scContUnit* stream, scContUnit* para, scContUnit*& second) {
  second = nullptr;
  return Guard([&] {
    STRSplit(stream, para);
    // The second stream is the paragraph itself, not a copy, and is reported only once STRSplit
    // has succeeded.
    second = para;
  });
}

status SCStreamCompare(scContUnit* a, scContUnit* b) {
  return GuardValue([&] { return STRCompare(a, b) ? 0 : 1; });
}

status SCStreamGetCharCount(scContUnit* stream, int32_t& count) {
  count = 0;
  return Guard([&] { count = STRCharCount(stream); });
}

status SCStreamGetCharSpecs(scContUnit* stream, scSpecList& list) {
  return Guard([&] { STRCharSpecs(stream, list); });
}

status SCStreamGetParaSpecs(scContUnit* stream, scSpecList& list) {
  return Guard([&] { STRParaSpecs(stream, list); });
}

status SCStreamSetCharSpecs(scContUnit* stream, const scSpecList& list, scRedispList* damage) {
  return Guard([&] { STRSetCharSpecs(stream, list, damage); });
}

status SCStreamSetParaSpecs(scContUnit* stream, const scSpecList& list, scRedispList* damage) {
  return Guard([&] { STRSetParaSpecs(stream, list, damage); });
}

status SCParaGetSpecs(scContUnit* para, scSpecSet& set) {
  // The widest range of offsets takes in the whole paragraph, whatever its length.
  return Guard([&] { para->CollectSpecs(scLongMin, scLongMax, set); });
}

status SCStreamGetText(scTBObj* object, scGlobalHandle& buffer) {
  return Guard([&] {
    // The kind is tested before the cast, since a column may also arrive as a scTBObj.
    if (!object || !object->IsKindOf("scContUnit")) SCRaise(scERRwrongKind);
    STRTextToBuffer(static_cast<scContUnit*>(object), buffer);
  });
}

status SCStreamNewFromText(scContUnit*& stream, const char* text, const RefCountPtr<stSpec>& spec) {
  stream = nullptr;
  return Guard([&] { stream = STRFromMemory(spec, text); });
}

status SCStreamWriteText(scContUnit* stream, void* context, scWriteFunc write) {
  return Guard([&] { STRTextOut(stream, context, write, false); });
}

status SCStreamReadText(scContUnit*& stream, void* context, scReadFunc read) {
  stream = nullptr;
  return Guard([&] { stream = STRTextIn(RefCountPtr<stSpec>(), context, read, 0); });
}

status SCStreamExport(scContUnit* stream, stTextImportExport* exporter) {
  return Guard([&] { STRExport(stream, *exporter); });
}

status SCStreamTransform(scContUnit* stream, scWordFunc function, scRedispList* damage) {
  return Guard([&] {
    for (scContUnit* p = stream->FirstPara(); p; p = p->GetNext()) {
      // Read afresh for each paragraph, just before the words change, so the range fits that
      // paragraph.
      int32_t end = p->GetContentSize();
      p->TransformWords(function, 0, end);
    }
    // One reformat after the loop serves all paragraphs, instead of one for each.
    ReformatStream(stream, damage);
  });
}

status SCTextImportExportNew(stTextImportExport*& object) {
  object = nullptr;
  return Guard([&] { object = stTextImportExport::create(); });
}

status SCTextImportExportDelete(stTextImportExport* object) {
  return Guard([&] { delete object; });
}

status SCStreamNewContUnitIter(scContUnit* stream, stContUnitIter*& iterator) {
  iterator = nullptr;
  return Guard([&] { iterator = SCNewContUnitIter(SCStreamRange(stream)); });
}

status SCSelectionNewContUnitIter(scSelection* selection, stContUnitIter*& iterator) {
  iterator = nullptr;
  return Guard([&] {
    if (!selection) SCRaise(scERRinvalid);
    iterator = SCNewContUnitIter(*selection);
  });
}

status SCStreamNewFindIter(scContUnit* stream, const stUnivString& pattern, uint32_t options, stFindIter*& iterator) {
  iterator = nullptr;
  return Guard([&] { iterator = SCNewFindIter(SCStreamRange(stream), pattern, options); });
}

status SCSelectionNewFindIter(scSelection* selection, const stUnivString& pattern, uint32_t options,
                              stFindIter*& iterator) {
  iterator = nullptr;
  return Guard([&] {
    if (!selection) SCRaise(scERRinvalid);
    iterator = SCNewFindIter(*selection, pattern, options);
  });
}
