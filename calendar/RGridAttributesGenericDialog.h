// The grid style dialog every calendar kind runs on a copy of its grid: face, bold,
// italic, text and line colour of the kind's text items, with a live preview of the
// copy. The kinds say which items each edit touches and add their options.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapColorButton.h"
#include "RCalendarGrid.h"
#include "RDrawingSurface.h"
#include "RPreviewCtrl.h"
#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "mfc/CStatic.h"

class RBitmapImage;

class RGridAttributesGenericDialog : public RBitmapBackDlg {
 public:
  static constexpr UINT kLineColor = 1001, kFace = 1002, kBold = 1004, kItalic = 1005, kTextColor = 1006,
                        kPreview = 1007, kSundayColor = 1010;

  // `grid` is the copy being edited; it stays the caller's.
  RGridAttributesGenericDialog(UINT templateId, RCalendarGrid& grid, const RRealSize& referenceSize);

  RCalendarGrid& GetGrid() { return m_Grid; }
  bool IsConfirmed() const { return m_fConfirmed != 0; }
  // The preview as the dialog shows it, drawn into `image` (its size is the preview's).
  void DrawPreview(RBitmapImage& image);
  // The view's size rounded half away from zero (by 0.5001).
  static int32_t RoundReference(float value);

 protected:
  // Draws the grid copy at the reference size.
  virtual void RenderPreview(RDrawingSurface& surface, const R2dTransform& transform);
  // The item whose font and colour the dialog shows.
  virtual int32_t GetReferenceItem() const = 0;
  // The items face, bold and italic change.
  virtual std::vector<int32_t> GetStyledItems() const = 0;
  // The items a new text colour always goes to; the Sunday items get it too while box
  // 1010 is unchecked.
  virtual std::vector<int32_t> GetTextColorItems() const = 0;
  // (Sunday item, its weekday twin) pairs; none for a kind without box 1010.
  virtual std::vector<std::pair<int32_t, int32_t>> GetSundayPairs() const { return {}; }
  // The kind's option controls from the grid copy.
  virtual void InitOptions() {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnFace();
  afx_msg void OnBold();
  afx_msg void OnItalic();
  afx_msg void OnTextColor();
  afx_msg void OnLineColor();
  afx_msg void OnSundayColor();
  DECLARE_MESSAGE_MAP()

  // Draws the preview anew (after an edit): the control shows it whenever it paints.
  void UpdatePreview();
  bool IsChecked(UINT id) const;
  void SetChecked(UINT id, bool checked);
  RRealSize GetReferenceSize() const {
    return RRealSize(static_cast<float>(m_ReferenceWidth), static_cast<float>(m_ReferenceHeight));
  }

 private:
  void FillFaceBox();
  void SetStyleBit(uint32_t bit, bool on);
  bool IsSundayColored() const;

  RPreviewCtrl m_Preview;
  CComboBox m_FaceBox;
  CButton m_ItalicButton;
  CButton m_BoldButton;
  RBitmapColorButton m_TextColorButton;
  RBitmapColorButton m_LineColorButton;
  RCalendarGrid& m_Grid;
  int32_t m_ReferenceWidth;
  int32_t m_ReferenceHeight;
  int32_t m_Bold = 0;
  int32_t m_Italic = 0;
  uint8_t m_fConfirmed = 0;
  RBitmapButton m_OK;
  RBitmapButton m_Cancel;
};
