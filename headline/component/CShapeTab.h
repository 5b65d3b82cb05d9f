// The shape tab: the shape type, its distortion, shear angles, alternation and the
// follow-path or warp shape chosen by bitmap buttons.
#pragma once

#include <array>

#include "HeadlineTab.h"
#include "YHeadlineData.h"
#include "mfc/CBitmapButton.h"

// The members are a working copy of the record. SetFromData touches no control, so on an open page
// its values show only after a data exchange.
class CShapeTab : public CHeadlineTab {
 public:
  static constexpr UINT kTemplateId = 14000;
  static constexpr int kNonDistort = 1000, kFollowPath = 1001, kWarp = 1002, kAlternateBaseline = 1003, kShear = 1004,
                       kShearRotate = 1005, kShearShear = 1006, kDistort = 1107, kAngle = 1008, kRotation = 1009,
                       kPercent = 1010, kFirstShape = 1014, kLastShape = 1028, kChosenShape = 1029;
  // 15 buttons, 1014 to 1028; the shape id tables of both modes are sized by it.
  static constexpr int kShapeButtons = kLastShape - kFirstShape + 1;

  CShapeTab();
  explicit CShapeTab(const YHeadlineShapeData& shape);

  void SetFromData(const YHeadlineShapeData& shape);
  void GetToData(YHeadlineShapeData& shape) const;
  int32_t GetShapeType() const { return m_ShapeType; }
  int32_t GetShapeId() const { return m_ShapeId; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnMode(UINT id);
  afx_msg void OnShapeButton(UINT id);
  afx_msg void OnDistort();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowShapeButtons(int32_t mode);
  void ShowEdits(int32_t mode);
  void SelectShape(int32_t id);
  void ExchangeAngle(CDataExchange* dx, int id, int32_t& value);

  // Index of the checked mode button, 0 for 1000 up to 6 for 1006.
  int m_ShapeType = 0;
  // Kept when the mode has no shape grid, so GetToData still writes the last one.
  int32_t m_ShapeId = 1;
  int m_Distort = 0;
  int32_t m_Angle = 0;
  int32_t m_Rotation = 0;
  // Whole percent; the record holds a fraction, so 25 here is 0.25 there.
  int m_Percent = 0;
  std::array<CBitmapButton, kShapeButtons> m_ShapeButtons;
  CBitmapButton m_Chosen;
};
