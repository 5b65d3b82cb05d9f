// A picture of a picker page: a static control that shows one bitmap of the
// current resource module in its top-left corner.
#pragma once

#include <cstdint>

#include "mfc/CStatic.h"

class RPagePicture : public CStatic {
 public:
  RPagePicture() = default;
  ~RPagePicture() override;

  // A bitmap that does not load leaves the control empty.
  void SetBitmap(uint32_t resourceId);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  HBITMAP fBitmap = nullptr;
};
