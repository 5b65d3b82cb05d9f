// The RTF tokenizer and parser behind the reader: tokens, destinations,
// the font, colour and style tables, and the spec stack of groups.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "CT/SCFILEIO.h"
#include "RTF/clRTFCallback.h"
#include "RTF/rtfKeywords.h"
#include "RTF/rtfTables.h"
#include "SPECMGR/ATOMMGR.h"
#include "SPECMGR/SPECMGR.h"

struct rtfToken {
  static constexpr int32_t kTextSize = 1024;
  int32_t tokenClass = -1;
  int32_t major = 0;
  int32_t minor = 0;
  int32_t param = rtfNoParam;
  char text[kTextSize] = {};
  int32_t length = 0;
  // A control word longer than the text buffer: never a known word.
  bool overlong = false;
  // \uN and \ucN, which the keyword table does not hold.
  enum Unicode { kNotUnicode, kUnicodeChar, kUnicodeSkip } unicode = kNotUnicode;

  bool Is(int32_t cls, int32_t maj) const { return tokenClass == cls && major == maj; }
  bool IsControl(int32_t maj, int32_t min) const { return tokenClass == rtfControl && major == maj && minor == min; }
  bool IsText(char ch) const { return tokenClass == rtfText && major == static_cast<unsigned char>(ch); }
  void Append(int ch);
};

class mbRTFStream {
 public:
  // Parameters are clamped into this range, so that the sizes and lengths
  // made from them (20 x N and the like) stay within 32 bits.
  static constexpr int32_t kMaxParam = 999999;
  // Names of fonts and styles keep at most this many characters.
  static constexpr int32_t kNameSize = 1023;
  // Every word derives a child of the current spec, so words that no group
  // or pard ends make a chain of specs; past this many words on one spec
  // (counted from the spec that a group, pard or style gave) further words
  // are ignored, which keeps resolving and freeing the chain within bounds.
  static constexpr int32_t kMaxSpecDepth = 1024;

  mbRTFStream(stSpecMgr* specs, const RefCountPtr<stSpec>& defaultSpec, stAtomMgr* atoms, clRTFCallback* receiver,
              void* readContext, scReadFunc read);
  mbRTFStream(const mbRTFStream&) = delete;
  mbRTFStream& operator=(const mbRTFStream&) = delete;

  void Read();
  int32_t UnknownCount() const { return unknown_; }

 private:
  enum Mode { kNormal, kRaw };

  int ReadChar();
  void ReadToken(Mode mode);
  void GetToken(Mode mode = kNormal);
  // Turns \uN into its Windows-1252 character and notes \ucN; false when the
  // token is used up and the next one is to be read.
  bool TakeUnicode();
  void PushBack();
  void SkipGroup();

  void Route();
  void Destination();
  void Control();
  void TextRun();
  void SkipOptionalGroup();

  void FontTable();
  void FontEntry(bool braced);
  void FontName(RTFFont& font, const char*& target, char end);
  void FontSubgroup(RTFFont& font);
  void ColorTable();
  void StyleSheet();
  void StyleEntry();
  void ReadText(int end, std::vector<char>& out, int32_t errorAtEnd);

  // Applies a document, paragraph or character word to a spec.
  void ApplyWord(RefCountPtr<stSpec>& spec, int32_t& depth, const rtfToken& token);
  void ApplyDocWord(RefCountPtr<stSpec>& spec, const rtfToken& token);
  void ApplyParWord(RefCountPtr<stSpec>& spec, const rtfToken& token);
  void ApplyCharWord(RefCountPtr<stSpec>& spec, const rtfToken& token);
  void StyleWord();
  void Report() { receiver_->SetSpec(&current_); }

  stSpecMgr* specs_;
  stAtomMgr* atoms_;
  clRTFCallback* receiver_;
  void* readContext_;
  scReadFunc read_;

  rtfToken token_;
  rtfToken pushed_;
  int pushedChar_ = -1;

  RefCountPtr<stSpec> defaultSpec_;  // the RTF default spec
  RefCountPtr<stSpec> current_;
  int32_t depth_ = 0;  // words derived on the way to the current spec
  // Fallback characters that follow each \uN (\ucN; 1 unless a group sets it),
  // and those still to be skipped after the last \uN.
  int32_t unicodeSkip_ = 1;
  int32_t fallbackLeft_ = 0;
  struct Group {
    RefCountPtr<stSpec> spec;
    int32_t depth;
    int32_t unicodeSkip;
  };
  std::vector<Group> stack_;
  int32_t defaultFont_ = 0;
  int32_t tabIndex_ = 1;
  int32_t unknown_ = 0;

  rtfFontList fonts_;
  rtfColorList colors_;
  rtfStyleList styles_;
};
