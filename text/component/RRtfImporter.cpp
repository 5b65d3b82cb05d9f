#include "RRtfImporter.h"

#include <cstring>

#include "ConvertEngineStatus.h"
#include "RStorage.h"
#include "RTF/rtfKeywords.h"
#include "RTextHost.h"

RRtfImporter::RRtfImporter()
    : m_pSpecs(stSpecMgr::create()), m_pAtoms(stAtomMgr::create()), m_pParagraphs(stTextImportExport::create()) {}

RRtfImporter::~RRtfImporter() {
  delete m_pParagraphs;
  m_CurrentSpec = RefCountPtr<stSpec>();
  m_pSpecs->ClearNames();
  delete m_pSpecs;
  delete m_pAtoms;
}

void RRtfImporter::BeginDocument() { m_pParagraphs->NewParagraph(m_CurrentSpec); }

void RRtfImporter::SetSpec(const RefCountPtr<stSpec>* spec) {
  if (spec && !(*spec == m_CurrentSpec)) m_CurrentSpec = *spec;
}

void RRtfImporter::Text(const char* text) {
  if (text && *text) AddString(text);
}

void RRtfImporter::SpecialCharacter(const int32_t* code) {
  if (!code) return;
  uint32_t character = 0;
  switch (*code) {
    case rtfkw::page:
    case rtfkw::par:
    case rtfkw::sect:
      FlushParagraphSpec();
      m_pParagraphs->NewParagraph(m_CurrentSpec);
      m_fParagraphPending = 1;
      return;
    case rtfkw::nbsp: character = 160; break;
    case rtfkw::opthyphen: character = 27; break;
    case rtfkw::nbhyphen: character = 26; break;
    case rtfkw::nbsp_bar: character = 124; break;
    case rtfkw::tab:
    case rtfkw::cell: character = 9; break;
    case rtfkw::line:
    case rtfkw::row: character = 10; break;
    case rtfkw::bullet: character = 149; break;
    case rtfkw::emdash:
    case rtfkw::endash: character = 45; break;
    case rtfkw::emspace:
    case rtfkw::enspace: character = 32; break;
    case rtfkw::lquote: character = 96; break;
    case rtfkw::rquote: character = 39; break;
    case rtfkw::ldblquote:
    case rtfkw::rdblquote: character = 34; break;
    default: return;
  }
  AddCharacter(character);
}

void RRtfImporter::AddCharacter(uint32_t character) {
  FlushParagraphSpec();
  m_pParagraphs->AddChar(character, m_CurrentSpec);
}

void RRtfImporter::AddString(const char* text) {
  FlushParagraphSpec();
  m_pParagraphs->AddBytes(reinterpret_cast<const uint8_t*>(text), static_cast<int32_t>(strlen(text)), m_CurrentSpec);
}

void RRtfImporter::FlushParagraphSpec() {
  if (!m_fParagraphPending) return;
  m_pParagraphs->SetParagraphSpec(m_CurrentSpec);
  m_fParagraphPending = 0;
}

bool RRtfImporter::Import(RStorage& storage) {
  HostFileContext context{&storage, m_pSpecs};
  ConvertEngineStatus(SCRTFRead(m_pSpecs, m_pSpecs->GetRoot(), m_pAtoms, this, &context, HostReadBytes));
  return true;
}

stTextImportExport* RRtfImporter::GetParagraphs() {
  m_pParagraphs->Reset();
  return m_pParagraphs;
}
