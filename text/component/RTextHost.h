// The text component as the engine's host: ticks, recompose permission, the file ids
// of specs, font metrics from the framework's fonts, and glyph drawing through the
// draw context. Metrics are reported on the engine's em of 2048 with the fixed
// ascent 1700 and descent 348; widths come from the real glyphs of the font.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "TextEngine.h"

class RStorage;
class RFont;
class stSpecMgr;

// The host context of the file callbacks.
struct HostFileContext {
  RStorage* storage = nullptr;
  stSpecMgr* specs = nullptr;
};

class RTextHost : public scHostCallbacks {
 public:
  ~RTextHost() override;
  void Install();
  void Uninstall();
  // Lets the fonts made for faces without a rendering font go.
  void Release();

  int32_t ObjectToFileId(void* fileContext, void* object, int32_t kind) override;
  void* FileIdToObject(void* fileContext, int32_t id, int32_t kind) override;

  int32_t GetCharEscapement(const scFontRender* render, char16_t ch) override;
  int32_t GetKernAmount(const scFontRender* render, char16_t a, char16_t b) override;
  void GetCharBounds(const scFontRender* render, char16_t ch, scRLURect& box) override;
  void GetFontMetrics(const scFontRender* render, int16_t values[4], scRLURect& box) override;
  int32_t GetRawCharWidth(const scFontRender* render, char16_t ch) override;
  int32_t GetRawKernAmount(const scFontRender* render, char16_t a, char16_t b) override;
  void GetFontExtents(const scFontRender* render, int32_t values[4], scRect& box) override;

  void DrawGlyphs(HostDrawContextRef* context, const scGlyphRun& run) override;
  bool FieldText(void* hostContext, uint8_t fieldId, std::u16string& text) override;
  int32_t HyphenateWord(const char16_t*, int32_t, uint16_t[64]) override { return 0; }

 private:
  // The render's font: its rendering font, else one made for its face and size.
  RFont& FontOf(const scFontRender* render);

  std::map<std::tuple<std::string, int32_t, int32_t>, std::unique_ptr<RFont>> fFallbackFonts;
};

// 2048ths of the em for a length in the font's units, the em being 1440 units.
inline int32_t ToEngineEm(int32_t value) { return static_cast<int32_t>(int64_t(value) * 2048 / 1440); }

// The file callbacks that SCStreamRead and SCStreamWrite are given.
int32_t HostReadBytes(void* context, void* buffer, int32_t length);
int32_t HostWriteBytes(void* context, const void* bytes, int32_t length);

// The highlight callback: inverts a selection rectangle, or places the caret.
void HostHighlight(const scRect& rect, HostDrawContextRef* context, int32_t caretFlag);
