/*
 * Tells whether the selected text has links, and widens the selection to the full extent of the
 * link at its start. To do so it remembers the selection's ends, selects the whole text to get its
 * runs, and then either restores those ends or selects the neighbouring runs whose link pointers
 * are equal.
 */
#include "RTextLinks.h"

#include <utility>
#include <vector>

#include "ConvertEngineStatus.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextRangeRuns.h"
#include "RURLList.h"
#include "TextGlobals.h"

namespace {

RURL* LinkOf(const RefCountPtr<stSpec>& spec) {
  if (!spec) return nullptr;
  stSpecRecord record("Times New Roman", 200);
  spec->Resolve(record, 0);
  return record.gurl;
}

scTextLocation StartOf(const RTextRangeRun& run) {
  scTextLocation location;
  location.paraNumber = run.first.first;
  location.offset = run.first.second;
  return location;
}

}  // namespace

bool SelectionHasLink(RTextDocument& document) {
  RURLList links;
  document.CollectSelectionURLs(links);
  return links.GetURLCount() > 0;
}

RURL* SelectLinkRun(RTextDocument& document) {
  RLock lock(gEngineLock);
  scSelection* selection = document.GetSelection();
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  // A selection may run backwards; the tests below need the mark to come first.
  if (CompareLocations(mark, point) > 0) std::swap(mark, point);
  ConvertEngineStatus(SCSelectionMove(selection, 26));
  ConvertEngineStatus(SCSelectionExtend(selection, 27));
  scTextLocation textStart, textEnd;
  GetSelectionRange(selection, textStart, textEnd);
  const std::vector<RTextRangeRun> runs = GetRangeRuns(document, textStart, textEnd);
  // The run that holds the character after the mark; at a caret after a link, the
  // run before it.
  size_t at = runs.size();
  // The last run starting at or before the mark wins: with starts at 0, 5 and 9 and a mark at 7,
  // the result is 1.
  for (size_t i = 0; i < runs.size(); ++i)
    if (CompareLocations(StartOf(runs[i]), mark) <= 0) at = i;
  // With a linked run at 0 and a plain one at 5, a caret at 5 finds the plain run and steps back
  // to the link.
  if (at < runs.size() && !LinkOf(runs[at].second) && at > 0 && CompareLocations(mark, point) == 0 &&
      CompareLocations(StartOf(runs[at]), mark) == 0)
    --at;
  RURL* link = at < runs.size() ? LinkOf(runs[at].second) : nullptr;
  if (!link) {
    SetSelectionRange(selection, mark, point);
    return nullptr;
  }
  size_t first = at;
  size_t last = at;
  while (first > 0 && LinkOf(runs[first - 1].second) == link) --first;
  while (last + 1 < runs.size() && LinkOf(runs[last + 1].second) == link) ++last;
  const scTextLocation end = last + 1 < runs.size() ? StartOf(runs[last + 1]) : textEnd;
  SetSelectionRange(selection, StartOf(runs[first]), end);
  return link;
}
