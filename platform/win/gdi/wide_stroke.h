// The pixels a wide pen covers along a polyline.
#pragma once

#include <vector>

#include "region_data.h"

namespace win::gdi {

struct StrokeShape {
  int width = 1;
  DWORD cap = PS_ENDCAP_ROUND;   // PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE or PS_ENDCAP_FLAT
  DWORD join = PS_JOIN_ROUND;    // PS_JOIN_ROUND, PS_JOIN_BEVEL or PS_JOIN_MITER
  double miterLimit = 10;        // miter length over pen width beyond which a join is bevelled
};

// Hands to `row`, top to bottom, the pixels within `limit` whose centres lie in the
// stroke: each segment's body (`width` wide, centred on the line through the points'
// pixel centres), the joins and, for an open line, the caps. Rows and columns are
// half open, as for fills.
void WideStroke(const std::vector<POINT>& points, bool closed, const StrokeShape& shape, const RECT& limit,
                const SpanRowSink& row);

}  // namespace win::gdi
