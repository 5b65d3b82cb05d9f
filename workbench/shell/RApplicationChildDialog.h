// The about box's application page: the program's picture.
#pragma once

#include "mfc/CDialog.h"
#include "mfc/Geometry.h"

// Owns the picture's handle from the dialog's start until its window is destroyed; HasPicture is
// false outside that span and when the load gave no bitmap.
class RApplicationChildDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 1726;
  static constexpr UINT kPictureId = 17303;

  RApplicationChildDialog() = default;
  ~RApplicationChildDialog() override;
  bool HasPicture() const { return m_hPicture != nullptr; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  HBITMAP m_hPicture = nullptr;
  CRect m_PictureRect;
};
