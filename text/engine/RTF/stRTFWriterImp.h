// The writing implementation of an RTF conversion: collects the fonts,
// colours and styles that the specs of a stream of paragraphs use, then
// drives a receiver through the events of one RTF document and hands it
// the body text.
#pragma once

#include <cstdint>

#include "RTF/rtfTables.h"
#include "RTF/stRTFTransporter.h"

class stTextImportExport;

class stRTFWriterImp final : public stRTFTransporter {
 public:
  // Characters of a run are flushed once this many bytes wait.
  static constexpr int32_t kFlushSize = 896;
  static constexpr int32_t kBufferSize = 1024;

  stRTFWriterImp(stSpecMgr* specs, stAtomMgr* atoms, clRTFCallback* receiver, stTextImportExport* source,
                 stRTFFontSource* fonts);
  void Transport() override;

  // Style reference by spec and kind: 1 when the style exists.
  int StyleReference(const RefCountPtr<stSpec>& spec, int32_t kind);

 private:
  void WriteTables();
  void CollectFontsAndColors();
  void CollectStyles();
  void Header();
  void Body();
  void DocumentGroup();
  void InfoGroup();

  RTFFont* FindFont(const char* name) const;
  void AddFont(const stSpecRecord& record);
  RTFColor* FindColor(uint32_t fontIndex) const;
  void AddColor(const stSpecRecord& record);
  RTFStyle* FindStyle(const RefCountPtr<stSpec>& spec, int32_t kind) const;
  RTFStyle* MakeStyle(const RefCountPtr<stSpec>& spec, int32_t kind, int32_t number) const;
  void AddStyle(const RefCountPtr<stSpec>& spec, int32_t kind);

  void PutChar(char16_t ch);
  void PutBracedWord(int32_t major, int32_t minor);
  void PutBytes(const char* text);
  // Writes the waiting run; a run in another spec than its paragraph's
  // opens a group with its style at its first piece, closed at its end.
  void FlushRun(bool runEnds);
  void Write(const char* text) { receiver_->Text(text); }
  void Special(int32_t code) { receiver_->SpecialCharacter(&code); }

  stSpecMgr* specs_;
  stAtomMgr* atoms_;
  clRTFCallback* receiver_;
  stTextImportExport* source_;
  stRTFFontSource* fontSource_;

  rtfFontList fonts_;
  rtfColorList colors_;
  rtfStyleList styles_;
  int32_t nextFont_ = 0;
  int32_t nextStyle_ = 0;

  char buffer_[kBufferSize] = {};
  int32_t length_ = 0;
  RefCountPtr<stSpec> paraSpec_;
  RefCountPtr<stSpec> runSpec_;
  bool groupOpen_ = false;
};

stSpecRecord stRTFResolve(const RefCountPtr<stSpec>& spec);
