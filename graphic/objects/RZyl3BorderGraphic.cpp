/*
 * Draws a frame from a corner piece and optional side pieces, or traces the same layout into a
 * path. Load fills fPieces, which owns the pieces, and fSlots, whose plain pointers may name one
 * piece several times; SetOptions turns the option bytes into mirror and stretch flags. Render and
 * GetOutlinePath each make a short-lived Layout, whose Run places the corners, then top and
 * bottom, then left and right. Its helpers read fVertical, so that must be set before each pair of
 * sides.
 */
#include "RZyl3BorderGraphic.h"

#include <cmath>
#include <optional>

#include "ByteReader.h"
#include "PieceLayout.h"
#include "RDrawingSurface.h"
#include "RWaitCursor.h"
#include "RZyl3RuledLineGraphic.h"
#include "win/system/time.h"

using namespace graphic_objects;

namespace {

constexpr uint16_t kPairLayoutBit = 0x80;
constexpr uint32_t kOptionsOffset = 4;
constexpr float kRatioTolerance = 0.26f;
constexpr DWORD kSlowCorners = 100;  // milliseconds

float RoundToHundredths(float value) { return float(RoundToLong(value * 100.0f)) / 100.0f; }

// The tolerance admits a slightly short area: for 2 copies a ratio of 1.75 is enough (0.25 off),
// while 1.73 is not (0.27 off).
bool Reaches(float ratio, float copies) { return ratio > copies || std::fabs(ratio - copies) < kRatioTolerance; }

}  // namespace

// One drawing of the border. Sides are laid out in a frame of their own: "along" runs
// with the side, "across" over the band; the left and right sides exchange the axes.
class RZyl3BorderGraphic::Layout {
 public:
  Layout(RZyl3BorderGraphic& border, RDrawingSurface* surface, RPath* path, const RIntRect& clip,
         const RColor& color)
      : fBorder(border), fSurface(surface), fPath(path), fClip(clip), fColor(color),
        fPrinting(!surface || surface->IsPrinting()) {}

  void Run(const RRealSize& size, const R2dTransform& transform) {
    RZyl3SingleGraphic* corner = fBorder.fSlots[kCorner];
    if (!corner) return;
    const float c = fBorder.fThickness;
    const RRealSize device = DeviceSize(RRealSize(c, c), transform);
    // A band of at most one device unit in both directions is not drawn at all.
    if (std::fabs(device.width) <= 1 && std::fabs(device.height) <= 1) return;
    const RRealSize snapped = SnapToDevice(RRealSize(c, c), transform);
    const float cx = snapped.width, cy = snapped.height;

    const DWORD start = GetTickCount();
    fVertical = false;
    FourCopies(*corner, cx, cy, size.width, size.height, fBorder.fMirrors[kCorner], transform);
    std::optional<RWaitCursor> wait;
    // The corners serve as a measure for the rest: if they took more than 100 ms, the wait cursor
    // appears. The optional keeps it until Run returns.
    if (fSurface && GetTickCount() - start > kSlowCorners) wait.emplace();

    fVertical = false;
    // The strip lies between the corners: a width of 200 with corners of 20 leaves 160, starting
    // at 20.
    Side(kTopBottomExtension, size.width - 2 * cx, cx, size.height, R2dTransform(transform).PreTranslate(cx, 0));
    fVertical = true;
    Side(kLeftRightExtension, size.height - 2 * cy, cy, size.width, R2dTransform(transform).PreTranslate(0, cy));
  }

 private:
  // The slots of a side, in the order of ESlot from its extension.
  RZyl3SingleGraphic* Piece(int first, int offset) const { return fBorder.fSlots[size_t(first + offset)]; }
  YMirror MirrorOf(int slot) const { return fBorder.fMirrors[size_t(slot)]; }
  bool MirrorAlong(const YMirror& m) const { return fVertical ? m.topBottom : m.leftRight; }
  bool MirrorAcross(const YMirror& m) const { return fVertical ? m.leftRight : m.topBottom; }

  RRealSize ToXY(float along, float across) const {
    return fVertical ? RRealSize(across, along) : RRealSize(along, across);
  }
  float Along(const RRealSize& s) const { return fVertical ? s.height : s.width; }
  float Across(const RRealSize& s) const { return fVertical ? s.width : s.height; }
  R2dTransform MoveAlong(R2dTransform t, float distance) const {
    return fVertical ? t.PreTranslate(0, distance) : t.PreTranslate(distance, 0);
  }
  R2dTransform ReflectAlong(R2dTransform t, float at) const {
    return fVertical ? t.PreTranslate(0, at).PreScale(1, -1) : t.PreTranslate(at, 0).PreScale(-1, 1);
  }
  R2dTransform ReflectAcross(R2dTransform t, float at) const {
    return fVertical ? t.PreTranslate(at, 0).PreScale(-1, 1) : t.PreTranslate(0, at).PreScale(1, -1);
  }

  // A piece's size at the band's thickness, snapped: (along, across).
  RRealSize Natural(const RZyl3SingleGraphic& piece, float thickness) const {
    const float ratio = piece.GetAspectRatio();
    // The aspect ratio is width over height, so the length is a product on horizontal sides and a
    // quotient on vertical ones. The result is not yet on whole device units; callers that need
    // that pass it through Snap.
    const float along = fVertical ? (ratio != 0 ? thickness / ratio : 0.0f) : ratio * thickness;
    return RRealSize(along, thickness);
  }
  RRealSize Snap(const RRealSize& alongAcross, const R2dTransform& t, int extra = 0) const {
    // SnapToDevice works in x and y, so the pair is exchanged on the way in and back again on the
    // way out.
    const RRealSize s = SnapToDevice(ToXY(alongAcross.width, alongAcross.height), t, extra);
    return RRealSize(Along(s), Across(s));
  }

  void Draw(RZyl3SingleGraphic& piece, float along, float across, const R2dTransform& t) {
    const RRealSize size = ToXY(along, across);
    // An empty clip switches this test off, so everything is drawn. Otherwise a piece whose device
    // box misses the clip is left out of both the drawing and the path.
    if (!fClip.IsEmpty() && !fClip.Intersects(DeviceBox(size, t))) return;
    if (fSurface) piece.Render(*fSurface, size, t, fClip, fColor, false);
    if (fPath) piece.GetOutlinePath(*fPath, size, t);
  }

  // The piece of size a × b at the start of an area A × B, with its copies reflected
  // along, across and both ways.
  void FourCopies(RZyl3SingleGraphic& piece, float a, float b, float areaAlong, float areaAcross,
                  const YMirror& mirror, const R2dTransform& t) {
    // A ratio near 2 or above leaves room for a copy at both ends; below that the far-end copies
    // are left out, since they would overlap the near ones. A zero width gives ratio 0 instead of
    // a division by zero.
    const float ratio = a != 0 ? RoundToHundredths(areaAlong / a) : 0.0f;
    const bool alongCopy = Reaches(ratio, 2);
    // Placing the far copy by reflection turns it over. If the piece is not to be mirrored, a
    // second reflection within its own width undoes that: with an area of 100 and a width of 20, x
    // first goes to 100 - x, and with the second turn to 80 + x.
    const auto turnAlong = [&](R2dTransform r) { return MirrorAlong(mirror) ? r : ReflectAlong(r, a); };
    const auto turnAcross = [&](R2dTransform r) { return MirrorAcross(mirror) ? r : ReflectAcross(r, b); };
    if (Reaches(ratio, 1)) {
      Draw(piece, a, b, t);
      if (alongCopy) Draw(piece, a, b, turnAlong(ReflectAlong(t, areaAlong)));
    }
    Draw(piece, a, b, turnAcross(ReflectAcross(t, areaAcross)));
    if (alongCopy) Draw(piece, a, b, turnAlong(turnAcross(ReflectAlong(ReflectAcross(t, areaAcross), areaAlong))));
  }

  // One pair of opposite sides: the strip of `length` after the corner, `thickness`
  // thick, between the two sides `area` apart.
  void Side(int first, float length, float thickness, float area, R2dTransform t) {
    RZyl3SingleGraphic* extension = Piece(first, 0);
    RZyl3SingleGraphic* centre = Piece(first, 1);
    RZyl3SingleGraphic* side = Piece(first, 2);
    RZyl3SingleGraphic* pairA = Piece(first, 3);
    RZyl3SingleGraphic* pairB = Piece(first, 4);
    const bool stretch = first == kTopBottomExtension ? fBorder.fStretchTopBottom : fBorder.fStretchLeftRight;

    // The centre's length is known before the sides are laid, so that they can leave a gap for it.
    const float centreAlong = centre ? Snap(Natural(*centre, thickness), t).width : 0.0f;
    if (extension) {
      const RRealSize s = Snap(Natural(*extension, thickness), t);
      FourCopies(*extension, s.width, s.height, length, area, MirrorOf(first), t);
      // Each stage uses up both ends, so the length loses two widths and the origin moves by one:
      // 160 with extensions of 30 leaves 100, starting 30 further on. The later stages rely on
      // both values.
      length -= 2 * s.width;
      t = MoveAlong(t, s.width);
    }
    if (side && stretch) {
      // With a length of 100 and a centre of 20, two halves of 40 leave the 20. Without a centre
      // one copy takes the whole length, and the negative length left after it is not used.
      const float w = centre ? (length - centreAlong) * 0.5f : length;
      FourCopies(*side, w, thickness, length, area, MirrorOf(first + 2), t);
      length -= 2 * w;
      t = MoveAlong(t, w);
    } else if (side || (pairA && pairB)) {
      RepeatFill(first, length, thickness, area, centreAlong, t);
    }
    if (centre) {
      const float across = Snap(Natural(*centre, thickness), t).height;
      YMirror mirror = MirrorOf(first + 1);
      (fVertical ? mirror.topBottom : mirror.leftRight) = false;
      // The centre is stretched over whatever is left. Its own length is also the area's, so for a
      // nonzero length the ratio is 1 and FourCopies draws it once on each of the two sides.
      FourCopies(*centre, length, across, length, area, mirror, t);
    }
  }

  // Repeats the side piece, or the pair, from both ends of both sides towards the
  // middle; leaves `length` and `t` at the gap that is left for the centre.
  void RepeatFill(int first, float& length, float thickness, float area, float centreAlong, R2dTransform& t) {
    RZyl3SingleGraphic* side = Piece(first, 2);
    std::vector<std::pair<RZyl3SingleGraphic*, int>> step;
    if (side) {
      // The slot number travels with the piece because the mirror flags are kept by slot. A single
      // side piece takes precedence over a pair.
      step = {{side, first + 2}};
    } else {
      step = {{Piece(first, 3), first + 3}, {Piece(first, 4), first + 4}};
    }
    std::vector<float> natural;
    float unit = 0;
    for (const auto& [piece, slot] : step) {
      natural.push_back(Natural(*piece, thickness).width);
      unit += natural.back();
    }
    // The runs start at both ends, so each fills half of what the centre leaves.
    const float half = (length - centreAlong) * 0.5f;
    const int n = RZyl3RuledLineGraphic::GetRepeatCount(half, unit);
    // The length and transform stay untouched here, so a centre piece then stretches over the
    // whole strip.
    if (n == 0) return;
    // Fits a whole number of steps into the half: 100 with a unit of 30 and 3 steps gives 33.3 per
    // step, a scale of about 1.11.
    const float scale = (half / float(n)) / unit;
    std::vector<float> small, large;
    float smallSum = 0;
    for (float width : natural) {
      small.push_back(Snap(RRealSize(width * scale, thickness), t).width);
      // The large width is one device unit more than the small one. Mixing the two keeps the steps
      // on whole units while their sum stays close to the half.
      large.push_back(Snap(RRealSize(width * scale, thickness), t, 1).width);
      smallSum += small.back();
    }
    const float across = Snap(RRealSize(unit, thickness), t).height;
    const float axisScale = fVertical ? VerticalScale(t) : HorizontalScale(t);
    // The number of device units that n small steps fall short, plus one. At scale 1, a half of
    // 100 with 3 steps of 33 falls 1 short, so extra is 2.
    const int extra = int(std::trunc((half - float(n) * smallSum) * axisScale)) + 1;

    float gapStart = 0, gap = length;
    // Bit 0 of the run chooses the opposite side and runs 2 and 3 start from the far end, so the
    // four runs cover both halves of both sides.
    for (int run = 0; run < 4; ++run) {
      const bool reflectedAlong = run >= 2, reflectedAcross = run & 1;
      R2dTransform base = t;
      if (reflectedAcross) base = ReflectAcross(base, area);
      if (reflectedAlong) base = ReflectAlong(base, length);
      int accumulator = 0;
      float remaining = length, position = 0;
      const auto place = [&](RZyl3SingleGraphic& piece, int slot, float width, float drawn) {
        R2dTransform local = MoveAlong(base, position);
        const YMirror mirror = MirrorOf(slot);
        // The base transform has already turned the piece over, so a piece without the mirror flag
        // is turned back within its drawn width, not within the width it advances by.
        if (reflectedAlong && !MirrorAlong(mirror)) local = ReflectAlong(local, drawn);
        if (reflectedAcross && !MirrorAcross(mirror)) local = ReflectAcross(local, across);
        Draw(piece, drawn, across, local);
        position += width;
        // The run from the other end takes the same width, hence twice.
        remaining -= 2 * width;
      };
      for (int i = 0; i < n - 1; ++i) {
        accumulator += extra;
        // Spreads the large steps evenly among the small ones. With n 3 and extra 2 the
        // accumulator goes to 2, a small step, then to 4, a large step that leaves 1: widths 33
        // and 34, and the last step takes the other 33 of 100.
        const bool useLarge = accumulator >= n;
        if (useLarge) accumulator -= n;
        for (size_t p = 0; p < step.size(); ++p) {
          const float width = useLarge ? large[p] : small[p];
          // When not printing, each copy is drawn at the large width but advances by its own, so a
          // small step of 33 is drawn 34 wide and overlaps its neighbour by a unit. Printing uses
          // the exact width.
          place(*step[p].first, step[p].second, width, fPrinting ? width : large[p]);
        }
      }
      // The last step is not snapped: it takes exactly what remains, so that the run ends where
      // the centre's gap begins.
      const float lastScale = ((remaining - centreAlong) * 0.5f) / unit;
      for (size_t p = 0; p < step.size(); ++p) {
        const float width = natural[p] * lastScale;
        place(*step[p].first, step[p].second, width, width);
      }
      // Each run covers the same distances, so the first one's result stands for all. It is kept
      // aside because the later runs still need the original t and length.
      if (run == 0) gapStart = position, gap = remaining;
    }
    t = MoveAlong(t, gapStart);
    length = gap;
  }

  RZyl3BorderGraphic& fBorder;
  RDrawingSurface* fSurface;
  RPath* fPath;
  RIntRect fClip;
  RColor fColor;
  bool fPrinting;
  bool fVertical = false;
};

RZyl3SingleGraphic* RZyl3BorderGraphic::AddPiece(std::unique_ptr<RZyl3SingleGraphic> piece) {
  fPieces.push_back(std::move(piece));
  // The pointer stays valid when fPieces grows, because the container moves only the owning
  // pointers and not the pieces.
  return fPieces.back().get();
}

void RZyl3BorderGraphic::Undefine() {
  fPieces.clear();
  // The slots point into fPieces and would dangle if they were not cleared along with it.
  fSlots.fill(nullptr);
  fMirrors.fill(YMirror());
  fStretchTopBottom = fStretchLeftRight = false;
  fThickness = kDefaultThickness;
}

void RZyl3BorderGraphic::SetOptions(const uint8_t options[3], bool pairLayout) {
  const uint8_t b4 = options[0], b5 = options[1], b6 = options[2];
  // The stretch flags come first because the side mirrors below depend on them: a stretched side
  // ignores its bit for mirroring along.
  fStretchTopBottom = b6 & 0x08;
  fStretchLeftRight = b6 & 0x40;
  fMirrors[kCorner] = {bool(b4 & 0x01), bool(b5 & 0x08)};
  fMirrors[kTopBottomExtension] = {true, bool(b4 & 0x02)};
  fMirrors[kLeftRightExtension] = {bool(b4 & 0x10), true};
  // In the pair layout the centre slot holds pair A's piece, so both centres take the same mirror
  // bits as their pair A.
  fMirrors[kTopBottomCentre] = {false, bool(b4 & (pairLayout ? 0x80 : 0x04))};
  fMirrors[kLeftRightCentre] = {bool(pairLayout ? (b5 & 0x02) : (b4 & 0x20)), false};
  fMirrors[kTopBottomSide] = {!fStretchTopBottom && (b5 & 0x10), bool(b4 & 0x08)};
  fMirrors[kLeftRightSide] = {bool(b4 & 0x40), !fStretchLeftRight && (b5 & 0x20)};
  fMirrors[kTopBottomPairA] = {false, bool(b4 & 0x80)};
  fMirrors[kTopBottomPairB] = {false, bool(b5 & 0x01)};
  fMirrors[kLeftRightPairA] = {bool(b5 & 0x02), false};
  fMirrors[kLeftRightPairB] = {bool(b5 & 0x04), false};
}

bool RZyl3BorderGraphic::Load(const uint8_t* data, uint32_t length, uint8_t loadOption, bool monochrome) {
  Undefine();
  ByteReader head(data, length);
  const uint16_t mask = head.U16();
  head.Skip(kOptionsOffset - 2);
  // A braced list is evaluated from left to right, so the three bytes keep their order in the
  // data.
  uint8_t options[3] = {head.U8(), head.U8(), head.U8()};
  // Bit 0 stands for the corner, without which no border is accepted.
  if (!head.Ok() || !(mask & 1)) return false;

  PieceReader reader(data, length);
  const auto load = [&](ESlot slot) {
    std::unique_ptr<RZyl3SingleGraphic> piece = NewPiece();
    if (!reader.Next(*piece, loadOption, monochrome)) return false;
    fSlots[slot] = AddPiece(std::move(piece));
    return true;
  };
  if (!load(kCorner)) return false;
  if (mask == 1) {
    // A corner alone also serves as both sides, so three slots share one piece. SetOptions is not
    // reached, and the flags stay as Undefine left them.
    fSlots[kTopBottomSide] = fSlots[kLeftRightSide] = fSlots[kCorner];
    return true;
  }
  const bool pairLayout = mask & kPairLayoutBit;
  std::vector<ESlot> order;
  if (pairLayout) {
    // The layout bit itself announces the first pair piece; only the other three have bits of
    // their own.
    order.push_back(kTopBottomPairA);
    if (mask & 0x100) order.push_back(kTopBottomPairB);
    if (mask & 0x200) order.push_back(kLeftRightPairA);
    if (mask & 0x400) order.push_back(kLeftRightPairB);
  } else {
    const ESlot bits[] = {kTopBottomExtension, kTopBottomCentre,   kTopBottomSide,
                          kLeftRightExtension, kLeftRightCentre, kLeftRightSide};
    for (int bit = 0; bit < 6; ++bit) {
      // Bits 0x02 to 0x40 belong to these six slots, in the order in which their records are
      // stored.
      if (mask & (2 << bit)) order.push_back(bits[bit]);
    }
  }
  for (ESlot slot : order) {
    if (!load(slot)) return false;
  }
  SetOptions(options, pairLayout);
  // Both ends run A, B, A, B towards the middle, so another A in the centre completes the pattern:
  // A B A B A B A B A.
  if (fSlots[kTopBottomPairA] && fSlots[kTopBottomPairB]) fSlots[kTopBottomCentre] = fSlots[kTopBottomPairA];
  if (fSlots[kLeftRightPairA] && fSlots[kLeftRightPairB]) fSlots[kLeftRightCentre] = fSlots[kLeftRightPairA];

  // The extensions are left out, and so is a corner with the left-right flag. A pair A that is
  // also the centre comes up twice and gets the same settings again.
  for (ESlot slot : {kTopBottomCentre, kTopBottomSide, kTopBottomPairA, kTopBottomPairB, kLeftRightCentre,
                     kLeftRightSide, kLeftRightPairA, kLeftRightPairB, kCorner}) {
    if (!fSlots[slot] || (slot == kCorner && fMirrors[kCorner].leftRight)) continue;
    fSlots[slot]->EnableRenderCache(true);
    fSlots[slot]->SetRenderCacheThreshold(0);
  }
  return true;
}

bool RZyl3BorderGraphic::UsesGradients() const {
  // Walking the owned pieces instead of the slots meets a shared piece once and no empty slot.
  for (const auto& piece : fPieces) {
    if (piece->UsesGradients()) return true;
  }
  return false;
}

void RZyl3BorderGraphic::OnXDisplayChange() {
  for (const auto& piece : fPieces) piece->OnXDisplayChange();
}

void RZyl3BorderGraphic::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                                const RIntRect& clip, const RColor& monochromeColor, bool) {
  Layout(*this, &surface, nullptr, clip, monochromeColor).Run(size, transform);
}

bool RZyl3BorderGraphic::GetOutlinePath(RPath& path, const RRealSize& size, const R2dTransform& transform) {
  // The clip is wide instead of empty, so Draw still tests against it and leaves out pieces
  // entirely beyond 16000 device units.
  Layout(*this, nullptr, &path, RIntRect(-16000, -16000, 16000, 16000), RColor(kBlack)).Run(size, transform);
  return true;
}
