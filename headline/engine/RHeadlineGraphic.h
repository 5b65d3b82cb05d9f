// RHeadlineGraphic: one headline's text turned into glyph outlines that are fitted,
// placed, bent or warped into the headline's rectangle, and drawn with an outline
// style, a stack or extrusion effect and a behind effect.
//
// Coordinates are local units (1440 per inch). The layout runs with y growing upwards
// (the first line at the largest y); the laid-out outlines sit in the single graphic's
// path data in those coordinates and are turned the right way up when drawn. Fonts
// measure with y growing downwards: their rectangles and glyphs are flipped as they
// are taken.
//
// Layout is lazy: every attribute change invalidates, and Layout (or LayoutForView)
// rebuilds the lines, their fit, the placed glyphs, the effects and the side faces.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "R2dTransform.h"
#include "RArray.h"
#include "RColor.h"
#include "RGraphic.h"
#include "RMBCString.h"
#include "RPath.h"
#include "RPoint.h"
#include "RRect.h"
#include "RSolidColor.h"

class RDrawingSurface;
class RFont;

enum EHeadlineShape : int32_t {
  kNonDistortShape = 0,
  kFollowPathShape = 1,
  kWarpShape = 2,
  kAlternateBaselineShape = 3,
  kShearShape = 4,
  kAlternateShearRotateShape = 5,
  kAlternateShearShearShape = 6
};

enum EHeadlineOutlineStyle : int32_t {
  kStrokeOutline = 0,
  kFillOutline = 1,
  kStrokeAndFillOutline = 2,
  kHeavyOutline = 3,
  kDoubleOutline = 4,
  kBlurredOutline = 5,
  kTripleOutline = 6,
  kHairlineDoubleOutline = 7,
  kDoubleHairlineOutline = 8,
  kEmbossOutline = 9,
  kDebossOutline = 10,
  kSoftEmbossOutline = 11,
  kSoftDebossOutline = 12,
  kRoundedOutline = 13,
  kGlowOutline = 14,
  kSimpleStrokeFillOutline = 15,
  kFadedOutline = 16,
  kBevelOutline = 17
};

enum EHeadlineEffect : int32_t {
  kNoEffect = 0,
  kSimpleStack = 1,
  kSpinStack = 2,
  kPseudoPerspectiveStack = 3,
  kSolidExtrusion = 4,
  kPseudoPerspectiveExtrusion = 5,
  kIlluminatedExtrusion = 6
};

enum EHeadlineBehindEffect : int32_t {
  kNoBehindEffect = 0,
  kBehindOutline = 1,
  kBehindFramedEmboss = 2,
  kBehindFramedDeboss = 3,
  kBehindFramedSoftEmboss = 4,
  kBehindFramedSoftDeboss = 5
};

// Orientations: 0..3 horizontal, 4..7 vertical; 2, 3, 6 and 7 reverse every line.
// Justifications: 0 left, 1 centre, 2 right, 3 full. Compensations: 0 normal,
// 1 compressed, 2 expanded. Line weights: 0 hairline .. 4 extra thick.

// (7200, 2880) when horizontal, else (2880, 7200).
RPoint<int32_t> GetDefaultHeadlineSize(bool horizontal);

// Warp ids by direction (the id alone decides).
bool IsHorizontalWarp(int32_t id);
bool IsVerticalWarp(int32_t id);

// The circle through three points: its centre and the signed sweep (radians) of the
// arc from p0 through p1 to p2. False for points on one line.
bool FindCircleThroughPoints(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2, RRealPoint& centre,
                             double& sweep);

// Bends `points`, which lie in `bounds`, into the band between the paths `first` and
// `second` (horizontal: along x, first at the smaller y), `margin` inside each path.
// Paths closer than twice the margin everywhere put the points on their middle line.
void MapBetweenPathsHorizontal(std::vector<RRealPoint>& points, const RRealRect& bounds, const RPath& first,
                               const RPath& second, float margin);
void MapBetweenPathsVertical(std::vector<RRealPoint>& points, const RRealRect& bounds, const RPath& first,
                             const RPath& second, float margin);

class RHeadlineGraphic : public RSingleGraphic {
 public:
  static constexpr int kMaximumLines = 31;
  static constexpr int kMaximumLineCharacters = 1023;
  static constexpr int kMaximumStages = 100;  // the editor's limit, held for drawing
  static constexpr int32_t kMargin = 40;
  // Stroke widths and outline extents are pens: 40 to a local unit.
  static constexpr int32_t kPenUnitsPerLocalUnit = 40;

  RHeadlineGraphic();
  ~RHeadlineGraphic() override;
  RHeadlineGraphic(const RHeadlineGraphic&) = delete;
  RHeadlineGraphic& operator=(const RHeadlineGraphic&) = delete;

  // RGraphic. `monochrome` draws in `color` alone (a shadow): only the behind effect
  // when there is one, else the text and its effects.
  void Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform, const RIntRect& clip,
              const RColor& color, bool monochrome = false) override;
  bool IsMonochrome() const override { return false; }
  // The behind effect alone.
  void RenderBehindEffects(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                           const RIntRect& clip);
  // Baselines (or the frame) while the component is moved or sized.
  void RenderTrackingFeedback(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform);

  // Face.
  bool SetText(const RMBCString& text);
  const RMBCString& GetText() const { return m_Text; }
  void SetFont(RFont* font);
  RFont* GetFont() const { return m_pFont; }
  float GetPointSize() const { return m_PointSize; }
  int16_t GetCompensationAmount() const { return m_CompensationAmount; }
  void SetOrientation(int32_t orientation);
  int32_t GetOrientation() const { return m_Orientation; }
  bool IsHorizontal() const { return m_Orientation < 4; }
  void SetJustification(int32_t justification);
  int32_t GetJustification() const { return m_Justification; }
  void SetCompensation(int32_t compensation);
  int32_t GetCompensation() const { return m_Compensation; }
  void SetCompensationDegree(float degree);
  float GetCompensationDegree() const { return m_CompensationDegree; }
  void SetKerning(bool on);
  bool GetKerning() const { return m_Kerning; }
  void SetLeading(bool on);
  bool GetLeading() const { return m_Leading; }
  void SetLineScales(int16_t first, int16_t second, int16_t rest);
  void GetLineScales(int16_t& first, int16_t& second, int16_t& rest) const;
  void SetHideEmptyFrame(bool hide) { m_HideEmptyFrame = hide; }
  bool GetHideEmptyFrame() const { return m_HideEmptyFrame; }
  void SetSpecialHeadline(bool special) { m_SpecialHeadline = special; }
  bool IsSpecialHeadline() const { return m_SpecialHeadline; }

  // Shape.
  bool SetPlainShape(const RPoint<int32_t>& size);
  bool SetShearShape(float angle);
  bool SetAlternateShearRotateShape(float angle, float rotation);
  bool SetAlternateShearShape(float angle);
  bool SetAlternateBaselineShape(float amount);
  bool SetDistort(bool on);
  // Ids 1..99; 22..29 have no warp data and are refused.
  bool SetWarpShape(int32_t id);
  // Ids 1..7 and 23..30.
  bool SetFollowPathShape(int32_t id, float fillRatio);
  // A follow path from points (an odd count makes arcs); the envelope around it too
  // when asked. False for fewer than 2 points or points that make no path.
  bool DefineFollowPath(const RIntPoint* points, int count, bool withOutline);
  bool DefineWarpPaths(const std::vector<EPathOperator>& firstOperators, const std::vector<RIntPoint>& firstPoints,
                       const std::vector<EPathOperator>& secondOperators, const std::vector<RIntPoint>& secondPoints);
  EHeadlineShape GetShapeType() const { return m_ShapeType; }
  int16_t GetShapeId() const { return m_ShapeId; }
  float GetShearAngle() const { return m_ShearAngle; }
  float GetShearFactor() const { return m_ShearFactor; }
  float GetShearRotation() const { return m_ShearRotation; }
  float GetAlternationAmount() const { return m_AlternationAmount; }
  bool GetDistort() const { return m_Distort; }
  void SetTextPlacement(int32_t placement);
  int32_t GetTextPlacement() const { return m_TextPlacement; }
  float GetPathFillRatio() const { return m_PathFillRatio; }

  // Outline.
  void SetOutlineStyle(int32_t style);
  void SetOutlineStyleAndColor(int32_t style, const RColor& color);
  EHeadlineOutlineStyle GetOutlineStyle() const { return m_OutlineStyle; }
  void SetLineWeight(int32_t weight);
  int32_t GetLineWeight() const { return m_LineWeight; }
  void SetFillColor(const RColor& color) { m_FillColor = color; }
  RColor GetFillColor() const { return m_FillColor; }
  void SetStrokeColor(const RSolidColor& color) { m_StrokeColor = color; }
  RSolidColor GetStrokeColor() const { return m_StrokeColor; }
  void SetShadowColor(const RSolidColor& color) { m_ShadowColor = color; }
  RSolidColor GetShadowColor() const { return m_ShadowColor; }
  void SetHighlightColor(const RSolidColor& color) { m_HighlightColor = color; }
  RSolidColor GetHighlightColor() const { return m_HighlightColor; }
  void SetEffectOutlineColor(const RSolidColor& color) { m_EffectOutlineColor = color; }
  RSolidColor GetEffectOutlineColor() const { return m_EffectOutlineColor; }

  // Effects.
  void SetEffect(int32_t effect, int32_t stages, float depth, const RPoint<int32_t>& vanishingPoint);
  EHeadlineEffect GetEffect() const { return m_Effect; }
  int32_t GetStageCount() const { return m_StageCount; }
  float GetEffectDepth() const { return m_EffectDepth; }
  RPoint<int32_t> GetEffectVanishingPoint() const { return m_EffectVanishingPoint; }
  float GetEffectAngle() const { return m_EffectAngle; }
  float GetEffectLength() const { return m_EffectLength; }
  void SetEffectColor(const RColor& color) { m_EffectColor = color; }
  RColor GetEffectColor() const { return m_EffectColor; }
  void SetShadow(int32_t type, float depth, const RPoint<int32_t>& vanishingPoint);
  int32_t GetShadowType() const { return m_ShadowType; }
  float GetShadowDepth() const { return m_ShadowDepth; }
  RPoint<int32_t> GetShadowVanishingPoint() const { return m_ShadowVanishingPoint; }
  float GetShadowAngle() const { return m_ShadowAngle; }
  float GetShadowLength() const { return m_ShadowLength; }
  void SetShadowFillColor(const RColor& color) { m_ShadowFillColor = color; }
  RColor GetShadowFillColor() const { return m_ShadowFillColor; }
  void SetShadowBlendColor(const RSolidColor& color) { m_ShadowBlendColor = color; }
  RSolidColor GetShadowBlendColor() const { return m_ShadowBlendColor; }

  // Behind effect.
  void SetBehindEffect(int32_t effect);
  void SetBehindEffectAndColor(int32_t effect, const RColor& color);
  EHeadlineBehindEffect GetBehindEffect() const { return m_BehindEffect; }
  RColor GetBehindColor() const { return m_BehindColor; }
  // Only for the framed behind effects 2..5; otherwise ignored.
  void SetBehindHighlightColor(int32_t behindEffect, const RSolidColor& color);
  void SetBehindShadowColor(int32_t behindEffect, const RSolidColor& color);

  // Layout.
  void Invalidate();
  void Layout(const RRealSize& size);
  // Notes how far the view is larger than the largest rendering size, then lays out.
  void LayoutForView(const RRealSize& viewSize);
  RRealSize GetNaturalSize(bool distort);
  bool UsesSoftRendering() const;

  // Stroke width and room beyond the letters of a style at a weight, in pen units.
  int32_t GetStrokeWidth(int32_t style, int32_t weight) const;
  int32_t GetOutlineExtent(int32_t style, int32_t weight) const;
  // The layout's margin for the style, local units: 40 and the extent.
  RPoint<int32_t> GetOutlineMargin() const;

  // The layout's results.
  bool HasText() const { return m_HasText; }
  bool IsLaidOut() const { return m_LaidOut; }
  RPoint<int32_t> GetLayoutSize() const { return m_LayoutSize; }
  int GetLineCount() const { return m_LineCount; }
  const RMBCString& GetLine(int index) const { return *m_Lines[index]; }
  // Lines of text from the stored text (at most 31).
  void SplitLines(const RMBCString& text);
  const std::vector<RIntRect>& GetLineBounds() const { return m_LineBounds; }
  const std::vector<R2dTransform>& GetLineTransforms() const { return m_LineTransforms; }
  const R2dTransform& GetFitTransform() const { return m_FitTransform; }
  RIntPoint GetLineOrigin(int index) const { return m_LineOrigins[index]; }
  float GetFontScale() const { return m_FontScale; }
  RRealRect GetGlyphBounds() const { return RRealRect(m_GlyphTopLeft, m_GlyphBottomRight); }
  const RIntRect& GetInnerRect() const { return m_InnerRect; }
  const std::vector<RIntPoint>& GetGlyphPositions() const { return m_GlyphPositions; }
  const std::vector<float>& GetGlyphAngles() const { return m_GlyphAngles; }
  const std::vector<R2dTransform>& GetEffectTransforms() const { return m_EffectTransforms; }
  const std::vector<R2dTransform>& GetSliceTransforms() const { return m_SliceTransforms; }
  const RSingleGraphic* GetSideGraphic() const { return m_pSideGraphic.get(); }
  const RPath* GetFirstWarpPath() const { return m_pFirstPath.get(); }
  const RPath* GetSecondWarpPath() const { return m_pSecondPath.get(); }
  const RPath* GetEnvelope() const { return m_pEnvelope.get(); }
  int32_t GetFollowPathKind() const { return m_FollowPathKind; }
  float GetFollowPathRadius() const { return m_FollowPathRadius; }
  float GetFollowPathSweep() const { return m_FollowPathSweep; }
  float GetBitmapScale() const { return m_BitmapScale; }
  // The side faces' slice count for the back face transform.
  int32_t GetSliceCount(const R2dTransform& backFace, bool pseudoPerspective) const;
  // The drawing transform from graphic units (y up) to the device.
  R2dTransform CalcHeadlineRenderXform(const RRealSize& size, const R2dTransform& transform) const;

 private:
  // Glyphs and font metrics, flipped to y up.
  const RPath* Glyph(unsigned char character) const;
  RRealRect GlyphBounds(unsigned char character) const;
  void DropGlyphs();

  // Lines and fitting.
  bool PrepareForSize(const RRealSize& size);
  RIntRect MeasureLine(const RMBCString& line) const;
  bool FitLines();
  void PlaceHorizontalOrigins();
  void PlaceVerticalOrigins();
  float LeftOverhang(int line) const;

  // Glyph placement.
  R2dTransform CharacterTransform(unsigned char c, const R2dTransform& line, float angle);
  void AdvanceAndOffset(unsigned char c, unsigned char next, const R2dTransform& line, const R2dTransform& character,
                        bool horizontal, RRealPoint& offset, RRealPoint& advance);
  float AlternationOffset(bool raise);
  void PlaceLine(int line, bool horizontal);
  void PlaceStraightGlyphs();
  void MergeAnchor(const RRealPoint& point);
  void MergeGlyph(unsigned char c, const R2dTransform& character, const RRealPoint& at);
  void RecomputeGlyphBounds();
  void Finish(const RPoint<int32_t>& margin);
  void AlignBanner();
  void MovePoints(const R2dTransform& transform);

  // Follow path.
  R2dTransform FitPath(const RPath& path, const RRealRect& target) const;
  void ArcFactors(float& inner, float& outer) const;
  bool FitLineToPath();
  void PlaceFollowPathGlyphs();
  void PositionsAlongPath(const RPath& fitted, float pathScale, float originX);

  // Shapes and warps.
  void DropShapePaths();
  void DefineEnvelopeFromPathRect();
  void SetShearFactor();
  R2dTransform FitWarpPath(int k, const RRealRect& r0, const RRealRect& r1, bool smooth) const;
  void Warp(const RPoint<int32_t>& margin);

  // Effects.
  float EffectLineHeight() const;
  void BuildEffectTransforms();
  RRealRect BoundsThroughEffects(const R2dTransform& transform) const;
  void BuildSideGraphic();
  void RenderEffect(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                    const RIntRect& clip, const RColor& color, bool monochrome);

  // Outline styles.
  struct Pass {
    int16_t method;
    float pen;
    RColor stroke;
    RColor fill;
    RRealPoint offset;
  };
  struct Drawing {
    RDrawingSurface& surface;
    RRealSize size;
    R2dTransform transform;
    RIntRect clip;
    RColor color;
    bool monochrome;
  };
  // Turns a drawing of the given size upside down: larger y higher on the surface.
  static R2dTransform Upright(const RRealSize& size);
  float DevicePen(float pen, const R2dTransform& through) const;
  void RenderPass(RSingleGraphic& graphic, const Drawing& drawing, const R2dTransform& effect, const Pass& pass);
  void RenderText(const Drawing& drawing, int32_t style, const R2dTransform& effect);
  void RenderBlurredOrFaded(const Drawing& drawing, int32_t style, const R2dTransform& effect, int32_t pen,
                            int32_t hairline);
  bool RenderBlurredBitmap(const Drawing& drawing, const R2dTransform& effect, int32_t pen);
  bool RenderEmbossBitmap(const Drawing& drawing, int32_t style, const R2dTransform& effect, int32_t hairline);
  void RenderBehind(const Drawing& drawing);
  void RenderBehindOutline(const Drawing& drawing);
  float DrawingVerticalScale(const Drawing& drawing) const;
  float DrawingRotation(const Drawing& drawing) const;
  float HalfHeight() const;
  void RestoreSurface(RDrawingSurface& surface) const;
  void RenderEmptyFrame(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                        const RIntRect& clip);

  // Face.
  RMBCString m_Text;
  RFont* m_pFont = nullptr;
  float m_PointSize = 0;
  int16_t m_CompensationAmount = 0;
  int32_t m_Orientation = 0;
  int32_t m_Justification = 1;
  int32_t m_Compensation = 0;
  float m_CompensationDegree = 1.0f;
  bool m_Kerning = false;
  bool m_Leading = false;
  int16_t m_LineScales[3] = {1, 1, 1};
  bool m_HideEmptyFrame = false;
  bool m_SpecialHeadline = false;

  // Shape.
  EHeadlineShape m_ShapeType = kNonDistortShape;
  int16_t m_ShapeId = 1;
  float m_ShearAngle = 30.0f;
  float m_ShearFactor = 0;
  float m_ShearRotation = 30.0f;
  float m_AlternationAmount = 0.25f;
  bool m_Distort = true;
  int32_t m_TextPlacement = 2;
  float m_PathFillRatio = 0.9f;
  RIntRect m_PathRect;
  std::unique_ptr<RPath> m_pFirstPath;
  std::unique_ptr<RPath> m_pSecondPath;
  std::unique_ptr<RPath> m_pEnvelope;
  int32_t m_FollowPathKind = 3;
  float m_FollowPathRadius = 0;
  float m_FollowPathSweep = 0;

  // Outline.
  EHeadlineOutlineStyle m_OutlineStyle = kFillOutline;
  int32_t m_LineWeight = 1;
  RColor m_FillColor = RColor(kBlack);
  RSolidColor m_StrokeColor = RSolidColor(kRed);
  RSolidColor m_ShadowColor = RSolidColor(kBlack);
  RSolidColor m_HighlightColor = RSolidColor(kWhite);
  RSolidColor m_EffectOutlineColor = RSolidColor(kWhite);

  // Effects.
  EHeadlineEffect m_Effect = kNoEffect;
  int32_t m_StageCount = 0;
  float m_EffectDepth = 0;
  RPoint<int32_t> m_EffectVanishingPoint;
  float m_EffectAngle = 0;
  float m_EffectLength = 0;
  RColor m_EffectColor = RColor(kBlack);
  int32_t m_ShadowType = 0;
  float m_ShadowDepth = 0;
  RPoint<int32_t> m_ShadowVanishingPoint;
  float m_ShadowAngle = 0;
  float m_ShadowLength = 0;
  float m_ShadowThirdAngle = 0;
  RColor m_ShadowFillColor = RColor(kBlack);
  RSolidColor m_ShadowBlendColor = RSolidColor(kWhite);

  // Behind effect.
  EHeadlineBehindEffect m_BehindEffect = kNoBehindEffect;
  RColor m_BehindColor;

  // Layout state.
  std::vector<std::unique_ptr<RMBCString>> m_Lines;
  int16_t m_LineCount = 0;
  bool m_HasText = false;
  bool m_LaidOut = false;
  RPoint<int32_t> m_LayoutSize;
  RRealSize m_LayoutSizeF;
  RIntRect m_InnerRect;
  std::vector<RIntRect> m_LineBounds;
  std::vector<R2dTransform> m_LineTransforms;
  R2dTransform m_FitTransform;
  std::array<RIntPoint, 32> m_LineOrigins{};
  float m_FontScale = 1.0f;
  RRealPoint m_GlyphTopLeft;
  RRealPoint m_GlyphBottomRight;
  std::vector<RIntPoint> m_GlyphPositions;
  std::vector<float> m_GlyphAngles;
  int16_t m_AlternationSigns[2] = {1, 1};
  std::vector<R2dTransform> m_EffectTransforms;
  std::vector<R2dTransform> m_SliceTransforms;
  std::unique_ptr<RSingleGraphic> m_pSideGraphic;
  float m_BitmapScale = 1.0f;
  int m_SavedTint = 100;
  R2dTransform m_WorkingTransform;  // where the working copy of the points was moved
  bool m_GlyphBoundsEmpty = true;

  mutable std::array<std::unique_ptr<RPath>, 256> m_Glyphs;
  mutable std::array<bool, 256> m_GlyphLoaded{};
};
