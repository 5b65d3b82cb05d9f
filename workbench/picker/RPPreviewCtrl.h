// The large preview of the customize page: the thumbnail of one ready-made, framed, on
// the grid's colour.
#pragma once

#include "RArray.h"
#include "SearchResult.h"
#include "mfc/CStatic.h"

class RPPreviewCtrl : public CStatic {
 public:
  RPPreviewCtrl() = default;

  // The results shown, not owned.
  void SetResults(const RArray<SearchResult>* results) { fResults = results; }
  // Draws result `index`; a scale between 0 and 1 shows the leading part of a
  // thumbnail that is not square, enlarged by 1 / scale. Later paints draw it again.
  void Render(int index, double scale);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  void Draw(HDC dc);

  const RArray<SearchResult>* fResults = nullptr;
  int fIndex = -1;
  double fScale = 1.0;
};
