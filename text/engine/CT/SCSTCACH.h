// The style cache: the resolved record of recently used specs with their
// font descriptions, vertical metrics, ink box and character widths, so that
// a spec is resolved and measured once per fill.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "CT/SCGEOMET.h"
#include "SPECMGR/SPECMGR.h"

class RFont;
class scContUnit;

// The Windows logical-font shape with a narrow face name (60 bytes); the
// engine's own record, handed to the host's font callbacks.
struct scLogFont {
  int32_t lfHeight = 280;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 2;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  char lfFaceName[32] = "Times New Roman";

  scLogFont() = default;
  // Style bits: 1 italic, 2 bold, 4 underline, 8 strike-out. A symbol face
  // takes character set 2 whatever is given.
  scLogFont(const char* face, int32_t size, int32_t style, uint8_t charSet = 0);
  void SetFaceName(const char* face);  // at most 31 characters
};
static_assert(sizeof(scLogFont) == 60);

// Exactly "Symbol", "Wingdings" and "Monotype Sorts", case-sensitive.
bool scIsSymbolFont(const char* face);

struct scFontRender {
  virtual ~scFontRender() = default;
  scLogFont font;
  int32_t deviceMetrics = 0;
  int32_t runAlign = 4;
  RFont* renderFont = nullptr;
};

// The engine's flow record: (line progression, character progression).
struct scFlowDir {
  int32_t lineDir = 3;
  int32_t charDir = 1;
  bool operator==(const scFlowDir&) const = default;
  bool IsHorizontal() const { return charDir == 1; }
  bool IsVertical() const { return lineDir == 2; }
};
scFlowDir scFlowFromCode(int32_t code);
int32_t scCodeFromFlow(const scFlowDir& flow);
const scFlowDir& SCTextFlow();
void SCSetTextFlow(const scFlowDir& flow);  // a change recomputes every filled entry

// The upper and lower parts of a size: 1700/2048 and 348/2048 of it in
// horizontal flow, half each otherwise.
void scLeadingSplit(int32_t size, int32_t& upper, int32_t& lower);

class scCachedStyle {
 public:
  static constexpr uint32_t kNotComputed = 0x80000001u;

  // The entry of the spec; a null spec gives the built-in default record.
  static scCachedStyle& GetCachedStyle(const RefCountPtr<stSpec>& spec);
  static void Flush(const stSpec* spec);  // empties every entry
  static void LoadPara(const scContUnit* para);
  static scCachedStyle& GetParaStyle();
  static void Init(int32_t entries = 16);
  static void Fini();
  static uint32_t FillCount();  // fills since start, for tests

  int32_t GetCharWidth(uint16_t ch);
  int32_t GetKernValue(uint16_t a, uint16_t b);

  const stSpecRecord& Record() const { return fRecord; }
  const RefCountPtr<stSpec>& Spec() const { return fSpec; }
  uint32_t Stamp() const { return fStamp; }
  int32_t PtSize() const { return fRecord.gsiz; }
  int32_t SetWidth() const { return fRecord.gstw; }
  int32_t EffectiveSize() const { return fRecord.effectiveSize; }
  int32_t EffectiveSetWidth() const { return fRecord.effectiveSetWidth; }
  int32_t RunAlign() const;
  const scFontRender& MainRender() const { return fMain; }
  const scFontRender& BulletRender() const { return fBullet; }
  const scFontRender& DropCapRender() const { return fDropCap; }
  const scRect& InkExtents() const { return fInkExtents; }
  const scRect& EmBox() const { return fEmBox; }
  int32_t TopOffset() const { return fTopOffset; }
  int32_t BottomOffset() const { return fBottomOffset; }
  double VerticalScale() const { return fVScale; }
  double HorizontalScale() const { return fHScale; }

  scCachedStyle();

 private:
  void Fill(const RefCountPtr<stSpec>& spec);
  void Empty();
  void ComputeMetrics();
  int32_t DesignWidth(uint16_t ch);
  int32_t HostKernValue(uint16_t a, uint16_t b);

  stSpecRecord fRecord;
  uint32_t fStamp = 0;
  RefCountPtr<stSpec> fSpec;
  scFontRender fMain, fBullet, fDropCap;
  scRect fInkExtents, fEmBox;
  double fVScale = 0, fHScale = 0;
  int32_t fWidths[256];
  // Kern values of 8-bit pairs as asked, by first character; rows made on first use.
  std::array<std::vector<int32_t>, 256> fKerns;
  int32_t fTopOffset = 0, fBottomOffset = 0;
};

// A's space below plus B's space above (B follows A), and the largest gap.
int32_t scParaGap(const scContUnit* a, const scContUnit* b);
int32_t scLargestParaGap(const scContUnit* a, const scContUnit* b);
