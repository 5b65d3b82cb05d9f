// Text services that rebuild specs: emptying a document down to its default font,
// copying text into the scratch document in specs made from settings alone, and
// recolouring links.
#include <memory>

#include "ConvertEngineStatus.h"
#include "RChunkStorage.h"
#include "RFontList.h"
#include "RTextDamage.h"
#include "RTextDocument.h"
#include "RTextSettings.h"
#include "RURLList.h"
#include "TextEngine.h"
#include "TextGlobals.h"

namespace {

constexpr YChunkTag kTextTag = MakeChunkTag("Qorn");
constexpr int32_t kResetIndent = 120;

// Rounds to the nearest whole number, with halves going up: 2.5 gives 3 and -2.5 gives -2. The
// cast cuts toward zero, which is why the two signs need different offsets.
int32_t Round(double value) { return static_cast<int32_t>(value >= 0 ? value + 0.5001 : value - 0.4999); }

// The record starts with a usable face and size, so a null spec gives those defaults and not an
// error.
stSpecRecord Resolved(const RefCountPtr<stSpec>& spec) {
  stSpecRecord record("Times New Roman", 200);
  if (spec) spec->Resolve(record, 0);
  return record;
}

// A free stream deleted at the end of the scope.
struct FreeStream {
  scContUnit* stream = nullptr;
  ~FreeStream() { SCTBObjDelete(stream); }
};

scContUnit* ShownStream(scColumn* column) {
  scContUnit* stream = nullptr;
  ConvertEngineStatus(SCColumnGetStream(column, stream));
  return stream;
}

// The scratch default spec with the old spec's leading factor at the default size.
RefCountPtr<stSpec> ScaledDefault(const RefCountPtr<stSpec>& base, const stSpecRecord& defaults,
                                  const stSpecRecord& old, RURL* link) {
  // The ratio is kept, not the leading itself: an old leading of 240 at size 200 is 1.2, and at a
  // default size of 240 it becomes 288. A size of zero would divide by zero, so it counts as a
  // ratio of 1.
  const double factor = old.gsiz != 0 ? static_cast<double>(old.lled) / old.gsiz : 1.0;
  std::unique_ptr<stDeltaIter> deltas(base->NewDeltaIter());
  deltas->Add(stDelta(stId("lled"), stOpSet, Round(factor * defaults.gsiz)));
  if (link) deltas->Add(stDelta(stId("gurl"), stOpSet, static_cast<const void*>(link)));
  // Deriving from the scratch default, and not from the old spec, keeps the source document's font
  // indices and link pointers out of the result.
  return base->Derive(*deltas);
}

}  // namespace

void RTextDocument::ResetText() {
  RLock lock(gEngineLock);
  // The record and font must be read first. The font index in the record means nothing once the
  // font list is cleared below, and the font is needed to rebuild the default spec.
  const stSpecRecord old = Resolved(GetDefaultSpec());
  const YFont font = GetFontList().GetFont(static_cast<int32_t>(old.gcol));
  scColumn* column = GetColumn();

  // Nothing that names a spec, a font or a link of the old lists may outlive them:
  // the shown paragraphs, the kept locations and the style cache go first.
  if (column)
    if (scContUnit* stream = ShownStream(column)) ConvertEngineStatus(SCStreamDelete(stream, nullptr));
  SetStoredStream(nullptr);
  m_pPendingSettings.reset();
  m_PendingLocation = scTextLocation();
  m_Selection.fStoredMark = m_Selection.fAnchor = m_Selection.fShownMark = m_Selection.fShownPoint = scTextLocation();
  scCachedStyle::Flush(nullptr);
  GetFontList().ClearFontList();
  GetURLList().Empty();

  m_pText->ClearText();
  // A locked object stays (its lock must find it); it keeps the specs it derived.
  if (!m_pText->IsLocked()) m_pText = std::make_unique<RTextPersistantObject>(this);
  // Without a column the document is left emptied, with no default font registered and no
  // selection made.
  if (!column) return;
  // The text object may be a new one that knows neither column nor storage, so both are connected
  // before a font is registered or a selection is made.
  m_pText->SetColumn(column);
  RChunkStorage& backstore = *RChunkStorage::GetRootBackstore(1);
  backstore.AddChunk(kTextTag);
  m_pText->Associate(&backstore);
  backstore.SelectParentChunk();

  // Puts the saved font into the emptied list and carries over the old hyphenation. It must
  // precede SCColumnInitSelection, which is given the default spec.
  RegisterSpecFont(font, *GetSpecManager(), GetFontList(), column, kResetIndent, kResetIndent, old.hyph, false);
  scSelection* selection = nullptr;
  ConvertEngineStatus(SCColumnInitSelection(column, GetDefaultSpec(), selection));
  m_Selection.fSelection = selection;
  scTextLocation point;
  // The locations cleared above are stale until here; the stored mark is taken from the new
  // selection, while the point is read and dropped.
  ConvertEngineStatus(SCSelectionGetLocations(selection, m_Selection.fStoredMark, point));
}

void RTextDocument::CopyToScratchDocument(RTextDocument& scratch) {
  RLock lock(gEngineLock);
  scratch.GetTextObject().ClearText();
  // ResetText takes the engine lock again while this method holds it, so the lock has to allow
  // nesting.
  scratch.ResetText();
  stSpecMgr& specs = *scratch.GetSpecManager();
  stSpecRecord defaults = specs.GetDefaultRecord();
  // The hyphenation of the source becomes part of the scratch defaults before the base spec is
  // fetched, since each rebuilt spec derives from that base.
  defaults.hyph = Resolved(GetDefaultSpec()).hyph;
  specs.SetDefaultRecord(defaults);
  const RefCountPtr<stSpec> base = scratch.GetDefaultSpec();
  const stSpecRecord scratchDefaults = Resolved(base);

  FreeStream copy;
  ConvertEngineStatus(SCSelectionCopy(GetSelection(), copy.stream));
  scColumn* column = scratch.GetColumn();
  // Recomposing is off while the pasted text still has specs that refer to the source document's
  // fonts. This method does not turn it on again.
  ConvertEngineStatus(SCColumnEnableRecompose(column, 0));
  if (copy.stream)
    ConvertEngineStatus(SCSelectionPaste(scratch.GetSelection(), copy.stream, RefCountPtr<stSpec>(), nullptr));
  // Widens the selection to the whole text, so that the two lists fetched next cover all that was
  // pasted.
  scratch.SelectAllText();
  scSpecList chars, paragraphs;
  ConvertEngineStatus(SCSelectionGetCharSpecs(scratch.GetSelection(), chars));
  ConvertEngineStatus(SCSelectionGetParaSpecs(scratch.GetSelection(), paragraphs));

  RFontList& fonts = GetFontList();
  RFontList& scratchFonts = scratch.GetFontList();
  for (int32_t i = 0; i < chars.NumItems(); ++i) {
    RefCountPtr<stSpec>& spec = chars[i].spec;
    if (!spec) continue;
    const stSpecRecord old = Resolved(spec);
    RCharacterSettings settings;
    // The font index in the spec belongs to the source's list, so it is looked up there. The
    // settings carry name, size, colour and style without an index, and applying them below gives
    // the font an index in the scratch list.
    SpecToCharacterSettings(spec, fonts, settings);
    // The link is entered anew by its address, so the copied run points to an object in the
    // scratch document's own list.
    RURL* link = old.gurl ? scratch.GetURLList().AddURL(old.gurl->GetURL()) : nullptr;
    // The ratio set here survives the next call, which reads it back from the spec and applies it
    // to the final font size.
    RefCountPtr<stSpec> rebuilt = ScaledDefault(base, scratchDefaults, old, link);
    ApplyCharacterSettingsToSpec(rebuilt, scratchFonts, settings);
    spec = rebuilt;
  }
  for (int32_t i = 0; i < paragraphs.NumItems(); ++i) {
    RefCountPtr<stSpec>& spec = paragraphs[i].spec;
    if (!spec) continue;
    RCharacterSettings characterSettings;
    RParagraphSettings paragraphSettings;
    SpecToCharacterSettings(spec, fonts, characterSettings);
    SpecToParagraphSettings(spec, paragraphSettings);
    RefCountPtr<stSpec> rebuilt = ScaledDefault(base, scratchDefaults, Resolved(spec), nullptr);
    ApplyCharacterSettingsToSpec(rebuilt, scratchFonts, characterSettings);
    // A new height of 0 means that the size set by the character settings one line earlier stays.
    ApplyParagraphSettingsToSpec(rebuilt, scratchFonts, paragraphSettings, 0);
    spec = rebuilt;
  }
  scContUnit* stream = ShownStream(column);
  // The entries were replaced in place, so each rebuilt spec goes back to the run it came from.
  ConvertEngineStatus(SCStreamSetCharSpecs(stream, chars, nullptr));
  ConvertEngineStatus(SCStreamSetParaSpecs(stream, paragraphs, nullptr));
}

void RTextDocument::RecolourLinks(const RSolidColor& colour) {
  RLock lock(gEngineLock);
  scSpecList list;
  ConvertEngineStatus(SCSelectionGetCharSpecs(GetSelection(), list));
  bool changed = false;
  for (int32_t i = 0; i < list.NumItems(); ++i) {
    RefCountPtr<stSpec>& spec = list[i].spec;
    RURL* link = spec ? Resolved(spec).gurl : nullptr;
    if (!link) {
      // Still bounds the run before it, but is not given back.
      spec = RefCountPtr<stSpec>();
      continue;
    }
    const RefCountPtr<stSpec> before = spec;
    ApplyLinkToSpec(spec, GetFontList(), link, colour);
    // An unchanged run is emptied like one without a link, so that only recoloured runs are
    // written. If none is left, the stream and the screen are not touched.
    if (spec == before)
      spec = RefCountPtr<stSpec>();
    else
      changed = true;
  }
  if (!changed) return;
  RTextDamage damage;
  ConvertEngineStatus(SCStreamSetCharSpecs(ShownStream(GetColumn()), list, damage.Get()));
  ApplyDamage(damage.Get());
}
