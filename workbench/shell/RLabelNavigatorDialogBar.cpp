/*
 * Steps through the labels of a project, shows a preview of them and copies, pastes or clears
 * label contents. The zero-based m_CurrentIndex is the shared position: the handlers move it with
 * the project, and UpdateCounters passes it to the texts and the preview. Contents are edited by
 * commands sent to the main window, which work on the active label, so the right panel must be in
 * front first; the background colour travels separately in m_CopiedColor. The preview bitmap
 * belongs to m_pPreviewImage, is lent to m_Preview and is rebuilt when CurrentSource no longer
 * matches the stored state.
 */
#include "RLabelNavigatorDialogBar.h"

#include <utility>

#include "CommandIds.h"
#include "FrameworkUIHelpers.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBitmapImage.h"
#include "RComponentActions.h"
#include "RDocument.h"
#include "RIInfo.h"
#include "RLabelFont.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "RStandaloneDocument.h"
#include "RUndoManager.h"
#include "RView.h"
#include "RWaitCursor.h"
#include "StringIds.h"
#include "mfc/CCmdUI.h"
#include "mfc/DataExchange.h"

namespace {

constexpr UINT kPreview = 1258;
constexpr UINT kPrevious = 1254;
constexpr UINT kNext = 1115;
constexpr UINT kCopyCurrent = 1116;
constexpr UINT kPaste = 1117;
constexpr UINT kCopyToAll = 1257;
constexpr UINT kClear = 1261;
// The texts: the count, the word between the numbers, the current number, the heading.
constexpr UINT kTextIds[4] = {1260, 1259, 1255, 1256};
// Positions in kTextIds and likewise in m_Texts, so the order of the ids above must not change
// alone.
constexpr int kCountText = 0, kBetweenText = 1, kCurrentText = 2, kHeadingText = 3;

constexpr uint32_t kPasteQuestion = kStrPasteQuestion;
constexpr uint32_t kCopyToAllQuestion = kStrCopyToAllQuestion;

struct ButtonSpec {
  UINT id;
  int32_t bitmaps[4];
};

// A row's position is also the button's position in m_Buttons: FindButton, DoDataExchange and
// Create all rely on it. The four bitmaps go to LoadBitmaps in the order given.
constexpr ButtonSpec kButtons[RLabelNavigatorDialogBar::kButtonCount] = {
    {kPrevious, {26004, 26002, 26002, 26003}},    {kNext, {26008, 26006, 26006, 26007}},
    {kCopyCurrent, {26012, 26010, 26013, 26011}}, {kPaste, {26016, 26014, 26017, 26015}},
    {kCopyToAll, {26020, 26018, 26021, 26019}},   {kClear, {26024, 26022, 26025, 26023}},
};

}  // namespace

BEGIN_MESSAGE_MAP(RLabelNavigatorDialogBar, RBitmapDialogBar)
  ON_BN_CLICKED(kPrevious, &RLabelNavigatorDialogBar::OnPrevious)
  ON_BN_CLICKED(kNext, &RLabelNavigatorDialogBar::OnNext)
  ON_BN_CLICKED(kCopyCurrent, &RLabelNavigatorDialogBar::OnCopyCurrent)
  ON_BN_CLICKED(kPaste, &RLabelNavigatorDialogBar::OnPaste)
  ON_BN_CLICKED(kCopyToAll, &RLabelNavigatorDialogBar::OnCopyToAll)
  ON_BN_CLICKED(kClear, &RLabelNavigatorDialogBar::OnClear)
  ON_UPDATE_COMMAND_UI(kPrevious, &RLabelNavigatorDialogBar::OnUpdateButton)
  ON_UPDATE_COMMAND_UI(kNext, &RLabelNavigatorDialogBar::OnUpdateButton)
  ON_UPDATE_COMMAND_UI(kCopyCurrent, &RLabelNavigatorDialogBar::OnUpdateButton)
  ON_UPDATE_COMMAND_UI(kPaste, &RLabelNavigatorDialogBar::OnUpdateButton)
  ON_UPDATE_COMMAND_UI(kCopyToAll, &RLabelNavigatorDialogBar::OnUpdateButton)
  ON_UPDATE_COMMAND_UI(kClear, &RLabelNavigatorDialogBar::OnUpdateButton)
  ON_UPDATE_COMMAND_UI(kPreview, &RLabelNavigatorDialogBar::OnUpdatePreview)
  ON_MESSAGE(RLabelPanelPreviewCtrl::kLabelPickedMessage, &RLabelNavigatorDialogBar::OnLabelPicked)
  ON_MESSAGE(kPanelSwitchedMessage, &RLabelNavigatorDialogBar::OnPanelSwitched)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

RLabelNavigatorDialogBar::RLabelNavigatorDialogBar() = default;

// The preview only borrows the bitmap, so it lets go before the image is freed with the members.
RLabelNavigatorDialogBar::~RLabelNavigatorDialogBar() { m_Preview.SetPreviewBitmap(nullptr, false); }

RFlyoverButton* RLabelNavigatorDialogBar::FindButton(UINT id) {
  for (int i = 0; i < kButtonCount; ++i)
    if (kButtons[i].id == id) return &m_Buttons[i];
  return nullptr;
}

void RLabelNavigatorDialogBar::DoDataExchange(CDataExchange* dx) {
  RBitmapDialogBar::DoDataExchange(dx);
  DDX_Control(dx, kPreview, m_Preview);
  for (int i = 0; i < 4; ++i) DDX_Control(dx, static_cast<int>(kTextIds[i]), m_Texts[i]);
  for (int i = 0; i < kButtonCount; ++i) DDX_Control(dx, static_cast<int>(kButtons[i].id), m_Buttons[i]);
}

int RLabelNavigatorDialogBar::Create(CWnd* frame, RProject* project) {
  // Returns 0 both for a bar that already exists on this frame and for a failed creation. The
  // project passed to an existing bar is not taken up here; SetProject does that.
  if (GetSafeHwnd() != nullptr && m_pFrame == frame) return 0;
  m_pProject = project;
  if (!CDialogBar::Create(frame, kTemplateId, kBarStyle | WS_CHILD | WS_VISIBLE, kTemplateId)) return 0;
  if (dynamic_cast<CFrameWnd*>(frame) != nullptr) m_pFrame = frame;
  m_Preview.SetProject(project);
  m_Preview.SetBar(this);
  // Runs DoDataExchange, which attaches the controls to their members; the fonts, texts and
  // bitmaps set below need that.
  UpdateData(FALSE);
  if (framework::CreateLabelFont(m_Font)) {
    for (RBitmapStatic& text : m_Texts) text.SetFont(&m_Font);
  }
  for (int index : {kBetweenText, kHeadingText}) {
    // The two fixed captions come from the template and are handed back through SetText, the same
    // call that sets the numbers.
    CString caption;
    m_Texts[index].GetWindowText(caption);
    m_Texts[index].SetText(caption);
  }
  UpdateCounters();
  for (int i = 0; i < kButtonCount; ++i) {
    const int32_t* ids = kButtons[i].bitmaps;
    m_Buttons[i].LoadBitmaps(ids[0], ids[1], ids[2], ids[3], -1);
  }
  ResetPreview(0);
  return 1;
}

void RLabelNavigatorDialogBar::SetProject(RProject* project) {
  m_pProject = project;
  if (project != nullptr) {
    m_Preview.SetProject(project);
    m_Preview.SetBar(this);
  } else {
    // Only the drawing stops here; the preview keeps its own project pointer until
    // OnProjectDeactivated clears that as well.
    m_Preview.DisableDrawing();
  }
}

void RLabelNavigatorDialogBar::OnProjectActivated() {
  // Read before the rebuild, because the index is part of the state stored with the preview; an
  // old index there would make the next update find the preview stale.
  if (m_pProject != nullptr) m_CurrentIndex = m_pProject->GetCurrentPanelIndex();
  ResetPreview(0);
  UpdateCounters();
}

void RLabelNavigatorDialogBar::OnProjectDeactivated() {
  SetProject(nullptr);
  m_Preview.SetProject(nullptr);
  m_Preview.DisableDrawing();
}

RIntRect RLabelNavigatorDialogBar::GetPreviewRect() {
  CRect client;
  if (m_Preview.GetSafeHwnd() != nullptr) m_Preview.GetClientRect(&client);
  return RIntRect(client.left, client.top, client.right, client.bottom);
}

// Does more than redraw: it marks the available, unselected items of the first panel as chosen,
// clears two flags of the current panel and updates the document for its printer before the bitmap
// is made. For a mere refresh use RebuildPreview.
void RLabelNavigatorDialogBar::ResetPreview(int) {
  RWaitCursor wait;
  if (m_pProject != nullptr) {
    if (RPanel* first = m_pProject->GetPanel(0)) {
      RIInfoArray& items = first->GetItemInfoArray();
      for (int32_t i = 0; i < items.Count(); ++i) {
        RIInfo& item = *items.GetAt(i);
        if (item.IsAvailable() && !item.IsSelected()) item.fState = RIInfo::kChosen;
      }
    }
    if (RPanel* current = m_pProject->GetCurrentPanel()) {
      current->SetLabelFlag(false);
      current->SetFlag(false);
    }
    if (RProjectDocument* document = m_pProject->GetDocument())
      document->UpdateForPrinter(document->GetPrinter(), 40);
  }
  RebuildPreview();
}

// Takes a fingerprint of what the preview was drawn from. The top actions are needed beside the
// counts: from 5 undoable and 0 redoable, one undo gives 4 and 1, and a new action gives 5 and 0
// again, but with a different action on top.
RLabelNavigatorDialogBar::PreviewSource RLabelNavigatorDialogBar::CurrentSource() const {
  PreviewSource source;
  source.project = m_pProject;
  source.index = m_CurrentIndex;
  if (m_pProject != nullptr && m_pProject->GetDocument() != nullptr) {
    if (RDocument* document = m_pProject->GetDocument()->GetRDocument()) {
      const RUndoManager& undo = document->GetUndoManager();
      source.undoCount = undo.CountUndoableActions();
      source.redoCount = undo.CountRedoableActions();
      source.undoTop = undo.GetTopUndoAction();
      source.redoTop = undo.GetTopRedoAction();
    }
  }
  return source;
}

bool RLabelNavigatorDialogBar::PreviewIsStale() const { return !(CurrentSource() == m_PreviewSource); }

void RLabelNavigatorDialogBar::RebuildPreview() {
  const RIntRect rect = GetPreviewRect();
  // The preview gives up the old bitmap before the image that owns it is freed.
  m_Preview.SetPreviewBitmap(nullptr, false);
  m_pPreviewImage.reset();
  m_Preview.DisableDrawing();
  // Stored even when no bitmap can be made below, so a failure is not tried again at each update
  // but only after something has changed.
  m_PreviewSource = CurrentSource();
  // Screens of up to 8 bits get an 8 bit bitmap, deeper ones 24 bits.
  const int depth = GetScreenColorDepth() > 8 ? 24 : 8;
  if (m_pProject == nullptr || rect.Width() <= 0 || rect.Height() <= 0) return;
  m_pPreviewImage.reset(m_pProject->CreatePreviewBitmap(RIntSize(rect.Width(), rect.Height()), RColor(kWhite), depth));
  if (!m_pPreviewImage) return;
  m_Preview.EnableDrawing();
  m_Preview.SetPreviewBitmap(m_pPreviewImage.get(), false);
  m_Preview.Invalidate(TRUE);
}

void RLabelNavigatorDialogBar::UpdateCounters() {
  CString current, count;
  // Shown from 1: index 0 of 5 panels reads 1 and 5.
  current.Format("%d", m_CurrentIndex + 1);
  count.Format("%d", m_pProject != nullptr ? m_pProject->GetPanelCount() : 0);
  for (auto [index, text] : {std::pair{kCurrentText, current}, std::pair{kCountText, count}}) {
    RBitmapStatic& field = m_Texts[index];
    if (field.GetSafeHwnd() == nullptr) continue;
    field.ShowWindow(SW_HIDE);
    field.SetText(text);
    field.ShowWindow(SW_SHOW);
  }
  // The preview is sent the zero-based index, not the number shown.
  if (m_Preview.GetSafeHwnd() != nullptr) m_Preview.SendMessage(RLabelPanelPreviewCtrl::kShowLabelMessage, m_CurrentIndex, 0);
}

void RLabelNavigatorDialogBar::ReleaseAndClear(UINT id) {
  if (RFlyoverButton* button = FindButton(id)) button->ReleaseButton();
  ClearFlyoverButton();
}

// Callers must make sure there is a project and that the index is in range; neither is tested
// here.
void RLabelNavigatorDialogBar::SwitchTo(int32_t index) {
  m_CurrentIndex = index;
  m_pProject->SwitchToPanel(index);
  UpdateCounters();
}

void RLabelNavigatorDialogBar::OnPrevious() {
  ReleaseAndClear(kPrevious);
  if (m_pProject == nullptr) return;
  // Wraps round: with 5 panels, index 0 goes to 4.
  SwitchTo(m_CurrentIndex == 0 ? m_pProject->GetPanelCount() - 1 : m_CurrentIndex - 1);
}

void RLabelNavigatorDialogBar::OnNext() {
  ReleaseAndClear(kNext);
  if (m_pProject == nullptr) return;
  // Wraps the other way: with 5 panels, index 4 gives 5 < 5, which is false, and so goes to 0.
  SwitchTo(m_CurrentIndex + 1 < m_pProject->GetPanelCount() ? m_CurrentIndex + 1 : 0);
}

RColor RLabelNavigatorDialogBar::LabelBackground(int32_t index) const {
  RPanel* panel = m_pProject != nullptr ? m_pProject->GetPanel(index) : nullptr;
  RPanelView* view = panel != nullptr ? panel->GetPanelView() : nullptr;
  // A missing project, panel or view yields a default colour instead of a failure.
  return view != nullptr ? view->GetBackgroundColor() : RColor();
}

void RLabelNavigatorDialogBar::SendBackgroundAction(int32_t index, const RColor& color) {
  RPanel* panel = m_pProject != nullptr ? m_pProject->GetPanel(index) : nullptr;
  RPanelView* view = panel != nullptr ? panel->GetPanelView() : nullptr;
  if (view == nullptr || view->GetRDocument() == nullptr) return;
  // The colour is changed by an action sent to the view's document, not set on the view directly.
  view->GetRDocument()->SendAction(new RChangePaneViewBackgroundColorAction(view, color));
}

void RLabelNavigatorDialogBar::SelectWholeLabel() {
  // A component edited in place would take the selection, the copy and the delete for
  // its own contents: the label's components are meant.
  if (RView* view = FindActiveView()) view->DeactivateComponentView();
  SendCommandToMainWindow(kCmdEditSelectAll);
}

// The select and delete commands hit the active label while the background goes to `index`, so
// both must be the same panel: callers pass the current index or switch to the panel first.
void RLabelNavigatorDialogBar::ClearLabel(int32_t index) {
  if (m_pProject == nullptr) return;
  SelectWholeLabel();
  SendCommandToMainWindow(kCmdEditDeleteSelection);
  SendBackgroundAction(index, RColor(kWhite));
}

void RLabelNavigatorDialogBar::OnClear() {
  ReleaseAndClear(kClear);
  ClearLabel(m_CurrentIndex);
}

void RLabelNavigatorDialogBar::OnCopyCurrent() {
  ReleaseAndClear(kCopyCurrent);
  // The copy command takes the selected components; the background is remembered beside them for
  // OnPaste.
  if (m_pProject != nullptr) m_CopiedColor = LabelBackground(m_CurrentIndex);
  SelectWholeLabel();
  SendCommandToMainWindow(kCmdEditCopy);
  SendCommandToMainWindow(kCmdEditAfterCopyOrPaste);
}

RView* RLabelNavigatorDialogBar::FindActiveView() { return GetActiveView(); }

bool RLabelNavigatorDialogBar::IsEditing() const {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr && globals->m_f32BitEditing;
}

void RLabelNavigatorDialogBar::OnPaste() {
  ReleaseAndClear(kPaste);
  RView* view = FindActiveView();
  if (view == nullptr || !IsEditing()) return;
  // Only a label that already holds components is asked about and cleared; an empty one is pasted
  // into at once.
  if (view->GetViewCollectionStart() != view->GetViewCollectionEnd()) {
    if (RAlert().QueryUser(kPasteQuestion) != kAlertYes) return;
    ClearLabel(m_CurrentIndex);
  }
  if (m_pProject == nullptr) return;
  // Must follow ClearLabel, which turns the background white.
  SendBackgroundAction(m_CurrentIndex, m_CopiedColor);
  SendCommandToMainWindow(kCmdEditAfterPasteBackground);
  SendCommandToMainWindow(kCmdEditAfterCopyOrPaste);
}

void RLabelNavigatorDialogBar::OnCopyToAll() {
  ReleaseAndClear(kCopyToAll);
  if (RAlert().QueryUser(kCopyToAllQuestion) != kAlertYes) return;
  if (m_pProject == nullptr) return;
  // Replaces a colour kept by an earlier copy, just as the copy command below replaces the copied
  // contents.
  m_CopiedColor = LabelBackground(m_CurrentIndex);
  SelectWholeLabel();
  SendCommandToMainWindow(kCmdEditCopy);
  ClearFlyoverButton();
  // The source label is skipped, since ClearLabel would wipe what is being copied. With 4 panels
  // and index 2 in front, the loop visits 0, 1 and 3, and the project is then put back on 2.
  const int32_t first = m_CurrentIndex;
  for (int32_t i = 0; i < m_pProject->GetPanelCount(); ++i) {
    if (i == first) continue;
    m_pProject->SwitchToPanel(i);
    // Tested after each switch, as the active view may differ from panel to panel; a panel that
    // fails the test keeps its contents.
    if (FindActiveView() == nullptr || !IsEditing()) continue;
    ClearLabel(i);
    SendBackgroundAction(i, m_CopiedColor);
    SendCommandToMainWindow(kCmdEditAfterPasteBackground);
    SendCommandToMainWindow(kCmdEditAfterCopyOrPaste);
  }
  m_pProject->SwitchToPanel(first);
  m_CurrentIndex = first;
  UpdateCounters();
  SendCommandToMainWindow(kCmdEditAfterCopyOrPaste);
}

// Without an update handler MFC greys a bar button for which the frame has no command handler.
void RLabelNavigatorDialogBar::OnUpdateButton(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

void RLabelNavigatorDialogBar::OnUpdatePreview(CCmdUI* cmdUI) {
  cmdUI->Enable(TRUE);
  // The regular update pass serves as a poll: edits, undo and redo reach the preview without
  // having to notify the bar.
  if (PreviewIsStale()) RebuildPreview();
}

// A label was picked in the preview, so the project still has to switch; an index outside the
// panels is ignored.
LRESULT RLabelNavigatorDialogBar::OnLabelPicked(WPARAM wParam, LPARAM) {
  const auto index = static_cast<int32_t>(wParam);
  if (m_pProject == nullptr || index < 0 || index >= m_pProject->GetPanelCount()) return 0;
  SwitchTo(index);
  return 0;
}

// Unlike OnLabelPicked this does not call SwitchToPanel: the index is only recorded in the project
// and the bar, and the counters follow.
LRESULT RLabelNavigatorDialogBar::OnPanelSwitched(WPARAM wParam, LPARAM) {
  const auto index = static_cast<int32_t>(wParam);
  if (m_pProject == nullptr || index < 0 || index >= m_pProject->GetPanelCount()) return 0;
  m_pProject->SetCurrentPanel(index);
  m_CurrentIndex = index;
  UpdateCounters();
  return 0;
}

// Takes a point in the bar's client coordinates and gives it relative to the preview's corner:
// with the preview at (100, 20), a click at (130, 50) becomes (30, 30). `local` is set only when
// true is returned.
bool RLabelNavigatorDialogBar::OnPreview(CPoint point, CPoint& local) {
  if (m_Preview.GetSafeHwnd() == nullptr) return false;
  CRect window;
  m_Preview.GetWindowRect(&window);
  ScreenToClient(&window);
  if (!window.PtInRect(point)) return false;
  local = CPoint(point.x - window.left, point.y - window.top);
  return true;
}

void RLabelNavigatorDialogBar::OnLButtonDown(UINT flags, CPoint point) {
  CPoint local;
  if (OnPreview(point, local))
    m_Preview.HandleLButtonDown(flags, local);
  else
    RBitmapDialogBar::OnLButtonDown(flags, point);
}
