/*
 * Fits one page to each project group: two pictured format buttons, or a sticker list for group
 * 14, with a paper combo and a preview. Reset only stores the group and starting format; LayOut,
 * which needs the window, then dresses the controls to match. Button clicks go through
 * SelectFormat and list changes through OnStickerChange, and both refresh the preview. Paper size
 * and sticker index are read from the controls when asked for, so refilling a control also changes
 * the answer.
 */
#include "RFormatsDlg.h"

#include <vector>

#include "PickerRules.h"
#include "mfc/CString.h"
#include "win/controls.h"

namespace {

constexpr int kPaperCombo = 1023, kPaperLabel = 1091, kStickerList = 1097, kFrame = 1104;
constexpr int kCaption1 = 1082, kCaption2 = 1083, kFormat1 = 1001, kFormat2 = 1044;
constexpr int kButtonSide = 138;
constexpr int kPreview = 1135;

struct GroupFormats {
  int group;
  int up1, down1, up2, down2;
  int caption1, caption2;
  int preview1, preview2;
};

// A group without a row here, such as 3 or 14, gets its format buttons and captions hidden by
// LayOut.
constexpr GroupFormats kFormats[] = {
    {1, 25246, 25245, 25248, 25247, 27807, 27808, 25233, 25220},
    {2, 25627, 25626, 25621, 25629, 27816, 27817, 25625, 25628},
    {4, 25601, 25600, 25603, 25602, 27816, 27817, 25221, 25222},
    {6, 25634, 25633, 25637, 25636, 27819, 27820, 25632, 25635},
    {7, 25640, 25639, 25631, 25642, 27816, 27817, 25638, 25641},
    {8, 25617, 25616, 25619, 25618, 27842, 27824, 25231, 25232},
    {10, 25622, 25630, 25624, 25623, 27895, 27896, 25244, 25243},
    {13, 25613, 25612, 25615, 25620, 27816, 27817, 25611, 25614},
    {15, 25607, 25606, 25609, 25608, 27816, 27817, 25604, 25605},
};

const GroupFormats* FormatsOf(int group) {
  for (const GroupFormats& formats : kFormats)
    if (formats.group == group) return &formats;
  return nullptr;
}

// A column is a list position, which UpdatePreview adds to 25270, so the order within a row has to
// match the pictures.
constexpr int kStickerStrings[3][6] = {
    {27933, 27934, 27935, 27936, 27772, 27773},
    {27945, 27946, 27950, 27944, 27947, 27948},
    {27881, 27940, 27950, 27939, 27941, 27942},
};

}  // namespace

BEGIN_MESSAGE_MAP(RFormatsDlg, RBitmapPPage)
  ON_BN_CLICKED(1001, &RFormatsDlg::OnFormat1)
  ON_BN_CLICKED(1044, &RFormatsDlg::OnFormat2)
  ON_LBN_SELCHANGE(1097, &RFormatsDlg::OnStickerChange)
END_MESSAGE_MAP()

BOOL RFormatsDlg::OnInitDialog() {
  RBitmapPPage::OnInitDialog();
  fPreview.SubclassDlgItem(kPreview, this);
  fStickers.SubclassDlgItem(kStickerList, this);
  return TRUE;
}

void RFormatsDlg::Reset(int group, int format) {
  fGroup = group;
  // Makes the next LayOut fill the sticker list again even if group 14 was the last one laid out.
  fLastLaidOut = -1;
  fSelection = format;
}

void RFormatsDlg::SelectFormat(int format) {
  // Group 14 is chosen from the list, so its fSelection keeps the -1 that LayOut gives it.
  if (fGroup == 14) return;
  fSelection = format == 2 ? 2 : 1;
  if (!m_hWnd) return;
  if (fGroup == 8) {
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperCombo), fSelection != 1);
  }
  if (fFormat1.m_hWnd) fFormat1.SetState(fSelection == 1);
  if (fFormat2.m_hWnd) fFormat2.SetState(fSelection == 2);
  (fSelection == 1 ? fFormat1 : fFormat2).SetFocus();
  UpdatePreview();
}

void RFormatsDlg::LayOut() {
  if (fGroup == 15) fConstruction = picker::kBlank;
  const bool stickers = fGroup == 14;
  // Laying out group 14 twice running without a Reset keeps the user's sticker, since filling the
  // list selects the first entry.
  if (stickers && fLastLaidOut != 14) FillStickerList();
  ::ShowWindow(::GetDlgItem(m_hWnd, kStickerList), stickers ? SW_SHOW : SW_HIDE);
  ::ShowWindow(::GetDlgItem(m_hWnd, kPaperCombo), fGroup == 10 ? SW_SHOW : SW_HIDE);
  FillPaperCombo();
  // A blank project can finish from this page and gets the OK picture; a ready-made goes on and
  // gets Next.
  SetOkBack(fOk, fBack, fConstruction == picker::kBlank);
  ::EnableWindow(::GetDlgItem(m_hWnd, kPaperCombo), TRUE);

  const GroupFormats* formats = FormatsOf(fGroup);
  CString caption;
  if (formats) {
    const int caption1 = fGroup == 8 && fPaperRegion == 1 ? 27760 : formats->caption1;
    if (caption.LoadString(caption1)) SetDlgItemText(kCaption1, caption);
    if (caption.LoadString(formats->caption2)) SetDlgItemText(kCaption2, caption);
    BindButton(fFormat1, kFormat1, formats->up1, formats->down1, -1);
    BindButton(fFormat2, kFormat2, formats->up2, formats->down2, -1);
    RECT frame{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, kFrame), &frame);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
    // The frame's corners have been converted from screen to client coordinates by now, which is
    // what MoveWindow takes for a child control.
    const int columnWidth = (frame.right - frame.left) / 2;
    const int rowCentre = frame.top + 79;
    RBitmapButton* buttons[2] = {&fFormat1, &fFormat2};
    for (int c = 0; c < 2; ++c) {
      // Centres each button in its half of the frame, then 5 to the left. A frame from 20 to 420
      // has columns 200 wide, so x is 46 and 246; y is 10 below the frame's top.
      const int x = frame.left + columnWidth / 2 - 5 + c * columnWidth - kButtonSide / 2;
      const int y = rowCentre - kButtonSide / 2;
      if (buttons[c]->m_hWnd) buttons[c]->MoveWindow(x, y, kButtonSide, kButtonSide);
    }
  }
  const int shown = formats ? SW_SHOW : SW_HIDE;
  for (int id : {kFormat1, kFormat2, kCaption1, kCaption2}) ::ShowWindow(::GetDlgItem(m_hWnd, id), shown);
  for (int id : {1045, 1002, 1046, 1047, 1084, 1085, 1086, 1087}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
  if (fGroup == 8) ::EnableWindow(::GetDlgItem(m_hWnd, kPaperCombo), fSelection != 1);
  if (stickers) {
    fSelection = -1;
    ::EnableWindow(::GetDlgItem(m_hWnd, kStickerList), TRUE);
  } else if (fSelection > -1) {
    // Comes after the buttons are bound, because it sets their state and moves the focus to the
    // chosen one.
    SelectFormat(fSelection);
  }
  UpdatePreview();
  // Stored last, as the sticker test at the top compares with the previous layout.
  fLastLaidOut = fGroup;
}

void RFormatsDlg::FillStickerList() {
  if (!fStickers.m_hWnd) return;
  // An odd region takes row 0, exactly 6 takes row 1 and the others row 2: 3 gives row 0, 4 gives
  // row 2.
  const int row = (fPaperRegion & 1) ? 0 : fPaperRegion == 6 ? 1 : 2;
  fStickers.RemoveAllItems();
  for (int id : kStickerStrings[row]) fStickers.AddItem(static_cast<uint32_t>(id));
  fStickers.SetCurSel(0);
}

void RFormatsDlg::FillPaperCombo() {
  HWND combo = ::GetDlgItem(m_hWnd, kPaperCombo);
  if (!combo) return;
  ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  CString text;
  std::vector<int> items;
  if (fGroup == 10) {
    if (text.LoadString(27864)) SetDlgItemText(kPaperLabel, text);
    items = fPaperRegion == 1 ? std::vector<int>{27865, 27868} : std::vector<int>{27887, 27889};
  } else {
    SetDlgItemText(kPaperLabel, " ");
    // Other groups get a single entry by bit 0 of the region. Group 14 gets none, so its combo has
    // no selection and GetPaperSize passes on -1.
    if (fGroup != 14) items = {(fPaperRegion & 1) ? 27829 : 27832};
  }
  for (int id : items)
    if (text.LoadString(id)) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
  ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

void RFormatsDlg::UpdatePreview() {
  // This picture remains only for group 14 without a valid list selection; the other branch always
  // replaces it.
  int preview = 22003;
  if (fGroup == 14) {
    const int index = GetStickerIndex();
    if (index >= 0 && index < 6) preview = 25270 + index;
  } else {
    const GroupFormats* formats = FormatsOf(fGroup);
    // Groups without a row borrow the pictures of group 1, so the pointer is set before it is
    // read.
    if (!formats) formats = FormatsOf(1);
    preview = fSelection == 2 ? formats->preview2 : formats->preview1;
  }
  if (!fPreview.m_hWnd || preview == fPreviewId) return;
  fPreview.SetBitmap(static_cast<uint32_t>(preview));
  fPreviewId = preview;
}

int RFormatsDlg::GetPaperSize() const {
  int index = -1;
  // The index stays -1 while there is no window, and the rule function then decides without a
  // combo selection.
  if (m_hWnd) index = static_cast<int>(::SendMessageA(::GetDlgItem(m_hWnd, kPaperCombo), CB_GETCURSEL, 0, 0));
  return picker::FormatPaperSize(fGroup, index, fPaperRegion);
}

int RFormatsDlg::GetStickerIndex() const {
  if (!m_hWnd) return -1;
  return static_cast<int>(::SendMessageA(::GetDlgItem(m_hWnd, kStickerList), LB_GETCURSEL, 0, 0));
}

void RFormatsDlg::OnFormat1() {
  SelectFormat(1);
  // Refilling returns the combo to its first entry, so choosing a format in group 10 drops an
  // earlier paper choice.
  if (fGroup == 10) FillPaperCombo();
}

void RFormatsDlg::OnFormat2() {
  SelectFormat(2);
  if (fGroup == 10) FillPaperCombo();
}

void RFormatsDlg::OnStickerChange() {
  FillPaperCombo();
  UpdatePreview();
}

void RFormatsDlg::OnOK() {
  // Repeats the rule from LayOut, so the step sent for group 15 does not depend on the stored
  // construction.
  if (fGroup == 15) fConstruction = picker::kBlank;
  SendStep(picker::FormatOkStep(fConstruction, fGroup), 0);
}

void RFormatsDlg::OnCancel() {
  // Group 15 is always blank and has no construction choice to go back to, so its Back leads
  // straight to the groups.
  if (fGroup == 15)
    SendStep(picker::kStepGroups, 0);
  else
    SendStep(picker::kStepConstruction, 1);
}
