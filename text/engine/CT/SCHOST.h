// What the engine asks of its host: time budget, recompose permission, the
// file-id mapping of specs, font metrics, drawing and hyphenation. The host
// implements scHostCallbacks and installs it; the engine calls the Host
// functions below, which forward to it.
#pragma once

#include <cstdint>

class scColumn;
struct scFontRender;  // the style cache's font description
struct scRLURect;  // a glyph box in 2048ths of the em
struct scGlyphRecord;
struct HostDrawContextRef;

class scHostCallbacks {
 public:
  virtual ~scHostCallbacks() = default;

  // Milliseconds one finished paragraph adds to a reformat budget.
  virtual int32_t TicksAllowed(int32_t mode) { return mode == 1 ? 1000 : 0; }
  virtual int32_t CanRecompose(void* /*hostContext*/) { return 1; }

  // Specs are kind 2; kind 1 is only ever the marker -99.
  virtual int32_t ObjectToFileId(void* fileContext, void* object, int32_t kind) = 0;
  virtual void* FileIdToObject(void* fileContext, int32_t id, int32_t kind) = 0;

  // Metrics in 2048ths of the em.
  virtual int32_t GetCharEscapement(const scFontRender* render, char16_t ch) = 0;
  virtual int32_t GetKernAmount(const scFontRender*, char16_t, char16_t) { return 0; }
  virtual int32_t GetRawCharWidth(const scFontRender* render, char16_t ch) { return GetCharEscapement(render, ch); }
  virtual int32_t GetRawKernAmount(const scFontRender*, char16_t, char16_t) { return 0; }
  virtual void GetCharBounds(const scFontRender*, char16_t, scRLURect*) {}
  virtual void GetFontMetrics(const scFontRender*, int16_t* /*four values*/, scRLURect*) {}
  virtual void GetFontExtents(const scFontRender*, int32_t* /*four values*/, void* /*rectangle*/) {}

  // Drawing, filled in by the text component.
  virtual int32_t GetDrawContext(void* /*hostContext*/, scColumn*, HostDrawContextRef*) { return 0; }
  virtual void DrawGlyphs(HostDrawContextRef*, const scGlyphRecord*, int32_t, int32_t, int32_t,
                          const scFontRender*) {}
  virtual void DrawLineHook(HostDrawContextRef*) {}

  // Hyphenation points of a word; the host never hyphenates.
  virtual int32_t HyphenateWord(const void* /*wordData*/, void* /*points*/) { return 0; }
};

// Installs the host; null removes it. Calls that need a missing host fail
// with the assertion status.
void SCSetHostCallbacks(scHostCallbacks* host);
scHostCallbacks* SCGetHostCallbacks();

int32_t HostTicksAllowed(int32_t mode);
int32_t HostCanRecompose(void* hostContext);
int32_t HostObjectToFileId(void* fileContext, void* object, int32_t kind);
void* HostFileIdToObject(void* fileContext, int32_t id, int32_t kind);
int32_t HostGetCharEscapement(const scFontRender* render, char16_t ch);
