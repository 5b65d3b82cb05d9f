#include "RTextSettings.h"

namespace {

template <class T>
void MergeValue(T& value, int32_t& state, const T& other) {
  if (state == 0) {
    value = other;
    state = 1;
  } else if (state == 1 && !(value == other)) {
    state = 2;
  }
}

void MergeStyle(int32_t& value, int32_t other) {
  if ((value == 0 && other == 1) || (value == 1 && other == 0)) value = 2;
}

}  // namespace

void RCharacterSettings::Merge(const RSettings& settings) {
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
