// What the two theme pages share: a theme list read from the main resource library,
// its grid of pictures for one section, and the preview of the chosen theme.
#pragma once

#include <cstdint>
#include <vector>

#include "RBitmapButton.h"
#include "RBitmapPPage.h"
#include "RPagePicture.h"
#include "RThemeGridCtrl.h"
#include "ThemeList.h"
#include "mfc/CGdiObject.h"

struct ThemePageLayout {
  uint32_t listId;
  int maxSections;
  int gridId;
  int previewId;
  int pictureBase;
  int previewBase;
  int rows;
};

class RThemePage : public RBitmapPPage {
 public:
  RThemePage(UINT templateId, const ThemePageLayout& layout) : RBitmapPPage(templateId), fLayout(layout) {}

  int16_t GetThemeValue() const { return fThemeValue; }
  // The picker's reset: the first theme again.
  void ResetSelection() { fSelected = 0; }
  const picker::ThemeList& GetThemeList() const { return fList; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Fills the grid from section `s`; `firstValue` is the theme value of a first item.
  void FillSection(int s, int16_t firstValue);
  // The controls the keyboard moves round: OK, Back and the grid here.
  virtual std::vector<int> KeyboardRing() const;
  // Shown by the picker, the page gives OK the focus.
  afx_msg void OnShowWindow(BOOL show, UINT status);
  DECLARE_MESSAGE_MAP()

  RBitmapButton fOk, fBack;
  CFont fFont;

 private:
  void ShowPreview();
  void OnSelectionChange();

  ThemePageLayout fLayout;
  picker::ThemeList fList;
  RThemeGridCtrl fGrid;
  RPagePicture fPreview;
  int fSelected = 0;
  int fStart = 0;
  int fCount = 0;
  int16_t fThemeValue = -1;
};
