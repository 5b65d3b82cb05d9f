/*
 * Passes layout requests from paragraphs on to the reformat, measuring, style-cache and column
 * code through one replaceable service object. gServices starts at the built-in default, and
 * SCLayout hands out whichever object is current. An installed object is not owned here, so it
 * must outlive its use.
 */
#include "CT/SCLAYOUT.h"

#include "CT/SCCOLUMN.h"
#include "CT/SCPARAGR.h"
#include "CT/SCREFDAT.h"
#include "CT/SCSTCACH.h"
#include "CT/SCTEXTLI.h"

namespace {
scLayoutServices gDefault;
scLayoutServices* gServices = &gDefault;
}  // namespace

scLayoutServices& SCLayout() { return *gServices; }
void SCSetLayoutServices(scLayoutServices* services) { gServices = services ? services : &gDefault; }

int32_t scLayoutServices::Reformat(scColumn* column, scContUnit* para, uint32_t ticks, scRedispList* damage) {
  if (para) para->Mark(scREBREAK);
  return STRReformat(column, para, ticks, damage);
}

void scLayoutServices::ComputeWidths(scCharArray& chars, const scSpecRun& run, int32_t from, int32_t to) {
  scMeasureChars(chars, run, from, to);
}

int32_t scLayoutServices::NominalWidth(stSpec* spec, char16_t ch) {
  return scCachedStyle::GetCachedStyle(RefCountPtr<stSpec>(spec)).GetCharWidth(ch);
}

void scLayoutServices::SpecChanged(stSpec* spec, uint32_t flags, scRedispList* damage) {
  COLSpecChanged(spec, flags, damage);
}

void scLayoutServices::ReleaseLines(scContUnit* para) { PARAReleaseLines(para, true); }

void scLayoutServices::MarkLines(scContUnit* para, int32_t from, int32_t to, uint32_t marks) {
  for (scTextline* line = para->GetFirstline(); line && line->fPara == para;) {
    if (line->fEndOffset >= from && line->fStartOffset <= to) line->Mark(marks);
    scTextline* next = line->GetNext();
    if (!next && line->fColumn->GetNext()) next = line->fColumn->GetNext()->fFirstline;
    line = next;
  }
}

scColumn* scLayoutServices::ColumnOfLine(scTextline* line) { return line ? line->fColumn : nullptr; }

void scLayoutServices::MarkColumn(scColumn* column, uint32_t marks) {
  if (column) column->Mark(marks);
}
