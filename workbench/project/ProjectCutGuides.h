// The cut guides around a sheet of cards: short lines outside the card grid that
// mark where to cut between rows, between columns and at the corners.
#pragma once

#include <vector>

#include "RRect.h"

class RDrawingSurface;
class RIInfoArray;
class RPrinter;
class RProject;
class R2dTransform;

// A guide from its start to its end, in local units.
struct RCutGuide {
  RRealPoint fFrom;
  RRealPoint fTo;
};

// The guides of `counts` columns by rows of the cards in `items` (row by row). A grid
// of one card has no gaps to measure and gets none.
std::vector<RCutGuide> ComputeCutGuides(const RIInfoArray& items, const RIntSize& counts);

// Draws the guides with a black pen of width 1 in the guide style.
void DrawCutGuides(RDrawingSurface& surface, const R2dTransform& transform, const std::vector<RCutGuide>& guides);

// Draws the current panel's guides with a black pen of width 1.
void RenderCutGuides(RProject& project, RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                     const RIntSize& counts);
