/*
 * Keeps resolved and measured copies of specs in a few slots, with one more slot for the current
 * paragraph's spec and one for text without a spec. A lookup returns the matching slot or refills
 * the one filled longest ago. Filling resolves the spec into a record, builds the font
 * descriptions and asks the host for the ink box, while character widths and kerns are fetched on
 * first request. Measuring depends on one global flow direction, so changing it empties and
 * refills the slots. Returned references point into the slots, so a later lookup, load or flush
 * can change what they show.
 */
#include "CT/SCSTCACH.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "CT/SCHOST.h"
#include "CT/SCPARAGR.h"

namespace {
const char kPath[] = "CT\\scstcach";
const char kDefaultFace[] = "Times New Roman";

struct CacheState {
  std::vector<scCachedStyle> entries;
  int32_t last = -1;
  uint32_t fillCounter = 0;
  scCachedStyle paraEntry;
  const scContUnit* cachedPara = nullptr;
  bool paraLoaded = false;
  scCachedStyle defaultEntry;  // for text without a spec
  bool defaultFilled = false;
};
CacheState& Cache() {
  static CacheState state;
  return state;
}

scFlowDir gFlow;  // horizontal (3, 1) from the start
}  // namespace

// The negative height follows the Windows convention for character height rather than cell height.
// The character set is stored before the face name because SetFaceName replaces it for a symbol
// face.
scLogFont::scLogFont(const char* face, int32_t size, int32_t style, uint8_t charSet) {
  lfHeight = -size;
  lfWeight = (style & 2) ? 700 : 400;
  lfItalic = (style & 1) ? 0xFF : 0;
  lfUnderline = (style & 4) ? 0xFF : 0;
  lfStrikeOut = (style & 8) ? 0xFF : 0;
  lfCharSet = charSet;
  SetFaceName(face);
}

void scLogFont::SetFaceName(const char* face) {
  std::memset(lfFaceName, 0, sizeof lfFaceName);
  if (face) std::strncpy(lfFaceName, face, sizeof lfFaceName - 1);
  if (scIsSymbolFont(lfFaceName)) lfCharSet = 2;
}

bool scIsSymbolFont(const char* face) {
  return face && (std::strcmp(face, "Symbol") == 0 || std::strcmp(face, "Wingdings") == 0 ||
                  std::strcmp(face, "Monotype Sorts") == 0);
}

scFlowDir scFlowFromCode(int32_t code) {
  switch (code) {
    case 1: return {3, 1};
    case 2: return {2, 3};
    case 4: return {3, 2};
    default: return {238, 238};
  }
}

int32_t scCodeFromFlow(const scFlowDir& flow) {
  if (flow == scFlowDir{3, 1}) return 1;
  if (flow == scFlowDir{2, 3}) return 2;
  if (flow == scFlowDir{3, 2}) return 4;
  return 0;
}

const scFlowDir& SCTextFlow() { return gFlow; }

void SCSetTextFlow(const scFlowDir& flow) {
  if (flow == gFlow) return;
  gFlow = flow;
  // Filled entries measure again in the new direction.
  std::vector<RefCountPtr<stSpec>> held;
  // References are held here because Flush releases the entries' own; a spec owned by nothing else
  // would be gone before it could be filled again.
  for (scCachedStyle& entry : Cache().entries)
    if (entry.Spec()) held.push_back(entry.Spec());
  scCachedStyle::Flush(nullptr);
  for (const auto& spec : held) scCachedStyle::GetCachedStyle(spec);
}

// Recomputes only when the size or direction differs from the last call. Size 200 gives 166.02 and
// 33.98 before rounding in horizontal flow; otherwise integer halving drops an odd unit, so 201
// gives 100 and 100.
void scLeadingSplit(int32_t size, int32_t& upper, int32_t& lower) {
  static int32_t lastSize = scLongMin, lastUpper = 0, lastLower = 0;
  static bool lastHorizontal = true;
  bool horizontal = gFlow.IsHorizontal();
  if (size != lastSize || horizontal != lastHorizontal) {
    lastSize = size;
    lastHorizontal = horizontal;
    if (horizontal) {
      lastUpper = stRound(size * 0.830078125);
      lastLower = stRound(size * 0.169921875);
    } else {
      lastUpper = lastLower = size / 2;
    }
  }
  upper = lastUpper;
  lower = lastLower;
}

scCachedStyle::scCachedStyle() : fRecord(kDefaultFace, 200) {
  for (int32_t& w : fWidths) w = static_cast<int32_t>(kNotComputed);
}

void scCachedStyle::Init(int32_t entries) {
  CacheState& c = Cache();
  c.entries.clear();
  c.entries.resize(static_cast<size_t>(entries));
  c.last = -1;
  c.paraLoaded = false;
  c.cachedPara = nullptr;
  c.paraEntry.Empty();
}

void scCachedStyle::Fini() {
  CacheState& c = Cache();
  c.entries.clear();
  c.last = -1;
  c.paraEntry.Empty();
  c.paraLoaded = false;
  c.cachedPara = nullptr;
}

uint32_t scCachedStyle::FillCount() { return Cache().fillCounter; }

// Tries the slot used last, then all slots, then refills one. A hit does not renew the stamp, so
// the slot replaced is the one filled earliest, not the one least recently used.
scCachedStyle& scCachedStyle::GetCachedStyle(const RefCountPtr<stSpec>& spec) {
  CacheState& c = Cache();
  if (!spec) {
    // Text read without a spec measures in the built-in default.
    if (!c.defaultFilled) {
      c.defaultEntry.Fill(spec);
      c.defaultFilled = true;
    }
    return c.defaultEntry;
  }
  if (c.entries.empty()) c.entries.resize(16);
  if (c.last >= 0 && c.entries[static_cast<size_t>(c.last)].fSpec == spec) return c.entries[static_cast<size_t>(c.last)];
  for (size_t i = 0; i < c.entries.size(); ++i)
    if (c.entries[i].fSpec == spec) {
      c.last = static_cast<int32_t>(i);
      return c.entries[i];
    }
  // Slots that are empty or were never filled have stamp 0 and go first; on a tie the lowest index
  // wins. With stamps 7, 0, 5, 0 slot 1 is taken.
  int32_t oldest = -1;
  for (size_t i = 0; i < c.entries.size(); ++i)
    if (oldest < 0 || c.entries[i].fStamp < c.entries[static_cast<size_t>(oldest)].fStamp) oldest = static_cast<int32_t>(i);
  scAssert(oldest >= 0, "oldest >= 0", kPath, 120);
  c.entries[static_cast<size_t>(oldest)].Fill(spec);
  c.last = oldest;
  return c.entries[static_cast<size_t>(oldest)];
}

void scCachedStyle::Flush(const stSpec*) {
  CacheState& c = Cache();
  for (scCachedStyle& entry : c.entries) entry.Empty();
  c.paraEntry.Empty();
  c.paraLoaded = false;
  c.cachedPara = nullptr;
  c.defaultFilled = false;
  c.last = -1;
}

void scCachedStyle::LoadPara(const scContUnit* para) {
  CacheState& c = Cache();
  c.cachedPara = para;
  const RefCountPtr<stSpec>& spec = para->GetSpec();
  // Paragraphs in a row with the same spec share one fill. The flag is needed because a paragraph
  // with a null spec would otherwise match an entry that was never filled.
  if (!c.paraLoaded || !(c.paraEntry.fSpec == spec)) {
    c.paraEntry.Fill(spec);
    c.paraLoaded = true;
  }
}

scCachedStyle& scCachedStyle::GetParaStyle() {
  scAssert(Cache().cachedPara != nullptr, "cachedPara_", kPath, 49);
  return Cache().paraEntry;
}

// The record, fonts and boxes keep their old values; the null spec and stamp 0 mark the slot as
// free. GetCachedStyle answers a null spec before it searches, so a free slot never matches.
void scCachedStyle::Empty() {
  fSpec.release();
  fVScale = fHScale = 0;
  for (int32_t& w : fWidths) w = static_cast<int32_t>(kNotComputed);
  for (std::vector<int32_t>& row : fKerns) row.clear();
  fStamp = 0;
}

// Starts from the built-in defaults, so nothing of the slot's former spec carries over and a null
// spec yields those defaults. ComputeMetrics runs last because it reads the record, the scales and
// fMain.
void scCachedStyle::Fill(const RefCountPtr<stSpec>& spec) {
  fRecord = stSpecRecord(kDefaultFace, 200);
  if (spec) spec->Resolve(fRecord, 0);
  fRecord.FinishResolve();
  fSpec = spec;
  fStamp = ++Cache().fillCounter;
  // Design values count 2048 units to the em: an effective size of 240 gives a scale of 0.1171875,
  // which turns 1024 units into 120.
  fVScale = fRecord.effectiveSize / 2048.0;
  fHScale = fRecord.effectiveSetWidth / 2048.0;
  const uint8_t charSet = 0;
  fMain.font = scLogFont(fRecord.gfon ? fRecord.gfon : kDefaultFace, fRecord.effectiveSize, fRecord.gfns, charSet);
  fMain.deviceMetrics = fRecord.deviceMetrics;
  fMain.runAlign = RunAlign();
  fMain.renderFont = fRecord.grnd;
  fBullet.font = scLogFont(fRecord.pbfm ? fRecord.pbfm : kDefaultFace, fRecord.effectiveSize, fRecord.pbfs, charSet);
  fBullet.deviceMetrics = fRecord.deviceMetrics;
  fBullet.runAlign = fMain.runAlign;
  fBullet.renderFont = nullptr;
  fDropCap.font = scLogFont(fRecord.dfon ? fRecord.dfon : kDefaultFace, fRecord.effectiveSize, fRecord.dfns, charSet);
  fDropCap.deviceMetrics = 0;
  fDropCap.runAlign = fMain.runAlign;
  fDropCap.renderFont = nullptr;
  for (int32_t& w : fWidths) w = static_cast<int32_t>(kNotComputed);
  for (std::vector<int32_t>& row : fKerns) row.clear();
  ComputeMetrics();
}

// Tests the line direction, while the metrics test the character direction, so flow {3, 2} takes
// the horizontal alignment but the non-horizontal metrics.
int32_t scCachedStyle::RunAlign() const {
  return gFlow.lineDir == 2 ? fRecord.runAlignVertical : fRecord.runAlignHorizontal;
}

void scCachedStyle::ComputeMetrics() {
  scRect rect;
  if (fMain.deviceMetrics) {
    int32_t values[4] = {};
    HostGetFontExtents(&fMain, values, rect);
  } else {
    int16_t values[4] = {};
    scRLURect box;
    HostGetFontMetrics(&fMain, values, box);
    rect = scRect(stRound(box.left * fHScale), stRound(box.top * fVScale), stRound(box.right * fHScale),
                  stRound(box.bottom * fVScale));
  }
  if (gFlow.IsHorizontal()) {
    scAssert(rect.Valid(eFirstQuad), "rect.Valid( eFirstQuad )", kPath, 260);
    // The horizontal box arrives with y growing upward and is turned to grow downward: a top of
    // 180 and a bottom of -40 become -180 and 40.
    rect.top = -rect.top;
    rect.bottom = -rect.bottom;
  }
  scAssert(rect.Valid(eFourthQuad), "rect.Valid( eFourthQuad )", kPath, 266);
  if (fRecord.slant < 0) {
    // The slant is in hundredths of a degree. With gsiz 240 and slant -1200, the tangent of -12
    // degrees gives about -51, so the box moves left by 51 and keeps its width.
    int32_t shift = stRound(fRecord.gsiz * std::tan(fRecord.slant / 100.0 * 3.14159265358979323846 / 180.0));
    rect.left += shift;
    rect.right += shift;
  }
  scAssert(rect.Valid(eFourthQuad), "fInkExtents.Valid( eFourthQuad )", kPath, 275);
  if (gFlow.IsHorizontal()) {
    rect.top -= fRecord.gbsh;
    rect.bottom -= fRecord.gbsh;
  } else {
    rect.left += fRecord.gbsh;
    rect.right += fRecord.gbsh;
  }
  fInkExtents = rect;
  int32_t ascent, descent;
  if (gFlow.IsHorizontal()) {
    ascent = stRound(fRecord.gsiz * 1700.0 / 2048);
    descent = stRound(fRecord.gsiz * 348.0 / 2048);
    fEmBox = scRect(0, -ascent, fRecord.gstw, descent);
    fTopOffset = -stRound(fRecord.effectiveSize * 1700.0 / 2048);
    fBottomOffset = stRound(fRecord.effectiveSize * 348.0 / 2048);
  } else {
    fEmBox = scRect(-fRecord.gstw / 2, 0, fRecord.gstw / 2, fRecord.gsiz);
    fTopOffset = -fRecord.gstw / 2;
    fBottomOffset = fRecord.gstw / 2;
  }
}

// Characters advance along the character direction, so flows other than horizontal scale by the
// size instead of the set width. Codes 28 to 31 act as fixed spaces: the width of a zero digit, a
// sixth, a half and a whole em.
int32_t scCachedStyle::DesignWidth(uint16_t ch) {
  const double e = gFlow.IsHorizontal() ? fHScale : fVScale;
  switch (ch) {
    case 0:
    case 10:
    case 11: return fRecord.effectiveSetWidth;
    case 26:
    case 27: return 0;
    case 28: return stRound(e * HostGetCharEscapement(&fMain, u'0'));
    case 29: return stRound(e * 2048 / 6);
    case 30: return stRound(e * 1024);
    case 31: return stRound(e * 2048);
    case 160: return fRecord.mwso;
    default: break;
  }
  int32_t w = HostGetCharEscapement(&fMain, ch);
  // A glyph of exactly one em takes the set width. Horizontal scaling would give the same value,
  // but in other flows the scale comes from the size and would ignore a differing set width.
  return w == 2048 ? fRecord.effectiveSetWidth : stRound(e * w);
}

int32_t scCachedStyle::GetCharWidth(uint16_t ch) {
  // The optimum letter space is added once, when answering, for every code
  // whose own width is not 0.
  const int32_t letterSpace = fRecord.mlso;
  int32_t width;
  if (ch >= 256) {
    width = fMain.deviceMetrics ? HostGetRawCharWidth(&fMain, ch) : DesignWidth(ch);
  } else {
    int32_t& kept = fWidths[ch];
    if (static_cast<uint32_t>(kept) == kNotComputed)
      kept = fMain.deviceMetrics ? HostGetRawCharWidth(&fMain, ch) : DesignWidth(ch);
    // The kept width leaves out the letter space: a width of 120 with mlso 5 answers 125, and a
    // width of 0 stays 0.
    width = kept;
  }
  return width == 0 ? 0 : width + letterSpace;
}

int32_t scCachedStyle::GetKernValue(uint16_t a, uint16_t b) {
  // The host answers each pair of an entry once: laid-out text asks for every pair.
  constexpr int32_t kNotAsked = INT32_MIN;
  if (a >= 256 || b >= 256) return HostKernValue(a, b);
  std::vector<int32_t>& row = fKerns[a];
  if (row.empty()) row.assign(256, kNotAsked);
  int32_t& kept = row[b];
  if (kept == kNotAsked) kept = HostKernValue(a, b);
  return kept;
}

int32_t scCachedStyle::HostKernValue(uint16_t a, uint16_t b) {
  if (fMain.deviceMetrics) return HostGetRawKernAmount(&fMain, a, b);
  int16_t k = static_cast<int16_t>(HostGetKernAmount(&fMain, a, b));
  if (k == 0) return 0;
  return stRound(k * (gFlow.IsHorizontal() ? fHScale : fVScale));
}

// Both paragraphs pass through the one shared paragraph entry, so A's value is copied out before
// loading B overwrites it. Values of 120 and 60 give 180, and B stays loaded afterwards.
int32_t scParaGap(const scContUnit* a, const scContUnit* b) {
  scCachedStyle::LoadPara(a);
  int32_t below = scCachedStyle::GetParaStyle().Record().pbsp;
  scCachedStyle::LoadPara(b);
  return below + scCachedStyle::GetParaStyle().Record().pasp;
}

int32_t scLargestParaGap(const scContUnit* a, const scContUnit* b) {
  scCachedStyle::LoadPara(a);
  int32_t before = scCachedStyle::GetParaStyle().Record().pbsm;
  scCachedStyle::LoadPara(b);
  return before + scCachedStyle::GetParaStyle().Record().pasm;
}
