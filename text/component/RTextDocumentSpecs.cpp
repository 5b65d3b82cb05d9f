// Spec services of the text document: the default font, the spec of inserted text,
// text ranges for undo, and view points in text coordinates.
#include <algorithm>
#include <memory>

#include "TextEngine.h"
#include "ConvertEngineStatus.h"
#include "EngineLists.h"
#include "FrameworkErrors.h"
#include "RFont.h"
#include "RTextDocument.h"
#include "RTextView.h"
#include "TextGlobals.h"
#include "win/system.h"

namespace {

// Share of the font's ascent that becomes the default word space, so an ascent of 180 gives 60.
constexpr float kWordSpaceFraction = 0.33333334f;
constexpr int32_t kAutoscrollInset = 144;
constexpr int32_t kAutoscrollStep = 240;

// Adds about a half and truncates toward zero. The two offsets differ so that halves go upward for
// either sign: 2.5 becomes 3.0001 and gives 3, -2.5 becomes -2.9999 and gives -2.
int32_t Round(double value) { return static_cast<int32_t>(value >= 0 ? value + 0.5001 : value - 0.4999); }

// Starts from a fallback record and lets the spec write over it, so callers get a usable record
// even when the spec is null.
stSpecRecord Resolved(const RefCountPtr<stSpec>& spec) {
  stSpecRecord record("Times New Roman", 200);
  if (spec) spec->Resolve(record, 0);
  return record;
}

// Compares paragraph and offset only; the other fields, such as lineBaseline and charSpec, play no
// part. The range methods below use it to recognise an empty range.
bool SameLocation(const scTextLocation& a, const scTextLocation& b) {
  return a.paraNumber == b.paraNumber && a.offset == b.offset;
}

// A damage list for the scope.
class Damage {
 public:
  Damage() { ConvertEngineStatus(SCRedispListNew(fList)); }
  ~Damage() { SCRedispListDelete(fList); }
  scRedispList* Get() const { return fList; }

 private:
  scRedispList* fList = nullptr;
};

}  // namespace

// Builds a fresh default record from the font and installs it in the spec manager. Values not
// passed in are not carried over from the old record, so callers must hand over the indents and
// hyphenation they want kept.
void RegisterSpecFont(const YFont& font, stSpecMgr& specs, RFontList& fonts, scColumn* column, int32_t leftIndent,
                      int32_t rightIndent, int32_t hyphenation, bool recompose) {
  // The old font's index is read from the root spec, so this has to happen before SetDefaultRecord
  // replaces that record.
  if (recompose) fonts.RemoveFont(static_cast<int32_t>(Resolved(specs.GetRoot()).gcol));
  YFont registered = font;
  registered.info.width = 0;
  const int32_t index = fonts.AddFont(registered);
  if (index < 0) throw YException(kErrUnknownException);
  const YFontInfo info = fonts.GetFontInfo(index);
  RFont* rendering = fonts.GetRFont(index);
  const YFontDimensions metrics = rendering ? rendering->GetDimensions() : YFontDimensions();

  stSpecRecord record(InternFaceName(info.sbName), registered.info.height);
  // The larger of the nominal height and the measured line height. With height 240 and metrics 200
  // + 50 + 10 the size is 260; with metrics adding up to 230 it stays 240.
  const int32_t size = static_cast<int32_t>(
      std::max(static_cast<uint32_t>(registered.info.height),
               static_cast<uint32_t>(metrics.ascent + metrics.descent + metrics.leading)));
  record.gsiz = size;
  record.gstw = size;
  record.mwso = Round(metrics.ascent * kWordSpaceFraction);
  record.clampWordSpace();
  record.lled = size;
  record.labs = 1;
  record.grnd = rendering;
  // The font's index in the font list. The setters below use it to find the current font again,
  // and the next recomposing call uses it to remove that font.
  record.gcol = static_cast<uint32_t>(index);
  record.llbi = leftIndent;
  record.lrbi = rightIndent;
  record.hyph = hyphenation;
  record.pasp = 0;
  record.hmin = 6;
  record.mkrn = 1;
  specs.SetDefaultRecord(record);
  if (recompose) {
    // Runs after the new default is installed, so that the recomposition that follows works from
    // the new values.
    ConvertEngineStatus(SCSpecChanged(specs.GetRoot(), 7, nullptr));
    if (column) ConvertEngineStatus(SCColumnRecompose(column, nullptr));
  }
}

// Takes hyphenation from the current default, because RegisterSpecFont builds a new record and
// would otherwise lose it. Takes no engine lock itself; the setters below hold it around the call.
void RTextDocument::RegisterDefaultFont(const YFont& font, int32_t left, int32_t right, bool recompose) {
  const stSpecRecord record = Resolved(GetDefaultSpec());
  RegisterSpecFont(font, *GetSpecManager(), GetFontList(), GetColumn(), left, right, record.hyph, recompose);
}

// Copies the current font, changes only its name and registers the copy with the present indents.
// The copy is made before registration because registering removes the old list entry.
void RTextDocument::SetDefaultFontName(const char* face) {
  RLock lock(gEngineLock);
  const stSpecRecord record = Resolved(GetDefaultSpec());
  YFont font = GetFontList().GetFont(static_cast<int32_t>(record.gcol));
  font.info.SetName(face);
  RegisterDefaultFont(font, record.llbi, record.lrbi, true);
}

void RTextDocument::SetDefaultFontSize(int32_t height) {
  RLock lock(gEngineLock);
  const stSpecRecord record = Resolved(GetDefaultSpec());
  YFont font = GetFontList().GetFont(static_cast<int32_t>(record.gcol));
  font.info.height = height;
  RegisterDefaultFont(font, record.llbi, record.lrbi, true);
}

// The font stays the same but is registered again, since the indents live in the same default
// record as the font.
void RTextDocument::SetDefaultIndents(int32_t left, int32_t right) {
  RLock lock(gEngineLock);
  const stSpecRecord record = Resolved(GetDefaultSpec());
  RegisterDefaultFont(GetFontList().GetFont(static_cast<int32_t>(record.gcol)), left, right, true);
}

// Walks back from the selection to the nearest character whose font is not a symbol font, so that
// typing after a symbol takes up the text font before it. The walk moves the document's real
// selection, so the original locations are saved first and put back on both the normal and the
// throwing path.
RefCountPtr<stSpec> RTextDocument::GetInsertionSpec() {
  RLock lock(gEngineLock);
  scSelection* selection = GetSelection();
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(selection, mark, point));
  RefCountPtr<stSpec> found;
  try {
    for (;;) {
      scTextLocation m, p;
      ConvertEngineStatus(SCSelectionGetLocations(selection, m, p));
      if (m.charSpec) {
        // A character spec without a rendering font is accepted as well; only a font known to be a
        // symbol font is passed over.
        const RFont* font = Resolved(m.charSpec).grnd;
        if (!font || !font->GetInfo().isSymbol) {
          found = m.charSpec;
          break;
        }
      }
      // Paragraph start ends the walk, and the paragraph's own spec is the answer.
      if (m.offset == 0) {
        found = m.paraSpec;
        break;
      }
      ConvertEngineStatus(SCSelectionMove(selection, 0));
    }
  } catch (...) {
    SetSelectionRange(mark, point);
    throw;
  }
  SetSelectionRange(mark, point);
  return found;
}

// Points the document's existing selection object at the range and records it again in
// m_Selection. A refusal by the engine goes through ConvertEngineStatus, which is why the range
// methods below call this inside a try block.
void RTextDocument::SetSelectionRange(const scTextLocation& from, const scTextLocation& to) {
  scContUnit* stream = nullptr;
  ConvertEngineStatus(SCColumnGetStream(GetColumn(), stream));
  scSelection* selection = GetSelection();
  ConvertEngineStatus(SCColumnSetSelection(stream, &from, &to, selection, 0));
  m_Selection.fSelection = selection;
}

// Hands the cut text to the caller, who then owns the stream. It is cleared on entry without being
// released, so it must not hold text still needed; it stays null for an empty range.
void RTextDocument::CutTextRange(const scTextLocation& from, const scTextLocation& to, scContUnit*& stream) {
  RLock lock(gEngineLock);
  Damage damage;
  stream = nullptr;
  try {
    SetSelectionRange(from, to);
    if (!SameLocation(from, to)) ConvertEngineStatus(SCSelectionCut(GetSelection(), stream, damage.Get()));
  } catch (...) {
    // A cut the engine refuses beeps; the text stays as it was.
    MessageBeep(0);
  }
  // Differing baselines mean the range covered more than one line, so all views are invalidated in
  // addition to the damage list.
  if (from.lineBaseline != to.lineBaseline) InvalidateAllViews(true);
  ApplyDamage(damage.Get());
}

void RTextDocument::CopyTextRange(const scTextLocation& from, const scTextLocation& to, scContUnit*& stream) {
  RLock lock(gEngineLock);
  stream = nullptr;
  try {
    SetSelectionRange(from, to);
    if (!SameLocation(from, to)) ConvertEngineStatus(SCSelectionCopy(GetSelection(), stream));
  } catch (...) {
    // A copy the engine refuses beeps; the text stays as it was.
    MessageBeep(0);
  }
}

// Replaces the range with the stream and consumes it: the stream is deleted and nulled after the
// paste. With a null stream only the selection is set.
void RTextDocument::RestoreTextRange(const scTextLocation& from, const scTextLocation& to, scContUnit*& stream,
                                     bool select) {
  RLock lock(gEngineLock);
  try {
    SetSelectionRange(from, to);
    if (stream) {
      Damage damage;
      // No spec: the text comes back in the runs it was cut with.
      const int32_t status = SCSelectionPaste(GetSelection(), stream, RefCountPtr<stSpec>(), damage.Get());
      // The stream is released before the status is checked, so a failed paste does not leave the
      // caller with a stream to delete.
      SCTBObjDelete(stream);
      stream = nullptr;
      ConvertEngineStatus(status);
      ApplyDamage(damage.Get());
    }
    // Collapses the selection to its point after the paste; the undo code reads that location as
    // the new end of the text.
    if (select) {
      scTextLocation mark, point;
      ConvertEngineStatus(SCSelectionGetLocations(GetSelection(), mark, point));
      SetSelectionRange(point, point);
    }
  } catch (...) {
    // A selection change the engine refuses beeps and keeps the old selection.
    MessageBeep(0);
  }
}

// Clamps the point to the text area inside the default indents, then makes it relative to that
// area and adds the scroll offset. With text left at 100 and a left indent of 20, x = 50 is
// clamped to 120 and gives 0 plus the horizontal scroll.
void RTextDocument::ViewPointToTextPoint(RRealPoint& textPoint, const RRealPoint& viewPoint, RTextView& view,
                                         bool autoscroll) {
  const RRealRect text = view.GetTextRect();
  const stSpecRecord record = Resolved(GetDefaultSpec());
  RIntRect rect(static_cast<int32_t>(text.left) + record.llbi, static_cast<int32_t>(text.top),
                static_cast<int32_t>(text.right) - record.lrbi, static_cast<int32_t>(text.bottom));
  if (autoscroll) {
    const RRealPoint scroll = view.GetScrollOffset();
    // With top 0 and bottom 2000, y up to 144 scrolls back by 240 and y from 1856 scrolls on by
    // 240. In a view too short for both bands the top one wins.
    if (viewPoint.y <= rect.top + kAutoscrollInset)
      view.ScrollTo(RRealPoint(0, scroll.y - kAutoscrollStep), false);
    else if (viewPoint.y >= rect.bottom - kAutoscrollInset)
      view.ScrollTo(RRealPoint(0, scroll.y + kAutoscrollStep), false);
  }
  // std::clamp needs its low bound not above its high one, and large indents can push right past
  // left; std::max keeps the bounds in order.
  const float x = std::clamp(viewPoint.x, static_cast<float>(rect.left), static_cast<float>(std::max(rect.left, rect.right)));
  const float y = std::clamp(viewPoint.y, static_cast<float>(rect.top), static_cast<float>(std::max(rect.top, rect.bottom)));
  // Read again because the autoscroll above may have changed it.
  const RRealPoint scroll = view.GetScrollOffset();
  textPoint = RRealPoint(x - rect.left + scroll.x, y - rect.top + scroll.y);
}

// Swaps 0 and 1 and maps 4 to 16; other values pass through. AlignmentFromEngine undoes it, so 4
// goes to 16 and back to 4.
int32_t RTextDocument::AlignmentToEngine(int32_t alignment) {
  switch (alignment) {
    case 0: return 1;
    case 1: return 0;
    case 4: return 16;
    default: return alignment;
  }
}

int32_t RTextDocument::AlignmentFromEngine(int32_t alignment) {
  switch (alignment) {
    case 1: return 0;
    case 0: return 1;
    case 16: return 4;
    default: return alignment;
  }
}

// Exports the selection to a temporary object and scans it character by character, stopping at the
// first scField. A negative paragraph result ends the outer loop, a zero character result the
// inner one.
bool RTextDocument::SelectionHasMergeField() {
  RLock lock(gEngineLock);
  stTextImportExport* exported = nullptr;
  ConvertEngineStatus(SCTextImportExportNew(exported));
  struct Delete {
    void operator()(stTextImportExport* object) const { SCTextImportExportDelete(object); }
  };
  std::unique_ptr<stTextImportExport, Delete> text(exported);
  ConvertEngineStatus(SCSelectionExport(GetSelection(), text.get()));
  text->Reset();
  RefCountPtr<stSpec> paraSpec, spec;
  while (text->NextParagraph(paraSpec) >= 0) {
    char16_t ch = 0;
    while (text->NextChar(ch, spec) != 0)
      if (ch == scField) return true;
  }
  return false;
}
