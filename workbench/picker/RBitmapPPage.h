// The base of the picker's pages: a child dialog that paints a background bitmap of
// the current resource module and keeps one choice.
#pragma once

#include "RBitmapButton.h"
#include "mfc/CDialog.h"

class RBitmapPPage : public CDialog {
 public:
  explicit RBitmapPPage(UINT templateId) : CDialog(templateId) {}
  ~RBitmapPPage() override;

  void SetBackgroundBitmap(int id);
  int GetBackgroundBitmap() const { return fBackgroundId; }
  int GetSelection() const { return fSelection; }
  // The picker the page sends its steps to.
  void SetPicker(CWnd* picker) { fPicker = picker; }

 protected:
  void SendStep(int step, int argument = 0);
  // Ties `button` to control `controlId` once and loads its pictures.
  void BindButton(RBitmapButton& button, int controlId, int up, int down, int focus);
  // The OK (or Next) and Back pictures at their places; `finishes` picks OK.
  void SetOkBack(RBitmapButton& ok, RBitmapButton& back, bool finishes);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  int fSelection = -1;
  CWnd* fPicker = nullptr;

 private:
  int fBackgroundId = 0;
  HBITMAP fBackground = nullptr;
};
