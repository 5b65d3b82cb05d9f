// A picture preview in a dialog control: the bitmap fitted into the control, centred,
// keeping its proportions, on the window colour. Drawing can be held off while the
// program changes the picture.
#pragma once

#include <memory>

#include "RRect.h"
#include "mfc/CStatic.h"

class RBitmapImage;
class RDrawingSurface;

class RPreviewCtrl : public CStatic {
 public:
  RPreviewCtrl();
  ~RPreviewCtrl() override;

  void DisableDrawing();
  // Draws again, at once.
  void EnableDrawing();
  // Null clears; with `owned` the control deletes the picture when it changes or goes.
  void SetPreviewBitmap(RBitmapImage* image, bool owned);
  RBitmapImage* GetPreviewBitmap() const { return m_pImage; }
  // Where the picture goes in the client area; empty without a picture.
  RIntRect GetPreviewImageRect() const;
  // Owner drawing of the control, for a parent that reflects WM_DRAWITEM.
  virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
  virtual void DrawCtrl(HDC dc);
  virtual void Render(RDrawingSurface& surface, const RIntRect& rect);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  void FreeImage();

  RBitmapImage* m_pImage = nullptr;
  bool m_fOwned = false;
  bool m_fDrawingEnabled = true;
};
