// The print dialogs of the project kinds whose preview chooses what prints: label
// sheets, business cards, postcards and banners.
#pragma once

#include "RBitmapStatic.h"
#include "RPreviewPrintDialogs.h"
#include "mfc/CGdiObject.h"

// Offers the labels of all panels and has no options of its own, so it overrides neither the
// exchange nor the preferences methods.
class RLabelPrintDialog : public RSelectablePreviewPrintDialog {
 public:
  static constexpr UINT kTemplate = 1510;
  RLabelPrintDialog(RProject& project, RPrintPrefs& prefs) : RSelectablePreviewPrintDialog(kTemplate, project, prefs) {}

 protected:
  RSelectablePreviewCtrl* CreatePreviewCtrl() override { return new RMultiplePanelSelectablePreviewCtrl; }
  // Opens with every available label chosen.
  BOOL OnInitDialog() override;
};

// Adds one option, crop marks, which can be switched by the check box or by a click on its label.
class RBusinessCardPrintDialog : public RSelectablePreviewPrintDialog {
 public:
  static constexpr UINT kTemplate = 1515;
  static constexpr int kCropMarksCheckId = 2021;
  static constexpr int kCropMarksLabelId = 1228;

  RBusinessCardPrintDialog(RProject& project, RPrintPrefs& prefs)
      : RSelectablePreviewPrintDialog(kTemplate, project, prefs) {}

  void SetPrintPrefs(RPrintPrefs* prefs) override;
  void StorePrintPrefs(RPrintPrefs& prefs) override;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnCropMarksClicked();
  afx_msg void OnCropMarksLabel(NMHDR*, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  // An int, not a bool, because DDX_Check exchanges 0 and 1 through an int reference.
  int m_CropMarks = 0;
  RBitmapStatic m_CropMarksLabel;
};

// Adds side, layout and crop marks. Changing the layout can also change the project's panels, not
// just the preferences.
class RPostCardPrintDialog : public RSelectablePreviewPrintDialog {
 public:
  static constexpr UINT kTemplate = 1516;
  static constexpr int kFrontRadioId = 2022;
  static constexpr int kBackRadioId = 2023;
  // The layout buttons have consecutive ids, 1000 to 1002, and m_Layout is the offset from the
  // first; code and template must keep that order.
  static constexpr int kFirstLayoutId = 1000;
  static constexpr int kCropMarksCheckId = 2021;

  RPostCardPrintDialog(RProject& project, RPrintPrefs& prefs)
      : RSelectablePreviewPrintDialog(kTemplate, project, prefs) {}

  void SetPrintPrefs(RPrintPrefs* prefs) override;
  void StorePrintPrefs(RPrintPrefs& prefs) override;
  int32_t GetSide() const override { return m_Side; }

 protected:
  RSelectablePreviewCtrl* CreatePreviewCtrl() override { return new RMultiplePanelSelectablePreviewCtrl; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnPreviewOption();
  afx_msg void OnSingleLayout();
  afx_msg void OnOtherLayout();
  afx_msg void OnCropMarksLabel(NMHDR*, LRESULT* result);
  afx_msg void OnFrontLabel(NMHDR*, LRESULT* result);
  afx_msg void OnBackLabel(NMHDR*, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void ChooseSide(int radioId, int otherId);

  // Index in the front/back radio group: 0 is front, 1 is back.
  int m_Side = 0;
  // 0 to 2; only 2 selects the two-panel layout, and only 0 allows the crop marks box.
  int m_Layout = 0;
  int m_CropMarks = 0;
  RBitmapStatic m_CropMarksLabel, m_FrontLabel, m_BackLabel;
  // Own the bitmaps that the layout buttons display, so they must live as long as the buttons.
  CBitmap m_LayoutPictures[3];
};

// Offers two sizes, as heights or as widths depending on the project's orientation.
class RBannerPrintDialog : public RSelectablePreviewPrintDialog {
 public:
  static constexpr UINT kTemplate = 1518;
  // Each constant starts a pair of adjacent ids; only one pair stays visible.
  static constexpr int kFirstHeightId = 1000;
  static constexpr int kFirstWidthId = 1002;

  RBannerPrintDialog(RProject& project, RPrintPrefs& prefs)
      : RSelectablePreviewPrintDialog(kTemplate, project, prefs) {}

  void StorePrintPrefs(RPrintPrefs& prefs) override;
  bool IsVertical() const { return m_Vertical != 0; }

 protected:
  RSelectablePreviewCtrl* CreatePreviewCtrl() override { return new RMultiplePanelSelectablePreviewCtrl; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  // Becomes 1 in OnInitDialog when the project's orientation is 0, and is not changed afterwards.
  int m_Vertical = 0;
  // Offset within the visible pair, so 1 means button 1001 or 1003.
  int m_BannerSize = 0;
};
