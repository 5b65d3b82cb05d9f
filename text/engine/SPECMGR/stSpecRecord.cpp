/*
 * Turns attribute changes into a full set of text attributes and moves that set to and from a
 * fixed byte image. A record starts from the defaults of its constructor, takes changes one at a
 * time through Apply, and needs FinishResolve after the last of them, because the effective sizes
 * are derived there. The combine helpers give each change its arithmetic: replace, add, subtract
 * or scale for numbers, set and clear for flags. WriteImage and ReadImage share one table of
 * offsets and swap face names and rendering fonts for font-list indexes. The comparison, range and
 * tab queries only read the record.
 */
#include "SPECMGR/stSpecRecord.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "SPECMGR/stLists.h"

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Results outside 32 bits are
// pinned to the nearest limit before the cast, since casting an out-of-range double to an integer
// is undefined.
int32_t stRound(double value) {
  double rounded = value >= 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
  // The test is negated so that NaN, which fails every comparison, also ends here and never
  // reaches the cast.
  if (!(rounded >= -2147483648.0)) return scLongMin;  // also NaN
  if (rounded > 2147483647.0) return scLongMax;
  return static_cast<int32_t>(rounded);
}

// Copies the bytes, as a pointer cast would break the aliasing rules. The factor 1.5 becomes
// 0x3FC00000, which Combine32 and Combine16 turn back with stBitsFloat.
int32_t stFloatBits(float factor) {
  int32_t bits;
  std::memcpy(&bits, &factor, sizeof bits);
  return bits;
}

float stBitsFloat(int32_t bits) {
  float factor;
  std::memcpy(&factor, &bits, sizeof factor);
  return factor;
}

// Searches the four name lists, then the ids of the ten tab stops. An id found nowhere gets
// stKindNone, and a delta with such an id equals nothing, not even itself; the default id "unsp"
// is one of these. An id newly handled in Apply therefore needs an entry here too.
stDeltaKind stKindOf(int32_t id) {
  static const char* const kSwitch[] = {"dcap", "gaca", "gsca", "hacr", "hcap", "hyph", "labs",
                                        "lcen", "ljus", "llef", "lrig", "mkrn", "pawr", "pfla",
                                        "pflr", "pfua", "pfur", "pkwn", "pnob", "pnum", "pumx"};
  static const char* const kEnum[] = {"dfns", "gfns", "paln", "pbfs", "prgt"};
  static const char* const kObject[] = {"dcol", "dcrn", "dfon", "gcol", "gfon", "grnd", "gurl", "pbfc", "pbfm", "pbfr"};
  static const char* const kNumber[] = {
      "dhbo", "dhof", "dlin", "dnum", "dsiz", "dstw", "dvbo", "dvof", "gbsh", "ghbt", "ghob", "grot", "gsiz",
      "gstw", "gvbt", "gvob", "hchr", "hlan", "hmin", "hmxl", "hpos", "hpre", "lind", "llbi", "lled", "llhp",
      "llmx", "lmme", "lnmi", "lrbi", "lrhp", "mlsm", "mlso", "mlsx", "mtrk", "mwsm", "mwso", "mwsx", "pasm",
      "pasp", "pbrl", "pbsm", "pbsp", "pbui", "pbul", "pdgz", "pind", "plab", "plbb", "plnm", "pnmv", "prgz",
      "tdch", "uniq"};
  auto in = [id](const char* const* names, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      // stId accepts only an array of five chars, so the four letters are copied out of the
      // pointer and closed with a zero.
      char s[5] = {names[i][0], names[i][1], names[i][2], names[i][3], 0};
      if (stId(s) == id) return true;
    }
    return false;
  };
  if (in(kSwitch, std::size(kSwitch))) return stKindSwitch;
  if (in(kEnum, std::size(kEnum))) return stKindEnum;
  if (in(kObject, std::size(kObject))) return stKindObject;
  if (in(kNumber, std::size(kNumber))) return stKindNumber;
  // Tab ids carry the stop digit as their second letter, so t0po to t9po, t0al to t9al and t0le to
  // t9le are built here and not listed.
  for (int stop = 0; stop < 10; ++stop)
    if (id == stTabId(stop, 'p', 'o') || id == stTabId(stop, 'a', 'l') || id == stTabId(stop, 'l', 'e'))
      return stKindNumber;
  return stKindNone;
}

// A narrower set than stKindObject: gcol, pbfc and dcol are objects as well, but Apply reads them
// from value() as plain numbers, so they must stay out of this list.
bool stIsReferenceId(int32_t id) {
  switch (id) {
    case stId("gfon"):
    case stId("grnd"):
    case stId("gurl"):
    case stId("pbfm"):
    case stId("pbfr"):
    case stId("dfon"):
    case stId("dcrn"):
      return true;
    default:
      return false;
  }
}

// References are compared by address, so two equal face names stored in different places make
// different deltas. The object() member takes no part.
bool stDelta::operator==(const stDelta& other) const {
  return id_ == other.id_ && op_ == other.op_ && stKindOf(id_) != stKindNone && value_ == other.value_ &&
         ref_ == other.ref_;
}

namespace {
// Applies one operation to a 32-bit attribute. For stOpMul and stOpDiv the value holds the bits of
// a float: base 200 with the bits of 1.5 gives 300. An unknown op leaves the base as it is.
int32_t Combine32(int32_t base, int32_t op, int32_t value) {
  switch (op) {
    case stOpSet:
      return value;
    case stOpAdd:
      // Unsigned arithmetic makes an overflow wrap, where signed overflow would be undefined:
      // 2147483647 plus 1 becomes -2147483648.
      return static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(value));
    case stOpSub:
      return static_cast<int32_t>(static_cast<uint32_t>(base) - static_cast<uint32_t>(value));
    case stOpMul:
      // A float holds 24 significant bits, so a base beyond 16777216 in magnitude can lose its
      // lowest digits before it is scaled.
      return stRound(static_cast<float>(base) * stBitsFloat(value));
    case stOpDiv: {
      float factor = stBitsFloat(value);
      // A zero divisor leaves the base unchanged.
      return factor == 0.0f ? base : stRound(static_cast<float>(base) / factor);
    }
    default:
      return base;
  }
}

template <class T>
T Combine16(T base, int32_t op, int32_t value) {
  switch (op) {
    case stOpSet:
      return static_cast<T>(value);
    case stOpAdd:
      return static_cast<T>(base + value);
    case stOpSub:
      return static_cast<T>(base - value);
    case stOpMul:
      return static_cast<T>(stRound(static_cast<float>(base) * stBitsFloat(value)));
    case stOpDiv: {
      float factor = stBitsFloat(value);
      return factor == 0.0f ? base : static_cast<T>(stRound(static_cast<float>(base) / factor));
    }
    default:
      return base;
  }
}

// Treats the value as a mask: add switches its bits on and subtract switches them off, so 5 minus
// 4 leaves 1 and 5 plus 4 stays 5. Scaling has no meaning for flags and changes nothing.
int32_t CombineFlags(int32_t base, int32_t op, int32_t value) {
  switch (op) {
    case stOpSet:
      return value;
    case stOpAdd:
      return base | value;
    case stOpSub:
      return base & ~value;
    default:
      return base;
  }
}

// Runs the bit through Combine32 as the number 0 or 1 and sets it for any result but 0, negative
// ones included. A set bit plus 1 gives 2 and stays set; a set bit minus 1 gives 0 and is cleared.
// The other bits are kept.
void CombineBit(uint32_t& bits, uint32_t bit, int32_t op, int32_t value) {
  int32_t result = Combine32((bits & bit) ? 1 : 0, op, value);
  bits = result ? (bits | bit) : (bits & ~bit);
}

// The alignment code fills the low four bits of paln and the higher bits survive: 0x12 with code 3
// becomes 0x13.
void SetAlignment(int32_t& paln, int32_t code) { paln = (paln & ~0xF) | code; }
}  // namespace

// Derives the spacing defaults from the size. For 200 the word spaces are 50, 100 and 200, already
// in the order clampWordSpace keeps, and llmx and pasm are 2 * (200 + 40) = 480. The one face name
// serves the text, the bullet and the drop cap.
stSpecRecord::stSpecRecord(const char* faceName, int32_t s)
    : gfon(faceName), gsiz(s), gstw(s), mwsm(s / 4), mwso(s / 2), mwsx(s), llmx(2 * (s + 40)), pbfm(faceName),
      dfon(faceName), pasm(2 * (s + 40)) {
  tabs[0].position = 720;
  // A nonzero alignment is what marks a stop as used, so this makes NumTabs count the first one.
  tabs[0].alignment = 1;
}

// Applies one change on top of what the record holds, so the order of calls matters wherever one
// attribute feeds another. Attributes assigned straight from v or ref() are replaced whatever the
// op says; the others go through a combine helper. The effective sizes are left stale until
// FinishResolve.
void stSpecRecord::Apply(const stDelta& d) {
  const int32_t op = d.op(), v = d.value();
  const int32_t id = d.id();
  // The tab ids depend on the stop number, so they are matched in a loop before the switch. For
  // example, t3al sets the alignment of tabs[3].
  for (int stop = 0; stop < 10; ++stop) {
    if (id == stTabId(stop, 'p', 'o')) {
      tabs[stop].position = v;
      return;
    }
    if (id == stTabId(stop, 'a', 'l')) {
      tabs[stop].alignment = v;
      return;
    }
    if (id == stTabId(stop, 'l', 'e')) {
      tabs[stop].leader = static_cast<uint16_t>(v);
      return;
    }
  }
  switch (id) {
    case stId("uniq"): uniq = v; break;
    case stId("gfon"): gfon = static_cast<const char*>(d.ref()); break;
    // The delta holds its reference as a pointer to const void, hence the const_cast before the
    // typed one.
    case stId("grnd"): grnd = static_cast<RFont*>(const_cast<void*>(d.ref())); break;
    case stId("gcol"): gcol = static_cast<uint32_t>(v); break;
    case stId("gsca"): gsca = v; break;
    case stId("gaca"): gaca = v; break;
    case stId("gurl"): gurl = static_cast<RURL*>(const_cast<void*>(d.ref())); break;
    case stId("gfns"): gfns = CombineFlags(gfns, op, v); break;
    // A size change resets the set width as well, so a gstw change has to come after it to last.
    // The order of stDeltaCompare puts gsiz first.
    case stId("gsiz"): gsiz = gstw = Combine32(gsiz, op, v); break;
    // The base is the size, not the old set width: with gsiz at 240, a factor of 0.5 gives 120
    // whatever gstw was before.
    case stId("gstw"): gstw = Combine32(gsiz, op, v); break;
    case stId("gbsh"): gbsh = Combine32(gbsh, op, v); break;
    case stId("mkrn"): mkrn = Combine32(mkrn, op, v); break;
    // Each change to a letter or word space is followed by its clamp, so minimum <= optimum <=
    // maximum holds again before the next delta.
    case stId("mlsm"): mlsm = Combine32(mlsm, op, v); clampLetterSpace(); break;
    case stId("mlso"): mlso = Combine32(mlso, op, v); clampLetterSpace(); break;
    case stId("mlsx"): mlsx = Combine32(mlsx, op, v); clampLetterSpace(); break;
    case stId("mwsm"): mwsm = Combine32(mwsm, op, v); clampWordSpace(); break;
    case stId("mwso"): mwso = Combine32(mwso, op, v); clampWordSpace(); break;
    case stId("mwsx"): mwsx = Combine32(mwsx, op, v); clampWordSpace(); break;
    case stId("lmme"): lmme = Combine32(lmme, op, v); break;
    case stId("llbi"): llbi = Combine32(llbi, op, v); break;
    case stId("lrbi"): lrbi = Combine32(lrbi, op, v); break;
    case stId("lled"): lled = Combine32(lled, op, v); break;
    case stId("llmx"): llmx = Combine32(llmx, op, v); break;
    case stId("labs"): labs = Combine32(labs, op, v); break;
    case stId("llhp"): llhp = Combine16<int16_t>(llhp, op, v); break;
    case stId("lrhp"): lrhp = Combine16<int16_t>(lrhp, op, v); break;
    // lnmi is a second id for plnm, as lind is for pind. Both ids of a pair work on the same
    // field, so their changes add up.
    case stId("lnmi"): plnm = Combine16<int16_t>(plnm, op, v); break;
    case stId("lind"): pind = Combine32(pind, op, v); break;
    // For these four ids the id itself is the choice, so neither op nor value is looked at. The
    // paln id, by contrast, replaces the whole field and not just its low four bits.
    case stId("lcen"): SetAlignment(paln, 0); break;
    case stId("llef"): SetAlignment(paln, 1); break;
    case stId("lrig"): SetAlignment(paln, 2); break;
    case stId("ljus"): SetAlignment(paln, 3); break;
    case stId("paln"): paln = v; break;
    case stId("prgt"): paln = Combine32(paln, op, v); break;
    case stId("prgz"): prgz = Combine32(prgz, op, v); break;
    case stId("pdgz"): pdgz = Combine32(pdgz, op, v); break;
    case stId("pind"): pind = Combine32(pind, op, v); break;
    case stId("pasp"): pasp = Combine32(pasp, op, v); break;
    case stId("pasm"): pasm = Combine32(pasm, op, v); break;
    case stId("pbsp"): pbsp = Combine32(pbsp, op, v); break;
    case stId("pbsm"): pbsm = Combine32(pbsm, op, v); break;
    case stId("pbrl"): pbrl = Combine32(pbrl, op, v); break;
    case stId("pawr"): pawr = Combine32(pawr, op, v); break;
    case stId("plnm"): plnm = Combine16<int16_t>(plnm, op, v); break;
    case stId("plbb"): plbb = Combine16<int16_t>(plbb, op, v); break;
    case stId("plab"): plab = Combine16<int16_t>(plab, op, v); break;
    case stId("pnob"): CombineBit(bits, stBitKeepTogether, op, v); break;
    case stId("pkwn"): CombineBit(bits, stBitKeepNext, op, v); break;
    // Unlike the bits handled by CombineBit, this one ignores the op: any nonzero value switches
    // it on.
    case stId("pnum"): bits = v ? (bits | stBitBullet) : (bits & ~stBitBullet); break;
    case stId("pbul"): pbul = static_cast<uint16_t>(v); break;
    case stId("pbui"): pbui = v; break;
    case stId("pbfm"): pbfm = static_cast<const char*>(d.ref()); break;
    case stId("pbfr"): pbfr = static_cast<RFont*>(const_cast<void*>(d.ref())); break;
    case stId("pbfc"): pbfc = static_cast<uint32_t>(v); break;
    case stId("pbfs"): pbfs = CombineFlags(pbfs, op, v); break;
    case stId("dcap"): CombineBit(bits, stBitDropCap, op, v); break;
    case stId("dlin"): dlin = static_cast<int16_t>(v); break;
    case stId("dsiz"): dsiz = v; break;
    case stId("dstw"): dstw = v; break;
    case stId("dfon"): dfon = static_cast<const char*>(d.ref()); break;
    case stId("dcrn"): dcrn = static_cast<RFont*>(const_cast<void*>(d.ref())); break;
    case stId("dcol"): dcol = static_cast<uint32_t>(v); break;
    case stId("dhof"): dhof = v; break;
    case stId("dvof"): dvof = v; break;
    case stId("dhbo"): dhbo = v; break;
    case stId("dvbo"): dvbo = v; break;
    case stId("dfns"): dfns = CombineFlags(dfns, op, v); break;
    case stId("hyph"): hyph = Combine32(hyph, op, v); break;
    case stId("hcap"): hcap = Combine32(hcap, op, v); break;
    case stId("hacr"): hacr = Combine32(hacr, op, v); break;
    case stId("hmxl"): hmxl = Combine16<int16_t>(hmxl, op, v); break;
    case stId("hlan"): hlan = Combine16<int16_t>(hlan, op, v); break;
    case stId("hpre"): hpre = Combine16<int16_t>(hpre, op, v); break;
    case stId("hpos"): hpos = Combine16<int16_t>(hpos, op, v); break;
    case stId("hmin"): hmin = Combine16<int16_t>(hmin, op, v); break;
    case stId("hchr"): hchr = Combine16<uint16_t>(hchr, op, v); break;
    case stId("tdch"): tdch = Combine16<uint16_t>(tdch, op, v); break;
    default: break;  // kept with the spec, no effect on the record
  }
}

// Derives the sizes in effect from the finished gsiz, gstw and gsca. A nonzero gsca shrinks both
// to 0.7, so 200 becomes 140. The sources are not changed, so calling it twice does not shrink
// twice.
void stSpecRecord::FinishResolve() {
  if (gsca) {
    effectiveSize = stRound(0.7 * gsiz);
    effectiveSetWidth = stRound(0.7 * gstw);
  } else {
    effectiveSize = gsiz;
    effectiveSetWidth = gstw;
  }
}

// Sizes must lie between 0 and kMaxStoredSize, distances and tab positions within
// kMaxStoredDistance on either side of 0, limits included. Other fields, such as the flags and the
// 16-bit counts, are not tested, so a new size or distance has to be added to these lists to be
// covered.
bool stSpecRecord::HasValuesInStoredRange() const {
  for (const int32_t size : {gsiz, gstw, dsiz, dstw}) {
    if (size < 0 || size > kMaxStoredSize) return false;
  }
  const int32_t distances[] = {gbsh, mkrn, mlsm, mlso, mlsx, mwsm, mwso, mwsx, lmme, llbi, lrbi, lled, llmx,
                               prgz, pdgz, pind, pbui, dhof, dvof, dhbo, dvbo, pasp, pasm, pbsp, pbsm};
  for (const int32_t distance : distances) {
    if (distance < -kMaxStoredDistance || distance > kMaxStoredDistance) return false;
  }
  for (const auto& tab : tabs) {
    if (tab.position < -kMaxStoredDistance || tab.position > kMaxStoredDistance) return false;
  }
  return true;
}

// Counts the used stops from the front and ends at the first with alignment 0. Alignments 1, 2, 0,
// 3 give 2: a stop behind a gap is not counted.
int32_t stSpecRecord::NumTabs() const {
  int32_t n = 0;
  while (n < 10 && tabs[n].alignment != 0) ++n;
  return n;
}

// The optimum wins and the limits give way. With 50, 100, 200, an optimum of 250 lifts the maximum
// to 250, while a minimum of 120 falls back to 100. Raising both therefore works only if the
// optimum is changed first.
void stSpecRecord::clampWordSpace() {
  if (mwso < mwsm) mwsm = mwso;
  if (mwso > mwsx) mwsx = mwso;
}

// The same rule as clampWordSpace, for the letter spaces.
void stSpecRecord::clampLetterSpace() {
  if (mlso < mlsm) mlsm = mlso;
  if (mlso > mlsx) mlsx = mlso;
}

// Compares what was set, not all that is held: length, uniq, grnd, gurl and labs are left out, and
// so are the effective sizes, which follow from gsiz, gstw and gsca. A new attribute has to be
// added here, or records that differ only in it count as the same.
bool stSpecRecord::SameAttributes(const stSpecRecord& o) const {
  // stBitBullet is not in the mask, so records that differ in that bit alone still match.
  constexpr uint32_t kComparedBits = stBitDropCap | stBitReserved | stBitKeepTogether | stBitKeepNext;
  bool same = gfon == o.gfon && gfns == o.gfns && gsca == o.gsca && gaca == o.gaca && gcol == o.gcol &&
              gsiz == o.gsiz && gstw == o.gstw && deviceMetrics == o.deviceMetrics && slant == o.slant &&
              reserved1 == o.reserved1 && reserved2 == o.reserved2 && runAlignHorizontal == o.runAlignHorizontal &&
              runAlignVertical == o.runAlignVertical && gbsh == o.gbsh && mkrn == o.mkrn && mlsm == o.mlsm &&
              mlso == o.mlso && mlsx == o.mlsx && mwsm == o.mwsm && mwso == o.mwso && mwsx == o.mwsx &&
              lmme == o.lmme && llhp == o.llhp && lrhp == o.lrhp && llbi == o.llbi && lrbi == o.lrbi &&
              tdch == o.tdch && lled == o.lled && llmx == o.llmx && hyph == o.hyph && hcap == o.hcap &&
              hacr == o.hacr && hmxl == o.hmxl && hchr == o.hchr && hlan == o.hlan && hpre == o.hpre &&
              hpos == o.hpos && hmin == o.hmin && pbrl == o.pbrl && pawr == o.pawr && paln == o.paln &&
              prgz == o.prgz && pdgz == o.pdgz && pind == o.pind && plnm == o.plnm && pbul == o.pbul &&
              pbfm == o.pbfm && pbfs == o.pbfs && pbui == o.pbui && pbfr == o.pbfr && pbfc == o.pbfc &&
              dlin == o.dlin && dsiz == o.dsiz && dstw == o.dstw && dfon == o.dfon && dfns == o.dfns &&
              dcrn == o.dcrn && dcol == o.dcol && dhof == o.dhof && dvof == o.dvof && dhbo == o.dhbo &&
              dvbo == o.dvbo && (bits & kComparedBits) == (o.bits & kComparedBits) && pasp == o.pasp &&
              pasm == o.pasm && pbsp == o.pbsp && pbsm == o.pbsm && plbb == o.plbb && plab == o.plab;
  if (!same) return false;
  for (int i = 0; i < 10; ++i) {
    const stTabStop &a = tabs[i], &b = o.tabs[i];
    // Two unused stops match whatever position or leader they still hold. If only one is unused,
    // the alignments differ and the test below fails.
    if (a.alignment == 0 && b.alignment == 0) continue;
    if (a.position != b.position || a.leader != b.leader || a.alignment != b.alignment ||
        a.placement != b.placement)
      return false;
  }
  return true;
}

// Offsets of the image (little-endian; padding bytes are written as 0):
//   0 length  4 uniq  8 face family  12 gfns  16 gsca  20 gaca  24 rendering-font index  28 gcol
//   32 gsiz  36 gstw  40/44 effective sizes  48 device metrics  52/54/56 i16 slant, reserved
//   60/64 run alignment  68 gbsh  72 mkrn  76-84 letter spaces  88-96 word spaces  100 lmme
//   104/106 i16 hanging  108 llbi  112 lrbi  116 u16 tdch  120 lled  124 llmx  128-136 hyph switches
//   140-150 i16 hmxl, u16 hchr, hlan, hpre, hpos, hmin  152 labs  156 pbrl  160 pawr  164 paln
//   168 prgz  172 pdgz  176 pind  180 i16 plnm  182 u16 pbul  184 bullet family  188 pbfs  192 pbui
//   196 bullet rendering-font index  200 pbfc  204 i16 dlin  208 dsiz  212 dstw  216 drop-cap family
//   220 dfns  224 drop-cap rendering-font index  228 dcol  232-244 dhof dvof dhbo dvbo  248 bits
//   252 pasp  256 pasm  260 pbsp  264 pbsm  268/270 i16 plbb plab
//   272 + 16 n tab stop n: i32 position, u16 leader, 2 padding, i32 alignment, i32 placement
namespace {
// Places values byte by byte, lowest byte first, so the image depends on neither the machine's
// byte order nor the layout of the record. 0x1234 as a Short gives 34 12. Offsets are not checked;
// they must stay inside the image.
class ImageWriter {
 public:
  explicit ImageWriter(uint8_t* image) : image_(image) {}
  void Long(int offset, uint32_t value) { SCPut(offset, value, 4); }
  void Short(int offset, uint16_t value) { SCPut(offset, value, 2); }

 private:
  void SCPut(int offset, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) image_[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  uint8_t* image_;
};

class ImageReader {
 public:
  explicit ImageReader(const uint8_t* image) : image_(image) {}
  uint32_t Long(int offset) const { return Get(offset, 4); }
  int32_t Int(int offset) const { return static_cast<int32_t>(Get(offset, 4)); }
  int16_t Short(int offset) const { return static_cast<int16_t>(Get(offset, 2)); }
  uint16_t UShort(int offset) const { return static_cast<uint16_t>(Get(offset, 2)); }

 private:
  uint32_t Get(int offset, int width) const {
    uint32_t value = 0;
    // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a high byte of
    // 0x80 or more would be shifted into the sign.
    for (int i = 0; i < width; ++i) value |= static_cast<uint32_t>(image_[offset + i]) << (8 * i);
    return value;
  }
  const uint8_t* image_;
};

// Keeps the bit pattern of a negative number, so -1 is written as FF FF FF FF and ImageReader::Int
// returns -1 again.
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }
uint16_t U16(int16_t v) { return static_cast<uint16_t>(v); }
}  // namespace

// Stores the record as it stands, effective sizes included, so FinishResolve must have run before.
// Each offset here has to match the table above and the line for the same field in ReadImage.
void stSpecRecord::WriteImage(uint8_t (&image)[kImageSize], stFontList& fonts) const {
  // The parameter is a reference to an array, so sizeof covers the whole image. This also zeroes
  // the gaps no field fills, such as bytes 58, 118 and 206.
  std::memset(image, 0, sizeof image);
  ImageWriter w(image);
  // A face name is a pointer with no meaning in a stream, so its family index is written instead,
  // and 0 for a null name without asking the list.
  auto family = [&fonts](const char* face) { return face ? fonts.FindFontFamily(face) : 0u; };
  w.Long(0, length);
  w.Long(4, U(uniq));
  w.Long(8, family(gfon));
  w.Long(12, U(gfns));
  w.Long(16, U(gsca));
  w.Long(20, U(gaca));
  // gcol goes out twice: ReadImage uses the copy at 24 to look up grnd and the one at 28 to
  // restore gcol. The grnd pointer itself is not written. pbfc at 196 and 200 and dcol at 224 and
  // 228 work the same way for pbfr and dcrn.
  w.Long(24, gcol);
  w.Long(28, gcol);
  w.Long(32, U(gsiz));
  w.Long(36, U(gstw));
  w.Long(40, U(effectiveSize));
  w.Long(44, U(effectiveSetWidth));
  w.Long(48, U(deviceMetrics));
  w.Short(52, U16(slant));
  w.Short(54, U16(reserved1));
  w.Short(56, U16(reserved2));
  w.Long(60, U(runAlignHorizontal));
  w.Long(64, U(runAlignVertical));
  w.Long(68, U(gbsh));
  w.Long(72, U(mkrn));
  w.Long(76, U(mlsm));
  w.Long(80, U(mlso));
  w.Long(84, U(mlsx));
  w.Long(88, U(mwsm));
  w.Long(92, U(mwso));
  w.Long(96, U(mwsx));
  w.Long(100, U(lmme));
  w.Short(104, U16(llhp));
  w.Short(106, U16(lrhp));
  w.Long(108, U(llbi));
  w.Long(112, U(lrbi));
  w.Short(116, tdch);
  w.Long(120, U(lled));
  w.Long(124, U(llmx));
  w.Long(128, U(hyph));
  w.Long(132, U(hcap));
  w.Long(136, U(hacr));
  w.Short(140, U16(hmxl));
  w.Short(142, hchr);
  w.Short(144, U16(hlan));
  w.Short(146, U16(hpre));
  w.Short(148, U16(hpos));
  w.Short(150, U16(hmin));
  w.Long(152, U(labs));
  w.Long(156, U(pbrl));
  w.Long(160, U(pawr));
  w.Long(164, U(paln));
  w.Long(168, U(prgz));
  w.Long(172, U(pdgz));
  w.Long(176, U(pind));
  w.Short(180, U16(plnm));
  w.Short(182, pbul);
  w.Long(184, family(pbfm));
  w.Long(188, U(pbfs));
  w.Long(192, U(pbui));
  w.Long(196, pbfc);
  w.Long(200, pbfc);
  w.Short(204, U16(dlin));
  w.Long(208, U(dsiz));
  w.Long(212, U(dstw));
  w.Long(216, family(dfon));
  w.Long(220, U(dfns));
  w.Long(224, dcol);
  w.Long(228, dcol);
  w.Long(232, U(dhof));
  w.Long(236, U(dvof));
  w.Long(240, U(dhbo));
  w.Long(244, U(dvbo));
  w.Long(248, bits);
  w.Long(252, U(pasp));
  w.Long(256, U(pasm));
  w.Long(260, U(pbsp));
  w.Long(264, U(pbsm));
  w.Short(268, U16(plbb));
  w.Short(270, U16(plab));
  for (int i = 0; i < 10; ++i) {
    // Stop 3 starts at 272 + 48 = 320, and the last one ends at byte 432. The leader takes two
    // bytes, and the two after it stay 0 so that the alignment begins at base + 8.
    const int base = 272 + 16 * i;
    w.Long(base, U(tabs[i].position));
    w.Short(base + 4, tabs[i].leader);
    w.Long(base + 8, U(tabs[i].alignment));
    w.Long(base + 12, U(tabs[i].placement));
  }
}

// The inverse of WriteImage. Indexes become pointers again through the font list, and an index it
// lacks gives null. Numbers are taken unchecked; HasValuesInStoredRange is a separate call.
void stSpecRecord::ReadImage(const uint8_t (&image)[kImageSize], stFontList& fonts) {
  ImageReader r(image);
  length = 436;  // the length of the in-memory record, whatever the image says
  uniq = r.Int(4);
  gfon = fonts.GetFaceName(r.Long(8));
  gfns = r.Int(12);
  gsca = r.Int(16);
  gaca = r.Int(20);
  grnd = fonts.GetRFont(r.Long(24));
  gcol = r.Long(28);
  gsiz = r.Int(32);
  gstw = r.Int(36);
  // The effective sizes come from the image and are not worked out again from gsiz and gsca.
  effectiveSize = r.Int(40);
  effectiveSetWidth = r.Int(44);
  deviceMetrics = r.Int(48);
  slant = r.Short(52);
  reserved1 = r.Short(54);
  reserved2 = r.Short(56);
  runAlignHorizontal = r.Int(60);
  runAlignVertical = r.Int(64);
  gbsh = r.Int(68);
  mkrn = r.Int(72);
  mlsm = r.Int(76);
  mlso = r.Int(80);
  mlsx = r.Int(84);
  mwsm = r.Int(88);
  mwso = r.Int(92);
  mwsx = r.Int(96);
  lmme = r.Int(100);
  llhp = r.Short(104);
  lrhp = r.Short(106);
  llbi = r.Int(108);
  lrbi = r.Int(112);
  tdch = r.UShort(116);
  lled = r.Int(120);
  llmx = r.Int(124);
  hyph = r.Int(128);
  hcap = r.Int(132);
  hacr = r.Int(136);
  hmxl = r.Short(140);
  hchr = r.UShort(142);
  hlan = r.Short(144);
  hpre = r.Short(146);
  hpos = r.Short(148);
  hmin = r.Short(150);
  labs = r.Int(152);
  pbrl = r.Int(156);
  pawr = r.Int(160);
  paln = r.Int(164);
  prgz = r.Int(168);
  pdgz = r.Int(172);
  pind = r.Int(176);
  plnm = r.Short(180);
  pbul = r.UShort(182);
  pbfm = fonts.GetFaceName(r.Long(184));
  pbfs = r.Int(188);
  pbui = r.Int(192);
  pbfr = fonts.GetRFont(r.Long(196));
  pbfc = r.Long(200);
  dlin = r.Short(204);
  dsiz = r.Int(208);
  dstw = r.Int(212);
  dfon = fonts.GetFaceName(r.Long(216));
  dfns = r.Int(220);
  dcrn = fonts.GetRFont(r.Long(224));
  dcol = r.Long(228);
  dhof = r.Int(232);
  dvof = r.Int(236);
  dhbo = r.Int(240);
  dvbo = r.Int(244);
  bits = r.Long(248);
  pasp = r.Int(252);
  pasm = r.Int(256);
  pbsp = r.Int(260);
  pbsm = r.Int(264);
  plbb = r.Short(268);
  plab = r.Short(270);
  for (int i = 0; i < 10; ++i) {
    const int base = 272 + 16 * i;
    tabs[i].position = r.Int(base);
    tabs[i].leader = r.UShort(base + 4);
    tabs[i].alignment = r.Int(base + 8);
    tabs[i].placement = r.Int(base + 12);
  }
  // The image has no place for a URL, so the pointer is cleared; a record that is read into a
  // second time would otherwise keep its old one.
  gurl = nullptr;
}
