// The resolved attributes of a spec. The first 432 bytes of the original
// record are also the stored image of the manager's default record; the
// image is written field by field (WriteImage), never copied from memory.
#pragma once

#include <cstdint>

#include "SPECMGR/stDelta.h"

class RFont;
class RURL;
class stFontList;

struct stTabStop {
  int32_t position = 0;
  uint16_t leader = 0;
  int32_t alignment = 0;  // 1 left, 2 right, 3 centred, 4 decimal; 0 ends the list
  int32_t placement = 0;  // leader placement (the reserved word)
};

enum : uint32_t { stBitDropCap = 1, stBitReserved = 2, stBitBullet = 4, stBitKeepTogether = 8, stBitKeepNext = 16 };

struct stSpecRecord {
  stSpecRecord(const char* faceName, int32_t pointSize);

  uint32_t length = 436;
  int32_t uniq = 0;
  const char* gfon = nullptr;
  int32_t gfns = 0;
  int32_t gsca = 0;
  int32_t gaca = 0;
  RFont* grnd = nullptr;
  uint32_t gcol = 0;
  int32_t gsiz = 0;
  int32_t gstw = 0;
  int32_t effectiveSize = 0;
  int32_t effectiveSetWidth = 0;
  int32_t deviceMetrics = 1;
  int16_t slant = 0;
  int16_t reserved1 = 0;
  int16_t reserved2 = 0;
  int32_t runAlignHorizontal = 4;
  int32_t runAlignVertical = 6;
  int32_t gbsh = 0;
  int32_t mkrn = 0;
  int32_t mlsm = 0, mlso = 0, mlsx = 0;
  int32_t mwsm = 0, mwso = 0, mwsx = 0;
  int32_t lmme = 480;
  int16_t llhp = 0, lrhp = 0;
  int32_t llbi = 0, lrbi = 0;
  uint16_t tdch = '.';
  int32_t lled = 40;
  int32_t llmx = 0;
  int32_t hyph = 0, hcap = 0, hacr = 0;
  int16_t hmxl = 2;
  uint16_t hchr = '-';
  int16_t hlan = 1, hpre = 2, hpos = 2, hmin = 4;
  int32_t labs = 0;
  int32_t pbrl = 0;
  int32_t pawr = 1;
  int32_t paln = 1;
  int32_t prgz = 0, pdgz = 0;
  int32_t pind = 0;
  int16_t plnm = 0;
  uint16_t pbul = 0x95;
  const char* pbfm = nullptr;
  int32_t pbfs = 0;
  int32_t pbui = 480;
  RFont* pbfr = nullptr;
  uint32_t pbfc = 0;
  int16_t dlin = 0;
  int32_t dsiz = 0, dstw = 0;
  const char* dfon = nullptr;
  int32_t dfns = 0;
  RFont* dcrn = nullptr;
  uint32_t dcol = 0;
  int32_t dhof = 0, dvof = 0, dhbo = 0, dvbo = 0;
  uint32_t bits = 0;
  int32_t pasp = 120, pasm = 0, pbsp = 0, pbsm = 0;
  int16_t plbb = 0, plab = 0;
  stTabStop tabs[10];
  RURL* gurl = nullptr;

  // Applies one delta as the attribute table says.
  void Apply(const stDelta& delta);
  // Effective sizes: 70 % of the sizes under small capitals.
  void FinishResolve();

  int32_t LineSpacing() const { return labs ? lled : gsiz + lled; }
  int32_t NumTabs() const;
  uint16_t getBulletChar() const { return pbul; }
  RFont* getBulletFont() const { return pbfr; }
  void setFontIndex(uint32_t index) { gcol = index; }
  void clampWordSpace();
  void clampLetterSpace();

  // Equality of FindByAttributes: every stored field but the length, uniq,
  // the rendering font, the effective sizes, labs and the bullet bit.
  bool SameAttributes(const stSpecRecord& other) const;

  // Stored records come from files and the clipboard: sizes and distances past these
  // bounds (in 1440ths of an inch) are damaged data, refused where they are read, so
  // that no arithmetic on them overflows.
  static constexpr int32_t kMaxStoredSize = 144000;
  static constexpr int32_t kMaxStoredDistance = 1440000;
  bool HasValuesInStoredRange() const;

  // The 432-byte image: face names as font families of the list, rendering
  // fonts as the matching font-list indexes, all integers little-endian.
  static constexpr int32_t kImageSize = 432;
  void WriteImage(uint8_t (&image)[kImageSize], stFontList& fonts) const;
  void ReadImage(const uint8_t (&image)[kImageSize], stFontList& fonts);
};

// Half away from zero, then truncation.
int32_t stRound(double value);
