// The word balloon dialog: one of 15 balloon styles (or none) from a scrolling grid of
// picture buttons, fill and outline colours, the two mirror switches, and a live
// preview. It edits a working copy and writes it to the caller's record on OK.
#pragma once

#include <array>
#include <cstdint>

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapColorButton.h"
#include "RBitmapStatic.h"
#include "RTextBlockPreview.h"
#include "RTextSettings.h"
#include "mfc/CScrollBar.h"

class RWordBallonDialog : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 15006;
  static constexpr int kStyleCount = 15;
  static constexpr int kPictureCount = 51;

  explicit RWordBallonDialog(RTextViewSettings* record, CWnd* parent = nullptr);
  ~RWordBallonDialog() override;

  const RTextViewSettings& GetWorkingCopy() const { return m_WorkingCopy; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  afx_msg void OnPicture(UINT id);
  afx_msg void OnNoBalloon();
  afx_msg void OnMirror();
  afx_msg void OnMirrorLabel(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnNoBalloonLabel(NMHDR* header, LRESULT* result);
  afx_msg void OnOutlineColour();
  afx_msg void OnFillColour();
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int ScrollPosition() const;
  int LastScrollPosition() const { return (kStyleCount + 2) / 3 - 3; }
  void ShowPictures();
  void ShowCheckMarks();
  void ApplyWorkingCopy();
  // True when OK closed the colour dialog; `colour` and `on` then hold the choice.
  bool ChooseColour(uint32_t option, RColor& colour, uint8_t& on);

  RTextViewSettings* m_pRecord;
  RTextViewSettings m_WorkingCopy;
  std::array<int16_t, 16> m_Styles{};
  int m_Top = 0;
  int16_t m_Shape;
  uint8_t m_fOutline;
  uint8_t m_fFill;
  uint8_t m_fHasBalloon;
  uint8_t m_fMirrorHorizontal;
  uint8_t m_fMirrorVertical;
  std::array<HBITMAP, kPictureCount> m_Pictures{};
  RTextBlockPreview m_Preview;
  RBitmapButton m_OK;
  RBitmapButton m_Cancel;
  RBitmapColorButton m_FillButton;
  RBitmapColorButton m_OutlineButton;
  CScrollBar m_Scroll;
  std::array<RBitmapStatic, 8> m_Labels;
};
