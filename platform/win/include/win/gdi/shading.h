// Gradient fills that a printer page keeps as the document's own shadings. A
// shading's colour runs through its stops along t, found for a device point p from
// q, the point of the unit space that `frame` takes to p: linear t = q.x, radial
// t = |q|, square t = the larger of |q.x| and |q.y|. Before the first stop it is the
// first colour, beyond the last the last.
#pragma once

#include <vector>

#include "win/base.h"
#include "win/gdi/types.h"

namespace win {

enum class ShadingKind { linear, radial, square };

struct ShadingStop {
  double position = 0;
  COLORREF color = 0;
};

struct Shading {
  ShadingKind kind = ShadingKind::linear;
  // The unit space into logical units: x = f0·u + f2·v + f4, y = f1·u + f3·v + f5.
  double frame[6] = {1, 0, 0, 1, 0, 0};
  std::vector<ShadingStop> stops;  // by position
};

// Fills the polygons (logical units, `counts` points each, the winding rule or the
// alternate one) with the shading, inside the clip. False, drawing nothing, where the
// context keeps no shadings (all but a printer page that prints as vectors): the
// caller paints the gradient itself.
bool FillShading(HDC dc, const POINT* points, const INT* counts, int polygons, bool winding, const Shading& shading);

}  // namespace win
