/*
 * Turns the RTF reader's callbacks into paragraphs and characters. Import starts the read, during
 * which SetSpec changes the current spec and the text callbacks add characters in it. A paragraph
 * gets its own spec late, from the spec current when its first content or its end arrives;
 * m_fParagraphPending marks that this is still to be done.
 */
#include "RRtfImporter.h"


#include "ConvertEngineStatus.h"
#include "RStorage.h"
#include "RTF/rtfKeywords.h"
#include "RTextHost.h"
#include "TextEncoding.h"

RRtfImporter::RRtfImporter()
    : m_pSpecs(stSpecMgr::create()), m_pAtoms(stAtomMgr::create()), m_pParagraphs(stTextImportExport::create()) {}

RRtfImporter::~RRtfImporter() {
  delete m_pParagraphs;
  // The last spec reference is dropped while the manager that made the specs still exists.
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
      // The flush gives even an empty paragraph its spec before the next one opens. For "a", par,
      // "b", the "a" settles the first paragraph and the "b" the second.
      FlushParagraphSpec();
      m_pParagraphs->NewParagraph(m_CurrentSpec);
      m_fParagraphPending = 1;
      return;
    case rtfkw::nbsp: character = 160; break;
    case rtfkw::opthyphen: character = 27; break;
    case rtfkw::nbhyphen: character = 26; break;
    case rtfkw::nbsp_bar: character = 124; break;
    case rtfkw::tab:
    // Table cells become tabs and rows become line breaks, so a table arrives as lines of tabbed
    // text.
    case rtfkw::cell: character = 9; break;
    case rtfkw::line:
    case rtfkw::row: character = 10; break;
    case rtfkw::bullet: character = u'\u2022'; break;
    case rtfkw::emdash: character = u'\u2014'; break;
    case rtfkw::endash: character = u'\u2013'; break;
    case rtfkw::emspace:
    case rtfkw::enspace: character = 32; break;
    case rtfkw::lquote: character = u'\u2018'; break;
    case rtfkw::rquote: character = u'\u2019'; break;
    case rtfkw::ldblquote: character = u'\u201C'; break;
    case rtfkw::rdblquote: character = u'\u201D'; break;
    // Codes without a mapping are dropped and add no character.
    default: return;
  }
  AddCharacter(character);
}

void RRtfImporter::AddCharacter(uint32_t character) {
  FlushParagraphSpec();
  m_pParagraphs->AddChar(character, m_CurrentSpec);
}

// The reader's text is Windows-1252 bytes.
void RRtfImporter::AddString(const char* text) {
  FlushParagraphSpec();
  for (const char* at = text; *at != '\0'; ++at) m_pParagraphs->AddChar(EngineCharacterOf(RCharacter(*at)), m_CurrentSpec);
}

void RRtfImporter::FlushParagraphSpec() {
  // The flag lets this work once per paragraph, so later spec changes affect only characters.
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
