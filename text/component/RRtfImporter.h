// The receiver of the engine's RTF reader: collects the paragraphs and character
// runs of an RTF document, in specs of its own spec manager, for the caller to rebase
// onto a document's specs.
#pragma once

#include <cstdint>

#include "TextEngine.h"
#include "RTF/stRTFTransporter.h"

class RStorage;

class RRtfImporter : public clRTFCallback {
 public:
  RRtfImporter();
  RRtfImporter(const RRtfImporter&) = delete;
  RRtfImporter& operator=(const RRtfImporter&) = delete;

  void Release() override {}
  void BeginDocument() override;
  void EndDocument() override {}
  void Version(int32_t) override {}
  void CharacterSet(int32_t) override {}
  void BeginFontTable() override {}
  void FontEntry(const rtfFont&) override {}
  void EndFontTable() override {}
  void BeginColorTable() override {}
  void ColorEntry(const rtfColor&) override {}
  void EndColorTable() override {}
  void BeginStyleSheet() override {}
  void StyleEntry(const rtfStyle&) override {}
  void EndStyleSheet() override {}
  void StyleReference(const rtfStyle&) override {}
  void SetSpec(const RefCountPtr<stSpec>* spec) override;
  void Text(const char* text) override;
  void SpecialCharacter(const int32_t* code) override;

  virtual ~RRtfImporter();
  virtual void AddCharacter(uint32_t character);
  virtual void AddString(const char* text);
  virtual void FlushParagraphSpec();

  // Reads RTF from the storage's position on; the reader's error codes are thrown
  // through ConvertEngineStatus.
  bool Import(RStorage& storage);
  // The paragraphs read, rewound for reading; they stay the importer's.
  stTextImportExport* GetParagraphs();

 private:
  stSpecMgr* m_pSpecs;
  stAtomMgr* m_pAtoms;
  RefCountPtr<stSpec> m_CurrentSpec;
  stTextImportExport* m_pParagraphs;
  uint8_t m_fParagraphPending = 1;
};
