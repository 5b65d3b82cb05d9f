/*
 * Reads the character specs of a range and sets them back, with the document's own selection as
 * the tool for both. GetRangeRuns takes the spec list from the engine in one call; ApplyRangeRuns
 * moves the selection from run to run. The selection held before either call is lost, since both
 * leave it on start..end.
 */
#include "RTextRangeRuns.h"

#include "ConvertEngineStatus.h"
#include "RTextDamage.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"

namespace {

scTextLocation At(int32_t paragraph, int32_t offset) {
  scTextLocation location;
  location.paraNumber = paragraph;
  location.offset = offset;
  return location;
}

}  // namespace

std::vector<RTextRangeRun> GetRangeRuns(RTextDocument& document, const scTextLocation& start,
                                        const scTextLocation& end) {
  scSelection* selection = document.GetSelection();
  SetSelectionRange(selection, start, end);
  scSpecList list;
  ConvertEngineStatus(SCSelectionGetCharSpecs(selection, list));
  std::vector<RTextRangeRun> runs;
  for (const scSpecListEntry& entry : list) runs.push_back({{entry.paraNumber, entry.offset}, entry.spec});
  return runs;
}

void ApplyRangeRuns(RTextDocument& document, const std::vector<RTextRangeRun>& runs, const scTextLocation& start,
                    const scTextLocation& end) {
  scSelection* selection = document.GetSelection();
  RTextDamage damage;
  for (size_t i = 0; i < runs.size(); ++i) {
    scTextLocation from = At(runs[i].first.first, runs[i].first.second);
    scTextLocation to = i + 1 < runs.size() ? At(runs[i + 1].first.first, runs[i + 1].first.second) : end;
    // A run is cut to the range: one from offset 2 to 9 in a range 5..7 sets its spec on 5..7, and
    // one wholly outside ends with `from` at or past `to` and is skipped.
    if (CompareLocations(from, start) < 0) from = start;
    if (CompareLocations(to, end) > 0) to = end;
    if (CompareLocations(from, to) >= 0 || !runs[i].second) continue;
    SetSelectionRange(selection, from, to);
    ConvertEngineStatus(SCSelectionSetCharSpec(selection, runs[i].second, damage.Get()));
  }
  SetSelectionRange(selection, start, end);
  document.ApplyDamage(damage.Get());
  if (RTextView* view = document.GetTextView()) view->BringLocationIntoView(end, false, true);
}
