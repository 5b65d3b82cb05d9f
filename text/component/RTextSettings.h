// Settings records: character, paragraph and line-spacing attributes of a whole
// selection. Each value carries a state (0 not set, 1 uniform, 2 mixed) and each
// record a change mask that says which values an apply changes.
#pragma once

#include <cstdint>

#include "RColor.h"
#include "RMBCString.h"
#include "RSettingsInterface.h"
#include "RSolidColor.h"

class RCharacterSettings : public RSettings {
 public:
  static constexpr uint32_t kName = 1, kSize = 2, kColor = 4, kBold = 16, kItalic = 32, kUnderline = 64,
                            kNameLocked = 128;
  void Merge(const RSettings& other) override;
  // Sample text and mask do not count; values count only where their state is 1.
  bool operator==(const RCharacterSettings& other) const;
  bool IsDifferent(const RCharacterSettings& other) const { return !(*this == other); }

  RMBCString m_SampleText;
  RMBCString m_Name;
  uint16_t m_Size = 0;
  RSolidColor m_Color{kBlack};
  int32_t m_Bold = 0;
  int32_t m_Italic = 0;
  int32_t m_Underline = 0;
  int32_t m_NameLocked = 0;
  int32_t m_NameState = 0;
  int32_t m_SizeState = 0;
  int32_t m_ColorState = 0;
  int32_t m_StyleState = 0;
  uint32_t m_ChangeMask = 255;
};

class RParagraphSettings : public RSettings {
 public:
  static constexpr uint32_t kAlignment = 1, kDropCap = 2, kBullets = 4;
  void Merge(const RSettings& other) override;

  int32_t m_Alignment = 0;
  uint8_t m_DropCap = 0;
  uint8_t m_Bullets = 0;
  int32_t m_AlignmentState = 0;
  int32_t m_DropCapState = 0;
  int32_t m_BulletsState = 0;
  uint32_t m_ChangeMask = 7;
};

class RLineSpaceSettings : public RSettings {
 public:
  static constexpr uint32_t kFactor = 1;
  void Merge(const RSettings& other) override;

  float m_Factor = 1.0f;
  int32_t m_State = 0;
  uint32_t m_ChangeMask = 1;
};

// The attributes of a text block (its view) and the document's hyphenation switch.
class RTextViewSettings : public RSettings {
 public:
  enum EValue { kPlacement, kShape, kHasBackground, kBackgroundColor, kHasFrameColor, kFrameColor, kWrapMode,
                kHyphenation, kFlipHorizontal, kFlipVertical, kWrapDistance, kValueCount };
  static constexpr uint32_t Bit(EValue value) { return 1u << value; }

  void Merge(const RSettings& other) override;
  // The mask does not count; values count only where their state is 1.
  bool operator==(const RTextViewSettings& other) const;
  bool IsDifferent(const RTextViewSettings& other) const { return !(*this == other); }

  int32_t m_Placement = 0;
  int16_t m_Shape = 0;
  uint8_t m_HasBackground = 0;
  RColor m_BackgroundColor;
  uint8_t m_HasFrameColor = 0;
  RColor m_FrameColor;
  int32_t m_WrapMode = 2;
  uint8_t m_Hyphenation = 0;
  uint8_t m_FlipHorizontal = 0;
  uint8_t m_FlipVertical = 0;
  int32_t m_WrapDistance = 0;
  int32_t m_States[kValueCount] = {};
  uint32_t m_ChangeMask = 2047;
};
