// The label sheet in the label navigator: the project's preview picture with the
// current label framed. A click on a label's place on the sheet tells the bar, which
// makes that label current.
#pragma once

#include <cstdint>

#include "RPreviewCtrl.h"
#include "RRect.h"

class RLabelNavigatorDialogBar;
class RProject;

class RLabelPanelPreviewCtrl : public RPreviewCtrl {
 public:
  // To the preview: frame label wParam.
  static constexpr UINT kShowLabelMessage = 1134;
  // To the bar: the user picked label wParam.
  static constexpr UINT kLabelPickedMessage = 1135;

  RLabelPanelPreviewCtrl() = default;

  void SetProject(RProject* project) {
    m_pProject = project;
    m_ShownLabel = -1;
  }
  void SetBar(RLabelNavigatorDialogBar* bar) { m_pBar = bar; }
  int32_t GetPanelCount() const;
  // The framed label: the last one shown, else the bar's current one.
  int32_t GetShownLabel() const;
  // Label `index`'s place on the sheet, in client coordinates; empty without one.
  RIntRect GetLabelRect(int32_t index) const;
  // The label whose place holds `point` (client coordinates), else -1.
  int32_t LabelAt(CPoint point) const;

  // A press in client coordinates, as the bar forwards it: picks the label there.
  void HandleLButtonDown(UINT flags, CPoint point);
  void DrawCtrl(HDC dc) override;

 protected:
  afx_msg LRESULT OnShowLabel(WPARAM wParam, LPARAM lParam);
  // For a window manager that gives the preview the clicks its bar would forward.
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  RIntRect GetSheetPlace(int32_t index) const;

  RProject* m_pProject = nullptr;
  RLabelNavigatorDialogBar* m_pBar = nullptr;
  int32_t m_ShownLabel = -1;
};
