/*
 * Turns shadow and glow settings into records of whole percents and degrees and back, and looks
 * such records up among a module's resources. Settings become integers first, so a search compares
 * exact field values instead of floats. FindMatchingPreset has Windows enumerate the presets
 * through MatchPreset and gets the answer back in a Search on its stack, while LoadPreset goes
 * straight to an id. Both decode through ReadResource and ReadPreset.
 */
#include "ShadowGlowPresets.h"

#include <cmath>

#include "GeometryUnits.h"
#include "win/resource.h"

namespace shadow_glow {

namespace {

const double kPi = 2.0 * std::asin(1.0);

// The cast wraps and does not clamp: -1 comes out as 65535.
uint16_t Rounded(double value) {
  return static_cast<uint16_t>(shared::detail::RoundToInteger<int32_t>(static_cast<float>(value)));
}

float Fraction(uint16_t percent) { return static_cast<float>(percent * 0.01); }

// A field has 16 bits and a colour channel 8, so only the low byte counts: 0x0180 gives 0x80.
RSolidColor ColorOf(const RPresetRecord& record) {
  return RSolidColor(static_cast<uint8_t>(record[RPresetRecord::kRed]),
                     static_cast<uint8_t>(record[RPresetRecord::kGreen]),
                     static_cast<uint8_t>(record[RPresetRecord::kBlue]));
}

void PutColor(RPresetRecord& record, const RSolidColor& color) {
  record[RPresetRecord::kRed] = color.GetRed();
  record[RPresetRecord::kGreen] = color.GetGreen();
  record[RPresetRecord::kBlue] = color.GetBlue();
}

// Carries the query into the enumeration callback and the result out; `found` keeps its starting
// -1 when nothing matches.
struct Search {
  bool shadowMode;
  const RPresetRecord* wanted;
  int found;
};

const char* TypeOf(bool shadowMode) { return shadowMode ? kShadowType : kGlowType; }
uint32_t FirstIdOf(bool shadowMode) { return shadowMode ? kFirstShadowPreset : kFirstGlowPreset; }

bool ReadResource(HMODULE module, const char* type, uint32_t id, RPresetRecord& record) {
  HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), type);
  if (found == nullptr) return false;
  // The locked bytes belong to the module and need no release; ReadPreset copies the fields out.
  const auto* data = static_cast<const uint8_t*>(::LockResource(::LoadResource(module, found)));
  return data != nullptr && ReadPreset(data, ::SizeofResource(module, found), record);
}

// Returning TRUE moves on to the next resource, FALSE ends the enumeration at the first match.
BOOL CALLBACK MatchPreset(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  // A resource named by a string has no number to make an index from.
  if (!IS_INTRESOURCE(name)) return TRUE;
  const uint32_t id = LOWORD(name);
  RPresetRecord preset;
  if (!ReadResource(module, type, id, preset) || !PresetMatches(preset, *search->wanted)) return TRUE;
  // Shadow preset 4702 gives index 2.
  search->found = static_cast<int>(id) - static_cast<int>(FirstIdOf(search->shadowMode));
  return FALSE;
}

}  // namespace

uint16_t ToPercent(float fraction) { return Rounded(fraction * 100.0); }

uint16_t ToDegrees(float radians) { return Rounded(radians * 360.0 / (2.0 * kPi)); }

RPresetRecord RecordFromShadow(const RSoftShadowSettings& settings) {
  RPresetRecord record;
  record[RPresetRecord::kKind] = kShadowKind;
  record[RPresetRecord::kOn] = settings.fOn ? 1 : 0;
  record[RPresetRecord::kOpacity] = ToPercent(settings.fOpacity);
  PutColor(record, settings.fColor);
  record[RPresetRecord::kSoftness] = ToPercent(settings.fSoftness);
  record[RPresetRecord::kDistance] = ToPercent(settings.fDistance);
  record[RPresetRecord::kAngle] = ToDegrees(settings.fAngle);
  return record;
}

// Field 6 takes the thickness here; distance and angle keep the zeros a new record starts with.
RPresetRecord RecordFromGlow(const RSoftGlowSettings& settings) {
  RPresetRecord record;
  record[RPresetRecord::kKind] = kGlowKind;
  record[RPresetRecord::kOn] = settings.fOn ? 1 : 0;
  record[RPresetRecord::kOpacity] = ToPercent(settings.fOpacity);
  PutColor(record, settings.fColor);
  record[RPresetRecord::kSoftness] = ToPercent(settings.fThickness);
  return record;
}

// The record's kind is not checked, so the caller's choice of overload decides how field 6 is
// used.
void ApplyRecord(const RPresetRecord& record, RSoftShadowSettings& settings) {
  settings.fOn = record[RPresetRecord::kOn] != 0;
  settings.fOpacity = Fraction(record[RPresetRecord::kOpacity]);
  settings.fColor = ColorOf(record);
  settings.fSoftness = Fraction(record[RPresetRecord::kSoftness]);
  settings.fDistance = Fraction(record[RPresetRecord::kDistance]);
  settings.fAngle = static_cast<float>(record[RPresetRecord::kAngle] * kPi / 180.0);
}

void ApplyRecord(const RPresetRecord& record, RSoftGlowSettings& settings) {
  settings.fOn = record[RPresetRecord::kOn] != 0;
  settings.fOpacity = Fraction(record[RPresetRecord::kOpacity]);
  settings.fColor = ColorOf(record);
  // Switching off drops the thickness: a record with field 6 at 10 comes back from RecordFromGlow
  // with 0.
  settings.fThickness = settings.fOn ? Fraction(record[RPresetRecord::kSoftness]) : 0.0f;
}

bool ReadPreset(const uint8_t* data, size_t size, RPresetRecord& record) {
  // Seven fields of two bytes are the least either kind needs, so the kind can be read before the
  // longer shadow size is checked.
  if (data == nullptr || size < kGlowBytes) return false;
  auto field = [data](size_t index) { return static_cast<uint16_t>(data[2 * index] | data[2 * index + 1] << 8); };
  const bool shadow = field(RPresetRecord::kKind) == kShadowKind;
  if (shadow && size < kShadowBytes) return false;
  // kDistance is 7, the number of fields before it. Any kind other than kShadowKind is read as a
  // glow, and fields 7 and 8 of `record` then keep their old values.
  const size_t count = shadow ? RPresetRecord::kFieldCount : RPresetRecord::kDistance;
  for (size_t i = 0; i < count; ++i) record.fields[i] = field(i);
  return true;
}

bool PresetMatches(const RPresetRecord& preset, const RPresetRecord& wanted) {
  for (size_t i = 0; i < RPresetRecord::kDistance; ++i)
    if (preset.fields[i] != wanted.fields[i]) return false;
  // The loop has already found the kinds equal, so the wanted kind speaks for both.
  if (wanted[RPresetRecord::kKind] != kShadowKind) return true;
  return preset[RPresetRecord::kDistance] == wanted[RPresetRecord::kDistance] &&
         preset[RPresetRecord::kAngle] == wanted[RPresetRecord::kAngle];
}

int FindMatchingPreset(HMODULE module, bool shadowMode, const RPresetRecord& wanted) {
  Search search{shadowMode, &wanted, -1};
  ::EnumResourceNamesA(module, TypeOf(shadowMode), MatchPreset, reinterpret_cast<LONG_PTR>(&search));
  // The enumeration's own return value is no use here, since a match also ends it early.
  return search.found;
}

bool LoadPreset(HMODULE module, bool shadowMode, int index, RPresetRecord& record) {
  // Refuses the -1 of a failed search before the cast to unsigned; an index past the last preset
  // fails in the resource lookup instead.
  if (index < 0) return false;
  return ReadResource(module, TypeOf(shadowMode), FirstIdOf(shadowMode) + static_cast<uint32_t>(index), record);
}

}  // namespace shadow_glow
