// The picker page that chooses a format and, by group, a paper size or a sticker stock.
#pragma once

#include <cstdint>
#include <vector>

#include "RBitmapButton.h"
#include "RBitmapListBox.h"
#include "RBitmapPPage.h"
#include "RPagePicture.h"

class RFormatsDlg : public RBitmapPPage {
 public:
  RFormatsDlg() : RBitmapPPage(132) {}

  // Formats 1 and 2; the page only records it while it has no window.
  void SelectFormat(int format);
  // The picker's reset: the group to lay out for, next time anew.
  void Reset(int group, int format);
  void SetConstruction(int construction) { fConstruction = construction; }
  int GetConstruction() const { return fConstruction; }
  void SetPaperRegion(uint32_t region) { fPaperRegion = region; }
  void LayOut();
  int GetPaperSize() const;
  int GetStickerIndex() const;
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnFormat1();
  afx_msg void OnFormat2();
  afx_msg void OnStickerChange();
  DECLARE_MESSAGE_MAP()

 private:
  void FillPaperCombo();
  void FillStickerList();
  void UpdatePreview();

  RBitmapButton fOk, fBack, fFormat1, fFormat2;
  int fGroup = 0;
  int fConstruction = 1;
  int fLastLaidOut = -1;
  uint32_t fPaperRegion = 1;
  RBitmapListBox fStickers;
  RPagePicture fPreview;
  int fPreviewId = 0;
};
