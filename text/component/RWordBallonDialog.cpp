/*
 * Lets the user choose a balloon shape, outline and fill colours and mirroring for a text block,
 * with a live preview. Nine picture buttons in rows of three show part of a longer style list, and
 * the scroll bar moves that part by whole rows. Handlers change the shape, the flags or the
 * colours and then call ApplyWorkingCopy, which gathers them in one record and sends it to the
 * preview. The caller's record is written only on OK, so cancelling leaves it untouched. `m_Top`
 * ties a button to its style and has to be refreshed after each scroll before it is used.
 */
#include "RWordBallonDialog.h"

#include "RTextView.h"
#include "RWinColorDlg.h"
#include "mfc/ModuleState.h"
#include "win/commctrl.h"

namespace {

// The picture ids must stay consecutive, because styles and rows are worked out from the distance
// to the first one. The horizontal and vertical labels form a notify range and must stay adjacent
// too.
constexpr UINT kFirstPicture = 1001, kLastPicture = 1009, kNoBalloon = 1010, kPreview = 1011, kOutline = 1012,
               kFill = 1014, kScroll = 1018, kMirrorHorizontal = 1021, kMirrorVertical = 1022,
               kHorizontalLabel = 1023, kVerticalLabel = 1024, kNoBalloonLabel = 1025;
// Matched by index with `m_Labels`, so the two must keep the same order and length.
constexpr UINT kLabelIds[] = {2001, 2000, 1194, 1023, 1024, 1015, 1013, 1025};
constexpr int16_t kFirstStyle = 34;
constexpr UINT kFirstPictureBitmap = 15160;
// The eleven lowest bits, for the eleven values that SetTextBlockSettings tests.
constexpr uint32_t kChangeAll = 2047;

// A default-made RColor stands for no colour.
bool HoldsColour(const RColor& colour) { return !(colour == RColor()); }

}  // namespace

// The labels listen to double clicks as well, since the second of two quick clicks arrives as one
// and would otherwise not toggle the box.
BEGIN_MESSAGE_MAP(RWordBallonDialog, RBitmapBackDlg)
  ON_CONTROL_RANGE(BN_CLICKED, kFirstPicture, kLastPicture, &RWordBallonDialog::OnPicture)
  ON_BN_CLICKED(kNoBalloon, &RWordBallonDialog::OnNoBalloon)
  ON_BN_CLICKED(kMirrorHorizontal, &RWordBallonDialog::OnMirror)
  ON_BN_CLICKED(kMirrorVertical, &RWordBallonDialog::OnMirror)
  ON_NOTIFY_RANGE(NM_CLICK, kHorizontalLabel, kVerticalLabel, &RWordBallonDialog::OnMirrorLabel)
  ON_NOTIFY_RANGE(NM_DBLCLK, kHorizontalLabel, kVerticalLabel, &RWordBallonDialog::OnMirrorLabel)
  ON_NOTIFY(NM_CLICK, kNoBalloonLabel, &RWordBallonDialog::OnNoBalloonLabel)
  ON_NOTIFY(NM_DBLCLK, kNoBalloonLabel, &RWordBallonDialog::OnNoBalloonLabel)
  ON_BN_CLICKED(kOutline, &RWordBallonDialog::OnOutlineColour)
  ON_BN_CLICKED(kFill, &RWordBallonDialog::OnFillColour)
  ON_WM_VSCROLL()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

RWordBallonDialog::RWordBallonDialog(RTextViewSettings* record, CWnd* parent)
    : RBitmapBackDlg(kTemplateId, 10004, parent),
      m_pRecord(record),
      m_WorkingCopy(*record),
      m_Shape(record->m_Shape),
      m_fOutline(record->m_HasFrameColor),
      m_fFill(record->m_HasBackground),
      m_fHasBalloon(record->m_Shape != 0 || record->m_HasFrameColor),
      m_fMirrorHorizontal(record->m_FlipHorizontal),
      m_fMirrorVertical(record->m_FlipVertical) {
  // Style k is shape 34 + k, so the nine buttons show shapes 34 to 42 while the bar is at the top.
  for (int k = 0; k < kStyleCount; ++k) m_Styles[k] = static_cast<int16_t>(kFirstStyle + k);
}

// The dialog owns the bitmaps; the buttons only display them and do not free them.
RWordBallonDialog::~RWordBallonDialog() {
  for (HBITMAP picture : m_Pictures)
    if (picture) ::DeleteObject(picture);
}

// The base call comes first because the controls must exist before they can be subclassed. The
// preview is created before ApplyWorkingCopy so that it starts with the record's values.
BOOL RWordBallonDialog::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  m_OK.SubclassDlgItem(IDOK, this);
  m_OK.LoadBitmaps(22197, 22195, 22196);
  m_Cancel.SubclassDlgItem(IDCANCEL, this);
  m_Cancel.LoadBitmaps(22209, 22207, 22208);
  m_FillButton.SubclassDlgItem(kFill, this);
  m_FillButton.LoadBitmaps(23118, 23116, 23117, 23119);
  m_OutlineButton.SubclassDlgItem(kOutline, this);
  m_OutlineButton.LoadBitmaps(23118, 23116, 23117, 23119);
  for (size_t i = 0; i < m_Labels.size(); ++i) {
    if (!m_Labels[i].SubclassDlgItem(kLabelIds[i], this)) continue;
    CString text;
    m_Labels[i].GetWindowText(text);
    m_Labels[i].SetText(text);
  }

  // Light grey in the pictures becomes the system's button colour, so they blend with the dialog.
  // Pictures are indexed by shape and not by style: shape 34 uses bitmap 15194. Shapes without a
  // bitmap are skipped.
  COLORMAP grey{RGB(0xC0, 0xC0, 0xC0), ::GetSysColor(COLOR_BTNFACE)};
  for (int shape = 0; shape < kPictureCount; ++shape)
    if (::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kFirstPictureBitmap + shape), RT_BITMAP))
      m_Pictures[shape] = ::CreateMappedBitmap(AfxGetResourceHandle(), kFirstPictureBitmap + shape, 0, &grey, 1);

  m_Scroll.SubclassDlgItem(kScroll, this);
  m_Scroll.SetScrollRange(0, LastScrollPosition(), FALSE);
  ShowPictures();
  ShowCheckMarks();

  // A record without a fill colour starts with a white fill that is switched on. This happens
  // before the preview and the fill button are set, so both show it, and OK returns it.
  if (!HoldsColour(m_WorkingCopy.m_BackgroundColor)) {
    m_WorkingCopy.m_BackgroundColor = RColor(RSolidColor(0xFFFFFF));
    m_fFill = 1;
    m_WorkingCopy.m_States[RTextViewSettings::kBackgroundColor] = 1;
  }
  m_Preview.Create(this, kPreview);
  ApplyWorkingCopy();
  m_FillButton.SetColor(m_WorkingCopy.m_BackgroundColor);
  m_OutlineButton.SetColor(m_WorkingCopy.m_FrameColor);
  // FALSE tells Windows to leave the focus where ShowCheckMarks put it.
  return FALSE;
}

// Gives 0 until the bar is subclassed, so it may be called at any time.
int RWordBallonDialog::ScrollPosition() const {
  return m_Scroll.GetSafeHwnd() ? m_Scroll.GetScrollPos() : 0;
}

// One scroll step is one row of three: at position 2, `m_Top` is 6 and the buttons show styles 6
// to 14. The scroll range must keep `m_Top` + 8 inside the style list.
void RWordBallonDialog::ShowPictures() {
  m_Top = ScrollPosition() * 3;
  for (UINT k = 0; k <= kLastPicture - kFirstPicture; ++k) {
    const int16_t shape = m_Styles[static_cast<size_t>(m_Top) + k];
    SendDlgItemMessage(static_cast<int>(kFirstPicture + k), BM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(m_Pictures[static_cast<size_t>(shape)]));
  }
}

// Has three outcomes: a style in view is checked and focused, a style scrolled out of view leaves
// all buttons unchecked, and any other shape checks the no-balloon button. That is why being a
// style and being found are tracked apart.
void RWordBallonDialog::ShowCheckMarks() {
  m_Top = ScrollPosition() * 3;
  bool isStyle = false;
  for (int k = 0; k < kStyleCount; ++k) isStyle |= m_Styles[static_cast<size_t>(k)] == m_Shape;
  bool found = false;
  for (UINT k = 0; k <= kLastPicture - kFirstPicture; ++k) {
    const bool mine = isStyle && !found && m_Styles[static_cast<size_t>(m_Top) + k] == m_Shape;
    CheckDlgButton(static_cast<int>(kFirstPicture + k), mine ? BST_CHECKED : BST_UNCHECKED);
    if (mine) {
      found = true;
      GotoDlgCtrl(GetDlgItem(static_cast<int>(kFirstPicture + k)));
    }
  }
  CheckDlgButton(kNoBalloon, isStyle ? BST_UNCHECKED : BST_CHECKED);
  if (!isStyle)
    GotoDlgCtrl(GetDlgItem(kNoBalloon));
  else if (!found)
    SetFocus();
}

// The shape and the flags live in members of their own and reach the record only here, while the
// colours are changed in it directly. Each handler that changes a value must therefore end with
// this call, or OK would return old values.
void RWordBallonDialog::ApplyWorkingCopy() {
  m_WorkingCopy.m_Shape = m_Shape;
  m_WorkingCopy.m_States[RTextViewSettings::kShape] = 1;
  m_WorkingCopy.m_HasFrameColor = m_fOutline;
  m_WorkingCopy.m_HasBackground = m_fFill;
  m_WorkingCopy.m_FlipHorizontal = m_fMirrorHorizontal;
  m_WorkingCopy.m_FlipVertical = m_fMirrorVertical;
  m_WorkingCopy.m_ChangeMask = kChangeAll;
  if (RTextView* view = m_Preview.GetTextView()) view->SetTextBlockSettings(m_WorkingCopy);
}

void RWordBallonDialog::OnPicture(UINT id) {
  // With `m_Top` at 6, button 1005 is style 10, which is shape 44.
  m_Shape = m_Styles[static_cast<size_t>(m_Top) + (id - kFirstPicture)];
  // OnNoBalloon clears both flags but leaves the colours on the buttons. Reading them from there
  // brings outline and fill back when a balloon is chosen again.
  m_fOutline = HoldsColour(m_OutlineButton.GetColor());
  m_fFill = HoldsColour(m_FillButton.GetColor());
  ApplyWorkingCopy();
}

void RWordBallonDialog::OnNoBalloon() {
  m_Shape = 0;
  m_fOutline = 0;
  m_fFill = 0;
  ApplyWorkingCopy();
}

// Serves both boxes, so it reads both and need not know which one was clicked.
void RWordBallonDialog::OnMirror() {
  m_fMirrorHorizontal = IsDlgButtonChecked(kMirrorHorizontal) == BST_CHECKED;
  m_fMirrorVertical = IsDlgButtonChecked(kMirrorVertical) == BST_CHECKED;
  ApplyWorkingCopy();
}

// CheckDlgButton sends no click message, so the handler is called by hand after the box is
// flipped.
void RWordBallonDialog::OnMirrorLabel(UINT id, NMHDR*, LRESULT* result) {
  const int box = id == kHorizontalLabel ? kMirrorHorizontal : kMirrorVertical;
  CheckDlgButton(box, IsDlgButtonChecked(box) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  OnMirror();
  if (result) *result = 0;
}

// Does nothing when the button is already checked. ShowCheckMarks is needed to clear the mark on
// the picture chosen before.
void RWordBallonDialog::OnNoBalloonLabel(NMHDR*, LRESULT* result) {
  if (IsDlgButtonChecked(kNoBalloon) != BST_CHECKED) {
    CheckDlgButton(kNoBalloon, BST_CHECKED);
    OnNoBalloon();
    ShowCheckMarks();
  }
  if (result) *result = 0;
}

// Writes through its references only when the user confirms. A choice that is not a solid colour
// means none: the colour is emptied and the flag goes to 0.
bool RWordBallonDialog::ChooseColour(uint32_t option, RColor& colour, uint8_t& on) {
  RWinColorDlg dialog(this, option);
  dialog.SetColor(colour);
  if (dialog.DoModal() != 1) return false;
  if (dialog.IsSelectedColorSolid()) {
    colour = RColor(dialog.SelectedColor().GetSolidColor());
    on = 1;
  } else {
    colour = RColor();
    on = 0;
  }
  m_fHasBalloon = 1;
  return true;
}

// A cancelled choice also runs the remaining steps, with the values unchanged; OnFillColour stops
// early instead.
void RWordBallonDialog::OnOutlineColour() {
  ChooseColour(1, m_WorkingCopy.m_FrameColor, m_fOutline);
  m_OutlineButton.SetColor(m_WorkingCopy.m_FrameColor);
  ShowCheckMarks();
  ApplyWorkingCopy();
}

void RWordBallonDialog::OnFillColour() {
  if (!ChooseColour(0, m_WorkingCopy.m_BackgroundColor, m_fFill)) return;
  m_FillButton.SetColor(m_WorkingCopy.m_BackgroundColor);
  ShowCheckMarks();
  ApplyWorkingCopy();
}

// Messages from other scroll bars go to the base class. A page is three rows, exactly the number
// in view.
void RWordBallonDialog::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) {
  if (!m_Scroll.GetSafeHwnd() || (scrollBar && scrollBar->GetSafeHwnd() != m_Scroll.GetSafeHwnd())) {
    RBitmapBackDlg::OnVScroll(code, position, scrollBar);
    return;
  }
  int at = ScrollPosition();
  switch (code) {
    case SB_LINEUP: at -= 1; break;
    case SB_LINEDOWN: at += 1; break;
    case SB_PAGEUP: at -= 3; break;
    case SB_PAGEDOWN: at += 3; break;
    case SB_TOP: at = 0; break;
    case SB_BOTTOM: at = LastScrollPosition(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: at = static_cast<int>(position); break;
    default: return;
  }
  // `at` may lie outside the range here, such as -1 after a line up from 0. ShowPictures asks the
  // bar for its position again and does not use `at`.
  m_Scroll.SetScrollPos(at, TRUE);
  ShowPictures();
  ShowCheckMarks();
}

// Takes the up and down keys before the dialog's own navigation does, but only while a picture
// button has the focus. The choice moves by one row, and at the edge of the view the list scrolls
// instead. At either end of the list the key is swallowed.
BOOL RWordBallonDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_UP || msg->wParam == VK_DOWN)) {
    const int focused = ::GetDlgCtrlID(msg->hwnd);
    if (::GetParent(msg->hwnd) == GetSafeHwnd() && focused >= static_cast<int>(kFirstPicture) &&
        focused <= static_cast<int>(kLastPicture)) {
      const int row = (focused - static_cast<int>(kFirstPicture)) / 3;
      int target = focused;
      if (msg->wParam == VK_UP) {
        if (row > 0)
          target = focused - 3;
        else if (ScrollPosition() > 0)
          m_Scroll.SetScrollPos(ScrollPosition() - 1, TRUE);
        else
          return TRUE;
      } else {
        // In the bottom row the focus stays and the list moves under it: Down on button 1008 at
        // position 0 scrolls to 1, and the choice goes from style 7 to style 10.
        if (row < 2)
          target = focused + 3;
        else if (ScrollPosition() < LastScrollPosition())
          m_Scroll.SetScrollPos(ScrollPosition() + 1, TRUE);
        else
          return TRUE;
      }
      if (target != focused) {
        CheckDlgButton(focused, BST_UNCHECKED);
        CheckDlgButton(target, BST_CHECKED);
        GotoDlgCtrl(GetDlgItem(target));
      }
      // Must run before the shape is read, because it refreshes `m_Top` after a scroll.
      ShowPictures();
      m_Shape = m_Styles[static_cast<size_t>(m_Top) + static_cast<size_t>(target - static_cast<int>(kFirstPicture))];
      ApplyWorkingCopy();
      return TRUE;
    }
  }
  return RBitmapBackDlg::PreTranslateMessage(msg);
}

// The working copy is already complete, since the handlers keep it up to date, so nothing is read
// from the controls here.
void RWordBallonDialog::OnOK() {
  *m_pRecord = m_WorkingCopy;
  EndDialog(IDOK);
}

// A window gets this message before its children are destroyed, so the preview can still be taken
// down in order.
void RWordBallonDialog::OnDestroy() {
  m_Preview.Destroy();
  CDialog::OnDestroy();
}
