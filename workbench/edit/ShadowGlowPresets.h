// The ready-made shadows and glows of the resource library ("SHADOW" and "GLOW"
// resources) and the record they share with the shadow and glow dialog: nine
// little-endian 16-bit fields (kind, on, opacity %, red, green, blue, softness or
// thickness %, distance %, angle in degrees); a glow holds the first seven.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "SoftEffects.h"
#include "win/base.h"

namespace shadow_glow {

inline constexpr char kShadowType[] = "SHADOW";
inline constexpr char kGlowType[] = "GLOW";
inline constexpr uint32_t kFirstShadowPreset = 4700, kLastShadowPreset = 4719;
inline constexpr uint32_t kFirstGlowPreset = 4800, kLastGlowPreset = 4803;
inline constexpr uint16_t kShadowKind = 0, kGlowKind = 1;
inline constexpr size_t kShadowBytes = 18, kGlowBytes = 14;

struct RPresetRecord {
  enum Field { kKind, kOn, kOpacity, kRed, kGreen, kBlue, kSoftness, kDistance, kAngle, kFieldCount };
  std::array<uint16_t, kFieldCount> fields{};
  uint16_t& operator[](Field field) { return fields[field]; }
  uint16_t operator[](Field field) const { return fields[field]; }
};

// A fraction times 100 (or radians in degrees), then trunc(x + 0.5001), or
// trunc(x - 0.4999) below 0, kept in 16 bits.
uint16_t ToPercent(float fraction);
uint16_t ToDegrees(float radians);

RPresetRecord RecordFromShadow(const RSoftShadowSettings& settings);
RPresetRecord RecordFromGlow(const RSoftGlowSettings& settings);
// The record's values over `settings`; a glow that is off has no thickness.
void ApplyRecord(const RPresetRecord& record, RSoftShadowSettings& settings);
void ApplyRecord(const RPresetRecord& record, RSoftGlowSettings& settings);

// Copies a preset's data over `record`: fields 0 to 6, and 7 and 8 when the kind is a
// shadow's. False, with `record` unchanged, for data too short for its kind.
bool ReadPreset(const uint8_t* data, size_t size, RPresetRecord& record);
// Kind, on, opacity, colour and field 6 alike, and for shadows distance and angle too.
bool PresetMatches(const RPresetRecord& preset, const RPresetRecord& wanted);

// The index (id minus the first preset id) of the first preset of the module's type
// for the mode that matches `wanted`, or -1.
int FindMatchingPreset(HMODULE module, bool shadowMode, const RPresetRecord& wanted);
// Preset `index` of the mode read over `record`; false when it is missing.
bool LoadPreset(HMODULE module, bool shadowMode, int index, RPresetRecord& record);

}  // namespace shadow_glow
