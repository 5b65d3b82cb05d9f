// The plain record of one headline's attributes that the document's accessors, the
// headline interface, the data holder, the editor sheet and the actions work with,
// and its stored form: a flat run of 61 fields through an archive, with no tag,
// length or version of its own (headline-record.md).
#pragma once

#include <cstdint>

#include "RArchive.h"
#include "RColor.h"
#include "RMBCString.h"
#include "RPoint.h"
#include "RSolidColor.h"

struct YHeadlineFaceData {
  RMBCString fontName;
  int32_t orientation = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool hideEmptyFrame = false;
  int32_t justification = 1;
  int32_t compensation = 0;
  float compensationDegree = 1.0f;
  bool kerning = false;
  bool leading = false;
  int16_t lineScales[3] = {1, 1, 1};
};

struct YHeadlineShapeData {
  int32_t shapeType = 0;
  int32_t shearAngle = 0;
  int32_t shearRotation = 0;
  float alternationAmount = 0.0f;
  bool distort = false;
  int32_t textPlacement = 2;
  float pathFillRatio = 0.9f;
  int32_t shapeId = 1;
};

struct YHeadlineOutlineData {
  RColor fillColor;
  int32_t outlineStyle = 0;
  int32_t lineWeight = 0;
  RSolidColor strokeColor;
  RSolidColor shadowColor;
  RSolidColor highlightColor;
  RSolidColor effectOutlineColor;
};

struct YHeadlineEffectsData {
  RColor effectColor;
  int32_t effect = 0;
  int32_t stageCount = 1;
  RIntPoint effectVanishingPoint;
  float effectDepth = 0.0f;
  bool effectBlend = false;  // the effect colour is a gradient
  RColor shadowColor;
  int32_t shadowType = 0;
  RIntPoint shadowVanishingPoint;
  float shadowDepth = 0.0f;
  RSolidColor shadowBlendColor;
  bool shadowBlend = false;  // the shadow colour is a gradient
};

struct YHeadlineBehindData {
  RColor behindColor;
  int32_t behindEffect = 0;
  RSolidColor behindShadowColor;
  RSolidColor behindHighlightColor;
};

struct YHeadlineData {
  YHeadlineFaceData face;
  YHeadlineShapeData shape;
  YHeadlineOutlineData outline;
  YHeadlineEffectsData effects;
  YHeadlineBehindData behind;
  uint32_t readyMadeNumber = 65535;
  RMBCString text;
};

// The stored run. Vanishing points are stored in 16 bits: wider values saturate.
void WriteHeadlineRecord(RArchive& archive, const YHeadlineData& data);
// Fills every field the run stores, sets the path fill ratio to 0.9, reads a text
// placement of 0 as 2 and works the blend flags out from the colours. With
// `checkFont` a face the system lacks is listed for substitution. Archive errors pass
// on and leave `data` partly filled.
void ReadHeadlineRecord(RArchive& archive, YHeadlineData& data, bool checkFont);
