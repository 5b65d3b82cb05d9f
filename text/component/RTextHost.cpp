/*
 * Serves the text engine's callbacks: it measures and draws glyphs with framework fonts, maps
 * specs to stored ids and moves stream bytes. Measuring and drawing both pick their font through
 * FontOf, so a run is drawn with the font it was measured with. The raw calls and GetFontExtents
 * answer in the font's own units, while the other metric calls scale font lengths with ToEngineEm.
 * Glyph runs and highlights arrive with a context reference, whose view supplies the scroll offset
 * and the visible size.
 */
#include "RTextHost.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TextEngine.h"
#include "FrameworkErrors.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCaret.h"
#include "RStorage.h"
#include "RDrawingSurface.h"
#include "RFont.h"
#include "RFontList.h"
#include "RQuarrowDrawContext.h"
#include "RTextDocument.h"
#include "RTextMergeField.h"
#include "RTextView.h"
#include "TextEncoding.h"

namespace {

const char kFilePath[] = "Quorline\\Source\\QuarrowFileCallbacks";
// The longest piece of a run passed to one DrawString call: a run of 1200 bytes goes out as 510,
// 510 and 180.
constexpr size_t kMaxOutputBatch = 510;

// The cast truncates, so the offsets send halves upwards: 2.5 becomes 3 and -2.5 becomes -2.
int32_t Round(double value) {
  return static_cast<int32_t>(value >= 0 ? value + 0.5001 : value - 0.4999);
}

}  // namespace

RTextHost::~RTextHost() = default;

void RTextHost::Install() { SCSetHostCallbacks(this); }

void RTextHost::Uninstall() {
  // Another host may have been installed since, and it stays in place.
  if (SCGetHostCallbacks() == this) SCSetHostCallbacks(nullptr);
}

// References that FontOf returned from the cache die here; later calls build those fonts again on
// demand.
void RTextHost::Release() { fFallbackFonts.clear(); }

// The inverse of FileIdToObject. Kind 1 ignores the object and writes the constant that reading
// asserts; a null spec is written as 0, which reads back as null.
int32_t RTextHost::ObjectToFileId(void*, void* object, int32_t kind) {
  if (kind == 1) return -99;
  if (kind == 2) return object ? static_cast<stSpec*>(object)->GetId() : 0;
  scAssert(false, "0", kFilePath, 72);
  return -1;
}

void* RTextHost::FileIdToObject(void* fileContext, int32_t id, int32_t kind) {
  if (kind == 1) {
    scAssert(id == -99, "index == -99", kFilePath, 98);
    return nullptr;
  }
  if (kind == 2) {
    if (id == 0) return nullptr;
    auto* context = static_cast<HostFileContext*>(fileContext);
    scAssert(context != nullptr && context->specs != nullptr, "fileContext->specs", kFilePath, 104);
    RefCountPtr<stSpec> spec = context->specs->FindById(id);
    // An id the manager does not know falls back to the root spec, so the text still gets one.
    if (!spec) spec = context->specs->GetRoot();
    scAssert(spec.ptr() != nullptr, "ts.ptr()", kFilePath, 111);
    return spec.ptr();
  }
  scAssert(false, "0", kFilePath, 117);
  return reinterpret_cast<void*>(-1);
}

// Fallback fonts are cached by face, size and style bits, so equal requests share one font. A null
// render is treated as a default-constructed log font.
RFont& RTextHost::FontOf(const scFontRender* render) {
  if (render && render->renderFont) return *render->renderFont;
  const scLogFont font = render ? render->font : scLogFont();
  // Only the magnitude of the height counts, and it is at least 1: -240 gives 240, and 0 gives 1.
  const int32_t size = std::max(1, std::abs(font.lfHeight));
  int32_t style = 0;
  // There is a single bold bit, so weight 600 counts as plain and 700 as bold.
  if (font.lfWeight >= 700) style |= kFontBold;
  if (font.lfItalic) style |= kFontItalic;
  if (font.lfUnderline) style |= kFontUnderline;
  auto key = std::make_tuple(std::string(font.lfFaceName), size, style);
  std::unique_ptr<RFont>& held = fFallbackFonts[key];
  if (!held) {
    YFontInfo info;
    info.attributes = static_cast<uint32_t>(style);
    info.height = size;
    info.SetName(font.lfFaceName);
    held = std::make_unique<RFont>(info);
  }
  return *held;
}

int32_t RTextHost::GetRawCharWidth(const scFontRender* render, char16_t ch) {
  return FontOf(render).GetCharacterWidth(ToWindows1252(ch));
}

int32_t RTextHost::GetRawKernAmount(const scFontRender* render, char16_t a, char16_t b) {
  return FontOf(render).GetKernAmount(ToWindows1252(a), ToWindows1252(b));
}

int32_t RTextHost::GetCharEscapement(const scFontRender* render, char16_t ch) {
  return ToEngineEm(GetRawCharWidth(render, ch));
}

int32_t RTextHost::GetKernAmount(const scFontRender* render, char16_t a, char16_t b) {
  return ToEngineEm(GetRawKernAmount(render, a, b));
}

// Boxes are y-upward in the engine: the descent is below the baseline.
void RTextHost::GetCharBounds(const scFontRender* render, char16_t ch, scRLURect& box) {
  // Only the right edge depends on the character: a width of 720 units becomes 720 * 2048 / 1440 =
  // 1024. The vertical edges are one em apart, 1700 + 348 = 2048.
  box = scRLURect{0, 1700, static_cast<int16_t>(ToEngineEm(GetRawCharWidth(render, ch))), -348};
}

void RTextHost::GetFontMetrics(const scFontRender* render, int16_t values[4], scRLURect& box) {
  const RIntRect bounds = FontOf(render).GetMaxCharBounds();
  // The font's bounds grow downward, so a top above the baseline is negative and has to be
  // negated: -1080 becomes 1536 on the engine's em.
  values[0] = values[1] = values[2] = static_cast<int16_t>(ToEngineEm(-bounds.top));
  values[3] = static_cast<int16_t>(ToEngineEm(bounds.bottom));
  box = scRLURect{0, 1700, static_cast<int16_t>(ToEngineEm(bounds.right)), -348};
}

void RTextHost::GetFontExtents(const scFontRender* render, int32_t values[4], scRect& box) {
  const RIntRect bounds = FontOf(render).GetMaxCharBounds();
  values[0] = values[1] = values[2] = -bounds.top;
  values[3] = bounds.bottom;
  box = scRect(bounds.left, -bounds.top, bounds.right, -bounds.bottom);
}

void RTextHost::DrawGlyphs(HostDrawContextRef* reference, const scGlyphRun& run) {
  // The code below advances along x alone, so runs that are not horizontal are left out.
  if (!reference || !reference->context || run.count <= 0 || !run.flow.IsHorizontal()) return;
  RQuarrowDrawContext& context = *reference->context;
  RDrawingSurface& surface = *context.GetSurface();
  RTextView* view = context.GetView();
  R2dTransform transform = context.GetTransform();

  float rotation = 0, xScale = 1, yScale = 1;
  transform.Decompose(rotation, xScale, yScale);
  // Text output can express one scale and a rotation. Rebuilding the transform from its parts and
  // comparing it with the original reveals anything else, such as skew; those runs, and ones with
  // unequal scales, are drawn as paths.
  R2dTransform rebuilt = R2dTransform::Scaling(xScale, yScale);
  rebuilt.PostRotateAboutOrigin(rotation);
  const bool textOutput = !context.DrawsOutlines() && rebuilt.AreScaleAndRotateEqual(transform) &&
                          std::fabs(xScale - yScale) < 0.0001f;

  // Non-square device pixels.
  const RIntSize dpi = surface.GetDPI();
  if (dpi.height > 0 && yScale != 0) {
    const double r = double(dpi.width) / dpi.height, e = double(xScale) / yScale;
    // At 600 by 300 dpi r is 2; with equal scales e is 1, so y is scaled by 0.5. A difference of
    // up to 0.01 is left alone.
    if (e < r && std::fabs(e - r) > 0.01) transform.PreScale(1.0f, static_cast<float>(e / r));
  }

  // Only runs inside the visible band are drawn.
  if (view) {
    const float top = surface.IsPrinting() ? 0.0f : view->GetScrollOffset().y;
    const float height = view->GetReferenceSize().height;
    // The test looks at the baseline, not at the glyphs' height: with top 100 and height 500, a
    // run at 600 is drawn and one at 601 is not.
    if (run.origin.y < top || run.origin.y > top + height) return;
  }

  RFontList* fonts = context.GetFontList();
  RSolidColor colour = fonts ? fonts->GetFontColor(run.fontIndex) : RSolidColor();
  const RTextDocument* document = view ? view->GetTextDocument() : nullptr;
  if (document && document->IsActive()) {
    const RSolidColor& back = context.GetBackground();
    auto top3 = [](uint8_t v) { return v & 0xE0; };
    // Colours that agree in the top three bits of each channel count as too close: 0x05 and 0x1F
    // both mask to 0, while 0x20 does not. The text then turns black, or white if it was black.
    if (top3(colour.GetRed()) == top3(back.GetRed()) && top3(colour.GetGreen()) == top3(back.GetGreen()) &&
        top3(colour.GetBlue()) == top3(back.GetBlue()))
      colour = colour == RSolidColor(kBlack) ? RSolidColor(kWhite) : RSolidColor(kBlack);
  }

  RFont& font = FontOf(run.render);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(run.count));
  // Each glyph gives exactly one byte, so an index into bytes is also an index into run.glyphs;
  // the loops below rely on that.
  for (int32_t i = 0; i < run.count; ++i) bytes.push_back(static_cast<char>(ToWindows1252(run.glyphs[i].glyph)));

  if (textOutput) {
    LOGFONTA logFont = font.GetLogFont(1440);
    // A negative height asks Windows for a character height instead of a cell height, and 0 would
    // select a default size, hence the minimum of 1. A height of 240 at a yScale of 0.1 gives -24.
    logFont.lfHeight = -std::max(1, Round(double(font.GetHeight()) * yScale));
    // Windows takes these angles in tenths of a degree: a quarter turn, pi / 2, gives 900.
    logFont.lfEscapement = logFont.lfOrientation = Round(rotation * 1800.0 / 3.14159265358979323846);
    surface.SetFont(logFont);
    surface.SetPenColor(RColor(colour));
    std::vector<int> advances(bytes.size());
    int32_t previous = 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < run.count; ++i) {
      sum += run.glyphs[i].dx;
      // Rounding the running total keeps errors from piling up. Three advances of 10 at a scale of
      // 0.25 end at 3, 5 and 8, so the advances are 3, 2 and 3; rounded singly they would add up
      // to 9.
      const int32_t position = Round(double(sum) * xScale);
      advances[static_cast<size_t>(i)] = position - previous;
      previous = position;
    }
    // Batches start where the previous one ended, along the baseline.
    size_t start = 0;
    int64_t startUnits = 0;
    while (start < bytes.size()) {
      const size_t length = std::min(kMaxOutputBatch, bytes.size() - start);
      float x = static_cast<float>(run.origin.x + startUnits), y = static_cast<float>(run.origin.y);
      transform.Transform(x, y);
      surface.DrawString(RIntPoint(Round(x), Round(y)), bytes.substr(start, length), advances.data() + start);
      // The unscaled advances are summed because the transform scales the next start itself.
      for (size_t i = start; i < start + length; ++i) startUnits += run.glyphs[i].dx;
      start += length;
    }
    return;
  }

  const RColor fill(colour);
  int64_t x = run.origin.x;
  const RIntRect clip(-16000, -16000, 16000, 16000);
  for (int32_t i = 0; i < run.count; ++i) {
    // The cast keeps bytes from 0x80 up positive where char is signed. A glyph without a path
    // draws nothing but still moves x on.
    if (std::unique_ptr<RPath> glyph = font.GetGlyphPath(static_cast<unsigned char>(bytes[static_cast<size_t>(i)]))) {
      R2dTransform at = R2dTransform::Translation(static_cast<float>(x), static_cast<float>(run.origin.y));
      at.PostMultiply(transform);
      glyph->Render(surface, at, clip, kFilled, fill, 1, fill);
    }
    x += run.glyphs[i].dx;
  }
  // Glyph paths carry no underline, so a bar is drawn once x has reached the end of the run. For a
  // font height of 240 it lies from 12 to 24 below the baseline.
  if (font.GetInfo().attributes & kFontUnderline) {
    const float size = static_cast<float>(font.GetHeight());
    const RRealRect line(static_cast<float>(run.origin.x), run.origin.y + size / 20, static_cast<float>(x),
                         run.origin.y + size / 10);
    surface.SetFillColor(fill);
    surface.SetPenColor(fill);
    surface.FillRectangle(line, transform);
    surface.FrameRectangle(line, transform);
  }
}

int32_t HostReadBytes(void* context, void* buffer, int32_t length) {
  RStorage& storage = *static_cast<HostFileContext*>(context)->storage;
  const YStreamPosition start = storage.GetPosition();
  try {
    storage.Read(static_cast<YStreamLength>(length), buffer);
  } catch (YException code) {
    if (code != kErrEndOfData) throw;
    // Running out of data is reported as a short count, not an exception: if the position moved by
    // 30 before the end, the answer is 30. Other errors pass through to the caller.
    return static_cast<int32_t>(storage.GetPosition() - start);
  }
  return length;
}

int32_t HostWriteBytes(void* context, const void* bytes, int32_t length) {
  static_cast<HostFileContext*>(context)->storage->Write(static_cast<YStreamLength>(length), bytes);
  return length;
}

void HostHighlight(const scRect& rect, HostDrawContextRef* reference, int32_t caretFlag) {
  if (!reference || !reference->context) return;
  RQuarrowDrawContext& context = *reference->context;
  RTextView* view = context.GetView();
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  RCaret* caret = globals ? globals->m_pCaret : nullptr;
  // The caret belongs to one view at a time; for a view that does not own it, selection rectangles
  // are not inverted either.
  if (!view || !caret || caret->GetCaretOwner() != view) return;
  const RRealSize size = view->GetReferenceSize();
  const RRealPoint scroll = view->GetScrollOffset();
  if (caretFlag) {
    // A sixth of the height is added at each end. A rectangle from 120 to 180 with a scroll of 100
    // gets a grow of 10 and lands at 10 to 90 in the view.
    const float grow = (rect.bottom - rect.top) / 6.0f;
    RRealRect place(static_cast<float>(rect.left), rect.top - grow - scroll.y, static_cast<float>(rect.right),
                    rect.bottom + grow - scroll.y);
    place.top = std::max(place.top, 0.0f);
    place.bottom = std::min(place.bottom, size.height);
    // For a caret outside the view the clamping above can cross the edges over; this keeps it one
    // unit high.
    if (place.bottom <= place.top) place.bottom = place.top + 1;
    caret->HideCaret();
    caret->SetCaretRect(place);
    caret->ShowCaret();
    return;
  }
  RRealRect area(static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
                 static_cast<float>(rect.bottom));
  // Unlike the caret, the area stays in unscrolled coordinates, so the visible band is shifted by
  // the scroll offset instead and the context's transform does the placing.
  area.left = std::max(area.left, 0.0f);
  area.top = std::max(area.top, scroll.y);
  area.right = std::min(area.right, size.width);
  area.bottom = std::min(area.bottom, scroll.y + size.height);
  if (area.right > area.left && area.bottom > area.top) context.GetSurface()->InvertRectangle(area, context.GetTransform());
}

bool RTextHost::FieldText(void* hostContext, uint8_t fieldId, std::u16string& text) {
  return GetFieldText(hostContext, fieldId, text);
}
