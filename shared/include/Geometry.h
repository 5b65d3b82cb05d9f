// Points, sizes, rectangles, vector rectangles and transforms in local units.
#pragma once

#include "GeometryUnits.h"
#include "R2dTransform.h"
#include "RPoint.h"
#include "RRect.h"
#include "RVectorRect.h"
