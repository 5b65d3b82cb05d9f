// RSizeComboBox: the font size combo box; its list and limits come from the view's
// document's font size table.
#pragma once

#include "CommandIds.h"
#include "RCalimorComboBox.h"
#include "StringIds.h"

class RSizeComboBox : public RCalimorComboBox {
 public:
  static constexpr UINT kSizeOutOfRangeString = kStrSizeOutOfRange;

  RSizeComboBox() { m_CommandId = kCmdBarFontSize; }

  bool Initialize() override;
  void ApplyValue(uint32_t flags) override;
  void SetView(RShellViewTarget* view) override;
  void ShowValue(RInterface* settings) override;
  void UpdateFromSelection() override;

  int32_t GetMinSize() const { return m_MinSize; }
  int32_t GetMaxSize() const { return m_MaxSize; }

 private:
  int32_t m_MinSize = 0;
  int32_t m_MaxSize = 0;
};
