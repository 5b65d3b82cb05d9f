// The receiver that turns the writer's events into RTF text, written
// through the host's write function: no line breaks, control words as a
// backslash, the name and a decimal number.
#pragma once

#include <cstdint>

#include "CT/SCFILEIO.h"
#include "RTF/clRTFCallback.h"
#include "RTF/stRTFTransporter.h"
#include "SPECMGR/stSpecRecord.h"

class clRTFExporterImp final : public clRTFCallback {
 public:
  // The font source may be null: sizes are then those of the specs.
  static clRTFExporterImp* create(void* writeContext, scWriteFunc write, stRTFFontSource* fonts);

  void Release() override { delete this; }
  void BeginDocument() override { Put("{"); }
  void EndDocument() override { Put("}"); }
  void Version(int32_t number) override;
  void CharacterSet(int32_t code) override;
  void BeginFontTable() override;
  void FontEntry(const rtfFont& font) override;
  void EndFontTable() override { Put("}"); }
  void BeginColorTable() override;
  void ColorEntry(const rtfColor& color) override;
  void EndColorTable() override { Put("}"); }
  void BeginStyleSheet() override;
  void StyleEntry(const rtfStyle& style) override;
  void EndStyleSheet() override { Put("}"); }
  void StyleReference(const rtfStyle& style) override;
  void SetSpec(const RefCountPtr<stSpec>*) override {}
  void Text(const char* text) override { Put(text); }
  void SpecialCharacter(const int32_t* code) override;

 private:
  clRTFExporterImp(void* writeContext, scWriteFunc write, stRTFFontSource* fonts)
      : writeContext_(writeContext), write_(write), fonts_(fonts) {}
  ~clRTFExporterImp() = default;

  // A short write throws scERRfile.
  void Put(const char* text);
  void Word(int32_t major, int32_t minor);
  void Word(int32_t major, int32_t minor, int32_t number);
  void ParagraphWords(const stSpecRecord& record);
  void CharacterWords(const stSpecRecord& record, const rtfStyle& style);
  void DocumentWords(const stSpecRecord& record);
  void StyleWords(const rtfStyle& style);
  void StyleNumberWord(const rtfStyle& style);
  void StyleName(const rtfStyle& style);
  static const char* Name(int32_t major, int32_t minor);

  void* writeContext_;
  scWriteFunc write_;
  stRTFFontSource* fonts_;
};
