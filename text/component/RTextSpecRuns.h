// Spec runs of a selection set again on the text: paragraph specs whole, character
// specs each from its start to the next run's, within a range. The lists are bound to
// the selection's stream as it is when they are applied.
#pragma once

#include "TextEngine.h"

class RTextDocument;

// Each entry of `runs` with a spec gets the spec that `compute` makes from it.
template <class Compute>
scSpecList ComputeSpecRuns(const scSpecList& runs, Compute compute) {
  scSpecList computed(runs);
  for (int32_t i = 0; i < computed.NumItems(); ++i)
    if (computed[i].spec) compute(computed[i].spec);
  return computed;
}

void ApplyParagraphRuns(RTextDocument& document, scSpecList& runs, scRedispList* damage);
// Leaves the selection at start..end.
void ApplyCharacterRuns(RTextDocument& document, const scSpecList& runs, const scTextLocation& start,
                        const scTextLocation& end, scRedispList* damage);
