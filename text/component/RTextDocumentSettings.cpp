// Settings services of the text document: specs to settings records and back, the
// settings of the selection, and character settings kept at a caret.
#include <cmath>
#include <functional>
#include <memory>
#include <strings.h>

#include "ConvertEngineStatus.h"
#include "EngineLists.h"
#include "RFont.h"
#include "RResourceManager.h"
#include "RTextDocument.h"
#include "RTextSettings.h"
#include "TextEngine.h"
#include "TextGlobals.h"

namespace {

constexpr float kWordSpaceFraction = 0.33333334f;
constexpr float kBulletScale = 0.85f;
// Leading factors that differ by no more than this count as equal, both when a new spacing is
// applied and when those of a selection are compared.
constexpr float kLineSpaceTolerance = 0.01f;
constexpr int32_t kBulletCharacter = 183;
constexpr int32_t kBulletIndent = 360;
constexpr int32_t kBulletGap = 180;
constexpr int32_t kPlainIndent = 120;

// Halves go up for either sign: 212.5 gives 213 and -212.5 gives -212.
int32_t Round(double value) { return static_cast<int32_t>(value >= 0 ? value + 0.5001 : value - 0.4999); }

stSpecRecord Resolved(const RefCountPtr<stSpec>& spec) {
  stSpecRecord record("Times New Roman", 200);
  if (spec) spec->Resolve(record, 0);
  return record;
}

// Line spacing as a ratio of leading to size, so that it survives a change of font: 240 over 200
// is 1.2. A size of zero gives 1 and avoids the division.
float LeadingFactor(const stSpecRecord& record) {
  return record.gsiz != 0 ? static_cast<float>(record.lled) / static_cast<float>(record.gsiz) : 1.0f;
}

// The engine's face style has italic and bold the other way round.
int32_t EngineStyle(uint32_t attributes) {
  // Bold alone gives 2, italic alone 1 and both 3, while underline passes through as the font's
  // own flag.
  return static_cast<int32_t>(((attributes & kFontBold) ? 2 : 0) | ((attributes & kFontItalic) ? 1 : 0) |
                              (attributes & kFontUnderline));
}

using Deltas = std::unique_ptr<stDeltaIter>;

// Only the reference passed in moves to the derived spec; others that hold the earlier one keep
// it. Callers can therefore compare the two to see whether anything changed.
void Replace(RefCountPtr<stSpec>& spec, stDeltaIter& deltas) { spec = spec->Derive(deltas); }

// Null specs in the list are passed on too, so a callback has to accept them; those in use here go
// through Resolved, which does.
void ForEachRun(scSelection* selection, bool paragraphs, const std::function<void(const RefCountPtr<stSpec>&)>& run) {
  scSpecList list;
  ConvertEngineStatus(paragraphs ? SCSelectionGetParaSpecs(selection, list) : SCSelectionGetCharSpecs(selection, list));
  for (int32_t i = 0; i < list.NumItems(); ++i) run(list[i].spec);
}

}  // namespace

void RTextDocument::FontToCharacterSettings(const YFont& font, RCharacterSettings& settings) {
  RCharacterSettings one;
  one.m_Name = font.info.sbName;
  one.m_Size = static_cast<uint16_t>(font.info.height);
  one.m_Color = font.color;
  one.m_Bold = (font.info.attributes & kFontBold) ? 1 : 0;
  one.m_Italic = (font.info.attributes & kFontItalic) ? 1 : 0;
  one.m_Underline = (font.info.attributes & kFontUnderline) ? 1 : 0;
  one.m_NameLocked = (font.info.attributes & kFontNameLocked) ? 1 : 0;
  // State 1 marks a value as definite, which is what the Apply methods ask for before they use it.
  // Merging, in place of assigning, lets a caller feed one run after another into the same record.
  one.m_NameState = one.m_SizeState = one.m_ColorState = one.m_StyleState = 1;
  settings.Merge(one);
}

void RTextDocument::SpecToCharacterSettings(const RefCountPtr<stSpec>& spec, RFontList& fonts,
                                            RCharacterSettings& settings) {
  ASSERT_ENGINE_LOCK_HELD();
  // Everything is read from the font behind the spec's index and nothing from the spec's own face
  // or size fields, so the list passed in must be the one the spec was made with.
  FontToCharacterSettings(fonts.GetFont(static_cast<int32_t>(Resolved(spec).gcol)), settings);
}

void RTextDocument::SpecToParagraphSettings(const RefCountPtr<stSpec>& spec, RParagraphSettings& settings) {
  ASSERT_ENGINE_LOCK_HELD();
  const stSpecRecord record = Resolved(spec);
  RParagraphSettings one;
  one.m_Alignment = AlignmentFromEngine(record.paln);
  one.m_DropCap = (record.bits & stBitDropCap) ? 1 : 0;
  one.m_Bullets = (record.bits & stBitBullet) ? 1 : 0;
  one.m_AlignmentState = one.m_DropCapState = one.m_BulletsState = 1;
  settings.Merge(one);
}

// Brings the engine's fields in line with a font and adds a delta only where the record differs.
// It does not change a spec: the caller derives one from the deltas. On -1 it has added none of
// its own, and the callers here then drop the deltas they had gathered themselves.
int32_t RTextDocument::ApplyFontToSpec(RFontList& fonts, const stSpecRecord& record, stDeltaIter& deltas,
                                       float factor, YFont font) {
  ASSERT_ENGINE_LOCK_HELD();
  // The caller may have changed face or size, so the width that came with the font need not fit
  // any more.
  font.info.width = 0;
  const int32_t index = fonts.AddFont(font);
  if (index < 0) return -1;
  const YFontInfo info = fonts.GetFontInfo(index);
  RFont* rendering = fonts.GetRFont(index);
  // The comparison ignores case. The spec keeps a bare pointer to the name, and info ends with
  // this call, so the name is interned first.
  if (!record.gfon || strcasecmp(record.gfon, info.sbName) != 0)
    deltas.Add(stDelta(stId("gfon"), stOpSet, static_cast<const void*>(InternFaceName(info.sbName))));
  const YFontDimensions metrics = rendering ? rendering->GetDimensions() : YFontDimensions();
  const auto size = static_cast<int32_t>(std::max(static_cast<uint32_t>(font.info.height),
                                                  static_cast<uint32_t>(metrics.ascent + metrics.descent + metrics.leading)));
  if (size != record.gsiz) deltas.Add(stDelta(stId("gsiz"), stOpSet, size));
  const int32_t leading = Round(size * factor);
  if (leading != record.lled) deltas.Add(stDelta(stId("lled"), stOpSet, leading));
  const int32_t wordSpace = Round(metrics.ascent * kWordSpaceFraction);
  if (wordSpace != record.mwso) deltas.Add(stDelta(stId("mwso"), stOpSet, wordSpace));
  // Index and rendering font are written as a pair, even if only one differs, so that a spec does
  // not end up with the index of one font and the object of another.
  if (static_cast<uint32_t>(index) != record.gcol || rendering != record.grnd) {
    deltas.Add(stDelta(stId("gcol"), stOpSet, index));
    deltas.Add(stDelta(stId("grnd"), stOpSet, static_cast<const void*>(rendering)));
  }
  return index;
}

// A setting takes effect only if its mask bit is set, its value is definite and it differs from
// the present one. If nothing differs, the spec stays the same object. The caller must hold the
// engine lock and pass the list that the spec's font index refers to.
bool RTextDocument::ApplyCharacterSettingsToSpec(RefCountPtr<stSpec>& spec, RFontList& fonts,
                                                 const RCharacterSettings& settings) {
  ASSERT_ENGINE_LOCK_HELD();
  const stSpecRecord record = Resolved(spec);
  // Taken before the font changes, so that a new size scales the leading along with it.
  const float factor = LeadingFactor(record);
  YFont font = fonts.GetFont(static_cast<int32_t>(record.gcol));
  Deltas deltas(spec->NewDeltaIter());
  bool changed = false;
  const uint32_t mask = settings.m_ChangeMask;
  // A font with a locked name keeps its face, while size, colour and style can still change.
  if ((mask & RCharacterSettings::kName) && settings.m_NameState == 1 && !(font.info.attributes & kFontNameLocked) &&
      strcasecmp(font.info.sbName, settings.m_Name) != 0) {
    font.info.SetName(settings.m_Name);
    changed = true;
  }
  if ((mask & RCharacterSettings::kSize) && settings.m_SizeState == 1 && font.info.height != settings.m_Size) {
    font.info.height = settings.m_Size;
    changed = true;
  }
  if ((mask & RCharacterSettings::kColor) && settings.m_ColorState == 1 && !(font.color == settings.m_Color)) {
    font.color = settings.m_Color;
    changed = true;
  }
  if (mask & (RCharacterSettings::kBold | RCharacterSettings::kItalic | RCharacterSettings::kUnderline |
              RCharacterSettings::kNameLocked)) {
    const uint32_t before = font.info.attributes;
    auto apply = [&](uint32_t bit, uint32_t flag, int32_t value) {
      if (!(mask & bit)) return;
      // Values other than 0 and 1 leave the flag alone, so a style that is mixed across a
      // selection is not forced either way.
      if (value == 0) font.info.attributes &= ~flag;
      if (value == 1) font.info.attributes |= flag;
    };
    apply(RCharacterSettings::kBold, kFontBold, settings.m_Bold);
    apply(RCharacterSettings::kItalic, kFontItalic, settings.m_Italic);
    apply(RCharacterSettings::kUnderline, kFontUnderline, settings.m_Underline);
    // The lock can be set here but not removed. As the name was handled above, a lock arriving
    // together with a new name does not block that name.
    if ((mask & RCharacterSettings::kNameLocked) && settings.m_NameLocked == 1) font.info.attributes |= kFontNameLocked;
    const uint32_t styles = kFontBold | kFontItalic | kFontUnderline;
    // Locking the name alone changes the font but not its look, so it needs no style delta.
    if ((before & styles) != (font.info.attributes & styles))
      deltas->Add(stDelta(stId("gfns"), stOpSet, EngineStyle(font.info.attributes)));
    if (before != font.info.attributes) changed = true;
  }
  // The style delta takes hold only through Replace; if the font cannot be added, the spec stays
  // entirely as it was.
  if (changed && ApplyFontToSpec(fonts, record, *deltas, factor, font) >= 0) Replace(spec, *deltas);
  return true;
}

bool RTextDocument::ApplyParagraphSettingsToSpec(RefCountPtr<stSpec>& spec, RFontList& fonts,
                                                 const RParagraphSettings& settings, int32_t newHeight) {
  ASSERT_ENGINE_LOCK_HELD();
  const stSpecRecord record = Resolved(spec);
  const float factor = LeadingFactor(record);
  YFont font = fonts.GetFont(static_cast<int32_t>(record.gcol));
  Deltas deltas(spec->NewDeltaIter());
  bool changed = false;
  // A height of 0 means keep the present one.
  if (newHeight != 0 && newHeight != font.info.height) {
    font.info.height = newHeight;
    changed = true;
  }
  const uint32_t mask = settings.m_ChangeMask;
  const int32_t alignment = AlignmentToEngine(settings.m_Alignment);
  if ((mask & RParagraphSettings::kAlignment) && settings.m_AlignmentState == 1 && alignment != record.paln) {
    deltas->Add(stDelta(stId("paln"), stOpSet, alignment));
    changed = true;
  }
  const bool dropCap = record.bits & stBitDropCap;
  if ((mask & RParagraphSettings::kDropCap) && settings.m_DropCapState == 1 && (settings.m_DropCap != 0) != dropCap) {
    deltas->Add(stDelta(stId("dcap"), stOpSet, settings.m_DropCap));
    changed = true;
  }
  const bool bulleted = record.bits & stBitBullet;
  bool bullets = bulleted;
  // The bullet's font is scaled from the paragraph's, so a new height on a bulleted paragraph
  // means building the bullet again even though bullets were not switched.
  bool setBullets = newHeight != 0 && bulleted;
  if ((mask & RParagraphSettings::kBullets) && settings.m_BulletsState == 1 && (settings.m_Bullets != 0) != bulleted) {
    bullets = settings.m_Bullets != 0;
    setBullets = true;
  }
  if (setBullets) {
    changed = true;
    deltas->Add(stDelta(stId("pnum"), stOpSet, bullets ? 1 : 0));
    if (bullets) {
      RMBCString face = RResourceManager::GetResourceManager().GetResourceString(kBulletFaceStringId);
      if (face.IsEmpty()) face = "Symbol";
      YFont bullet = font;
      // The bullet is a font of its own in the list, smaller than the text: a height of 200 gives
      // 170.
      bullet.info.height = Round(font.info.height * kBulletScale);
      bullet.info.SetName(face);
      bullet.info.width = 0;
      const int32_t index = fonts.AddFont(bullet);
      const YFontInfo info = fonts.GetFontInfo(index);
      // A width up to 360 fits the standard indent; a wider bullet gets its width plus the gap.
      // 300 gives 360, and 400 gives 580.
      const int32_t indent = info.width > kBulletIndent ? kBulletGap + info.width : kBulletIndent;
      deltas->Add(stDelta(stId("pbul"), stOpSet, kBulletCharacter));
      deltas->Add(stDelta(stId("pbfc"), stOpSet, index));
      deltas->Add(stDelta(stId("pbfr"), stOpSet, static_cast<const void*>(fonts.GetRFont(index))));
      deltas->Add(stDelta(stId("pbfm"), stOpSet, static_cast<const void*>(InternFaceName(info.sbName))));
      // Measured from the plain indent and not from the edge: an indent of 360 is stored as 240,
      // and one of 580 as 460.
      deltas->Add(stDelta(stId("pbui"), stOpSet, indent - kPlainIndent));
      deltas->Add(stDelta(stId("llbi"), stOpSet, indent));
    } else {
      // Takes the text back to the plain indent; the bullet's other fields are not reset.
      deltas->Add(stDelta(stId("llbi"), stOpSet, kPlainIndent));
    }
  }
  // This also runs when only alignment or drop cap changed. The font is then the same, and the
  // call mainly confirms its index before the gathered deltas are applied.
  if (changed && ApplyFontToSpec(fonts, record, *deltas, factor, font) >= 0) Replace(spec, *deltas);
  return true;
}

bool RTextDocument::ApplyLineSpacingToSpec(RefCountPtr<stSpec>& spec, RFontList& fonts,
                                           const RLineSpaceSettings& settings) {
  ASSERT_ENGINE_LOCK_HELD();
  if (!(settings.m_ChangeMask & RLineSpaceSettings::kFactor) || settings.m_State != 1) return true;
  const stSpecRecord record = Resolved(spec);
  // Leaves the spec alone if the spacing is already close enough: asking for 1.5 where 1.495 is
  // set changes nothing.
  if (std::fabs(settings.m_Factor - LeadingFactor(record)) <= kLineSpaceTolerance) return true;
  Deltas deltas(spec->NewDeltaIter());
  // The font goes in as it is and only the factor is new, so at an engine size of 240 a factor of
  // 1.5 gives a leading of 360.
  if (ApplyFontToSpec(fonts, record, *deltas, settings.m_Factor, fonts.GetFont(static_cast<int32_t>(record.gcol))) >= 0)
    Replace(spec, *deltas);
  return true;
}

// Sets, changes or, with a null link, removes a link. The colour is applied in each case, so a
// caller that removes a link passes the colour the text is to have afterwards.
void RTextDocument::ApplyLinkToSpec(RefCountPtr<stSpec>& spec, RFontList& fonts, RURL* link, const RSolidColor& colour) {
  ASSERT_ENGINE_LOCK_HELD();
  const stSpecRecord record = Resolved(spec);
  YFont font = fonts.GetFont(static_cast<int32_t>(record.gcol));
  font.color = colour;
  Deltas deltas(spec->NewDeltaIter());
  // A link brings its underline with it. On removal the underline goes only if the run really had
  // a link, so underlining on ordinary text survives.
  if (link && !(font.info.attributes & kFontUnderline)) {
    font.info.attributes |= kFontUnderline;
    deltas->Add(stDelta(stId("gfns"), stOpSet, EngineStyle(font.info.attributes)));
  } else if (!link && record.gurl && (font.info.attributes & kFontUnderline)) {
    font.info.attributes &= ~kFontUnderline;
    deltas->Add(stDelta(stId("gfns"), stOpSet, EngineStyle(font.info.attributes)));
  }
  // A null pointer is written on purpose to take the old link out; if there is neither an old nor
  // a new link, the field is not touched.
  if (link || record.gurl) deltas->Add(stDelta(stId("gurl"), stOpSet, static_cast<const void*>(link)));
  if (ApplyFontToSpec(fonts, record, *deltas, LeadingFactor(record), font) >= 0) Replace(spec, *deltas);
}

void RTextDocument::GetSelectionCharacterSettings(RCharacterSettings& settings) {
  RLock lock(gEngineLock);
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(GetSelection(), mark, point));
  // Mark and point at the same place mean a caret, which covers no runs. What counts then is the
  // spec the next typed text would get, with the kept settings on top.
  if (mark.paraNumber == point.paraNumber && mark.offset == point.offset) {
    RefCountPtr<stSpec> spec = GetInsertionSpec();
    // Works on a local reference, so the settings are only previewed and the document's text keeps
    // its specs.
    if (m_pPendingSettings) ApplyCharacterSettingsToSpec(spec, GetFontList(), *m_pPendingSettings);
    SpecToCharacterSettings(spec, GetFontList(), settings);
    return;
  }
  ForEachRun(GetSelection(), false,
             [&](const RefCountPtr<stSpec>& spec) { SpecToCharacterSettings(spec, GetFontList(), settings); });
}

void RTextDocument::GetSelectionParagraphSettings(RParagraphSettings& settings) {
  RLock lock(gEngineLock);
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(GetSelection(), mark, point));
  // Within one paragraph the point already carries the paragraph's spec, so no list is needed, for
  // a caret or for a range.
  if (mark.paraNumber == point.paraNumber) {
    SpecToParagraphSettings(point.paraSpec, settings);
    return;
  }
  ForEachRun(GetSelection(), true, [&](const RefCountPtr<stSpec>& spec) { SpecToParagraphSettings(spec, settings); });
}

void RTextDocument::GetSelectionLineSpaceSettings(RLineSpaceSettings& settings) {
  RLock lock(gEngineLock);
  ForEachRun(GetSelection(), true, [&](const RefCountPtr<stSpec>& spec) {
    const float factor = LeadingFactor(Resolved(spec));
    // State 0 means no paragraph seen yet, 1 one common factor and 2 a mixture. Each paragraph is
    // compared with the first: 1.2 and 1.205 stay at 1, while 1.2 and 1.5 give 2. Once mixed it
    // stays mixed, and the factor is still the first one's.
    if (settings.m_State == 0) {
      settings.m_Factor = factor;
      settings.m_State = 1;
    } else if (std::fabs(factor - settings.m_Factor) > kLineSpaceTolerance) {
      settings.m_State = 2;
    }
  });
}

// The location is written only if settings are kept, so check the returned pointer before using
// it. The document owns the record, and it is gone after a reset or once settings for another
// place are stored.
const RCharacterSettings* RTextDocument::GetPendingCharacterSettings(scTextLocation& location) const {
  if (m_pPendingSettings) location = m_PendingLocation;
  return m_pPendingSettings.get();
}

void RTextDocument::SetPendingCharacterSettings(const RCharacterSettings* settings) {
  RLock lock(gEngineLock);
  if (!settings) {
    m_pPendingSettings.reset();
    return;
  }
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(GetSelection(), mark, point));
  // At the same caret, new settings add to those kept: bold followed by italic leaves both. Only
  // fields named in the mask are copied, so the others hold their earlier values.
  if (m_pPendingSettings && m_PendingLocation.paraNumber == mark.paraNumber && m_PendingLocation.offset == mark.offset) {
    RCharacterSettings& pending = *m_pPendingSettings;
    const uint32_t mask = settings->m_ChangeMask;
    if (mask & RCharacterSettings::kName) {
      pending.m_Name = settings->m_Name;
      pending.m_NameState = settings->m_NameState;
    }
    if (mask & RCharacterSettings::kSize) {
      pending.m_Size = settings->m_Size;
      pending.m_SizeState = settings->m_SizeState;
    }
    if (mask & RCharacterSettings::kColor) {
      pending.m_Color = settings->m_Color;
      pending.m_ColorState = settings->m_ColorState;
    }
    if (mask & RCharacterSettings::kBold) pending.m_Bold = settings->m_Bold;
    if (mask & RCharacterSettings::kItalic) pending.m_Italic = settings->m_Italic;
    if (mask & RCharacterSettings::kUnderline) pending.m_Underline = settings->m_Underline;
    // The masks are joined, as a kept value whose bit is missing would be ignored when the
    // settings are applied.
    pending.m_ChangeMask |= mask;
    return;
  }
  // Settings for another place replace the old ones whole, so a choice made at one caret does not
  // follow to the next.
  m_pPendingSettings = std::make_unique<RCharacterSettings>(*settings);
  m_PendingLocation = mark;
}

void RTextDocument::CollectSelectionURLs(RURLList& urls) {
  RLock lock(gEngineLock);
  auto collect = [&urls](const RefCountPtr<stSpec>& spec) {
    if (const RURL* link = Resolved(spec).gurl) urls.AddURL(link->GetURL());
  };
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(GetSelection(), mark, point));
  // A caret inside a link still reports it, through the insertion spec; a range reports the links
  // of all its runs.
  if (mark.paraNumber == point.paraNumber && mark.offset == point.offset)
    collect(GetInsertionSpec());
  else
    ForEachRun(GetSelection(), false, collect);
}
