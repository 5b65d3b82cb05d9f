// The previews of the print dialogs. The standard one only shows the page; the
// selectable ones let the user choose, with clicks and rubber-band drags, which item
// positions print: those of the first panel, or of every panel of the project. The
// choice is each position's item record; frames of chosen positions are drawn with
// the pen inverted, so that drawing one twice removes it.
#pragma once

#include <cstdint>
#include <vector>

#include "RPreviewCtrl.h"
#include "RRect.h"

class RIInfo;
class RProject;
class RSelectablePreviewPrintDialog;

class RStandardPreviewCtrl : public RPreviewCtrl {};

class RSelectablePreviewCtrl : public RPreviewCtrl {
 public:
  RSelectablePreviewCtrl() = default;

  void SetProject(RProject* project) { m_pProject = project; }
  RProject* GetProject() const { return m_pProject; }
  void SetDialog(RSelectablePreviewPrintDialog* dialog) { m_pDialog = dialog; }

  // Chooses every available position that is not chosen yet.
  virtual void SelectAll();
  // The panels whose positions are offered: the first one.
  virtual int32_t GetPanelCount() const { return 1; }
  void DrawCtrl(HDC dc) override;

  // A position's place in client coordinates; empty outside the positions.
  RIntRect GetItemScreenRect(int32_t panel, int32_t item) const;
  bool AreAllSelected() const { return m_fAllSelected; }

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  int32_t ItemCount(int32_t panel) const;
  RIInfo* Item(int32_t panel, int32_t item) const;
  void SaveStates();
  void RestoreStates();
  void FrameSelection(HDC dc);
  void ToggleFrame(HDC dc, const RIntRect& place) const;
  void ToggleFrame(int32_t panel, int32_t item);
  RIntRect RubberBand(CPoint point) const;
  void ToggleRubberBand(CPoint point);
  void SelectInRect(CPoint point, UINT flags);
  void TellDialog();

  CPoint m_Anchor{0, 0};
  CPoint m_LastPoint{0, 0};
  bool m_fDragging = false;
  RProject* m_pProject = nullptr;
  RSelectablePreviewPrintDialog* m_pDialog = nullptr;
  bool m_fAllSelected = false;
  bool m_fNoneSelected = false;
  // Per panel and position: 1 when the position was chosen when last saved.
  std::vector<std::vector<int32_t>> m_SavedStates;
};

class RMultiplePanelSelectablePreviewCtrl : public RSelectablePreviewCtrl {
 public:
  // Every panel of the project.
  int32_t GetPanelCount() const override;
};
