// The grid of theme pictures, each with its theme's name under it.
#pragma once

#include <cstdint>
#include <vector>

#include "RGridCtrlBase.h"
#include "mfc/CGdiObject.h"
#include "mfc/CStatic.h"
#include "ThemeList.h"

class RThemeGridCtrl : public RGridCtrlBase {
 public:
  RThemeGridCtrl() = default;
  ~RThemeGridCtrl() override;

  // Room for `count` items whose pictures take the size of `baseBitmapId`.
  bool Prepare(int count, uint32_t baseBitmapId);
  // The next item's picture, stretched to the cell picture's size; a bitmap that does
  // not load leaves the picture empty.
  void AddPicture(uint32_t bitmapId);
  // The names are those of `entries` from `first` on; not owned.
  void SetNames(const std::vector<picker::ThemeEntry>* entries, int first);
  void SetNameFont(CFont* font) { fFont = font; }

  COLORREF GetGridBackgroundColor() const override { return kBackground; }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

  static constexpr COLORREF kBackground = 0xCFF0D0;

 protected:
  // Makes the scroll tip: the name of the row's first theme, shown while the scroll box
  // is dragged.
  void PreSubclassWindow() override;
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

 private:
  // The grid area under the tip, as it is invalidated round a move.
  void InvalidateUnderTip();

  void ReleasePictures();

  std::vector<HBITMAP> fPictures;
  int fPictureWidth = 0;
  int fPictureHeight = 0;
  const std::vector<picker::ThemeEntry>* fEntries = nullptr;
  int fFirst = 0;
  CFont* fFont = nullptr;
  CStatic fScrollTip;
  CFont fTipFont;
};
