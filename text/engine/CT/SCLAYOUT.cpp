#include "CT/SCLAYOUT.h"

#include "CT/SCHOST.h"
#include "CT/SCPARAGR.h"

namespace {
scLayoutServices gDefault;
scLayoutServices* gServices = &gDefault;

// Width of a character in a resolved record: the host's escapement (in
// 2048ths of the em) scaled to the set width.
int32_t Width(const stSpecRecord& record, char16_t ch) {
  if (SCGetHostCallbacks() == nullptr) return 0;
  int64_t escapement = HostGetCharEscapement(nullptr, ch);
  return static_cast<int32_t>(escapement * record.effectiveSetWidth / 2048);
}
}  // namespace

scLayoutServices& SCLayout() { return *gServices; }
void SCSetLayoutServices(scLayoutServices* services) { gServices = services ? services : &gDefault; }

int32_t scLayoutServices::Reformat(scColumn*, scContUnit* para, uint32_t, scRedispList*) {
  if (para) para->Mark(scREBREAK);
  return 0;
}

void scLayoutServices::ComputeWidths(scCharArray& chars, const scSpecRun& run, int32_t from, int32_t to) {
  const stSpec* resolvedSpec = nullptr;
  stSpecRecord record("", 200);
  record.FinishResolve();
  for (int32_t i = from; i < to; ++i) {
    CharRecord ch = chars.Get(i);
    RefCountPtr<stSpec> spec = run.SpecAt(i);
    if (spec.ptr() != resolvedSpec && spec) {
      spec->Resolve(record, 0);
      resolvedSpec = spec.ptr();
    }
    ch.set(CharRecord::kLineEnd, false);
    // Adjustable spaces keep their own size in the width word.
    if (ch.character() != scFixAbsSpace && ch.character() != scFixRelSpace) ch.width = Width(record, ch.character());
    chars.Put(i, ch);
  }
}

int32_t scLayoutServices::NominalWidth(stSpec* spec, char16_t ch) {
  stSpecRecord record("", 200);
  if (spec) spec->Resolve(record, 0);
  record.FinishResolve();
  return Width(record, ch);
}

void scLayoutServices::SpecChanged(stSpec*, uint32_t, scRedispList*) {}
void scLayoutServices::ReleaseLines(scContUnit*) {}
void scLayoutServices::MarkLines(scContUnit*, int32_t, int32_t, uint32_t) {}
scColumn* scLayoutServices::ColumnOfLine(scTextline*) { return nullptr; }
void scLayoutServices::MarkColumn(scColumn*, uint32_t) {}
