// The headline dialog ("Crea un Titolo"): the user types up to three lines, picks the
// font in the embedded font panel, the face, outline and depth colours, and may apply
// a ready-made design. It edits a private preview headline through its headline
// interface and, after OK, builds the finished component from the preview's data; the
// edited component itself is never changed.
#pragma once

#include <cstdint>

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapColorButton.h"
#include "RBitmapStatic.h"
#include "RColor.h"
#include "RHeadlineEdit.h"
#include "RHeadlineFont.h"
#include "RHeadlineReadyMades.h"
#include "RMBCString.h"
#include "RSolidColor.h"
#include "StringIds.h"
#include "mfc/CGdiObject.h"

class RArchive;
class RComponentDataHolder;
class RComponentDocument;
class RComponentView;
class RDocument;
class RHeadlineInterface;
class RHeadlinePreviewDocument;
class RHeadlinePreviewView;

class RHeadlineDlg : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 14100;
  static constexpr UINT kText = 1000, kInformation = 1003, kPreview = 1004, kReadyMades = 1005, kPrompt = 1196,
                        kFaceLabel = 1009, kOutlineLabel = 1010, kShadowLabel = 1011, kFaceButton = 1012,
                        kOutlineButton = 1013, kDepthButton = 1014;
  static constexpr UINT_PTR kTextTimer = 100;
  static constexpr UINT kTextTimerMilliseconds = 1000;
  static constexpr uint32_t kLowMemoryAlert = kStrLowMemoryAlert;

  // The dialog's state kept with the component it made, in the component's user
  // interface context data.
  class RHeadlineContextData {
   public:
    virtual ~RHeadlineContextData() = default;
    // u16 0, u16 first, u16 second, the name as a framework string, u32 0.
    virtual void Write(RArchive& archive);
    // Reads a whole record before it changes anything; throws the archive's error code
    // when the record is cut short.
    virtual void Read(RArchive& archive);

    uint16_t fFirst = 0;
    uint16_t fSecond = 0;
    RMBCString fReadyMadeName;
    uint16_t fReserved = 0;
  };

  // `edited`: the headline to redo, or null for a new one; not owned.
  explicit RHeadlineDlg(RComponentDocument* edited);
  ~RHeadlineDlg() override;

  // After IDOK: the new headline for `document` (may be null), the caller's; null when
  // the dialog had no preview headline.
  RComponentDocument* CreateNewHeadline(RDocument* document);

  RHeadlineInterface* GetPreviewInterface() const { return m_pPreviewInterface; }
  RComponentView* GetPreviewComponentView() const { return m_pPreviewComponentView; }
  RHeadlinePreviewView* GetPreviewView() const { return m_pPreviewView; }
  RHeadlineFont& GetFontChooser() { return m_FontChooser; }
  RHeadlineReadyMades& GetReadyMades() { return m_ReadyMades; }
  const RHeadlineContextData& GetContextData() const { return m_ContextData; }
  UINT_PTR GetTextTimer() const { return m_Timer; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  afx_msg void OnTextChange();
  afx_msg void OnTextKillFocus();
  afx_msg LRESULT OnFontChanged(WPARAM, LPARAM);
  afx_msg void OnFaceColor();
  afx_msg void OnOutlineColor();
  afx_msg void OnDepthColor();
  afx_msg void OnReadyMadeSelChange();
  afx_msg void OnReadyMadeDoubleClick();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void InitializeControls();
  void CreatePreview();
  void PlaceFontChooser();
  void InitFromComponent(RComponentDocument& edited);
  void UpdateControls();
  void UpdateColorButtons();
  void UpdatePreview();
  void ApplyTypedText();
  // Runs the colour dialog from `start`; true with `chosen` on OK.
  bool ChooseColor(const RColor& start, RColor& chosen);
  void ShowPair(UINT button, UINT label, bool show);
  bool IsVertical() const;

  CString m_Text;
  RHeadlineEdit m_TextBox;
  RBitmapStatic m_Prompt, m_FaceLabel, m_OutlineLabel, m_ShadowLabel;
  RBitmapColorButton m_FaceButton, m_OutlineButton, m_DepthButton;
  RBitmapButton m_OK, m_Cancel;
  RHeadlineFont m_FontChooser;
  RHeadlineReadyMades m_ReadyMades;
  RHeadlineContextData m_ContextData;
  UINT_PTR m_Timer = 0;
  bool m_fMultiLine = false;
  bool m_fVertical = false;
  RHeadlinePreviewView* m_pPreviewView = nullptr;
  RHeadlinePreviewDocument* m_pPreviewDocument = nullptr;
  RComponentDocument* m_pPreviewComponent = nullptr;
  RComponentView* m_pPreviewComponentView = nullptr;
  RHeadlineInterface* m_pPreviewInterface = nullptr;
  RComponentDataHolder* m_pInitialHolder = nullptr;
  RComponentDocument* m_pEditedComponent;
  CFont m_DialogFont;
  RColor m_FaceColor;
  RSolidColor m_OutlineColor;
  RColor m_DepthColor;
  bool m_fOutlineShown = false;
  bool m_fDepthShown = false;
};
