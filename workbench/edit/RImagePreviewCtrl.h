// A static control that shows a picture scaled to fit inside it, centred, without
// distortion and never larger than a bitmap's own pixels: either a bare picture, or a
// picture component as its view draws it (its crop, frame and effects shown). The
// caller keeps the picture and the component alive while they are shown.
#pragma once

#include "mfc/CRectTracker.h"
#include "mfc/CStatic.h"

class RComponentDocument;
class RImage;

class RImagePreviewCtrl : public CStatic {
 public:
  RImagePreviewCtrl();
  ~RImagePreviewCtrl() override;

  // Forgets the component; a picture given is shown (none keeps the one shown before).
  // `reset` does not change what is shown.
  void SetImage(RImage* image, bool reset);
  // Shows the component's picture through its active view.
  void SetImageFromComponent(RComponentDocument* component, bool reset);
  // Where the picture goes: inside the client area less the tracker's handle size. A
  // picture of no size, or a box smaller than the handles, gets an empty rectangle.
  void FitImage();
  const CRect& GetImageRect() const { return m_ImageRect; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void Redraw();

  RImage* m_pImage = nullptr;
  RComponentDocument* m_pComponent = nullptr;
  CRect m_ImageRect;
  CRectTracker m_Tracker;
};
