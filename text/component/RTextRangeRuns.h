// The character runs of a selected range as (paragraph, offset) and spec, and their
// setting back, so that a change of the runs undoes exactly.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "TextEngine.h"

class RTextDocument;

using RTextRangeRun = std::pair<std::pair<int32_t, int32_t>, RefCountPtr<stSpec>>;

// The runs of the document's selection set to start..end (which it stays).
std::vector<RTextRangeRun> GetRangeRuns(RTextDocument& document, const scTextLocation& start,
                                        const scTextLocation& end);
// Sets each run's spec from its start to the next run's (the last to `end`), within
// start..end; then selects start..end, repaints and brings `end` into view.
void ApplyRangeRuns(RTextDocument& document, const std::vector<RTextRangeRun>& runs, const scTextLocation& start,
                    const scTextLocation& end);
