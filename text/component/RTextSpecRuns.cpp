/*
 * Puts lists of specs back on the selected text: paragraph specs in one engine call, character
 * specs run by run by moving the selection over each.
 */
#include "RTextSpecRuns.h"

#include "ConvertEngineStatus.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"

namespace {

scTextLocation At(const scSpecListEntry& entry) {
  scTextLocation location;
  location.paraNumber = entry.paraNumber;
  location.offset = entry.offset;
  return location;
}

}  // namespace

void ApplyParagraphRuns(RTextDocument& document, scSpecList& runs, scRedispList* damage) {
  if (runs.NumItems() == 0) return;
  scContUnit* stream = nullptr;
  RefCountPtr<stSpec> spec;
  ConvertEngineStatus(SCSelectionGetSpec(document.GetSelection(), stream, spec));
  // The list must be bound to the selection's present stream before the engine gets both.
  runs.SetStream(stream);
  ConvertEngineStatus(SCStreamSetParaSpecs(stream, runs, damage));
}

void ApplyCharacterRuns(RTextDocument& document, const scSpecList& runs, const scTextLocation& start,
                        const scTextLocation& end, scRedispList* damage) {
  scSelection* selection = document.GetSelection();
  for (int32_t i = 0; i < runs.NumItems(); ++i) {
    scTextLocation from = At(runs[i]);
    // A run ends where the next begins, the last at end. With runs at 0 and 5 and a range of 3 to
    // 8, they cover 3 to 5 and 5 to 8.
    scTextLocation to = i + 1 < runs.NumItems() ? At(runs[i + 1]) : end;
    if (CompareLocations(from, start) < 0) from = start;
    if (CompareLocations(to, end) > 0) to = end;
    // Skips runs outside the range and runs without a spec.
    if (CompareLocations(from, to) >= 0 || !runs[i].spec) continue;
    SetSelectionRange(selection, from, to);
    ConvertEngineStatus(SCSelectionSetCharSpec(selection, runs[i].spec, damage));
  }
  SetSelectionRange(selection, start, end);
}
