// Colours as values: RSolidColor is one RGB value; RColor is no colour, a solid colour,
// a gradient, or a gradient that carries a transform of its own.
#pragma once

#include <cstdint>

#include "R2dTransform.h"
#include "RGradientFill.h"
#include "RRect.h"
#include "RSolidColor.h"

class RArchive;

class RColor {
 public:
  // Colour kinds; the numbers are stored. A transformed gradient (5) maps its fill
  // through a transform of its own before the drawing transform; printers cannot draw
  // it directly and get it as a bitmap.
  enum EColorType { kTransparent = 0, kSolid = 1, kGradient = 2, kTransformedGradient = 5 };

  RColor() = default;  // no colour
  RColor(const RSolidColor& color) : fType(kSolid), fSolid(color) {}
  RColor(EColors color) : fType(kSolid), fSolid(color) {}
  // A gradient through `count` colours spread evenly, along `angle` (radians). A count
  // below 1 gives no colour.
  RColor(const RSolidColor* colors, int count, float angle);
  explicit RColor(const RGradientFill& fill) : fType(kGradient), fFill(fill) {}
  RColor(const RGradientFill& fill, const R2dTransform& transform)
      : fType(kTransformedGradient), fFill(fill), fTransform(transform) {}

  EColorType GetColorType() const { return fType; }
  bool IsTransparent() const { return fType == kTransparent; }
  bool IsGradient() const { return fType == kGradient || fType == kTransformedGradient; }
  // The solid colour at `position` (0 to 100 along a gradient's ramp); black for no
  // colour.
  RSolidColor GetSolidColor(int position = 0) const;

  // A gradient's fill; for any other kind an empty fill that nothing reads.
  const RGradientFill& GetGradientFill() const { return fFill; }
  // The angle of a gradient; 0 and no change for other kinds.
  float GetGradientAngle() const { return IsGradient() ? fFill.GetGradientAngle() : 0.0f; }
  void SetGradientAngle(float angle) {
    if (IsGradient()) fFill.SetGradientAngle(angle);
  }
  // The colour's own transform (identity for all but kind 5).
  const R2dTransform& GetTransform() const { return fTransform; }
  void SetTransform(const R2dTransform& transform) { fTransform = transform; }
  R2dTransform& GetTransform() { return fTransform; }

  // The rectangle a gradient spans when its length is 0: a linear ramp runs from the
  // rectangle's edge behind the angle to the opposite edge, a radial or square one
  // from the centre to the farthest corner. A radial ramp's highlight moves its centre
  // by the highlight value times half the rectangle, towards the highlight angle.
  // Nothing for solid colours.
  void SetBoundingRect(const RRect<float>& rect) { fBounds = rect; }
  const RRect<float>& GetBoundingRect() const { return fBounds; }
  // The colour as it fills `rect`: a gradient with neither a length nor a bounding
  // rectangle of its own spans `rect`; any other colour is as it is.
  RColor FittedTo(const RRect<float>& rect) const;

  // The colour at a point of the space the colour is drawn in (before the drawing
  // transform): the solid colour, or the gradient evaluated there.
  RSolidColor GetColorAt(const RRealPoint& point) const;
  // For a linear gradient, the ramp position of such a point before it is clamped to
  // 0 .. 1 (an affine function of the point); false for every other colour.
  bool GetLinearPosition(const RRealPoint& point, double& position) const;
  // For a radial or square gradient, the frame its rings are drawn in: the ramp
  // position t lies on centre + t·(u·axisU + v·axisV) with u² + v² = 1 (radial) or
  // max(|u|, |v|) = 1 (square). False for every other colour and for a singular
  // transform.
  bool GetRingFrame(RRealPoint& centre, RRealPoint& axisU, RRealPoint& axisV) const;

  // Stored form: one byte of kind; a solid colour then its uint32 value; a gradient
  // its fill (RGradientFill::Write) and its bounding rectangle as four floats; kind 5
  // also its transform as six floats. A kind that this build does not know throws
  // kErrUnsupportedFormat.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

  bool operator==(const RColor& other) const;
  bool operator!=(const RColor& other) const { return !(*this == other); }

 private:
  EColorType fType = kTransparent;
  RSolidColor fSolid;
  RGradientFill fFill;
  R2dTransform fTransform;
  RRect<float> fBounds;
};
