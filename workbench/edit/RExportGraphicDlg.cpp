/*
 * Extends the save dialog with a width, a height and a box that keeps their proportions. The
 * constructor turns the picture's logical size into pixels, which gives the starting values and
 * the ratio. Leaving one field then recomputes the other through UpdateData. The chosen file type
 * sits in a file-wide variable, so it lasts from one dialog to the next within a run.
 */
#include "RExportGraphicDlg.h"

#include "CommandIds.h"
#include "GeometryUnits.h"
#include "UnitConversions.h"
#include "mfc/CWinApp.h"
#include "mfc/DataExchange.h"

namespace {

constexpr DWORD kSaveFlags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr UINT kContextHelp = 1;

// Filter indexes in the file dialog start at 1, so this selects the first type.
int gRememberedFileType = 1;

}  // namespace

BEGIN_MESSAGE_MAP(RExportGraphicDlg, CFileDialog)
  ON_COMMAND(kCmdHelp, &RExportGraphicDlg::OnHelp)
  ON_BN_CLICKED(RExportGraphicDlg::kKeepProportions, &RExportGraphicDlg::OnKeepProportions)
  ON_EN_KILLFOCUS(RExportGraphicDlg::kWidthEdit, &RExportGraphicDlg::OnWidthLeft)
  ON_EN_KILLFOCUS(RExportGraphicDlg::kHeightEdit, &RExportGraphicDlg::OnHeightLeft)
END_MESSAGE_MAP()

// An empty default extension: the file dialog adds the chosen type's.
RExportGraphicDlg::RExportGraphicDlg(const RImage& picture, const CString& filter, CWnd* parent)
    : CFileDialog(FALSE, "", nullptr, kSaveFlags, filter, parent) {
  m_ofn.Flags |= OFN_ENABLETEMPLATE;
  m_ofn.lpTemplateName = MAKEINTRESOURCEA(kTemplate);
  m_nIDHelp = kTemplate;
  m_ofn.nFilterIndex = static_cast<DWORD>(gRememberedFileType);
  const RRealSize size = picture.GetSizeInLogicalUnits();
  RIntPoint pixels(RoundToLong(size.width), RoundToLong(size.height));
  LocalPointToScreenPixels(pixels);
  m_Width = pixels.x;
  m_Height = pixels.y;
  // The check avoids a division by zero. A picture of 300 by 200 pixels gives 1.5.
  if (m_Height > 0) m_AspectRatio = static_cast<float>(m_Width) / static_cast<float>(m_Height);
}

int RExportGraphicDlg::GetRememberedFileType() { return gRememberedFileType; }

void RExportGraphicDlg::RememberFileType(int filterIndex) { gRememberedFileType = filterIndex; }

void RExportGraphicDlg::DoDataExchange(CDataExchange* dx) {
  CFileDialog::DoDataExchange(dx);
  DDX_Text(dx, kWidthEdit, m_Width);
  DDX_Text(dx, kHeightEdit, m_Height);
}

BOOL RExportGraphicDlg::OnInitDialog() {
  const BOOL result = CFileDialog::OnInitDialog();
  CheckDlgButton(kKeepProportions, m_fKeepProportions ? BST_CHECKED : BST_UNCHECKED);
  if (m_fSizeLocked) {
    for (UINT id : {kKeepProportions, kWidthEdit, kHeightEdit})
      if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
  }
  return result;
}

void RExportGraphicDlg::OnHelp() {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpContext, kContextHelp);
}

void RExportGraphicDlg::OnKeepProportions() {
  // Switching the box on fits the height to the current width; after switching it off, OnWidthLeft
  // returns at once.
  m_fKeepProportions = !m_fKeepProportions;
  OnWidthLeft();
}

void RExportGraphicDlg::OnWidthLeft() {
  if (!m_fKeepProportions || !UpdateData(TRUE)) return;
  // Adding 0.5 rounds to the nearest pixel: 301 / 1.5 is about 200.67 and gives 201.
  m_Height = static_cast<int>(static_cast<float>(m_Width) / m_AspectRatio + 0.5f);
  UpdateData(FALSE);
}

void RExportGraphicDlg::OnHeightLeft() {
  if (!m_fKeepProportions || !UpdateData(TRUE)) return;
  m_Width = static_cast<int>(static_cast<float>(m_Height) * m_AspectRatio);
  UpdateData(FALSE);
}
