/*
 * Draws a clock face with hands turned to the current time. Load reads a placement piece, which is
 * never drawn and only supplies the pivot, then the face and, if the data has them, the two hands.
 * Render turns each hand about that pivot, scaled to the size asked for.
 */
#include "RZyl3TimepieceGraphic.h"

#include <numbers>

#include "ByteReader.h"
#include "PieceLayout.h"

using graphic_objects::ByteReader;
using graphic_objects::PieceReader;

void RZyl3TimepieceGraphic::Undefine() {
  fPlacement = YTimepiecePlacement();
  fFace.reset();
  fMinuteHand.reset();
  fHourHand.reset();
}

bool RZyl3TimepieceGraphic::Load(const uint8_t* data, uint32_t length, uint8_t loadOption, bool monochrome) {
  Undefine();
  ByteReader head(data, length);
  const uint16_t kind = head.U16();
  if (!head.Ok() || (kind != kFaceOnly && kind != kFaceAndHands)) return false;
  PieceReader reader(data, length);
  // Later pieces can fail after earlier ones are stored, so each failure from here on clears them
  // all.
  const auto fail = [this] {
    Undefine();
    return false;
  };

  std::unique_ptr<RZyl3SingleGraphic> placement = NewPiece();
  if (!reader.Next(*placement, loadOption, monochrome)) return fail();
  const RRealSize size = placement->GetGraphicSize();
  RRealRect box;
  if (placement->GetFirstBox(box)) {
    // The box's right and bottom edges mark the pivot, kept as fractions of the graphic's size,
    // with y flipped. In a 200 by 100 graphic a box with right 100 and bottom 60 gives pivot (0.5,
    // 0.4). Without a rectangle the default placement stays.
    fPlacement.pivotX = box.right / size.width;
    fPlacement.pivotY = 1 - box.bottom / size.height;
    fPlacement.extentX = (box.left - box.right) / size.width;
    fPlacement.extentY = (box.bottom - box.top) / size.height;
  }

  fFace = NewPiece();
  if (!reader.Next(*fFace, loadOption, monochrome)) return fail();
  if (kind == kFaceOnly) return true;
  fHourHand = NewPiece();
  fMinuteHand = NewPiece();
  // The hour hand is stored before the minute hand.
  if (!reader.Next(*fHourHand, loadOption, monochrome) || !reader.Next(*fMinuteHand, loadOption, monochrome))
    return fail();
  return true;
}

bool RZyl3TimepieceGraphic::UsesGradients() const {
  for (const auto* piece : {fFace.get(), fMinuteHand.get(), fHourHand.get()}) {
    if (piece && piece->UsesGradients()) return true;
  }
  return false;
}

bool RZyl3TimepieceGraphic::GetOutlinePath(RPath& path, const RRealSize& size, const R2dTransform& transform) {
  if (!fFace) return false;
  // The outline is the face alone; the hands add nothing to it.
  fFace->GetOutlinePath(path, size, transform);
  return true;
}

void RZyl3TimepieceGraphic::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                                   const RIntRect& clip, const RColor& color, bool) {
  if (fFace) fFace->Render(surface, size, transform, clip, color, false);
  if (HasNoHands()) return;
  constexpr float kPi = std::numbers::pi_v<float>;
  const float pivotX = fPlacement.pivotX * size.width, pivotY = fPlacement.pivotY * size.height;
  const float minutes = float(fTime.GetMinute()), hours = float(fTime.GetHour());
  if (fMinuteHand) {
    // A minute is 6 degrees, so 15 minutes give -pi/2.
    fMinuteHand->Render(surface, size, R2dTransform(transform).PreRotateAboutPoint(pivotX, pivotY, -minutes * kPi / 30),
                        clip, color, false);
  }
  if (fHourHand) {
    // The angle is zero at 6:00, so the hour hand's artwork is expected to point at six. Minutes
    // move it on: 9:30 gives -90 - 15 = -105 degrees. Hours above 12 only add a full turn.
    const float angle = (6 - hours) * kPi / 6 - minutes * (kPi / 6) * (1.0f / 60);
    fHourHand->Render(surface, size, R2dTransform(transform).PreRotateAboutPoint(pivotX, pivotY, angle), clip, color,
                      false);
  }
}
