// The headline editor's sheet: the headline text in a multi-line field and a live
// preview strip above the five tabs.
#pragma once

#include <memory>

#include "YHeadlineData.h"
#include "mfc/CEdit.h"
#include "mfc/CPropertySheet.h"
#include "mfc/CStatic.h"
#include "mfc/CString.h"

class REditHeadlineDlg;
class RHeadlineDocument;

class CHeadlineSheet : public CPropertySheet {
 public:
  static constexpr int kTextField = 732, kTextLabel = 733;
  static constexpr int kTopArea = 110, kPreviewHeight = 55, kMaximumLines = 32, kMaximumCharacters = 1000;

  explicit CHeadlineSheet(const RMBCString& text);
  ~CHeadlineSheet() override;

  void SetOwner(REditHeadlineDlg* owner) { m_pOwner = owner; }
  RMBCString GetText() const { return RMBCString(static_cast<LPCSTR>(m_Text)); }
  // The preview shows the record.
  void ShowPreview(const YHeadlineData& data);
  const CRect& GetPreviewRect() const { return m_PreviewRect; }
  RHeadlineDocument* GetPreviewDocument() const { return m_pPreview.get(); }

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  afx_msg void OnPaint();
  afx_msg void OnTextUpdate();
  DECLARE_MESSAGE_MAP()

 private:
  void CreatePreview();

  REditHeadlineDlg* m_pOwner = nullptr;
  std::unique_ptr<RHeadlineDocument> m_pPreview;
  CEdit m_TextField;
  CStatic m_Label;
  CString m_Text;
  CRect m_PreviewRect;
};
