/*
 * Runs a toolbar of flyover buttons and two font combos whose state follows the component being
 * edited. The kButtons table ties each command id to its bitmaps and, by position, to m_Buttons,
 * so creation, data exchange and lookup all walk it by the same index. Clicks handled here either
 * go on to the main window or open a popup menu, and then the button is released. The update
 * handlers ask the active view's edited component for a settings interface and enable or press the
 * control by the answer.
 */
#include "RMainDialogBar.h"

#include <memory>

#include "CommandIds.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RColorSettingsInterface.h"
#include "RComponentView.h"
#include "RSettingsInterface.h"
#include "RShellViewTarget.h"
#include "RView.h"
#include "mfc/CMDIFrameWnd.h"
#include "mfc/CWinApp.h"
#include "mfc/DataExchange.h"

namespace {

// The bitmap ids stand in the order LoadBitmaps takes them. A 0 marks a picture the button does
// not have; just the three text style buttons fill the fifth place.
struct ButtonSpec {
  UINT id;
  int32_t bitmaps[5];
};

// In the order of the bar's buttons.
constexpr ButtonSpec kButtons[RMainDialogBar::kButtonCount] = {
    {kCmdFileNew, {23003, 23001, 23104, 23002, 0}},        {kCmdFileOpen, {23006, 23004, 23105, 23005, 0}},
    {kCmdFileSave, {23009, 23007, 23106, 23008, 0}},       {kCmdFilePrintFromBar, {23012, 23010, 23107, 23011, 0}},
    {kCmdEditCut, {23015, 23013, 23016, 23014, 0}},        {kCmdEditCopy, {23019, 23017, 23020, 23018, 0}},
    {kCmdEditPaste, {23023, 23021, 23024, 23022, 0}},      {kCmdEditUndo, {23027, 23025, 23028, 23026, 0}},
    {kCmdEditRedo, {23031, 23029, 23032, 23030, 0}},       {kCmdBarColor, {23035, 23033, 23036, 23034, 0}},
    {kCmdBarTint, {23039, 23037, 23040, 23038, 0}},        {kCmdTextBold, {23043, 23041, 23044, 23042, 23045}},
    {kCmdTextItalic, {23048, 23046, 23049, 23047, 23050}}, {kCmdTextUnderline, {23053, 23051, 23054, 23052, 23055}},
    {kCmdTextAlignLeft, {23058, 23056, 23059, 23057, 0}},  {kCmdTextAlignCenter, {23068, 23066, 23069, 23067, 0}},
    {kCmdTextAlignRight, {23063, 23061, 23064, 23062, 0}}, {kCmdTextJustify, {23073, 23071, 23074, 23072, 0}},
};

constexpr uint32_t kColorSettingsInterface = 2;
constexpr UINT kColorMenu = 18521;
constexpr UINT kTintMenu = 18522;

// The interface the edited component of `view` gives for `id`, or null.
std::unique_ptr<RInterface> EditedInterface(RView* view, uint32_t id) {
  if (!view) return nullptr;
  RComponentView* edited = view->GetActiveComponent();
  if (!edited) return nullptr;
  // The caller owns the interface object, so each update that asks for one also frees it when the
  // handler returns.
  return std::unique_ptr<RInterface>(edited->GetInterface(id));
}

}  // namespace

// The ranges go by numeric id: an id added between kCmdTextBold and kCmdTextJustify would also
// reach OnStyleOrAlignment. The file and edit buttons have no click entry in this map.
BEGIN_MESSAGE_MAP(RMainDialogBar, RBitmapDialogBar)
  ON_COMMAND_RANGE(kCmdTextBold, kCmdTextJustify, &RMainDialogBar::OnStyleOrAlignment)
  ON_BN_CLICKED(kCmdBarColor, &RMainDialogBar::OnColor)
  ON_BN_CLICKED(kCmdBarTint, &RMainDialogBar::OnTint)
  ON_UPDATE_COMMAND_UI(kCmdBarFontName, &RMainDialogBar::OnUpdateCharacterControl)
  ON_UPDATE_COMMAND_UI(kCmdBarFontSize, &RMainDialogBar::OnUpdateCharacterControl)
  ON_UPDATE_COMMAND_UI_RANGE(kCmdTextBold, kCmdTextUnderline, &RMainDialogBar::OnUpdateCharacterControl)
  ON_UPDATE_COMMAND_UI_RANGE(kCmdTextAlignLeft, kCmdTextJustify, &RMainDialogBar::OnUpdateAlignmentButton)
  ON_UPDATE_COMMAND_UI(kCmdTextWordBalloons, &RMainDialogBar::OnUpdateBalloon)
  ON_UPDATE_COMMAND_UI(kCmdBarColor, &RMainDialogBar::OnUpdateColor)
  ON_UPDATE_COMMAND_UI(kCmdBarTint, &RMainDialogBar::OnUpdateColor)
END_MESSAGE_MAP()

RMainDialogBar::RMainDialogBar() = default;

// Null for an id outside the table, such as the two combos, so callers test the result.
RFlyoverButton* RMainDialogBar::FindButton(UINT id) {
  for (int i = 0; i < kButtonCount; ++i)
    if (kButtons[i].id == id) return &m_Buttons[i];
  return nullptr;
}

void RMainDialogBar::DoDataExchange(CDataExchange* dx) {
  RBitmapDialogBar::DoDataExchange(dx);
  for (int i = 0; i < kButtonCount; ++i) DDX_Control(dx, static_cast<int>(kButtons[i].id), m_Buttons[i]);
  DDX_Control(dx, kCmdBarFontName, m_FontCombo);
  DDX_Control(dx, kCmdBarFontSize, m_SizeCombo);
}

BOOL RMainDialogBar::Create(CWnd* frame) {
  if (!CDialogBar::Create(frame, kTemplateId, kBarStyle | WS_CHILD | WS_VISIBLE, kTemplateId)) return FALSE;
  m_pFrame = dynamic_cast<CFrameWnd*>(frame);
  // Runs DoDataExchange, which attaches the button and combo objects to the template's controls.
  // The bitmap loading and combo setup below work on those attached controls, so this has to come
  // first.
  UpdateData(FALSE);
  for (int i = 0; i < kButtonCount; ++i) {
    const int32_t* ids = kButtons[i].bitmaps;
    // LoadBitmaps is given -1 for a missing picture: kCmdFileNew passes 23003, 23001, 23104, 23002
    // and -1, while kCmdTextBold passes its 23045 unchanged.
    auto id = [](int32_t value) { return value == 0 ? -1 : value; };
    m_Buttons[i].LoadBitmaps(id(ids[0]), id(ids[1]), id(ids[2]), id(ids[3]), id(ids[4]));
  }
  if (!m_FontCombo.Initialize() || !m_SizeCombo.Initialize()) return FALSE;
  // Three characters let a size of 999 be typed but not 1000.
  m_SizeCombo.LimitText(3);
  m_FontCombo.LimitText(64);
  m_FontCombo.SendMessage(CB_SETDROPPEDWIDTH, 150, 0);
  return TRUE;
}

void RMainDialogBar::OnFontChange() { m_FontCombo.RefreshFontList(); }

void RMainDialogBar::ReleaseAllButtons() {
  // Buttons without a window are skipped, so this can also run before Create.
  for (RFlyoverButton& button : m_Buttons)
    if (button.GetSafeHwnd()) button.ReleaseButton();
}

void RMainDialogBar::OnProjectActivated() { m_SizeCombo.SetView(RShellViewTarget::GetActive()); }

// Takes back the view given on activation, so the combo does not hold on to it while the project
// is inactive.
void RMainDialogBar::OnProjectDeactivated() { m_SizeCombo.SetView(nullptr); }

RView* RMainDialogBar::FindActiveView() { return GetActiveView(); }

bool RMainDialogBar::IsEditing() const {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  // Without the globals this counts as not editing, which disables the controls updated here.
  return globals && globals->m_f32BitEditing;
}

void RMainDialogBar::ReleaseAndClear(UINT id) {
  if (RFlyoverButton* button = FindButton(id)) button->ReleaseButton();
  ClearFlyoverButton();
}

void RMainDialogBar::OnStyleOrAlignment(UINT id) {
  SendCommandToMainWindow(id);
  ReleaseAndClear(id);
}

void RMainDialogBar::OnColor() {
  ShowPopupMenu(kCmdBarColor, kColorMenu);
  ReleaseAndClear(kCmdBarColor);
}

void RMainDialogBar::OnTint() {
  ShowPopupMenu(kCmdBarTint, kTintMenu);
  ReleaseAndClear(kCmdBarTint);
}

void RMainDialogBar::OnUpdateCharacterControl(CCmdUI* cmdUI) { UpdateCharacterControl(cmdUI); }

void RMainDialogBar::UpdateCharacterControl(CCmdUI* cmdUI) {
  RView* view = FindActiveView();
  // The font combo is refreshed before the interface is looked up, so it follows the selection
  // even when the component offers no character settings. The size combo waits until the interface
  // is found.
  if (cmdUI->m_nID == kCmdBarFontName && view && IsEditing()) m_FontCombo.UpdateFromSelection();
  std::unique_ptr<RInterface> found = (view && IsEditing()) ? EditedInterface(view, RCharacterSettingsInterface::kInterfaceId) : nullptr;
  // The cast of a null pointer is null, so no view, no editing, no edited component and no such
  // interface all end in a disabled control.
  auto* character = dynamic_cast<RCharacterSettingsInterface*>(found.get());
  cmdUI->Enable(character != nullptr);
  if (!character) return;
  if (cmdUI->m_nID == kCmdBarFontSize) m_SizeCombo.UpdateFromSelection();
  // The combos leave this at -1 and so touch no button. For a style, 1 presses the button, 0
  // raises it, and a negative answer leaves it as it was.
  int state = -1;
  if (cmdUI->m_nID == kCmdTextBold) state = character->GetBold();
  if (cmdUI->m_nID == kCmdTextItalic) state = character->GetItalic();
  if (cmdUI->m_nID == kCmdTextUnderline) state = character->GetUnderline();
  if (state >= 0)
    if (RFlyoverButton* button = FindButton(cmdUI->m_nID)) button->SetButtonStatus(state >= 1);
}

void RMainDialogBar::OnUpdateAlignmentButton(CCmdUI* cmdUI) { UpdateAlignmentButton(cmdUI); }

void RMainDialogBar::UpdateAlignmentButton(CCmdUI* cmdUI) {
  RView* view = FindActiveView();
  std::unique_ptr<RInterface> found = (view && IsEditing()) ? EditedInterface(view, RParagraphSettingsInterface::kInterfaceId) : nullptr;
  auto* paragraph = dynamic_cast<RParagraphSettingsInterface*>(found.get());
  cmdUI->Enable(paragraph != nullptr);
  if (!paragraph) return;
  int state = 0;
  switch (cmdUI->m_nID) {
    case kCmdTextAlignLeft: state = paragraph->IsAlignLeft(); break;
    case kCmdTextAlignCenter: state = paragraph->IsAlignCenter(); break;
    case kCmdTextAlignRight: state = paragraph->IsAlignRight(); break;
    // The message map sends just the alignment range here, so justify is what remains after the
    // three cases above.
    default: state = paragraph->IsAlignJustify(); break;
  }
  if (RFlyoverButton* button = FindButton(cmdUI->m_nID)) button->SetButtonStatus(state >= 1);
}

void RMainDialogBar::OnUpdateBalloon(CCmdUI* cmdUI) {
  RView* view = FindActiveView();
  std::unique_ptr<RInterface> found = (view && IsEditing()) ? EditedInterface(view, RParagraphSettingsInterface::kInterfaceId) : nullptr;
  // Any interface returned for the id is enough here; it is not cast, and no pressed state is set.
  cmdUI->Enable(found != nullptr);
}

void RMainDialogBar::OnUpdateColor(CCmdUI* cmdUI) {
  RView* view = FindActiveView();
  if (!view || !IsEditing()) {
    cmdUI->Enable(FALSE);
    return;
  }
  // A selection enables colour and tint without asking any component. With nothing selected, the
  // edited component has to offer colour settings itself.
  if (!view->GetSelection().IsEmpty()) {
    cmdUI->Enable(TRUE);
    return;
  }
  std::unique_ptr<RInterface> found = EditedInterface(view, kColorSettingsInterface);
  cmdUI->Enable(dynamic_cast<RColorSettingsInterface*>(found.get()) != nullptr);
}
