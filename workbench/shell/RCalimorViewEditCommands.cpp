// Editing a component from the main view: the chooser or dialog of its type, else the
// framework's in-place editing; the edit-object menu item, the old-UI switch, fitting
// the page and the debug commands.
#include <memory>

#include "CommandIds.h"
#include "RCalendarInterface.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "REditDayDialogs.h"
#include "RHeadlineDlg.h"
#include "RMFCCommandUI.h"
#include "RPanelView.h"
#include "RProject.h"
#include "RResourceManager.h"
#include "RScrollBar.h"
#include "RWaitCursor.h"
#include "StringIds.h"
#include "mfc/CWinApp.h"

namespace {

// Routes a request to edit a component to the dialog or chooser that fits its type. EditComponent
// looks the type up in a table of member function pointers and calls the match, while a type
// without a row, or the old-UI switch, sends the request to the base class. A handler hands back a
// view where a chooser or dialog produced one, and null where it was cancelled or the component
// did its own editing. The menu and debug commands lower down share the active panel and the
// document with this path, and take their texts and numbers from lookup functions.
constexpr YStringID kEditObjectText = kStrEditObjectText;

}  // namespace

// The match is on the exact type string. A type without a row, such as "Text" or "Backdrop", gives
// null, which EditComponent takes as the sign to use the base class.
RCalimorView::YEditHandler RCalimorView::FindEditHandler(const RMBCString& componentType) {
  struct Row {
    const char* type;
    YEditHandler handler;
  };
  static const Row kRows[] = {
      {"SquareGraphic", &RCalimorView::EditGraphic},
      {"RowGraphic", &RCalimorView::EditGraphic},
      {"ColumnGraphic", &RCalimorView::EditGraphic},
      {"Zyl Photo", &RCalimorView::EditGraphic},
      {"Border", &RCalimorView::EditBorder},
      {"MiniBorder", &RCalimorView::EditBorder},
      {"HorizontalLine", &RCalimorView::EditLine},
      {"VerticalLine", &RCalimorView::EditLine},
      {"Headline", &RCalimorView::EditHeadline},
      {"SpecialHeadline", &RCalimorView::EditHeadline},
      {"VerticalHeadline", &RCalimorView::EditHeadline},
      {"VerticalSpecialHeadline", &RCalimorView::EditHeadline},
      {"Image", &RCalimorView::EditGraphic},
      {"Photo Frame", &RCalimorView::EditPhotoFrame},
      {"Monthly Calendar", &RCalimorView::EditCalendarCell},
      {"Weekly Calendar", &RCalimorView::EditCalendarCell},
      {"Daily Calendar", &RCalimorView::EditCalendarCell},
  };
  for (const Row& row : kRows) {
    if (componentType == row.type) return row.handler;
  }
  return nullptr;
}

RComponentView* RCalimorView::EditComponent(RComponentView* view, EActivationMethod method, const RRealPoint& point,
                                            uint32_t& undoStringId, uint32_t flags) {
  if (view == nullptr) return nullptr;
  const RMBCString& type = view->GetComponentDocument()->GetComponentType();
  const YEditHandler handler = FindEditHandler(type);
  // The old-UI switch bypasses the whole table, even for a type that has a handler. The undo text
  // is set only on this branch; on the other one undoStringId goes to the base class as the caller
  // left it.
  if (handler != nullptr && !m_fUseOldUI) {
    undoStringId = GetEditUndoStringId(type);
    return (this->*handler)(view, method, point, flags);
  }
  return RStandaloneView::EditComponent(view, method, point, undoStringId, flags);
}

RComponentView* RCalimorView::EditGraphic(RComponentView* view, EActivationMethod, const RRealPoint&,
                                          uint32_t flags) {
  const int32_t graphicType = shell::GetGraphicTypeForComponentType(view->GetComponentDocument()->GetComponentType());
  // Only the low byte of flags counts: 0x100 passes false, 0x101 passes true. The graphic type
  // comes from the component type, so a "RowGraphic" opens the chooser with 4.
  return ChooseArt(view, 0, graphicType, (flags & 0xFF) != 0);
}

RComponentView* RCalimorView::EditBorder(RComponentView* view, EActivationMethod, const RRealPoint&, uint32_t) {
  return ChooseBorder(view, view->GetComponentDocument()->GetComponentType() == "MiniBorder" ? 1 : 0);
}

RComponentView* RCalimorView::EditLine(RComponentView* view, EActivationMethod, const RRealPoint&, uint32_t) {
  return ChooseLine(view, view->GetComponentDocument()->GetComponentType() == "VerticalLine");
}

// With the old headline dialog's switch on, a headline is edited in place.
RComponentView* RCalimorView::EditHeadline(RComponentView* view, EActivationMethod, const RRealPoint&, uint32_t) {
  // A null view asks for a new headline. There is nothing to edit in place then, so the dialog
  // runs whatever the switch says.
  if (view != nullptr && IsOldHeadlineDialogChosen()) {
    // No click led here, so the view gets the keyboard method and a zero point. The null returned
    // next tells the caller that there is no new view to place.
    view->OnEditComponent(kKeyboard, RRealPoint(0, 0));
    return nullptr;
  }
  return RunHeadlineDialog(view != nullptr ? view->GetComponentDocument() : nullptr);
}

// A null argument makes a new headline; otherwise the dialog starts from the edited one. The
// result is a separate component in both cases, and the caller has to put it into the document, as
// InsertChosen does.
RComponentView* RCalimorView::RunHeadlineDialog(RComponentDocument* edited) {
  RHeadlineDlg dialog(edited);
  if (dialog.DoModal() != IDOK) return nullptr;
  RWaitCursor wait;
  RCalimorDocument* document = GetCalimorDocument();
  RComponentDocument* made = dialog.CreateNewHeadline(document);
  if (made == nullptr) return nullptr;
  // A replacement keeps the attributes of the headline it was made from. A new one takes the
  // defaults of the type the dialog produced, which is why the type is read from the made
  // component.
  made->SetComponentAttributes(edited != nullptr ? edited->GetComponentAttributes()
                                                 : MakeDefaultComponentAttributes(made->GetComponentType()));
  auto* view = dynamic_cast<RComponentView*>(made->GetActiveView());
  // Placed as the art browsers place theirs: in the document, under its active view.
  if (view != nullptr && document != nullptr) {
    made->SetParentDocument(document);
    view->SetParentView(document->GetActiveView());
  }
  return view;
}

bool RCalimorView::IsOldHeadlineDialogChosen() {
  CWnd* main = AfxGetMainWnd();
  // The switch has no member of its own: its state is the check mark on the main menu's item.
  // Without a main window or a menu it counts as off.
  HMENU menu = main != nullptr ? ::GetMenu(main->GetSafeHwnd()) : nullptr;
  return menu != nullptr && (::GetMenuState(menu, kCmdDebugUseOldHeadlineDialog, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// An inactive calendar first takes the click itself (it selects the cell and asks again);
// a selected cell then opens its kind's day editor, which chooses illustrations through
// this view's art browser.
RComponentView* RCalimorView::EditCalendarCell(RComponentView* view, EActivationMethod method,
                                               const RRealPoint& point, uint32_t) {
  // The view hands over an interface that this function owns. The cast gives null for an interface
  // of another class, and the view is then treated like one without a calendar.
  std::unique_ptr<RInterface> found(view->GetInterface(kCalendarInterfaceId));
  auto* calendar = dynamic_cast<RCalendarInterface*>(found.get());
  int32_t cell = 0;
  // The tests run in this order so that the selected cell is asked for only on an active calendar
  // view. The answer goes into a plain bool because the interface is given up on the next line.
  const bool editingCell = calendar != nullptr && view->IsActive() && calendar->GetSelectedCell(cell) == 10;
  // The interface is freed before the view is edited or a dialog opens, so it isn't held across
  // either. The calendar pointer must not be used after this.
  found.reset();
  if (!editingCell) {
    view->OnEditComponent(method, point);
    return nullptr;
  }
  EditCalendarDay(*view, GetCalimorDocument(), this);
  return nullptr;
}

RComponentView* RCalimorView::EditPhotoFrame(RComponentView* view, EActivationMethod, const RRealPoint&, uint32_t) {
  return ChoosePhotoFrame(view);
}

void RCalimorView::OnFitPageToWindow() {
  // Fitting comes first and the bars are set afterwards, so position 0 is the last one applied.
  // Either bar may be null and is then skipped.
  OnFitToWindow();
  for (RScrollBar* bar : {GetHorizontalScrollBar(), GetVerticalScrollBar()}) {
    if (bar != nullptr) bar->SetPosition(0);
  }
}

// Names what editing the one selected component opens; disabled for none, for several
// and for a type that has nothing to open.
void RCalimorView::OnUpdateEditObject(RMFCCommandUI& commandUI) {
  // The general text and the disabled state are the starting point, and both are written to the
  // item on each update. A name from an earlier selection therefore doesn't stay on the item.
  YStringID text = kEditObjectText;
  bool enable = false;
  RPanelView* panelView = GetActivePanelView();
  if (panelView != nullptr && panelView->GetSelection().Count() == 1) {
    RComponentView* selected = panelView->GetSelection().GetSelectedView();
    const YStringID own = GetEditMenuTextId(selected->GetComponentDocument()->GetComponentType());
    // A menu text of 0 means that the type has no entry of its own. A "Headline" shows text 19517,
    // while a "Monthly Calendar" has 0 and leaves the item disabled, although a double lookup in
    // the handler table would find it an editor.
    if (selected->GetComponentAttributes().IsEditable() && own != 0) {
      text = own;
      enable = true;
    }
  }
  commandUI.SetText(RResourceManager::GetResourceManager().GetResourceString(text));
  commandUI.Enable(enable);
}

// Takes effect at the next EditComponent call, which reads the flag each time.
void RCalimorView::OnUseOldUI() { m_fUseOldUI = !m_fUseOldUI; }

void RCalimorView::OnUpdateUseOldUI(RMFCCommandUI& commandUI) { commandUI.SetCheck(m_fUseOldUI ? 1 : 0); }

void RCalimorView::OnDebugProjectType(YCommandID command) {
  RCalimorDocument* document = GetCalimorDocument();
  if (document != nullptr && document->GetProject() != nullptr) {
    // A command outside the table's runs yields type 0, which is applied like any other type; the
    // paper command below instead has a value for "not found".
    document->GetProject()->ChangeProjectType(FindDebugProjectType(command));
  }
}

void RCalimorView::OnDebugPaperSize(YCommandID command) {
  RCalimorDocument* document = GetCalimorDocument();
  const int32_t paper = FindDebugPaperSize(command);
  // FindDebugPaperSize returns -1 for a command outside its table, and the project is left alone
  // in that case.
  if (document != nullptr && document->GetProject() != nullptr && paper >= 0) {
    document->GetProject()->ChangePaperSize(paper);
  }
}
