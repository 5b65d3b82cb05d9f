// RBitmapTextMenu: a bitmap menu with a caption under each bitmap; a grayed item
// shows the bitmap of its command id + 1 when there is one.
#pragma once

#include "RBitmapMenu.h"
#include "RMBCString.h"
#include "StringIds.h"
#include "mfc/CMap.h"

class RBitmapTextMenu : public RBitmapMenu {
 public:
  // The caption face comes from string 7513.
  static constexpr UINT kCaptionFaceString = kStrCaptionFace;

  RBitmapTextMenu();
  RBitmapTextMenu(int bitmapWidth, int bitmapHeight);
  ~RBitmapTextMenu() override;

  // As RBitmapMenu::AddItem; a non-empty caption is kept under the command id.
  void AddItem(UINT commandId, const RMBCString& caption, UINT breakFlags = 0);
  int GetCaptionWidth() const { return m_CaptionWidth; }
  int GetCaptionLineHeight() const { return m_CaptionLineHeight; }

  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

 protected:
  int GetItemHeight() const override { return m_CaptionLineHeight + m_BitmapHeight + 2; }

 private:
  void DrawCaption(CDC* dc, const CRect& item, UINT commandId, COLORREF text, COLORREF back);

  CDC m_CaptionDC;
  LOGFONT m_CaptionFont{};
  CMap<UINT, UINT, RMBCString, const RMBCString&> m_Captions;
  int m_CaptionHeightSetting = 15;
  int m_CaptionWidth = 0;
  int m_CaptionLineHeight = 0;
  int m_ShowCaptions = 1;
};
