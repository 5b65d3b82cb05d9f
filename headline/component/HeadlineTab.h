// What the editor sheet's tabs share: the way back to the dialog that owns them (a
// tab applies itself to the headline as it is left and to the preview on Apply) and
// the drop-down lists of the eleven predefined colours.
#pragma once

#include "RSolidColor.h"
#include "mfc/CComboBox.h"
#include "mfc/CPropertySheet.h"

class REditHeadlineDlg;

class CHeadlineTab : public CPropertyPage {
 public:
  enum ETabNumber { kAttributesTab = 0, kShapeTab = 1, kOutlineTab = 2, kEffectsTab = 3, kBehindEffectsTab = 4 };

  CHeadlineTab(UINT templateId, ETabNumber number, bool collectOnLeave = true)
      : CPropertyPage(templateId), m_Number(number), m_fCollectOnLeave(collectOnLeave) {}
  void SetOwner(REditHeadlineDlg* owner) { m_pOwner = owner; }

  // The whole sheet to the preview.
  BOOL OnApply() override;
  // This tab to the headline; a field that does not validate keeps the user here.
  BOOL OnKillActive() override;

 protected:
  REditHeadlineDlg* m_pOwner = nullptr;

 private:
  ETabNumber m_Number;
  bool m_fCollectOnLeave;
};

// The list index of a predefined colour; 0 for any other colour.
int ColorListIndex(const RSolidColor& color);
// The colour a list's selection stands for (black without one).
RSolidColor ColorOfListSelection(const CComboBox& list);
void ShowControl(CWnd& dialog, int id, bool show);
