// The print dialogs of the project kinds printed page by page with a plain preview:
// signs and calendars (as posters of several sheets), certificates and greeting cards,
// letterheads and notepads, half-page cards, photos.
#pragma once

#include "RBitmapStatic.h"
#include "RPreviewPrintDialogs.h"

class RSignPrintDialog : public RStandardPreviewPrintDialog {
 public:
  static constexpr UINT kTemplate = 1509;
  static constexpr int kMirrorCheckId = 1000;
  static constexpr int kPosterListId = 2017;
  static constexpr int kOnlineCardType = 74;

  RSignPrintDialog(RProject& project, RPrintPrefs& prefs) : RStandardPreviewPrintDialog(kTemplate, project, prefs) {}

  // The settings take the dialog's poster size; the dialog takes their mirror image.
  void SetPrintPrefs(RPrintPrefs* prefs) override;
  void StorePrintPrefs(RPrintPrefs& prefs) override;
  int GetPosterSizeIndex() const { return m_PosterSizeIndex; }
  bool GetMirror() const { return m_Mirror != 0; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnPosterChanged();
  afx_msg void OnMirrorClicked();
  afx_msg void OnMirrorLabel(NMHDR*, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  int m_Mirror = 0;
  int m_PosterSizeIndex = 0;
  RBitmapStatic m_PosterLabel, m_TransferLabel, m_MirrorLabel;
};

class RCalendarPrintDialog : public RStandardPreviewPrintDialog {
 public:
  static constexpr UINT kTemplate = 1512;

  RCalendarPrintDialog(RProject& project, RPrintPrefs& prefs)
      : RStandardPreviewPrintDialog(kTemplate, project, prefs) {}

  void StorePrintPrefs(RPrintPrefs& prefs) override;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnPosterChanged();
  DECLARE_MESSAGE_MAP()

 private:
  int m_PosterSizeIndex = 0;
};

class RCertificatePrintDialog : public RStandardPreviewPrintDialog {
 public:
  static constexpr UINT kTemplate = 1511;
  RCertificatePrintDialog(RProject& project, RPrintPrefs& prefs)
      : RStandardPreviewPrintDialog(kTemplate, project, prefs) {}

 protected:
  BOOL OnInitDialog() override;
};

class RLetterheadPrintDialog : public RStandardPreviewPrintDialog {
 public:
  static constexpr UINT kTemplate = 1513;
  RLetterheadPrintDialog(RProject& project, RPrintPrefs& prefs)
      : RStandardPreviewPrintDialog(kTemplate, project, prefs) {}

 protected:
  BOOL OnInitDialog() override;
};

class RHalfPageCardPrintDialog : public RStandardPreviewPrintDialog {
 public:
  static constexpr UINT kTemplate = 1514;
  static constexpr int kOutsideRadioId = 1000;
  static constexpr int kInsideRadioId = 1001;

  RHalfPageCardPrintDialog(RProject& project, RPrintPrefs& prefs)
      : RStandardPreviewPrintDialog(kTemplate, project, prefs) {}

  void StorePrintPrefs(RPrintPrefs& prefs) override;
  int GetSide() const { return m_Side; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnSideClicked();
  DECLARE_MESSAGE_MAP()

 private:
  int m_Side = 0;
};

class RPhotoPrintDialog : public RStandardPreviewPrintDialog {
 public:
  static constexpr UINT kTemplate = 1519;
  RPhotoPrintDialog(RProject& project, RPrintPrefs& prefs) : RStandardPreviewPrintDialog(kTemplate, project, prefs) {}
};

// The tiles of poster size `index` (0 for "1x1"): (index + 1) squared; a negative
// index counts as 0.
int32_t PosterTileCount(int32_t index);
// Puts the dialog's title from a string of the resource library.
void SetTitleFromString(CWnd& dialog, uint32_t stringId);
