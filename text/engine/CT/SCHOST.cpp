/*
 * Connects the engine to one installed host object. Each Host function looks the object up through
 * Host() at the moment of the call and forwards its arguments, so a newly installed host takes
 * effect with the next call. The default metrics are built on the virtual GetCharEscapement and on
 * the render's font size, so a host that overrides just the escapement gets matching glyph boxes
 * and raw widths.
 */
#include "CT/SCHOST.h"

#include "CT/SCPLATFORM.h"
#include "CT/SCSTCACH.h"
#include "CT/SCTYPES.h"

namespace {
// Borrowed: nothing here deletes it, so the host object must outlive its installation.
scHostCallbacks* gHost = nullptr;
const char kPath[] = "CT\\SCHOST";

scHostCallbacks& Host() {
  scAssert(gHost != nullptr, "host", kPath, 20);
  return *gHost;
}

// The size of a render's font in engine units (its height is negated).
int32_t RenderSize(const scFontRender* render) {
  // Without a render the size falls back to 200, so the default device metrics still work on null.
  if (!render) return 200;
  return render->font.lfHeight < 0 ? -render->font.lfHeight : render->font.lfHeight;
}
}  // namespace

uint32_t scHostCallbacks::TickCount() { return scplatform::TickCount(); }

void scHostCallbacks::GetCharBounds(const scFontRender* render, char16_t ch, scRLURect& box) {
  // With y upward the top is larger than the bottom, so this box is valid in eFirstQuad and not in
  // the engine's own eFourthQuad.
  box = scRLURect{0, 1700, static_cast<int16_t>(GetCharEscapement(render, ch)), -348};
}

void scHostCallbacks::GetFontMetrics(const scFontRender*, int16_t values[4], scRLURect& box) {
  values[0] = values[1] = values[2] = 1700;
  values[3] = 348;
  box = scRLURect{0, 1700, 2048, -348};
}

int32_t scHostCallbacks::GetRawCharWidth(const scFontRender* render, char16_t ch) {
  // The product is formed in 64 bits because escapement times size can exceed 32 bits. An
  // escapement of 1024 at size 200 gives 100; a fraction is cut off, not rounded.
  return static_cast<int32_t>(int64_t(GetCharEscapement(render, ch)) * RenderSize(render) / 2048);
}

void scHostCallbacks::GetFontExtents(const scFontRender* render, int32_t values[4], scRect& box) {
  int32_t size = RenderSize(render);
  // Size 200 gives 166.02 and 33.98 before rounding. The two shares, 1700 and 348, add up to the
  // full em of 2048.
  int32_t ascent = stRound(size * 1700.0 / 2048), descent = stRound(size * 348.0 / 2048);
  values[0] = values[1] = values[2] = ascent;
  values[3] = descent;
  // The descent is negated because the box has y upward, while values[3] reports it as a positive
  // distance.
  box = scRect(0, ascent, size, -descent);
}

// Replaces the pointer without touching the previous host; whoever made that one still has to
// dispose of it.
void SCSetHostCallbacks(scHostCallbacks* host) { gHost = host; }
scHostCallbacks* SCGetHostCallbacks() { return gHost; }

int32_t HostTicksAllowed(int32_t mode) { return Host().TicksAllowed(mode); }
uint32_t HostTickCount() { return Host().TickCount(); }
int32_t HostCanRecompose(void* hostContext) { return Host().CanRecompose(hostContext); }
int32_t HostObjectToFileId(void* fileContext, void* object, int32_t kind) {
  return Host().ObjectToFileId(fileContext, object, kind);
}
void* HostFileIdToObject(void* fileContext, int32_t id, int32_t kind) {
  return Host().FileIdToObject(fileContext, id, kind);
}
int32_t HostGetCharEscapement(const scFontRender* render, char16_t ch) { return Host().GetCharEscapement(render, ch); }
int32_t HostGetKernAmount(const scFontRender* render, char16_t a, char16_t b) { return Host().GetKernAmount(render, a, b); }
void HostGetCharBounds(const scFontRender* render, char16_t ch, scRLURect& box) { Host().GetCharBounds(render, ch, box); }
void HostGetFontMetrics(const scFontRender* render, int16_t values[4], scRLURect& box) {
  Host().GetFontMetrics(render, values, box);
}
int32_t HostGetRawCharWidth(const scFontRender* render, char16_t ch) { return Host().GetRawCharWidth(render, ch); }
int32_t HostGetRawKernAmount(const scFontRender* render, char16_t a, char16_t b) {
  return Host().GetRawKernAmount(render, a, b);
}
void HostGetFontExtents(const scFontRender* render, int32_t values[4], scRect& box) {
  Host().GetFontExtents(render, values, box);
}
void HostDrawGlyphs(HostDrawContextRef* context, const scGlyphRun& run) { Host().DrawGlyphs(context, run); }
void HostDrawLineHook(HostDrawContextRef* context) { Host().DrawLineHook(context); }
void HostDrawDecoration(HostDrawContextRef* context, const scPoint& position) {
  Host().DrawDecoration(context, position);
}
bool HostFieldText(void* hostContext, uint8_t fieldId, std::u16string& text) {
  return Host().FieldText(hostContext, fieldId, text);
}
int32_t HostHyphenateWord(const char16_t* word, int32_t length, uint16_t points[64]) {
  return Host().HyphenateWord(word, length, points);
}
