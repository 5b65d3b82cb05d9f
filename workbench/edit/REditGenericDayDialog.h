// The day editor every calendar kind opens on a cell: the note as rich text with face,
// size, style and colour controls, the illustration and a live preview of the cell. The
// caller hands it a copy of the cell's contents and of the calendar's grid; on OK the
// preview's note and illustration are committed into that copy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RBitmapBackDlg.h"
#include "RBitmapColorButton.h"
#include "RIndeterminateCheckBox.h"
#include "RMBCString.h"
#include "RRect.h"
#include "mfc/CComboBox.h"
#include "mfc/CRichEditCtrl.h"

class RCellContents;
class RDayPreview;
class RDocument;
class RGrid;
class RView;

class REditGenericDayDialog : public RBitmapBackDlg {
 public:
  static constexpr UINT kFace = 1001, kSize = 1002, kBold = 1003, kItalic = 1004, kUnderline = 1005,
                        kTextColor = 1007, kPlaceholder = 1008, kChooseIllustration = 1009,
                        kRemoveIllustration = 1010, kIllustrationColor = 1012, kTint = 1015, kPreview = 1019,
                        kRichEdit = 2000;
  static constexpr UINT_PTR kRefreshTimer = 1;
  static constexpr UINT kRefreshMilliseconds = 1000;
  static constexpr long kTextLimit = 512;

  explicit REditGenericDayDialog(UINT templateId);
  ~REditGenericDayDialog() override;

  // What the dialog edits, all the caller's: the contents copy, the calendar view's
  // reference size, the grid copy and the main view's project document (null for
  // none). `artChooser` is the view whose EditComponent browses art for a placeholder
  // graphic; null when no art browser is there, which disables choosing one.
  void SetEditedCell(RCellContents* contents, const RRealSize& referenceSize, RGrid* grid, RDocument* projectDocument,
                     RView* artChooser = nullptr);

  RCellContents* GetCellContents() const { return m_pContents; }
  RGrid* GetGrid() const { return m_pGrid; }
  const RRealSize& GetReferenceSize() const { return m_ReferenceSize; }
  RDayPreview* GetPreview() const { return m_pPreview.get(); }
  CRichEditCtrl& GetRichEdit() { return m_RichEdit; }
  bool IsTextChanged() const { return m_fTextChanged != 0; }
  // The face the boxes and the note start with: the user's default face, else string
  // 10001, and "Times New Roman" when that face is not installed.
  static RMBCString FindDefaultFace();

  // Behind RBitmapBackDlg's virtual operations, in this order.
  virtual void OnColorButton0();
  virtual void OnColorButton1();
  virtual void OnGraphicChanged();
  virtual void OnGraphicRemoved();
  virtual void ApplyTint();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  // Streams the note out; the preview's text takes it (an empty note empties it).
  void RefreshPreview();
  // False when the preview's note runs past the cell's text area, which would print it cut.
  bool NoteFits() const;
  void EmptyUndoBuffer() { m_RichEdit.EmptyUndoBuffer(); }
  void LoadButtonBitmapsAndLabels();

  afx_msg void OnBold();
  afx_msg void OnItalic();
  afx_msg void OnUnderline();
  afx_msg void OnFaceChosen();
  afx_msg void OnSizeChosen();
  afx_msg void OnFaceFocus();
  afx_msg void OnSizeFocus();
  afx_msg void OnFaceFocusLost();
  afx_msg void OnSizeFocusLost();
  afx_msg void OnNoteSelectionChanged(NMHDR* note, LRESULT* result);
  afx_msg void OnNoteChanged();
  afx_msg void OnChooseIllustration();
  afx_msg void OnRemoveIllustration();
  afx_msg void OnTintChosen();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnClose();
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  enum FocusBit : uint32_t { kFaceFocus = 1, kSizeFocus = 2 };

  void FillFaceBox();
  void FillSizeBox();
  void CreateRichEdit();
  void LoadNote();
  void RefreshControls();
  void ToggleEffect(DWORD effect);
  void ApplyCharFormat(CHARFORMAT& format);
  void ApplySize(int32_t points);
  void EnableIllustrationControls();
  void ShowIllustrationTint();
  static bool HasGraphicPlugin();

  RCellContents* m_pContents = nullptr;
  RGrid* m_pGrid = nullptr;
  RRealSize m_ReferenceSize;
  RDocument* m_pProjectDocument = nullptr;
  RView* m_pArtChooser = nullptr;
  std::unique_ptr<RDayPreview> m_pPreview;
  RBitmapColorButton m_TextColorButton;
  RWinColorBtn m_IllustrationColorButton;
  RIndeterminateCheckBox m_BoldBox;
  RIndeterminateCheckBox m_ItalicBox;
  RIndeterminateCheckBox m_UnderlineBox;
  CComboBox m_FaceBox;
  CComboBox m_SizeBox;
  CComboBox m_TintBox;
  int32_t m_MinimumSize = 6;
  int32_t m_MaximumSize = 72;
  int32_t m_DefaultSize = 12;
  int32_t m_TypedSize = -1;
  RMBCString m_DefaultFace;
  CRichEditCtrl m_RichEdit;
  std::vector<uint8_t> m_RTF;
  UINT_PTR m_Timer = 0;
  uint32_t m_FocusBits = 0;
  uint8_t m_fTextChanged = 0;
  uint8_t m_fFirstPaintDone = 0;
  uint32_t m_Tint = 100;
};
