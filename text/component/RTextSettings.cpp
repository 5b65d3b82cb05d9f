/*
 * Folds several settings records into one and compares the results. Merging starts from a record
 * whose states are 0: the first value is copied, and a later one that differs turns the state to
 * mixed. Comparison looks at the states first and at a value only where both are uniform. The
 * character styles work differently, as they share one state and carry mixed as a value of their
 * own. Text view records run both operations through one shared walk, so merging and comparing
 * cover the same values.
 */
#include "RTextSettings.h"

namespace {

// Sizes 12, 12 and 14 take the state from 0 to 1, leave it at 1, then turn it to 2. The value
// stays 12, and later merges change neither.
template <class T>
void MergeValue(T& value, int32_t& state, const T& other) {
  if (state == 0) {
    value = other;
    state = 1;
  } else if (state == 1 && !(value == other)) {
    state = 2;
  }
}

// Off and on together give 2, for mixed. A value of 2 passes neither test, so it stays.
void MergeStyle(int32_t& value, int32_t other) {
  if ((value == 0 && other == 1) || (value == 1 && other == 0)) value = 2;
}

// Two mixed values count as the same even when the values left in the records differ.
template <class T>
bool SameValue(int32_t state, int32_t otherState, const T& value, const T& other) {
  return state == otherState && (state != 1 || value == other);
}

}  // namespace

void RCharacterSettings::Merge(const RSettings& settings) {
  // The cast is unchecked, so the argument must really be a character record.
  const auto& other = static_cast<const RCharacterSettings&>(settings);
  if (m_NameState == 1) {
    // A locked face takes the other's; a locked face never makes the name mixed.
    if (m_NameLocked == 1) {
      m_Name = other.m_Name;
      m_NameLocked = other.m_NameLocked;
    } else if (other.m_NameLocked != 1 && !(m_Name == other.m_Name)) {
      m_NameState = 2;
    }
  } else {
    MergeValue(m_Name, m_NameState, other.m_Name);
  }
  MergeValue(m_Size, m_SizeState, other.m_Size);
  MergeValue(m_Color, m_ColorState, other.m_Color);
  // The first merge takes the styles and the lock flag as they are; later ones leave the lock flag
  // to the name step above.
  if (m_StyleState == 0) {
    m_Bold = other.m_Bold;
    m_Italic = other.m_Italic;
    m_Underline = other.m_Underline;
    m_NameLocked = other.m_NameLocked;
    m_StyleState = 1;
  } else {
    MergeStyle(m_Bold, other.m_Bold);
    MergeStyle(m_Italic, other.m_Italic);
    MergeStyle(m_Underline, other.m_Underline);
  }
}

void RParagraphSettings::Merge(const RSettings& settings) {
  const auto& other = static_cast<const RParagraphSettings&>(settings);
  MergeValue(m_Alignment, m_AlignmentState, other.m_Alignment);
  MergeValue(m_DropCap, m_DropCapState, other.m_DropCap);
  MergeValue(m_Bullets, m_BulletsState, other.m_Bullets);
}

void RLineSpaceSettings::Merge(const RSettings& settings) {
  const auto& other = static_cast<const RLineSpaceSettings&>(settings);
  MergeValue(m_Factor, m_State, other.m_Factor);
}

bool RCharacterSettings::operator==(const RCharacterSettings& other) const {
  // The styles and the lock flag are compared directly, whatever m_StyleState holds.
  return SameValue(m_NameState, other.m_NameState, m_Name, other.m_Name) &&
         SameValue(m_SizeState, other.m_SizeState, m_Size, other.m_Size) &&
         SameValue(m_ColorState, other.m_ColorState, m_Color, other.m_Color) && m_StyleState == other.m_StyleState &&
         m_Bold == other.m_Bold && m_Italic == other.m_Italic && m_Underline == other.m_Underline &&
         m_NameLocked == other.m_NameLocked;
}

namespace {

// Applies one operation to each of the eleven values of two text view records, in order.
template <class Records, class Operation>
void ForEachTextViewValue(Records& a, const RTextViewSettings& b, Operation&& operation) {
  // The index ties a value to its slot in m_States, so a wrong pairing would merge or compare it
  // under another value's state.
  operation(a.m_Placement, b.m_Placement, RTextViewSettings::kPlacement);
  operation(a.m_Shape, b.m_Shape, RTextViewSettings::kShape);
  operation(a.m_HasBackground, b.m_HasBackground, RTextViewSettings::kHasBackground);
  operation(a.m_BackgroundColor, b.m_BackgroundColor, RTextViewSettings::kBackgroundColor);
  operation(a.m_HasFrameColor, b.m_HasFrameColor, RTextViewSettings::kHasFrameColor);
  operation(a.m_FrameColor, b.m_FrameColor, RTextViewSettings::kFrameColor);
  operation(a.m_WrapMode, b.m_WrapMode, RTextViewSettings::kWrapMode);
  operation(a.m_Hyphenation, b.m_Hyphenation, RTextViewSettings::kHyphenation);
  operation(a.m_FlipHorizontal, b.m_FlipHorizontal, RTextViewSettings::kFlipHorizontal);
  operation(a.m_FlipVertical, b.m_FlipVertical, RTextViewSettings::kFlipVertical);
  operation(a.m_WrapDistance, b.m_WrapDistance, RTextViewSettings::kWrapDistance);
}

}  // namespace

void RTextViewSettings::Merge(const RSettings& settings) {
  const auto& other = static_cast<const RTextViewSettings&>(settings);
  ForEachTextViewValue(*this, other, [this](auto& value, const auto& otherValue, EValue index) {
    MergeValue(value, m_States[index], otherValue);
  });
}

bool RTextViewSettings::operator==(const RTextViewSettings& other) const {
  bool same = true;
  ForEachTextViewValue(*this, other, [&](const auto& value, const auto& otherValue, EValue index) {
    // After the first difference the walk goes on, but nothing more is compared.
    same = same && SameValue(m_States[index], other.m_States[index], value, otherValue);
  });
  return same;
}
