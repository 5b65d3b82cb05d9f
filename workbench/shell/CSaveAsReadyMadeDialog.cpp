/*
 * Asks for a title and a theme and turns the answer into a ready-made record. The constructor
 * looks the document's file name up in the name map; the first transfer to the controls uses that
 * match to seed both fields, and the transfer back writes the user's choices into the record. The
 * registered asker hands the record out after IDOK, so any other answer leaves the caller's info
 * as it was.
 */
#include "CSaveAsReadyMadeDialog.h"

#include "RReadyMadeCategories.h"
#include "RReadyMadeNameMap.h"
#include "RStandaloneApplication.h"
#include "RStandaloneDocument.h"
#include "RZyl5ReadyMadeFileFormat.h"
#include "mfc/DataExchange.h"
#include "win/controls.h"

CSaveAsReadyMadeDialog::CSaveAsReadyMadeDialog(RStandaloneDocument* document)
    : CDialog(kTemplateId, nullptr), m_Info(MakeInitialReadyMadeInfo(document)) {
  const RReadyMadeNameMap& map = RReadyMadeNameMap::Get(RStandaloneApplication::GetApplicationPath());
  if (document != nullptr) m_pMatch = map.Find(GetFileKey(document->GetDocumentFilename()));
}

void CSaveAsReadyMadeDialog::RegisterAsInfoAsker() {
  RZyl5ReadyMadeFileFormat::SetInfoAsker([](RStandaloneDocument* document, RReadyMadeInfo& info) {
    CSaveAsReadyMadeDialog dialog(document);
    if (dialog.DoModal() != IDOK) return false;
    info = dialog.GetReadyMadeInfo();
    return true;
  });
}

BOOL CSaveAsReadyMadeDialog::OnInitDialog() {
  // The list is filled before the base call, because that call runs the first data exchange, which
  // searches the list for the matched theme.
  if (CWnd* combo = GetDlgItem(kThemeCombo)) {
    combo->SendMessage(CB_RESETCONTENT);
    for (int32_t position = 0; position < GetReadyMadeCategoryCount(); ++position)
      combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GetReadyMadeCategoryAt(position).fName.GetBuffer()));
  }
  CDialog::OnInitDialog();
  // The index is a position in the combo's own list, not a category number; without a match it is
  // 0, the first entry.
  SendDlgItemMessage(kThemeCombo, CB_SETCURSEL, static_cast<WPARAM>(m_ThemeIndex), 0);
  return TRUE;
}

void CSaveAsReadyMadeDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  if (!dx->m_bSaveAndValidate) {
    m_ThemeIndex = 0;
    if (m_pMatch != nullptr) {
      m_Title = static_cast<const char*>(m_pMatch->fTitle);
      m_Theme = static_cast<const char*>(m_pMatch->fTheme);
      const LRESULT found = SendDlgItemMessage(kThemeCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_Theme)));
      if (found != CB_ERR) m_ThemeIndex = static_cast<int>(found);
      // Used once: a later transfer to the controls shows the title and theme held in the members.
      m_pMatch = nullptr;
    }
  }
  DDX_CBString(dx, kThemeCombo, m_Theme);
  DDX_Text(dx, kNameEdit, m_Title);
  if (!dx->m_bSaveAndValidate) return;
  m_Info.fName = RMBCString(static_cast<LPCSTR>(m_Title));
  // An empty or unknown theme leaves the category of the initial record.
  if (!m_Theme.IsEmpty()) {
    if (const RReadyMadeCategory* category = FindReadyMadeCategory(RMBCString(static_cast<LPCSTR>(m_Theme))))
      m_Info.fCategory = category->fId;
  }
}
