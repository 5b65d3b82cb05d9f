/*
 * Finds the two ends of the context by stepping copies of the range outwards, then selects that
 * span in the document for a moment to copy its text out. The caller's range is not changed.
 */
#include "RTextContextSpan.h"

#include <cstring>
#include <memory>

#include "ConvertEngineStatus.h"
#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "RTextDocument.h"
#include "RTextSelection.h"

namespace {

constexpr int kContextSteps = 64;
constexpr int32_t kCaretBeforePoint = 0;
constexpr int32_t kCaretAfterPoint = 1;

// Paragraph order decides first, so offset 90 in paragraph 1 comes before offset 0 in paragraph 2.
bool Before(const scTextLocation& a, const scTextLocation& b) {
  return a.paraNumber < b.paraNumber || (a.paraNumber == b.paraNumber && a.offset < b.offset);
}

}  // namespace

void GetContextSpan(RTextDocument& document, const scSelection& range, RMBCString& context, int& offset) {
  context.Empty();
  scSelection before = range, after = range;
  scTextLocation best, ignored;
  ConvertEngineStatus(SCSelectionGetLocations(&before, best, ignored));
  offset = 0;
  for (int step = 0; step < kContextSteps; ++step) {
    ConvertEngineStatus(SCSelectionMove(&before, kCaretBeforePoint));
    ConvertEngineStatus(SCSelectionMove(&after, kCaretAfterPoint));
    scTextLocation mark, point;
    ConvertEngineStatus(SCSelectionGetLocations(&before, mark, point));
    // Steps count only once they pass the range's start. For a word at 100 to 105, the first five
    // steps back stay inside it and the other 59 reach 41, so the offset is 59. At the start of
    // the text the caret stops and so does the count.
    if (Before(mark, best)) {
      best = mark;
      ++offset;
    }
  }
  scTextLocation start, end, unused;
  ConvertEngineStatus(SCSelectionGetLocations(&before, start, unused));
  ConvertEngineStatus(SCSelectionGetLocations(&after, unused, end));

  scSelection* selection = document.GetSelection();
  // The saver puts the user's selection back on leaving, also when a later call throws.
  RSelectionSaver saver(selection);
  scContUnit* stream = nullptr;
  RefCountPtr<stSpec> spec;
  ConvertEngineStatus(SCSelectionGetSpec(selection, stream, spec));
  ConvertEngineStatus(SCColumnSetSelection(stream, &start, &end, selection, 0));
  scContUnit* copy = nullptr;
  ConvertEngineStatus(SCSelectionCopy(selection, copy));
  const std::unique_ptr<scContUnit, status (*)(scTBObj*)> owned(copy, SCTBObjDelete);
  scGlobalHandle buffer;
  if (SCStreamGetText(owned.get(), buffer) != 0) throw YException(kErrMemory);
  const char* characters = static_cast<const char*>(buffer.Lock());
  // The length is bounded by the buffer, so a missing terminator is harmless, and the copy is made
  // before Unlock.
  if (characters != nullptr) context = RMBCString(characters, static_cast<uint32_t>(strnlen(characters, buffer.Size())));
  buffer.Unlock();
}
