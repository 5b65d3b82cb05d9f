// RLabelNavigatorDialogBar: the bar (template 26030) on the right of the main frame
// while a label project is active: the sheet's preview, the current label's number and
// the label count, previous and next, and copy, paste, copy to all and clear.
#pragma once

#include <cstdint>
#include <memory>

#include "RBitmapDialogBar.h"
#include "RBitmapStatic.h"
#include "RColor.h"
#include "RFlyoverButton.h"
#include "RLabelPanelPreviewCtrl.h"
#include "RRect.h"
#include "mfc/CGdiObject.h"

class RBitmapImage;
class RProject;

class RLabelNavigatorDialogBar : public RBitmapDialogBar {
 public:
  static constexpr UINT kTemplateId = 26030;
  static constexpr UINT kBarStyle = 16688;
  static constexpr UINT kBackgroundBitmap = 26001;
  // The panel-switch action tells the bar a label became current (wParam its index).
  static constexpr UINT kPanelSwitchedMessage = 1136;
  static constexpr int kButtonCount = 6;

  RLabelNavigatorDialogBar();
  ~RLabelNavigatorDialogBar() override;

  using CDialogBar::Create;
  // 1 when the bar was made now; 0 when it already belongs to `frame` or cannot be made.
  int Create(CWnd* frame, RProject* project);
  void SetProject(RProject* project);
  RProject* GetProject() const { return m_pProject; }
  int32_t GetCurrentPanelIndex() const { return m_CurrentIndex; }
  void OnProjectActivated() override;
  void OnProjectDeactivated() override;

  virtual RIntRect GetPreviewRect();
  virtual RLabelPanelPreviewCtrl& GetPreviewCtrl() { return m_Preview; }
  virtual void ResetPreview(int ignored);

  void UpdateCounters();
  // Deletes label `index`'s components and paints it white, as undoable steps.
  void ClearLabel(int32_t index);
  void RebuildPreview();
  RFlyoverButton* FindButton(UINT id);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The view pasting goes into and the editing flag; seams for tests.
  virtual RView* FindActiveView();
  virtual bool IsEditing() const;

  afx_msg void OnPrevious();
  afx_msg void OnNext();
  afx_msg void OnCopyCurrent();
  afx_msg void OnPaste();
  afx_msg void OnCopyToAll();
  afx_msg void OnClear();
  afx_msg void OnUpdateButton(CCmdUI* cmdUI);
  afx_msg void OnUpdatePreview(CCmdUI* cmdUI);
  afx_msg LRESULT OnLabelPicked(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPanelSwitched(WPARAM wParam, LPARAM lParam);
  // A press on the preview goes to it; the rest is the bar's.
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void ReleaseAndClear(UINT id);
  // Ends in-place editing in the current label and selects all of its components.
  void SelectWholeLabel();
  void SwitchTo(int32_t index);
  // Label `index`'s background colour, or none without that panel.
  RColor LabelBackground(int32_t index) const;
  void SendBackgroundAction(int32_t index, const RColor& color);
  // Whether the point (bar client coordinates) lies on the preview; `local` in the
  // preview's own.
  bool OnPreview(CPoint point, CPoint& local);
  // What the preview shows changed since it was built.
  bool PreviewIsStale() const;

  CWnd* m_pFrame = nullptr;
  RLabelPanelPreviewCtrl m_Preview;
  RProject* m_pProject = nullptr;
  std::unique_ptr<RBitmapImage> m_pPreviewImage;
  RBitmapStatic m_Texts[4];
  int32_t m_CurrentIndex = 0;
  CFont m_Font;
  RColor m_CopiedColor;
  RFlyoverButton m_Buttons[kButtonCount];
  // What the preview was built from: project, current label, undo and redo depths and
  // tops.
  struct PreviewSource {
    const void* project = nullptr;
    int32_t index = -1;
    int32_t undoCount = -1;
    int32_t redoCount = -1;
    const void* undoTop = nullptr;
    const void* redoTop = nullptr;
    bool operator==(const PreviewSource&) const = default;
  };
  PreviewSource CurrentSource() const;
  PreviewSource m_PreviewSource;
};
