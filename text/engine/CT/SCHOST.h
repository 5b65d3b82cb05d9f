// What the engine asks of its host: time, recompose permission, the file-id
// mapping of specs, font metrics, drawing, fields and hyphenation. The host
// implements scHostCallbacks and installs it; the engine calls the Host
// functions below, which forward to it. The defaults describe a font of the
// fixed em (ascent 1700, descent 348 of 2048) whose characters are all half
// an em wide.
#pragma once

#include <cstdint>
#include <string>

#include "CT/SCGEOMET.h"

class scColumn;
struct scFontRender;  // the style cache's font description
struct scGlyphRun;  // a run of glyphs for drawing (text lines)
struct HostDrawContextRef;

class scHostCallbacks {
 public:
  virtual ~scHostCallbacks() = default;

  // Milliseconds one finished paragraph adds to a reformat budget.
  virtual int32_t TicksAllowed(int32_t mode) { return mode == 1 ? 1000 : 0; }
  // The millisecond tick count the reformat budget is measured with.
  virtual uint32_t TickCount();
  virtual int32_t CanRecompose(void* /*hostContext*/) { return 1; }

  // Specs are kind 2; kind 1 is only ever the marker -99.
  virtual int32_t ObjectToFileId(void* fileContext, void* object, int32_t kind) = 0;
  virtual void* FileIdToObject(void* fileContext, int32_t id, int32_t kind) = 0;

  // Design metrics, in 2048ths of the em.
  virtual int32_t GetCharEscapement(const scFontRender*, char16_t) { return 1024; }
  virtual int32_t GetKernAmount(const scFontRender*, char16_t, char16_t) { return 0; }
  // Glyph box, y upward.
  virtual void GetCharBounds(const scFontRender* render, char16_t ch, scRLURect& box);
  // Four values (ascent three times, then descent) and the font box, y upward.
  virtual void GetFontMetrics(const scFontRender* render, int16_t values[4], scRLURect& box);
  // Device metrics, in the units of the render's font (engine units: the
  // font's height is the negated size).
  virtual int32_t GetRawCharWidth(const scFontRender* render, char16_t ch);
  virtual int32_t GetRawKernAmount(const scFontRender*, char16_t, char16_t) { return 0; }
  virtual void GetFontExtents(const scFontRender* render, int32_t values[4], scRect& box);

  // Drawing, filled in by the text component.
  virtual int32_t GetDrawContext(void* /*hostContext*/, scColumn*, HostDrawContextRef*) { return 0; }
  virtual void DrawGlyphs(HostDrawContextRef*, const scGlyphRun&) {}
  virtual void DrawLineHook(HostDrawContextRef*) {}
  virtual void DrawDecoration(HostDrawContextRef*, const scPoint&) {}

  // The text of the merge field with this id in the column of `hostContext` (the
  // context the column was made with); false when there is none.
  virtual bool FieldText(void* /*hostContext*/, uint8_t /*fieldId*/, std::u16string& /*text*/) { return false; }
  // Hyphenation points of a lower-cased word (at most 63 letters): 0 for
  // none, else points[i] & 63 is the quality of a break after letter i.
  virtual int32_t HyphenateWord(const char16_t* /*word*/, int32_t /*length*/, uint16_t /*points*/[64]) { return 0; }
};

// Installs the host; null removes it. Calls that need a missing host fail
// with the assertion status.
void SCSetHostCallbacks(scHostCallbacks* host);
scHostCallbacks* SCGetHostCallbacks();

int32_t HostTicksAllowed(int32_t mode);
uint32_t HostTickCount();
int32_t HostCanRecompose(void* hostContext);
int32_t HostObjectToFileId(void* fileContext, void* object, int32_t kind);
void* HostFileIdToObject(void* fileContext, int32_t id, int32_t kind);
int32_t HostGetCharEscapement(const scFontRender* render, char16_t ch);
int32_t HostGetKernAmount(const scFontRender* render, char16_t a, char16_t b);
void HostGetCharBounds(const scFontRender* render, char16_t ch, scRLURect& box);
void HostGetFontMetrics(const scFontRender* render, int16_t values[4], scRLURect& box);
int32_t HostGetRawCharWidth(const scFontRender* render, char16_t ch);
int32_t HostGetRawKernAmount(const scFontRender* render, char16_t a, char16_t b);
void HostGetFontExtents(const scFontRender* render, int32_t values[4], scRect& box);
void HostDrawGlyphs(HostDrawContextRef* context, const scGlyphRun& run);
void HostDrawLineHook(HostDrawContextRef* context);
void HostDrawDecoration(HostDrawContextRef* context, const scPoint& position);
bool HostFieldText(void* hostContext, uint8_t fieldId, std::u16string& text);
int32_t HostHyphenateWord(const char16_t* word, int32_t length, uint16_t points[64]);
