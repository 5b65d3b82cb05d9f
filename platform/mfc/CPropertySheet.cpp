/*
 * Builds and runs a tabbed or wizard dialog from a list of pages. DoModal and Create call
 * BuildTemplate, which sizes an in-memory template from the pages' own templates; OnInitDialog
 * then adds the tabs and shows the start page. A page's window is made when ShowPage first needs
 * it, so pages not yet visited have none. Notify carries questions to a page and its answers back.
 * Tab changes and wizard steps get consent through LeaveActivePage before calling ShowPage, which
 * updates the shared index m_nActive, where -1 means no page is shown.
 */
#include "mfc/CPropertySheet.h"

#include <algorithm>
#include <optional>

#include "dialog_template.h"
#include "library_strings.h"
#include "mfc/ModuleState.h"
#include "win/codepage.h"
#include "win/commctrl/tab.h"
#include "win/resource_readers.h"

using zyl::win::resource::DialogTemplate;

IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
  ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanging)
  ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanged)
  ON_MESSAGE(PSM_CHANGED, &CPropertySheet::OnPageChanged)
  ON_MESSAGE(PSM_UNCHANGED, &CPropertySheet::OnPageUnchanged)
  ON_MESSAGE(PSM_CANCELTOCLOSE, &CPropertySheet::OnCancelToClose)
  ON_MESSAGE(PSM_SETWIZBUTTONS, &CPropertySheet::OnSetWizardButtons)
  ON_MESSAGE(PSM_SETCURSEL, &CPropertySheet::OnSetCurSel)
  ON_MESSAGE(PSM_PRESSBUTTON, &CPropertySheet::OnPressButton)
END_MESSAGE_MAP()

namespace {

// Layout of the sheet, in dialog units of the first page's font.
constexpr int kMargin = 4;
// Height added above the page for the row of tabs; kTabBorder is added at the sides and below.
constexpr int kTabHeader = 16;
constexpr int kTabBorder = 4;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

// Reads the resource anew on each call, so the caller gets its own object and may alter it, as
// CreatePage does. The result is empty if the page has no template name or its resource cannot be
// found.
std::optional<DialogTemplate> PageTemplate(const CPropertyPage& page) {
  LPCSTR name = page.m_lpszTemplateName;
  if (name == nullptr) return std::nullopt;
  HINSTANCE instance = AfxFindResourceHandle(name, RT_DIALOG);
  auto bytes = zyl::win::resource::resource_bytes(instance, name, RT_DIALOG);
  if (!bytes) return std::nullopt;
  return zyl::win::resource::read_dialog(*bytes);
}

CString LibraryText(UINT id) { return zyl::mfc::LibraryString(id); }

}  // namespace

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) {
  m_strCaption.LoadString(captionId);
  m_pParentWnd = parent;
  // Not checked against the page list, which is still empty; OnInitDialog replaces an index out of
  // range with 0.
  m_psh.nStartPage = selectPage;
}

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage) : m_strCaption(caption) {
  m_pParentWnd = parent;
  m_psh.nStartPage = selectPage;
}

// Stores the pointer only, and no code here deletes a page, so pages must outlive their use by the
// sheet. Null and duplicates are ignored. A page added to an open sheet gets a tab, but the sheet
// keeps the size computed earlier.
void CPropertySheet::AddPage(CPropertyPage* page) {
  if (page == nullptr || GetPageIndex(page) >= 0) return;
  m_pages.push_back(page);
  if (m_hWnd != nullptr) InsertTab(static_cast<int>(m_pages.size()) - 1, page);
}

// An unknown page gives index -1, which the other overload ignores.
void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  CPropertyPage* page = m_pages[index];
  if (page->m_hWnd != nullptr) page->DestroyWindow();
  m_pages.erase(m_pages.begin() + index);
  if (m_hWnd == nullptr) return;
  ::SendDlgItemMessageA(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_DELETEITEM, index, 0);
  // Removing a page in front of the active one shifts it down: with page 2 active, removing page 0
  // makes the same page number 1.
  if (index < m_nActive) {
    --m_nActive;
  } else if (index == m_nActive) {
    // Cleared first because the old index now names a different page, which ShowPage would take
    // for the one being left. The page that moved into the gap is shown, or the new last page if
    // the end was removed.
    m_nActive = -1;
    if (!m_pages.empty()) ShowPage(std::min(index, GetPageCount() - 1));
  }
  UpdateApply();
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.size()); }

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), page);
  return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

// Before the window exists, the planned start page stands in for the active one.
int CPropertySheet::GetActiveIndex() const {
  return m_hWnd != nullptr ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  // Without a window this only records where to start. Later the active page is asked first and
  // may refuse; choosing the page already active sends no notification.
  if (m_hWnd == nullptr) {
    m_psh.nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  if (index == m_nActive) return TRUE;
  if (!LeaveActivePage()) return FALSE;
  return ShowPage(index);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

void CPropertySheet::SetTitle(LPCSTR text, UINT style) {
  m_strCaption = (style & PSH_PROPTITLE) ? zyl::mfc::LibraryString(AFX_IDS_PROPTITLE, text) : CString(text);
  if (m_hWnd != nullptr) SetWindowText(m_strCaption);
}

CTabCtrl* CPropertySheet::GetTabControl() const {
  HWND tab = m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL) : nullptr;
  // The wrapper is attached on demand and moved when the handle changes, for example when the
  // sheet is opened a second time. The pointer returned belongs to the sheet.
  if (m_tabRow.m_hWnd != tab) {
    m_tabRow.Detach();
    if (tab != nullptr && !m_tabRow.Attach(tab)) return nullptr;
  }
  return tab != nullptr ? &m_tabRow : nullptr;
}

// Must be called before DoModal or Create, because BuildTemplate fixes the layout and buttons.
void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }

void CPropertySheet::SetWizardButtons(DWORD flags) { SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags)); }

void CPropertySheet::SetFinishText(LPCSTR text) {
  // The buttons exist only with the window, so an earlier call does nothing.
  if (m_hWnd == nullptr) return;
  SetDlgItemText(ID_WIZFINISH, text);
  ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZFINISH), SW_SHOW);
  ::EnableWindow(::GetDlgItem(m_hWnd, ID_WIZFINISH), TRUE);
  ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZNEXT), SW_HIDE);
  ::ShowWindow(::GetDlgItem(m_hWnd, ID_WIZBACK), SW_HIDE);
  SetDefID(ID_WIZFINISH);
}

// Posted rather than sent, so the press is handled after the caller's current handler has
// returned.
void CPropertySheet::PressButton(int button) { PostMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0); }

INT_PTR CPropertySheet::DoModal() {
  if (m_pages.empty()) return -1;
  // Set before BuildTemplate, which reads it to decide whether the sheet gets buttons. A style of
  // -1 asks for the default style.
  m_bModeless = false;
  if (!BuildTemplate(true, static_cast<DWORD>(-1), 0)) return -1;
  return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
  if (m_pages.empty()) return FALSE;
  m_bModeless = true;
  // A null parent keeps the one given to the constructor.
  if (parent != nullptr) m_pParentWnd = parent;
  if (!BuildTemplate(false, style, exStyle)) return FALSE;
  return CreateIndirect(zyl::mfc::AsTemplate(m_template), m_pParentWnd);
}

// Lays the sheet out for its largest page: the tab control (hidden in a wizard)
// around the pages' place, then the row of buttons under it on the right.
BOOL CPropertySheet::BuildTemplate(bool modal, DWORD style, DWORD exStyle) {
  ::InitCommonControls();  // the tab control's class
  int width = 0;
  int height = 0;
  std::optional<zyl::win::resource::DialogFont> font;
  for (CPropertyPage* page : m_pages) {
    auto t = PageTemplate(*page);
    // One unreadable page template stops the whole sheet from opening.
    if (!t) return FALSE;
    // The first font found serves the whole sheet, since dialog units depend on the font.
    if (!font && t->font) font = t->font;
    width = std::max<int>(width, t->cx);
    height = std::max<int>(height, t->cy);
  }
  const bool wizard = IsWizard();
  DialogTemplate sheet;
  sheet.font = font;
  sheet.style = style != static_cast<DWORD>(-1) ? style
                : modal ? (DS_MODALFRAME | DS_3DLOOK | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU)
                        : (DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  // Lets Tab move into the controls of the page, which is a child dialog.
  sheet.ex_style = exStyle | WS_EX_CONTROLPARENT;
  CString caption = !m_strCaption.IsEmpty() ? m_strCaption : CString(m_psh.pszCaption);
  sheet.title = win::Utf16FromAnsi(static_cast<LPCSTR>(caption));

  // For a largest page of 200 by 100, a tabbed sheet gets a tab control of 208 by 120 at (4, 4),
  // so right is 212 and the button row starts at 128.
  const int tabWidth = wizard ? width : width + 2 * kTabBorder;
  const int tabHeight = wizard ? height : height + kTabHeader + kTabBorder;
  const int tabX = wizard ? 0 : kMargin;
  const int tabY = wizard ? 0 : kMargin;
  // A wizard has the tab control too, only hidden, because CreatePage takes the page's position
  // from it.
  sheet.items.push_back(zyl::mfc::MakeItem(WC_TABCONTROLA, "", (wizard ? 0 : WS_VISIBLE) | WS_TABSTOP | WS_GROUP,
                                           AFX_IDC_TAB_CONTROL, tabX, tabY, tabWidth, tabHeight));
  const int right = tabX + tabWidth;
  const int row = tabY + tabHeight + kMargin + (wizard ? 2 : 0);
  int bottom = tabY + tabHeight + kMargin;
  const DWORD push = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // A modeless sheet gets no buttons and ends just below the tab control.
  if (!m_bModeless) {
    struct Button {
      UINT text;
      int id;
      DWORD style;
      int gapBefore;
    };
    std::vector<Button> buttons;
    if (wizard) {
      buttons = {{AFX_IDS_WIZBACK, ID_WIZBACK, push, 0},
                 {AFX_IDS_WIZNEXT, ID_WIZNEXT, push | BS_DEFPUSHBUTTON, 0},
                 {AFX_IDS_CANCEL, IDCANCEL, push, kButtonGap * 2}};
    } else {
      buttons = {{AFX_IDS_OK, IDOK, push | BS_DEFPUSHBUTTON, 0}, {AFX_IDS_CANCEL, IDCANCEL, push, kButtonGap}};
      if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) buttons.push_back({AFX_IDS_APPLY, ID_APPLY_NOW, push | WS_DISABLED, kButtonGap});
    }
    // The total width is needed first to align the row on the right. With right at 212, OK, Cancel
    // and Apply take 50 + 54 + 54 = 158, so they start at 54, 108 and 162, and Apply ends exactly
    // at 212.
    int total = 0;
    for (const Button& b : buttons) total += b.gapBefore + kButtonWidth;
    int x = right - total;
    for (const Button& b : buttons) {
      x += b.gapBefore;
      sheet.items.push_back(zyl::mfc::MakeItem("Button", LibraryText(b.text), b.style, b.id, x, row, kButtonWidth,
                                               kButtonHeight));
      if (b.id == ID_WIZNEXT) {
        // Finish takes Next's place when a page asks for it.
        sheet.items.push_back(zyl::mfc::MakeItem("Button", LibraryText(AFX_IDS_WIZFINISH),
                                                 WS_TABSTOP | BS_PUSHBUTTON, ID_WIZFINISH, x, row, kButtonWidth,
                                                 kButtonHeight));
      }
      x += kButtonWidth;
    }
    bottom = row + kButtonHeight + kMargin;
  }
  sheet.cx = static_cast<int16_t>(right + (wizard ? 0 : kMargin));
  sheet.cy = static_cast<int16_t>(bottom);
  m_template = zyl::mfc::WriteDialogTemplate(sheet);
  // Points into m_template, so it is set after that buffer is written, and the buffer must stay
  // unchanged while the dialog uses it. The name is cleared so that the dialog comes from memory
  // and not from a resource.
  m_lpDialogTemplate = zyl::mfc::AsTemplate(m_template);
  m_lpszTemplateName = nullptr;
  // Forgets the page of an earlier run, so that ShowPage does not treat it as the one to hide.
  m_nActive = -1;
  return TRUE;
}

BOOL CPropertySheet::OnInitDialog() {
  for (int i = 0; i < GetPageCount(); ++i) InsertTab(i, m_pages[i]);
  int start = static_cast<int>(m_psh.nStartPage);
  if (start < 0 || start >= GetPageCount()) start = 0;
  // If the start page refuses activation, the others are tried in order until one accepts and
  // m_nActive is no longer negative.
  if (!ShowPage(start)) {
    for (int i = 0; i < GetPageCount() && m_nActive < 0; ++i) ShowPage(i);
  }
  // No data exchange of the sheet's own here: a derived sheet adds its controls
  // after this runs.
  CPropertyPage* page = GetActivePage();
  HWND first = page != nullptr ? ::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE) : nullptr;
  // A wizard gives the focus to its own first control, and so does a sheet whose page has nothing
  // to focus.
  if (IsWizard() || first == nullptr) first = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
  if (first != nullptr) GotoDlgCtrl(CWnd::FromHandle(first));
  // FALSE tells the dialog manager to leave the focus where it was just put.
  return FALSE;
}

void CPropertySheet::InsertTab(int index, CPropertyPage* page) {
  CString text;
  // The title set explicitly in the page's structure comes first, then its caption, then the title
  // in its template.
  if ((page->m_psp.dwFlags & PSP_USETITLE) && page->m_psp.pszTitle != nullptr) text = page->m_psp.pszTitle;
  else if (!page->m_strCaption.IsEmpty()) text = page->m_strCaption;
  else if (auto t = PageTemplate(*page)) text = win::AnsiFromUtf16(t->title).c_str();
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(text));
  ::SendDlgItemMessageA(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

// The page as a child control of the sheet: no frame, not disabled, navigated with
// the sheet, made from a copy of its template.
bool CPropertySheet::CreatePage(CPropertyPage* page) {
  auto t = PageTemplate(*page);
  if (!t) return false;
  // WS_VISIBLE is removed as well: ShowPage reveals the window once the page has accepted
  // activation.
  t->style = (t->style & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DISABLED | WS_VISIBLE |
                                              DS_MODALFRAME | WS_THICKFRAME)) |
             WS_CHILD | DS_CONTROL | DS_3DLOOK;
  t->x = 0;
  t->y = 0;
  // Kept in the page so that the buffer stays alive past this call. The fields below are set
  // before CreateIndirect because creation may already use them.
  page->m_childTemplate = zyl::mfc::WriteDialogTemplate(*t);
  page->m_bFirstSetActive = true;
  // The template passed to CreateIndirect is plain memory, so the page records separately which
  // resource it came from and in which module.
  page->m_lpszDlgInitName = page->m_lpszTemplateName;
  page->m_hDlgInitInstance = AfxFindResourceHandle(page->m_lpszTemplateName, RT_DIALOG);
  if (!page->CreateIndirect(zyl::mfc::AsTemplate(page->m_childTemplate), this)) return false;
  RECT area;
  HWND tab = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
  ::GetWindowRect(tab, &area);
  ScreenToClient(&area);
  // Shrinks the control's rectangle to the area inside the tabs. A wizard has no visible tabs and
  // uses the whole rectangle.
  if (!IsWizard()) ::SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  // Right after the tab control in the order, so Tab goes tab, page, buttons.
  ::SetWindowPos(page->m_hWnd, tab, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

LRESULT CPropertySheet::Notify(CPropertyPage* page, UINT code, LPARAM lParam) {
  // A page without a window gives 0, which callers read as consent, so pages never opened do not
  // block closing or applying.
  if (page == nullptr || page->m_hWnd == nullptr) return 0;
  PSHNOTIFY note{};
  // The page's OnNotify compares this handle with its parent to recognise the sheet's
  // notifications.
  note.hdr.hwndFrom = m_hWnd;
  note.hdr.idFrom = 0;
  note.hdr.code = code;
  note.lParam = lParam;
  return ::SendMessageA(page->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
}

// Also true if no page is active, since Notify then answers 0.
bool CPropertySheet::LeaveActivePage() { return Notify(GetPage(m_nActive), PSN_KILLACTIVE) == 0; }

bool CPropertySheet::ShowPage(int index) {
  CPropertyPage* page = GetPage(index);
  if (page == nullptr) return false;
  if (page->m_hWnd == nullptr && !CreatePage(page)) return false;
  // Asked before the old page is hidden: on refusal the old page is still in view, and only the
  // tab selection has to be put back.
  if (Notify(page, PSN_SETACTIVE) == -1) {
    ::SendDlgItemMessageA(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, m_nActive, 0);
    return false;
  }
  CPropertyPage* old = GetPage(m_nActive);
  if (old != nullptr && old != page && old->m_hWnd != nullptr) old->ShowWindow(SW_HIDE);
  // Updated before the tab is selected. TCM_SETCURSEL sends no selection notifications, so this
  // does not come back through OnTabChanging.
  m_nActive = index;
  ::SendDlgItemMessageA(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, index, 0);
  page->ShowWindow(SW_SHOW);
  return true;
}

// TRUE makes the tab control keep its current tab.
void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* result) { *result = LeaveActivePage() ? FALSE : TRUE; }

void CPropertySheet::OnTabChanged(NMHDR*, LRESULT* result) {
  // The control has already switched, so its current selection is the page to show.
  const int index = static_cast<int>(::SendDlgItemMessageA(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_GETCURSEL, 0, 0));
  ShowPage(index);
  *result = 0;
}

// Every page made so far applies; one that refuses becomes the active page and the
// sheet stays open.
bool CPropertySheet::Apply() {
  // Lets the active page move its controls into its members before any page applies.
  if (!LeaveActivePage()) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = m_pages[i];
    if (page->m_hWnd == nullptr) continue;
    const LRESULT answer = Notify(page, PSN_APPLY);
    if (answer != PSNRET_NOERROR) {
      if (i != m_nActive) ShowPage(i);
      return false;
    }
  }
  // Cleared for all pages, including those whose own OnApply leaves the flag set.
  for (CPropertyPage* page : m_pages) page->m_bModified = FALSE;
  UpdateApply();
  return true;
}

void CPropertySheet::Cancel() {
  // Only the active page can veto. After that each page with a window is told to reset, and the
  // sheet closes.
  if (Notify(GetPage(m_nActive), PSN_QUERYCANCEL) != 0) return;
  for (CPropertyPage* page : m_pages) Notify(page, PSN_RESET);
  EndDialog(IDCANCEL);
}

void CPropertySheet::WizardStep(bool forward) {
  const LRESULT answer = Notify(GetPage(m_nActive), forward ? PSN_WIZNEXT : PSN_WIZBACK);
  // The page may refuse with -1, or its handler may have closed the sheet, in which case nothing
  // more is done.
  if (answer == -1 || m_hWnd == nullptr || !::IsWindowVisible(m_hWnd)) return;
  int target = m_nActive + (forward ? 1 : -1);
  // Zero means the neighbouring page. Any other answer is a template id: 130 goes to the page
  // built from template 130. Without a match the target stays -1 and the step is dropped.
  if (answer != 0) {
    target = -1;
    for (int i = 0; i < GetPageCount(); ++i)
      if (m_pages[i]->m_lpszTemplateName == MAKEINTRESOURCEA(static_cast<UINT>(answer))) target = i;
  }
  if (target < 0 || target >= GetPageCount()) return;
  // Asked only once a target is known, so a step that leads nowhere does not trigger the page's
  // data exchange.
  if (!LeaveActivePage()) return;
  ShowPage(target);
}

void CPropertySheet::FinishWizard() {
  // The page's data is collected first, then the page may still veto with a nonzero answer. No
  // PSN_APPLY is sent on this path.
  if (!LeaveActivePage()) return;
  if (Notify(GetPage(m_nActive), PSN_WIZFINISH) != 0) return;
  EndDialog(ID_WIZFINISH);
}

void CPropertySheet::UpdateApply() {
  HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW);
  // Wizards, modeless sheets and sheets with PSH_NOAPPLYNOW have no Apply button.
  if (apply == nullptr) return;
  const bool modified = std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->m_bModified; });
  ::EnableWindow(apply, modified);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  // Accepts commands without a control, or from a direct child of the sheet. A control inside a
  // page that happens to share an id has another parent and goes to CDialog.
  const bool ours = HIWORD(wParam) == BN_CLICKED && (control == nullptr || ::GetParent(control) == m_hWnd);
  if (ours) {
    switch (id) {
      case IDOK:
        // In a wizard the command is swallowed, so IDOK does not close it.
        if (!IsWizard() && Apply()) EndDialog(IDOK);
        return TRUE;
      case IDCANCEL: Cancel(); return TRUE;
      case ID_APPLY_NOW: Apply(); return TRUE;
      case ID_WIZBACK: WizardStep(false); return TRUE;
      case ID_WIZNEXT: WizardStep(true); return TRUE;
      case ID_WIZFINISH: FinishWizard(); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CPropertySheet::OnPageChanged(WPARAM, LPARAM) {
  // The message arguments are not needed: SetModified has already stored the flag that UpdateApply
  // reads.
  UpdateApply();
  return 0;
}

LRESULT CPropertySheet::OnPageUnchanged(WPARAM, LPARAM) {
  UpdateApply();
  return 0;
}

LRESULT CPropertySheet::OnCancelToClose(WPARAM, LPARAM) {
  // For changes that can no longer be undone: OK now reads as Close, and Cancel is disabled.
  SetDlgItemText(IDOK, LibraryText(AFX_IDS_CLOSE));
  ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), FALSE);
  return 0;
}

LRESULT CPropertySheet::OnSetWizardButtons(WPARAM, LPARAM lParam) {
  const DWORD flags = static_cast<DWORD>(lParam);
  HWND back = ::GetDlgItem(m_hWnd, ID_WIZBACK);
  HWND next = ::GetDlgItem(m_hWnd, ID_WIZNEXT);
  HWND finish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
  if (back != nullptr) ::EnableWindow(back, (flags & PSWIZB_BACK) != 0);
  // PSWIZB_DISABLEDFINISH shows Finish greyed out. Finish and Next share one place, so showing one
  // hides the other: PSWIZB_BACK with PSWIZB_FINISH gives Back and an enabled Finish.
  const bool finishing = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
  if (finish != nullptr) {
    ::ShowWindow(finish, finishing ? SW_SHOW : SW_HIDE);
    ::EnableWindow(finish, (flags & PSWIZB_FINISH) != 0);
  }
  if (next != nullptr) {
    ::ShowWindow(next, finishing ? SW_HIDE : SW_SHOW);
    ::EnableWindow(next, (flags & PSWIZB_NEXT) != 0);
  }
  SetDefID(finishing ? ID_WIZFINISH : ID_WIZNEXT);
  return 0;
}

LRESULT CPropertySheet::OnSetCurSel(WPARAM wParam, LPARAM lParam) {
  // A window handle takes precedence over the index, and a handle that matches no page gives
  // FALSE.
  if (lParam != 0) {
    for (int i = 0; i < GetPageCount(); ++i)
      if (m_pages[i]->m_hWnd == reinterpret_cast<HWND>(lParam)) return SetActivePage(i);
    return FALSE;
  }
  return SetActivePage(static_cast<int>(wParam));
}

LRESULT CPropertySheet::OnPressButton(WPARAM wParam, LPARAM) {
  // The order matches the PSBTN_ constants, which are used as the index.
  static const int kIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL};
  // WPARAM is unsigned, so a negative button number becomes very large and is rejected here too.
  if (wParam >= std::size(kIds)) return 0;
  HWND button = ::GetDlgItem(m_hWnd, kIds[wParam]);
  // A missing or disabled button is ignored. Otherwise the command takes the same path through
  // OnCommand as a real click.
  if (button != nullptr && ::IsWindowEnabled(button))
    SendMessage(WM_COMMAND, MAKEWPARAM(kIds[wParam], BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return 0;
}
