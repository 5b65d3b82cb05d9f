// The dialogs where the user picks how an envelope or a half sheet is fed: picture
// buttons of the placements and, for envelopes, the switches "move the print area",
// "turn by 180 degrees" and the side that is up. They change the caller's values in
// place.
#pragma once

#include <cstdint>

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapStatic.h"
#include "mfc/CGdiObject.h"

class RFeedPositionDialog : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplate = 1523;
  static constexpr int kPlacementIds[6] = {1003, 1006, 1008, 1010, 1012, 1014};
  static constexpr int kRotateCheckId = 1016;
  static constexpr int kMoveCheckId = 1025;
  static constexpr int kStampRadioId = 1004;
  static constexpr int kFlapRadioId = 1005;

  RFeedPositionDialog(int32_t* position, int32_t* stampSideUp);

  // The pictures the placement buttons show, and the one shown pressed (-1 for none).
  uint32_t GetPlacementPicture(int32_t button) const { return m_Pictures[button]; }
  int32_t GetPressedPlacement() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnRotateClicked();
  afx_msg void OnMoveClicked();
  afx_msg void OnStampSide();
  afx_msg void OnFlapSide();
  afx_msg void OnRotateLabel(NMHDR*, LRESULT* result);
  afx_msg void OnMoveLabel(NMHDR*, LRESULT* result);
  afx_msg void OnStampLabel(NMHDR*, LRESULT* result);
  afx_msg void OnFlapLabel(NMHDR*, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  int32_t Column() const;
  void UpdateButtons();
  void Toggle(int checkId);

  int32_t* m_pPosition;
  int32_t* m_pStampSideUp;
  uint32_t m_Pictures[6] = {};
  CFont m_Font;
  RBitmapStatic m_Labels[5];
  RBitmapButton m_OkButton, m_CancelButton;
};

class RStatementFeedPositionDialog : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplate = 11423;
  static constexpr int kPlacementIds[3] = {1003, 1006, 1008};

  explicit RStatementFeedPositionDialog(int32_t* position);

  uint32_t GetPlacementPicture(int32_t button) const { return m_Pictures[button]; }
  int32_t GetPressedPlacement() const;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int32_t* m_pPosition;
  uint32_t m_Pictures[3] = {};
  CFont m_Font;
  RBitmapButton m_OkButton, m_CancelButton;
};

