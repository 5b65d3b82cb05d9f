/*
 * Drives a bar of six picture buttons, described by one table whose order is also that of the
 * button array. Clicks take one of two paths: insert commands go to the main window, while page,
 * border and image buttons open a picture menu that is built on first use. Creation binds the
 * buttons to their windows before their pictures are loaded. Text, page, border and image buttons
 * are enabled just while the application is in editing mode.
 */
#include "RComponentDialogBar.h"

#include "CommandIds.h"
#include "ErrorCodes.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "mfc/CCmdUI.h"
#include "mfc/CWinApp.h"
#include "mfc/DataExchange.h"

namespace {

struct ButtonSpec {
  UINT id;
  int32_t bitmaps[4];
};

// Entry i belongs to m_Buttons[i]: FindButton, the data exchange and the picture loading all rely
// on that pairing.
constexpr ButtonSpec kButtons[RComponentDialogBar::kButtonCount] = {
    {kCmdInsertArt, {23082, 23080, 23083, 23081}},       {kCmdInsertHeadline, {23086, 23084, 23087, 23085}},
    {kCmdInsertTextBlock, {23090, 23088, 23091, 23089}}, {kCmdBarPage, {23094, 23092, 23095, 23093}},
    {kCmdBarBorders, {23098, 23096, 23099, 23097}},      {kCmdBarImage, {23102, 23100, 23103, 23101}},
};

struct MenuButton {
  UINT buttonId;
  UINT menuId;
};
// The position here is also the text menu index: a click on kCmdBarBorders finds entry 1 and opens
// m_TextMenus[1], built from menu 18502.
constexpr MenuButton kMenuButtons[3] = {{kCmdBarPage, 18503}, {kCmdBarBorders, 18502}, {kCmdBarImage, 18510}};

}  // namespace

BEGIN_MESSAGE_MAP(RComponentDialogBar, RBitmapDialogBar)
  ON_COMMAND_RANGE(kCmdInsertHeadline, kCmdInsertTextBlock, &RComponentDialogBar::OnInsertButton)
  ON_COMMAND_RANGE(kCmdInsertArt, kCmdInsertArt, &RComponentDialogBar::OnInsertButton)
  ON_COMMAND_RANGE(kCmdBarPage, kCmdBarPage, &RComponentDialogBar::OnMenuButton)
  ON_COMMAND_RANGE(kCmdBarBorders, kCmdBarBorders, &RComponentDialogBar::OnMenuButton)
  ON_COMMAND_RANGE(kCmdBarImage, kCmdBarImage, &RComponentDialogBar::OnMenuButton)
  ON_UPDATE_COMMAND_UI(kCmdInsertTextBlock, &RComponentDialogBar::OnUpdateEditingButton)
  ON_UPDATE_COMMAND_UI(kCmdBarPage, &RComponentDialogBar::OnUpdateEditingButton)
  ON_UPDATE_COMMAND_UI(kCmdBarBorders, &RComponentDialogBar::OnUpdateEditingButton)
  ON_UPDATE_COMMAND_UI(kCmdBarImage, &RComponentDialogBar::OnUpdateEditingButton)
END_MESSAGE_MAP()

RFlyoverButton* RComponentDialogBar::FindButton(UINT id) {
  for (int i = 0; i < kButtonCount; ++i)
    if (kButtons[i].id == id) return &m_Buttons[i];
  return nullptr;
}

void RComponentDialogBar::DoDataExchange(CDataExchange* dx) {
  RBitmapDialogBar::DoDataExchange(dx);
  for (int i = 0; i < kButtonCount; ++i) DDX_Control(dx, static_cast<int>(kButtons[i].id), m_Buttons[i]);
}

BOOL RComponentDialogBar::Create(CWnd* frame) {
  if (!CDialogBar::Create(frame, kTemplateId, kBarStyle | WS_CHILD | WS_VISIBLE, kTemplateId)) return FALSE;
  m_pFrame = dynamic_cast<CFrameWnd*>(frame);
  // Runs DoDataExchange, which attaches each m_Buttons entry to its control, so the loop below
  // works on buttons that have windows.
  UpdateData(FALSE);
  for (int i = 0; i < kButtonCount; ++i) {
    const int32_t* ids = kButtons[i].bitmaps;
    m_Buttons[i].LoadBitmaps(ids[0], ids[1], ids[2], ids[3], -1);
  }
  return TRUE;
}

bool RComponentDialogBar::IsEditing() const {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  // Without globals the answer is no, which leaves the editing buttons disabled.
  return globals && globals->m_f32BitEditing;
}

RBitmapTextMenu& RComponentDialogBar::GetTextMenu(int index) { return m_TextMenus[index]; }

void RComponentDialogBar::BuildTextMenu(int index) {
  RBitmapTextMenu& menu = m_TextMenus[index];
  // Having a menu handle counts as built, so a failed LoadMenu below leaves an empty popup that is
  // not tried again.
  if (menu.GetSafeHmenu()) return;
  menu.CreatePopupMenu();
  CMenu loaded;
  if (!loaded.LoadMenu(kMenuButtons[index].menuId)) return;
  HMENU items = PopupItemsOf(loaded);
  const int count = ::GetMenuItemCount(items);
  for (int position = 0; position < count; ++position) {
    const UINT id = ::GetMenuItemID(items, position);
    // Separators report id 0 and submenus -1; both are skipped, so the picture menu holds plain
    // commands alone.
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    char text[257] = {};
    ::GetMenuStringA(items, id, text, 256, MF_BYCOMMAND);
    const UINT state = ::GetMenuState(items, id, MF_BYCOMMAND);
    const UINT breakFlags = (state == MF_MENUBARBREAK || state == MF_MENUBREAK) ? state : 0;
    menu.AddItem(id, RMBCString(text), breakFlags);
  }
  loaded.DestroyMenu();
}

void RComponentDialogBar::OnInsertButton(UINT id) {
  // The send returns after the command has been handled; the button is released and its light put
  // out only then.
  SendCommandToMainWindow(id);
  if (RFlyoverButton* button = FindButton(id)) button->ReleaseButton();
  ClearFlyoverButton();
}

void RComponentDialogBar::OnMenuButton(UINT id) {
  // Released before the menu opens, because tracking a popup does not return until the menu
  // closes.
  if (RFlyoverButton* button = FindButton(id)) button->ReleaseButton();
  ClearFlyoverButton();
  for (int index = 0; index < 3; ++index)
    if (kMenuButtons[index].buttonId == id) ShowTextMenu(index, id);
}

void RComponentDialogBar::ShowTextMenu(int index, UINT buttonId) {
  try {
    BuildTextMenu(index);
    CWnd* button = GetDlgItem(static_cast<int>(buttonId));
    if (!button) return;
    CRect rect;
    button->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // Lines the menu's foot up with the button's. With the button at client 100 to 132 and a menu
    // 200 high, y is -68; a client origin at screen y 40 makes that -28, so the test below takes
    // the button's top, 140.
    CPoint point(rect.right, rect.bottom - m_TextMenus[index].GetHeight());
    ClientToScreen(&point);
    // Ending at the button's foot would cut the menu at the screen's top: it starts at
    // the button's top instead.
    CPoint top(rect.right, rect.top);
    ClientToScreen(&top);
    if (point.y < 0) point.y = top.y;
    m_TextMenus[index].TrackPopupMenu(0, point.x, point.y, AfxGetMainWnd());
  } catch (...) {
    // The only failure building the menu can have is memory: reported, and no menu shows.
    ReportException(kErrMemory);
  }
}

void RComponentDialogBar::OnUpdateEditingButton(CCmdUI* cmdUI) { cmdUI->Enable(IsEditing()); }
