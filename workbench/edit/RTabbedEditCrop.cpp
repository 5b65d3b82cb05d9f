/*
 * Runs the crop page as a child of the image editor, turning button clicks, keys and editor
 * messages into actions sent to its own crop document. The picture component belongs to the editor
 * and is only borrowed: TakePicture puts it under the crop document and view, ReleasePicture takes
 * it out again, and showing, hiding, reverting and destroying the page are built on that pair. The
 * crop view also holds a pointer to the editor's working image, so it has to be given the new one
 * whenever the editor replaces it. Button states are not stored but worked out afresh from the
 * document and view in UpdateButtons.
 */
#include "RTabbedEditCrop.h"

#include <cmath>

#include "ComponentInterfaces.h"
#include "ImageEditorMessages.h"
#include "RComponentActions.h"
#include "RComponentAttributes.h"
#include "RDocumentMultiUndoScope.h"
#include "REditCropActions.h"
#include "REditCropView.h"
#include "RExceptionGuard.h"
#include "RImageEditActions.h"
#include "RLabelFont.h"
#include "RPathDocument.h"
#include "RTabbedEditImage.h"
#include "RWaitCursor.h"
#include "mfc/DataExchange.h"

using namespace image_editor;

namespace {

// asin(1) is half of pi, so doubling it gives pi. OnRotate uses half of this value, a quarter turn
// in radians.
const float kPi = static_cast<float>(2.0 * std::asin(1.0));

// Entry i is bound to m_Labels[i] in DoDataExchange, so the count must match that array.
constexpr UINT kLabelIds[8] = {2005, 2006, 2010, 2009, 2011, 2008, 2004, 2007};

// One button's control id with its four bitmap resources, in the order LoadBitmaps takes them.
struct ButtonLooks {
  UINT id;
  UINT normal, selected, focused, disabled;
};

// The row number is the index into m_Buttons. DoDataExchange binds the control and OnInitDialog
// loads the bitmaps from the same row, so rows may be reordered but id and bitmaps must stay
// together.
constexpr ButtonLooks kButtons[8] = {
    {RTabbedEditCrop::kShapes, 13132, 13133, 13131, 13130},
    {RTabbedEditCrop::kFreeHand, 13140, 13141, 13139, 13138},
    {RTabbedEditCrop::kCropIt, 13136, 13137, 13135, 13134},
    {RTabbedEditCrop::kDeleteCrop, 13144, 13145, 13143, 13142},
    {RTabbedEditCrop::kZoomIn, 13152, 13150, 13151, 13153},
    {RTabbedEditCrop::kZoomOut, 13156, 13154, 13155, 13146},
    {RTabbedEditCrop::kUndo, 13148, 13157, 13147, 13149},
    {RTabbedEditCrop::kRotate, 13160, 13158, 13159, 13161},
};

}  // namespace

BEGIN_MESSAGE_MAP(RTabbedEditCrop, RBitmapBackDlg)
  ON_WM_SHOWWINDOW()
  ON_WM_DESTROY()
  ON_BN_CLICKED(RTabbedEditCrop::kUndo, &RTabbedEditCrop::OnUndo)
  ON_BN_CLICKED(RTabbedEditCrop::kRotate, &RTabbedEditCrop::OnRotate)
  ON_BN_CLICKED(RTabbedEditCrop::kZoomIn, &RTabbedEditCrop::OnZoomIn)
  ON_BN_CLICKED(RTabbedEditCrop::kZoomOut, &RTabbedEditCrop::OnZoomOut)
  ON_BN_CLICKED(RTabbedEditCrop::kShapes, &RTabbedEditCrop::OnShapes)
  ON_BN_CLICKED(RTabbedEditCrop::kDeleteCrop, &RTabbedEditCrop::OnDeleteCrop)
  ON_BN_CLICKED(RTabbedEditCrop::kFreeHand, &RTabbedEditCrop::OnFreeHand)
  ON_BN_CLICKED(RTabbedEditCrop::kCropIt, &RTabbedEditCrop::OnCropItClicked)
  ON_COMMAND_RANGE(RTabbedEditCrop::kFirstShape, RTabbedEditCrop::kLastShape, &RTabbedEditCrop::OnShapeCommand)
  ON_MESSAGE(kRefreshImage, &RTabbedEditCrop::OnRefreshImage)
  ON_MESSAGE(kBeginRevert, &RTabbedEditCrop::OnBeginRevert)
  ON_MESSAGE(kEndRevert, &RTabbedEditCrop::OnEndRevert)
  ON_MESSAGE(kWorkingImageChanged, &RTabbedEditCrop::OnWorkingImageChanged)
  ON_MESSAGE(kCommit, &RTabbedEditCrop::OnCommit)
  ON_MESSAGE(kUndo, &RTabbedEditCrop::OnUndoMessage)
  ON_MESSAGE(kZoomIn, &RTabbedEditCrop::OnZoomInMessage)
  ON_MESSAGE(kZoomOut, &RTabbedEditCrop::OnZoomOutMessage)
END_MESSAGE_MAP()

RTabbedEditCrop::RTabbedEditCrop(CWnd* parent) : RBitmapBackDlg(kTemplateId, 10004, parent) {}

// The picture has to leave while the crop document and view still exist, because ReleasePicture
// works on both. After OnDestroy has run there is no picture left and the call returns at once.
RTabbedEditCrop::~RTabbedEditCrop() {
  ReleasePicture();
  m_pShapesMenu.reset();
  m_pCropDocument.reset();
}

// Null when the parent window is not the image editor, so the result needs a check.
RTabbedEditImage* RTabbedEditCrop::Editor() const { return dynamic_cast<RTabbedEditImage*>(GetParent()); }

// The shape is looked up on each call rather than remembered, so undoing its creation or deletion
// needs no bookkeeping here. One lookup is enough because LoadCropShape replaces an existing shape
// instead of adding a second.
RPathDocument* RTabbedEditCrop::GetShape() const {
  return m_pCropDocument != nullptr ? dynamic_cast<RPathDocument*>(m_pCropDocument->FindComponentOfType("Path"))
                                    : nullptr;
}

void RTabbedEditCrop::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  for (int i = 0; i < 8; ++i) {
    DDX_Control(dx, static_cast<int>(kLabelIds[i]), m_Labels[i]);
    DDX_Control(dx, static_cast<int>(kButtons[i].id), m_Buttons[i]);
  }
}

// The base call comes first because MFC binds the controls through DoDataExchange there; the
// bitmaps and label fonts need bound controls.
BOOL RTabbedEditCrop::OnInitDialog() {
  const BOOL result = RBitmapBackDlg::OnInitDialog();
  RWaitCursor wait;
  CreateCropView();
  for (int i = 0; i < 8; ++i)
    m_Buttons[i].LoadBitmaps(kButtons[i].normal, kButtons[i].selected, kButtons[i].focused, kButtons[i].disabled);
  const bool haveFont = framework::CreateLabelFont(m_LabelFont);
  for (RBitmapStatic& label : m_Labels) {
    if (label.GetSafeHwnd() == nullptr) continue;
    // Without the font the label keeps the one it has, and the page still opens.
    if (haveFont) label.SetFont(&m_LabelFont);
    CString text;
    label.GetWindowText(text);
    label.SetText(text);
  }
  return result;
}

// Builds the document and its view, then borrows the picture just long enough to fit it and set
// the first button states. It is given back at the end; OnShowWindow takes it again when the page
// appears.
void RTabbedEditCrop::CreateCropView() {
  m_pCropDocument = std::make_unique<REditCropDocument>(this);
  // The id kCropView is how PreTranslateMessage later recognises that the focus is in the view.
  m_pCropView = dynamic_cast<REditCropView*>(m_pCropDocument->CreateControlView(this, kCropView));
  if (m_pCropView == nullptr) return;
  m_pCropDocument->AddRView(m_pCropView);
  RTabbedEditImage* editor = Editor();
  if (editor == nullptr || editor->GetNewComponent() == nullptr) return;
  // This sets m_pPictureComponent, which the view and bitmap lookups below depend on.
  TakePicture();
  m_pCropView->SetImage(ActiveComponentView(m_pPictureComponent), editor->GetWorkingImage());
  // Once more when the first fit brought scroll bars: the picture fits what they leave.
  m_pCropView->FitImage(true);
  m_pCropView->FitImage(true);
  const RBitmapImage* bitmap = ComponentBitmap(m_pPictureComponent);
  const bool fromImport = bitmap != nullptr && bitmap->PathFromImport();
  Enable(kCropIt, false);
  // Only a defined clipping path made in the editor can be removed. One that came with an imported
  // file can't, and it also rules out the shapes and free-hand buttons below; a picture with no
  // path leaves those two enabled.
  Enable(kDeleteCrop, bitmap != nullptr && bitmap->GetRPath() != nullptr && bitmap->GetRPath()->IsDefined() &&
                          !fromImport);
  if (fromImport) {
    Enable(kShapes, false);
    Enable(kFreeHand, false);
  }
  if (editor->HasFramePath()) Enable(kRotate, false);
  ReleasePicture();
}

// Does nothing when the editor's component is already held, and gives back an earlier one before
// taking another, so at most one is borrowed. m_pPictureComponent is set last, once the component
// really is in the document.
void RTabbedEditCrop::TakePicture() {
  RTabbedEditImage* editor = Editor();
  RComponentDocument* component = editor != nullptr ? editor->GetNewComponent() : nullptr;
  if (component == m_pPictureComponent || m_pCropDocument == nullptr || m_pCropView == nullptr) return;
  ReleasePicture();
  RComponentView* view = ActiveComponentView(component);
  if (view == nullptr) return;
  RComponentAttributes attributes = component->GetComponentAttributes();
  // DeleteShape sends the deletion of the crop view's whole selection, so the picture must not be
  // able to join it.
  attributes.SetSelectable(false);
  component->SetComponentAttributes(attributes);
  view->SetParentView(m_pCropView);
  m_pCropDocument->AddComponent(component);
  m_pPictureComponent = component;
}

// Undoes TakePicture: selection and image come off the view, then the component leaves the
// document and its view loses its parent. With nothing held it returns at once, so the hide,
// revert and destroy paths can each call it without asking first.
void RTabbedEditCrop::ReleasePicture() {
  if (m_pPictureComponent == nullptr) return;
  RComponentView* view = ActiveComponentView(m_pPictureComponent);
  if (m_pCropView != nullptr) {
    if (view != nullptr && m_pCropView->GetSelection().IsSelected(view)) m_pCropView->GetSelection().UnselectAll(false);
    m_pCropView->SetImage(nullptr, nullptr);
  }
  if (m_pCropDocument != nullptr) m_pCropDocument->RemoveComponent(m_pPictureComponent);
  if (view != nullptr) view->SetParentView(nullptr);
  m_pPictureComponent = nullptr;
}

// A showing takes the picture and starts a fresh undo history; anything else stores the crop and
// gives the picture back. OnEndRevert calls this directly to repeat a showing.
void RTabbedEditCrop::OnShowWindow(BOOL show, UINT status) {
  RBitmapBackDlg::OnShowWindow(show, status);
  RTabbedEditImage* editor = Editor();
  if (m_pCropDocument == nullptr || m_pCropView == nullptr || editor == nullptr) return;
  if (show && status == 0) {
    TakePicture();
    RComponentView* view = ActiveComponentView(m_pPictureComponent);
    // The picture goes behind any shape, which would otherwise be covered by it.
    if (view != nullptr) m_pCropView->SendToBack(view);
    m_pCropDocument->GetUndoManager().FreeAllActions();
    Enable(kUndo, false);
    m_pCropView->SetImage(view, editor->GetWorkingImage());
    m_pCropView->FitImage(false);
  } else {
    // Reloading makes the editor send kWorkingImageChanged, and that handler sets the new image on
    // the view. The view is therefore cleared after the reload, not before.
    if (m_pCropView->IsChanged()) editor->ReloadWorkingImage();
    m_pCropView->SetImage(nullptr, nullptr);
    if (m_pPictureComponent != nullptr) {
      // The clipping path is read from the borrowed component, so it is copied before the release.
      CopyClipPathToWorkingImage();
      ReleasePicture();
    }
  }
  // After a showing the history has just been freed, so the count is zero and OK and Revert are
  // hidden. When the page is hidden with actions left, the buttons are shown and locked, so a
  // later showing with its empty history can't hide them.
  if (m_pCropDocument->GetUndoManager().CountUndoableActions() > 0) {
    editor->ShowOkAndRevert(true, true);
  } else {
    Enable(kUndo, false);
    editor->ShowOkAndRevert(false, false);
  }
}

// The borrowed picture leaves before the document goes, since the editor still owns it and will
// free it or hand it on.
void RTabbedEditCrop::OnDestroy() {
  ReleasePicture();
  // The view's window goes now: the document and its view go with it.
  m_pCropView = nullptr;
  m_pCropDocument.reset();
  RBitmapBackDlg::OnDestroy();
}

// Makes Return press the focused button and gives Ctrl+Z, plus and minus their meaning on the
// page. Returning TRUE ends MFC's walk up the parent windows, so the editor's PreTranslateMessage
// doesn't act on the same key again.
BOOL RTabbedEditCrop::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_TAB)) {
    HWND focus = ::GetFocus();
    // Only direct children of the page count. Focus anywhere else gives 0, which falls through to
    // the base class.
    const UINT id = focus != nullptr && ::GetParent(focus) == GetSafeHwnd() ? UINT(::GetDlgCtrlID(focus)) : 0;
    if (msg->wParam == VK_TAB) {
      // Tab moves normally between the buttons; only from the crop view is it sent to the shapes
      // button by hand.
      if (id != kCropView) return RBitmapBackDlg::PreTranslateMessage(msg);
      if (CWnd* shapes = GetDlgItem(kShapes)) shapes->SetFocus();
      return TRUE;
    }
    switch (id) {
      case kShapes: OnShapes(); return TRUE;
      case kFreeHand: OnFreeHand(); return TRUE;
      case kCropIt: OnCropIt(); return TRUE;
      case kDeleteCrop: OnDeleteCrop(); return TRUE;
      case kRotate: OnRotate(); return TRUE;
      case kZoomIn: OnZoomIn(); return TRUE;
      case kZoomOut: OnZoomOut(); return TRUE;
      case kUndo: OnUndo(); return TRUE;
      case kCropView:
        // Return in the view acts as the editor's OK, which comes back to this page as kCommit.
        if (RTabbedEditImage* editor = Editor()) editor->SendMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
      default: return RBitmapBackDlg::PreTranslateMessage(msg);
    }
  }
  if (msg->message == WM_CHAR) {
    // 26 is the character Ctrl+Z produces, and a negative key state means Ctrl is down.
    if (msg->wParam == 26 && ::GetKeyState(VK_CONTROL) < 0) {
      OnUndo();
      return TRUE;
    }
    if (msg->wParam == '+') {
      OnZoomIn();
      return TRUE;
    }
    if (msg->wParam == '-') {
      OnZoomOut();
      return TRUE;
    }
  }
  return RBitmapBackDlg::PreTranslateMessage(msg);
}

void RTabbedEditCrop::Enable(UINT id, bool enable) {
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
}

// Call this before disabling `from`, because a disabled control that keeps the focus leaves the
// keyboard dead. The target should already be enabled, as UpdateButtons does with kCropIt.
void RTabbedEditCrop::MoveFocus(UINT from, UINT to) {
  CWnd* source = GetDlgItem(from);
  CWnd* target = GetDlgItem(to);
  if (source != nullptr && target != nullptr && ::GetFocus() == source->GetSafeHwnd()) target->SetFocus();
}

// An outline in progress allows only cropping, an existing removable crop allows only deletion,
// and with neither both buttons are off. Focus is moved off a button before it is disabled.
void RTabbedEditCrop::UpdateButtons() {
  RTabbedEditImage* editor = Editor();
  if (m_pCropDocument == nullptr) return;
  const bool undoable = m_pCropDocument->GetUndoManager().CountUndoableActions() > 0;
  Enable(kUndo, undoable);
  // Unlocked, so the buttons follow the history while the page is open: undoing the last action
  // hides them again.
  if (editor != nullptr) editor->ShowOkAndRevert(undoable, false);
  // Free-hand points and a placed shape both count as an outline.
  const bool outline = (m_pCropView != nullptr && m_pCropView->GetPointCount() > 0) || GetShape() != nullptr;
  if (outline) {
    Enable(kCropIt, true);
    MoveFocus(kDeleteCrop, kCropIt);
    Enable(kDeleteCrop, false);
    return;
  }
  const bool removable = m_pCropView != nullptr && m_pCropView->HasRemovableCrop();
  if (removable) {
    Enable(kDeleteCrop, true);
  } else {
    MoveFocus(kDeleteCrop, kShapes);
    Enable(kDeleteCrop, false);
  }
  MoveFocus(kCropIt, removable ? kDeleteCrop : kShapes);
  Enable(kCropIt, false);
}

void RTabbedEditCrop::OnUndo() {
  if (m_pCropDocument == nullptr) return;
  const int32_t count = m_pCropDocument->GetUndoManager().CountUndoableActions();
  // Undoing the only action leaves the Undo button disabled, so the focus has to leave it
  // beforehand.
  if (count == 1) MoveFocus(kUndo, kShapes);
  if (count >= 1) m_pCropDocument->UndoLast();
}

// At the largest zoom the button turns itself off and passes the focus to its counterpart. A step
// in makes a step out possible again, so that button is enabled on both paths. OnZoomOut mirrors
// this.
void RTabbedEditCrop::OnZoomIn() {
  if (m_pCropView == nullptr) return;
  m_pCropView->ZoomIn();
  if (m_pCropView->IsAtMaximumZoom()) {
    MoveFocus(kZoomIn, kZoomOut);
    Enable(kZoomIn, false);
  } else {
    Enable(kZoomIn, true);
  }
  Enable(kZoomOut, true);
}

void RTabbedEditCrop::OnZoomOut() {
  if (m_pCropView == nullptr) return;
  m_pCropView->ZoomOut();
  if (m_pCropView->IsAtMinimumZoom()) {
    MoveFocus(kZoomOut, kZoomIn);
    Enable(kZoomOut, false);
  } else {
    Enable(kZoomOut, true);
  }
  Enable(kZoomIn, true);
}

void RTabbedEditCrop::OnRotate() {
  RTabbedEditImage* editor = Editor();
  if (m_pPictureComponent == nullptr || editor == nullptr) return;
  RWaitCursor wait;
  // Brings the working image up to date with the component before it is turned.
  if (m_pCropView->IsChanged()) editor->ReloadWorkingImage();
  // A rotation that fails is reported and undone; the page stays as it was.
  framework::RunGuarded([&] {
    // Ties the removal of the outline and the rotation into one undo step. If an exception skips
    // Commit, both are taken back.
    RDocumentMultiUndoScope bracket(*m_pCropDocument);
    // An outline was placed for the picture as it stood before the turn.
    ClearShape();
    m_pCropDocument->SendAction(new RRotateImageAction(editor, -kPi / 2));
    bracket.Commit(kEditImageUndoStringId, kEditImageUndoStringId);
  });
  m_pCropDocument->InvalidateAllViews(true);
}

// Free-hand drawing starts from a bare picture: a placed shape is deleted, otherwise an existing
// crop is removed. OnDeleteCrop returns quietly when there is none.
void RTabbedEditCrop::OnFreeHand() {
  if (m_pCropView == nullptr) return;
  m_pCropView->EndPointEditing();
  m_pCropView->SetDrawMode(REditCropView::kFreeHandArmedMode);
  if (RPathDocument* shape = GetShape()) DeleteShape(shape);
  else OnDeleteCrop();
}

// A null path in the action means no crop. LoadCropShape also calls this inside its undo bracket,
// so the removal is undone together with the new shape.
void RTabbedEditCrop::OnDeleteCrop() {
  const RBitmapImage* bitmap = ComponentBitmap(m_pPictureComponent);
  if (bitmap == nullptr || bitmap->GetRPath() == nullptr || bitmap->PathFromImport() || m_pCropDocument == nullptr)
    return;
  m_pCropDocument->SendAction(new RApplyClipPathAction(m_pPictureComponent, nullptr));
}

// The message map needs a handler without a result, while OnCommit needs OnCropIt's answer.
void RTabbedEditCrop::OnCropItClicked() { OnCropIt(); }

// A placed shape is deleted through an undoable action; free-hand points are simply dropped and
// the view returns to its normal mode.
void RTabbedEditCrop::ClearShape() {
  if (RPathDocument* shape = GetShape()) {
    DeleteShape(shape);
  } else if (m_pCropView != nullptr) {
    m_pCropView->EndPointEditing();
    m_pCropView->SetDrawMode(REditCropView::kNormalMode);
  }
}

void RTabbedEditCrop::DeleteShape(RPathDocument* shape) {
  RComponentView* view = ActiveComponentView(shape);
  if (view == nullptr || m_pCropView == nullptr) return;
  RCompositeSelection& selection = m_pCropView->GetSelection();
  // The action deletes what is selected, so the shape has to be in the selection first.
  if (!selection.IsSelected(view)) selection.Select(view, false);
  m_pCropDocument->SendAction(new RDeleteSelectionAction(&selection));
}

// Keeps the editor's bitmap in step with the component's crop: a path is copied, and a missing
// path deletes the old one. The import mark is carried over, since it decides whether the crop may
// be removed.
void RTabbedEditCrop::CopyClipPathToWorkingImage() {
  RTabbedEditImage* editor = Editor();
  RBitmapImage* working = editor != nullptr ? editor->GetWorkingImage() : nullptr;
  std::unique_ptr<REditImageInterface> edit = EditImageInterfaceOf(m_pPictureComponent);
  if (working == nullptr || edit == nullptr) return;
  RClippingPath path;
  if (edit->GetClippingPath(path)) working->SetRPath(path, working->PathFromImport());
  else working->DeleteRPath();
}

LRESULT RTabbedEditCrop::OnRefreshImage(WPARAM, LPARAM) {
  RTabbedEditImage* editor = Editor();
  if (m_pCropView != nullptr && m_pCropView->IsChanged() && editor != nullptr) {
    editor->ReloadWorkingImage();
    m_pCropView->SetImage(ActiveComponentView(m_pPictureComponent), editor->GetWorkingImage());
  }
  return 0;
}

// The editor is about to free its new component, so the page must let go of it now; keeping it
// would leave the crop document with a dead pointer. At zoom 1 both zoom buttons are available
// again.
LRESULT RTabbedEditCrop::OnBeginRevert(WPARAM, LPARAM) {
  ClearShape();
  ReleasePicture();
  if (m_pCropView != nullptr) m_pCropView->SetZoom(1.0f, true);
  Enable(kZoomIn, true);
  Enable(kZoomOut, true);
  return 0;
}

// Repeats a showing, which borrows the rebuilt component, empties the undo history and fits the
// picture.
LRESULT RTabbedEditCrop::OnEndRevert(WPARAM, LPARAM) {
  OnShowWindow(TRUE, 0);
  return 0;
}

// The old working image is already freed when this arrives, so the view must be given the new one.
// With no picture borrowed there is nothing to update.
LRESULT RTabbedEditCrop::OnWorkingImageChanged(WPARAM, LPARAM) {
  RTabbedEditImage* editor = Editor();
  if (m_pPictureComponent != nullptr && m_pCropView != nullptr && editor != nullptr)
    m_pCropView->SetImage(ActiveComponentView(m_pPictureComponent), editor->GetWorkingImage());
  return 0;
}

// A nonzero result lets the editor close. OnCropIt also succeeds when no outline is pending, so OK
// works without one; an outline that is too small or a failed crop returns 0 and keeps the editor
// open.
LRESULT RTabbedEditCrop::OnCommit(WPARAM, LPARAM) {
  if (!OnCropIt()) return 0;
  CopyClipPathToWorkingImage();
  return 1;
}

LRESULT RTabbedEditCrop::OnUndoMessage(WPARAM, LPARAM) {
  OnUndo();
  return 1;
}

LRESULT RTabbedEditCrop::OnZoomInMessage(WPARAM, LPARAM) {
  OnZoomIn();
  return 1;
}

LRESULT RTabbedEditCrop::OnZoomOutMessage(WPARAM, LPARAM) {
  OnZoomOut();
  return 1;
}
