// The neutral carrier of styled text between the engine and the readers and
// writers of other formats: paragraphs of a paragraph spec, 16-bit
// characters and the character specs of their runs.
#pragma once

#include <cstdint>

#include "SPECMGR/SPECMGR.h"

class stTextImportExport {
 public:
  static stTextImportExport* create();
  virtual ~stTextImportExport() = default;

  // Finishes the current paragraph, then starts one in the spec (may be null).
  virtual void NewParagraph(const RefCountPtr<stSpec>& paraSpec) = 0;
  // Only while the current paragraph has no character.
  virtual void SetParagraphSpec(const RefCountPtr<stSpec>& paraSpec) = 0;
  virtual void AddString(const stUnivString& string, const RefCountPtr<stSpec>& spec) = 0;
  // Each byte widened to 16 bits without sign.
  virtual void AddBytes(const uint8_t* bytes, int32_t length, const RefCountPtr<stSpec>& spec) = 0;
  virtual void AddChar(uint32_t ch, const RefCountPtr<stSpec>& spec) = 0;
  // -1 past the last paragraph, else its index.
  virtual int32_t NextParagraph(RefCountPtr<stSpec>& paraSpec) = 0;
  // 0 at the end of the paragraph, else the new read position.
  virtual int32_t NextChar(char16_t& ch, RefCountPtr<stSpec>& spec) = 0;
  virtual void Reset() = 0;
  virtual void RewindParagraph() = 0;
};
