// The RTF control words known to the reader and the writer: one table of
// 680 entries in a fixed order, looked up by name (first match wins) and by
// class and number (first entry with the pair).
#pragma once

#include <cstdint>

// Token classes.
enum rtfClass : int32_t { rtfUnknown = 0, rtfGroup = 1, rtfText = 2, rtfControl = 3, rtfEOF = 4 };
enum : int32_t { rtfBeginGroup = 0, rtfEndGroup = 1 };
constexpr int32_t rtfNoParam = -1000000;

// Keyword classes (the major of a control token).
enum rtfMajor : int32_t {
  rtfVersion = 0,
  rtfDefFont = 1,
  rtfCharSet = 2,
  rtfDestination = 3,
  rtfFontFamily = 4,
  rtfColorName = 5,
  rtfSpecialChar = 6,
  rtfStyleAttr = 7,
  rtfDocAttr = 8,
  rtfSectAttr = 9,
  rtfTblAttr = 10,
  rtfParAttr = 11,
  rtfCharAttr = 12,
  rtfPictAttr = 13,
  rtfGraphicAttr = 14,
  rtfFieldAttr = 15,
  rtfTOCAttr = 16,
  rtfPosAttr = 17,
  rtfFontAttr = 18,
  rtfPnAttr = 19,
  rtfDrawAttr = 20,
  rtfFileAttr = 21,
  rtfObjAttr = 22,
  rtfBookmarkAttr = 23,
  rtfIndexAttr = 24,
  rtfACharAttr = 25,
};

// Syntax errors, thrown as 32-bit integers out of a transport.
enum rtfErrorCodes : int32_t {
  rtfErrBadClass = 0,
  rtfErrSecondPushBack = 1,
  rtfErrNothingToPushBack = 2,
  rtfErrFontTableLayout = 3,
  rtfErrNoOpenBrace = 4,
  rtfErrFontNoNumber = 5,
  rtfErrFontNoFamily = 6,
  rtfErrFontNoName = 7,
  rtfErrNoCloseBrace = 8,
  rtfErrColorCut = 9,
  rtfErrStyleName = 11,
};
// A group end without a group, and a control word the writer cannot name.
constexpr int32_t rtfErrUnbalanced = -1;

// Minors used by the reader and the writer.
namespace rtfkw {
enum : int32_t { mac = 1, ansi = 0, pc = 2, pca = 3, utf = 4 };
enum : int32_t {
  pict = 0, NeXTGraphic, footnote, header, headerl, headerr, headerf, footer, footerl, footerr, footerf,
  ftnsep, ftnsepc, ftncn, info, stylesheet, fonttbl, colortbl, field, fldinst, fldrslt, xe,
  txe = 24, rxe, tc, bkmkstart, bkmkend, title, subject, author, operator_, keywords, comment, version,
  doccomm, object, do_, filetbl, revtbl, pn, atnauthor, atntime, atnicn, atnref, annotation, atnid,
  atrfstart, atrfend, dptxbxtext, objalias, objclass, objdata, objname, objsect, objtime, result,
  datafield, creatim, revtim, printim, buptim, nextfile, template_, aftncn, aftnsep, aftnsepc, file,
  pnseclvl, pntext, pntxta, pntxtb
};
enum : int32_t { red = 0, green = 1, blue = 2 };
enum : int32_t {
  chpgn = 0, chftn, chpict, chdate, chtime, nbsp_bar, nbsp, opthyphen, nbhyphen, page, line, par, sect,
  tab, cell, row, chatn = 19, chftnsep, chftnsepc, column, optdest, vern, bullet = 35, emdash, endash,
  lquote, rquote, ldblquote, rdblquote, chdbl, chdba, emspace, enspace
};
enum : int32_t { sbasedon = 0, snext, cs, ds, additive, keycode, shift, ctrl, alt, fn, s };
enum : int32_t { deftab = 8, widowctrl = 9, deflang = 27, hyphauto = 60, hyphcaps = 61, hyphconsec = 62 };
enum : int32_t {
  pard = 0, ql = 2, qr, qj, qc, fi, li, ri, sb, sa, sl, intbl, keep, keepn, tx = 18, tqr, tqc, tqdec, tb,
  tldot = 37, tlhyph, tlul, tlth, hyphpar = 43, nowidctlpar = 45, widctlpar = 48, tleq = 55
};
enum : int32_t {
  plain = 0, b, i, strike, outl, shad, scaps, caps, v, f, fs, expnd, ul, ulw, uld, uldb, ulnone, up, dn,
  cf = 20, lang = 23, expndtw = 26, kerning = 27, nosupersub = 29, sub = 33, super = 34
};
enum : int32_t { fcharset = 0, fprq, falt, fontemb, fontfile, cpg, ftnil, fttruetype };
}  // namespace rtfkw

struct rtfKeyword {
  int32_t major;
  int32_t minor;
  const char* name;
  int32_t sum;  // the sum of the name's character codes
};

namespace rtfKeywords {
constexpr int32_t kCount = 680;
// The entry of a control word, or null for a word the table lacks.
const rtfKeyword* Lookup(const char* name);
// The name of the first entry with the pair, or null.
const char* Name(int32_t major, int32_t minor);
const rtfKeyword& Entry(int32_t index);
}  // namespace rtfKeywords
