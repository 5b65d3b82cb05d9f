/*
 * Runs the editing of one day's note and illustration, with a preview that follows the edits. The
 * note travels as RTF: LoadNote streams it from the preview's text into the rich edit, and
 * RefreshPreview streams it back. Format commands go through ApplyCharFormat and update the
 * preview at once, while typing only sets m_fTextChanged, which a timer polls. SetEditedCell must
 * come before DoModal, because OnInitDialog builds the preview, size list and line width from what
 * it stores. OnOK brings the preview up to date, checks that the note fits and only then commits.
 */
#include "REditGenericDayDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "InterfaceIds.h"
#include "ParseAndPutInComboBox.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBufferStream.h"
#include "RCellContents.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RConfiguration.h"
#include "RDayPreview.h"
#include "RDocument.h"
#include "RFont.h"
#include "RFontSizeInfo.h"
#include "RGrid.h"
#include "RResourceManager.h"
#include "RStorage.h"
#include "RTextInterface.h"
#include "RTextScrollInterface.h"
#include "RWaitCursor.h"
#include "RWinColorDlg.h"
#include "StringIds.h"
#include "mfc/DataExchange.h"

namespace {

constexpr uint32_t kDefaultFaceString = kStrDefaultFace;
constexpr const char* kFallbackFace = "Times New Roman";
constexpr const char* kIllustrationType = "SquareGraphic";
constexpr int kTwipsPerPoint = 20;

// Serves both stream directions: ReadStream uses bytes, length and position, WriteStream only out.
// The callbacks get its address as the cookie, so it must live until the stream call returns.
struct StreamBuffer {
  const uint8_t* bytes = nullptr;
  size_t length = 0;
  size_t position = 0;
  std::vector<uint8_t>* out = nullptr;
};

// Hands out the next piece of the buffer, at most size bytes. With 5000 bytes and requests of
// 4096, the calls deliver 4096, then 904, then 0, and a count of 0 tells the control that the
// input has ended.
DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  auto* in = reinterpret_cast<StreamBuffer*>(cookie);
  const size_t left = in->length - in->position;
  const size_t count = std::min<size_t>(left, size > 0 ? static_cast<size_t>(size) : 0);
  if (count > 0) std::memcpy(buffer, in->bytes + in->position, count);
  in->position += count;
  *done = static_cast<LONG>(count);
  // Zero means no error; another value would abort the streaming.
  return 0;
}

DWORD CALLBACK WriteStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  auto* out = reinterpret_cast<StreamBuffer*>(cookie);
  // Appends, because the control delivers the RTF in several pieces. The target vector must
  // therefore be empty before a new run.
  if (size > 0) out->out->insert(out->out->end(), buffer, buffer + size);
  *done = size;
  return 0;
}

// Fetches an interface of the view and passes its ownership to the caller. An object of another
// type is deleted by found on the way out, and the result is null, as it is for a null view.
template <class T>
std::unique_ptr<T> InterfaceOf(RComponentView* view, uint32_t id) {
  if (view == nullptr) return nullptr;
  std::unique_ptr<RInterface> found(view->GetInterface(id));
  if (dynamic_cast<T*>(found.get()) == nullptr) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(found.release()));
}

// a × b / c rounded to the nearest whole number, as the system's MulDiv does.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  // Half the divisor is added away from zero before the truncating division. For 210 × 72 / 1440
  // that is (15120 + 720) / 1440 = 11, so 10.5 points become 11.
  const int64_t half = (c > 0 ? c : -c) / 2;
  return static_cast<int32_t>((product >= 0 ? product + half : product - half) / c);
}

// For a selection, the control sets a mask bit only if the attribute is the same throughout. A
// clear bit thus means mixed text, which shows as the indeterminate state.
int CheckState(const CHARFORMAT& format, DWORD effect) {
  if ((format.dwMask & effect) == 0) return BST_INDETERMINATE;
  return (format.dwEffects & effect) != 0 ? BST_CHECKED : BST_UNCHECKED;
}

}  // namespace

// The face and size boxes react to CBN_SELENDOK, which is sent when an entry is accepted, so
// leaving the list with Escape does not reformat the note.
BEGIN_MESSAGE_MAP(REditGenericDayDialog, RBitmapBackDlg)
  ON_BN_CLICKED(kTextColor, &REditGenericDayDialog::OnColorButton0)
  ON_BN_CLICKED(kIllustrationColor, &REditGenericDayDialog::OnColorButton1)
  ON_BN_CLICKED(kBold, &REditGenericDayDialog::OnBold)
  ON_BN_CLICKED(kItalic, &REditGenericDayDialog::OnItalic)
  ON_BN_CLICKED(kUnderline, &REditGenericDayDialog::OnUnderline)
  ON_BN_CLICKED(kChooseIllustration, &REditGenericDayDialog::OnChooseIllustration)
  ON_BN_CLICKED(kRemoveIllustration, &REditGenericDayDialog::OnRemoveIllustration)
  ON_CBN_SELENDOK(kFace, &REditGenericDayDialog::OnFaceChosen)
  ON_CBN_SELENDOK(kSize, &REditGenericDayDialog::OnSizeChosen)
  ON_CBN_SELCHANGE(kTint, &REditGenericDayDialog::OnTintChosen)
  ON_CBN_SETFOCUS(kFace, &REditGenericDayDialog::OnFaceFocus)
  ON_CBN_SETFOCUS(kSize, &REditGenericDayDialog::OnSizeFocus)
  ON_CBN_KILLFOCUS(kFace, &REditGenericDayDialog::OnFaceFocusLost)
  ON_CBN_KILLFOCUS(kSize, &REditGenericDayDialog::OnSizeFocusLost)
  ON_NOTIFY(EN_SELCHANGE, kRichEdit, &REditGenericDayDialog::OnNoteSelectionChanged)
  ON_EN_CHANGE(kRichEdit, &REditGenericDayDialog::OnNoteChanged)
  ON_EN_MAXTEXT(kRichEdit, &REditGenericDayDialog::OnNoteChanged)
  ON_WM_TIMER()
  ON_WM_CLOSE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

REditGenericDayDialog::REditGenericDayDialog(UINT templateId) : RBitmapBackDlg(templateId, 10004, nullptr) {}

// Defined here because the header only forward-declares RDayPreview, and the unique_ptr member
// needs the full type to delete it.
REditGenericDayDialog::~REditGenericDayDialog() = default;

void REditGenericDayDialog::SetEditedCell(RCellContents* contents, const RRealSize& referenceSize, RGrid* grid,
                                          RDocument* projectDocument, RView* artChooser) {
  // The pointers are only stored, never freed here, so the objects must stay alive while the
  // dialog runs.
  m_pContents = contents;
  m_ReferenceSize = referenceSize;
  m_pGrid = grid;
  m_pProjectDocument = projectDocument;
  m_pArtChooser = artChooser;
}

RMBCString REditGenericDayDialog::FindDefaultFace() {
  RMBCString face;
  {
    RCalimorUserPreferences preferences(RCalimorUserPreferences::kReadOnly);
    preferences.GetStringValue(RCalimorUserPreferences::kDefaultFont, face);
  }
  if (face.IsEmpty()) face = RResourceManager::GetResourceManager().GetResourceString(kDefaultFaceString);
  // The fallback covers a missing name as well as a preferred face that is not installed on this
  // machine.
  if (face.IsEmpty() || !RFont::IsFontOnSystem(face.GetBuffer())) face = kFallbackFace;
  return face;
}

BOOL REditGenericDayDialog::OnInitDialog() {
  RWaitCursor wait;
  RBitmapBackDlg::OnInitDialog();
  // Without a grid or contents there is no preview, so the other methods test m_pPreview before
  // they use it.
  if (m_pGrid != nullptr && m_pContents != nullptr)
    m_pPreview = std::make_unique<RDayPreview>(this, kPreview, RDayPreviewSource{m_pGrid, m_ReferenceSize, m_pContents});

  m_BoldBox.SubclassDlgItem(kBold, this);
  m_BoldBox.LoadBitmaps(22161, 22173);
  m_ItalicBox.SubclassDlgItem(kItalic, this);
  m_ItalicBox.LoadBitmaps(22162, 22175);
  m_UnderlineBox.SubclassDlgItem(kUnderline, this);
  m_UnderlineBox.LoadBitmaps(22163, 22177);

  // Must be known before FillFaceBox selects it and CreateRichEdit makes it the note's default
  // format.
  m_DefaultFace = FindDefaultFace();
  m_FaceBox.SubclassDlgItem(kFace, this);
  FillFaceBox();
  m_SizeBox.SubclassDlgItem(kSize, this);
  FillSizeBox();
  CreateRichEdit();

  m_TextColorButton.SubclassDlgItem(kTextColor, this);
  m_TextColorButton.LoadBitmaps(23118, 23116, 23117, 23119);
  // A template may lack the illustration colour button and the tint box, so each is attached only
  // if it exists.
  if (GetDlgItem(static_cast<int>(kIllustrationColor)) != nullptr)
    m_IllustrationColorButton.SubclassDlgItem(kIllustrationColor, this);
  if (GetDlgItem(static_cast<int>(kTint)) != nullptr) {
    m_TintBox.SubclassDlgItem(kTint, this);
    ShowIllustrationTint();
  }
  EnableIllustrationControls();

  // Needs both the preview, which supplies the text, and the rich edit, which receives it. The
  // controls are refreshed afterwards so that they show the loaded note's format.
  LoadNote();
  RefreshControls();
  m_Timer = SetTimer(kRefreshTimer, kRefreshMilliseconds, nullptr);
  // FALSE keeps the focus that CreateRichEdit has put on the note; TRUE would let the dialog
  // manager move it to the first control.
  return FALSE;
}

void REditGenericDayDialog::FillFaceBox() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  if (globals != nullptr) ParseAndPutInComboBox(m_FaceBox, globals->m_FontList);
  // If the shared font list yields no entries, the names are collected and sorted here instead.
  if (m_FaceBox.GetCount() == 0) {
    std::vector<std::string> names = GetFontNames();
    SortFontNames(names);
    for (const std::string& name : names) m_FaceBox.AddString(name.c_str());
  }
  // A face that is not in the list gives -1, which leaves the box without a selection.
  m_FaceBox.SetCurSel(m_FaceBox.FindStringExact(-1, m_DefaultFace.GetBuffer()));
}

void REditGenericDayDialog::FillSizeBox() {
  const RFontSizeInfo fallback;
  const RFontSizeInfo* sizes = m_pProjectDocument != nullptr ? m_pProjectDocument->GetFontSizeInfo() : nullptr;
  // Without a project document, or when it has no size information, a default-constructed
  // RFontSizeInfo supplies the limits and the list.
  if (sizes == nullptr) sizes = &fallback;
  m_MinimumSize = sizes->GetMinFontSize();
  m_MaximumSize = sizes->GetMaxFontSize();
  m_DefaultSize = sizes->GetDefaultFontSize();
  // The combo box's child window is its edit field. ES_NUMBER makes it refuse typed characters
  // other than digits; the range is checked later in DoDataExchange.
  if (HWND edit = ::GetWindow(m_SizeBox.GetSafeHwnd(), GW_CHILD))
    ::SetWindowLongA(edit, GWL_STYLE, ::GetWindowLongA(edit, GWL_STYLE) | ES_NUMBER);
  const RArray<int32_t> list = sizes->GetFontSizes();
  for (int32_t i = 0; i < list.Count(); ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", *list.GetAt(i));
    m_SizeBox.AddString(text);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_DefaultSize);
  const int found = m_SizeBox.FindStringExact(-1, text);
  // A default size that is not among the listed ones is still shown, as text in the edit field.
  if (found >= 0) m_SizeBox.SetCurSel(found);
  else m_SizeBox.SetWindowText(text);
}

void REditGenericDayDialog::CreateRichEdit() {
  CWnd* placeholder = GetDlgItem(static_cast<int>(kPlaceholder));
  if (placeholder == nullptr) return;
  CRect rect;
  placeholder->GetWindowRect(&rect);
  ScreenToClient(&rect);
  // ES_NOHIDESEL keeps the selection visible while the focus is in the face or size box, so the
  // user sees which text a choice will change.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                      ES_WANTRETURN | ES_NOHIDESEL | ES_SAVESEL;
  if (!m_RichEdit.Create(style, rect, this, kRichEdit)) return;
  ::SetWindowPos(m_RichEdit.GetSafeHwnd(), placeholder->GetSafeHwnd(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The placeholder may go only now: it has given the rich edit its rectangle and its place in the
  // window order, which sets the tab order.
  placeholder->DestroyWindow();
  m_RichEdit.SetOptions(ECOOP_OR,
                        ECO_AUTOWORDSELECTION | ECO_AUTOHSCROLL | ECO_AUTOVSCROLL | ECO_NOHIDESEL | ECO_WANTRETURN |
                            ECO_SAVESEL);
  // A rich edit sends EN_CHANGE and EN_SELCHANGE only when the event mask asks for them. Without
  // this line typing would not reach the preview, nor a moved selection the format controls.
  m_RichEdit.SetEventMask(ENM_CHANGE | ENM_SELCHANGE);
  // Lines break where the cell's text area breaks them.
  if (m_pGrid != nullptr && m_pContents != nullptr) {
    const RRealRect area = m_pGrid->GetItemRect(m_ReferenceSize, kGridTextArea, m_pContents->GetCellIndex());
    HDC screen = ::GetDC(nullptr);
    m_RichEdit.SetTargetDevice(screen, static_cast<long>(area.Width()));
    ::ReleaseDC(nullptr, screen);
  }
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  // CFM_BOLD is in the mask while dwEffects stays zero, so the default format is explicitly not
  // bold.
  format.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_BOLD;
  // The height is in twips, so a default size of 12 is stored as 240.
  format.yHeight = m_DefaultSize * kTwipsPerPoint;
  format.bCharSet = DEFAULT_CHARSET;
  std::snprintf(format.szFaceName, sizeof format.szFaceName, "%s", m_DefaultFace.GetBuffer());
  m_RichEdit.SetDefaultCharFormat(format);
  m_RichEdit.LimitText(kTextLimit);
  m_RichEdit.SetWindowText("");
  m_RichEdit.SetSel(0, 0);
  m_RichEdit.SetFocus();
}

void REditGenericDayDialog::LoadNote() {
  if (m_pPreview == nullptr || m_RichEdit.GetSafeHwnd() == nullptr) return;
  auto text = InterfaceOf<RTextInterface>(m_pPreview->GetTextView(), kTextInterfaceId);
  if (text == nullptr) return;
  RBufferStream stream(4096);
  {
    // The inner block ends the storage's life before the stream's buffer is read below.
    RStorage storage(&stream);
    text->ExportRTF(storage, true);
  }
  StreamBuffer in{stream.GetBuffer(), static_cast<size_t>(stream.GetSize()), 0, nullptr};
  if (in.bytes == nullptr) return;
  EDITSTREAM editStream{};
  editStream.dwCookie = reinterpret_cast<DWORD_PTR>(&in);
  editStream.pfnCallback = ReadStream;
  m_RichEdit.StreamIn(SF_RTF, editStream);
  m_RichEdit.SetSel(0, 0);
  // Otherwise the first undo could take away the note that was just loaded.
  m_RichEdit.EmptyUndoBuffer();
  // Streaming in may count as a change, so the flag is cleared last; the loaded note already
  // matches the preview.
  m_fTextChanged = 0;
}

void REditGenericDayDialog::RefreshControls() {
  if (m_RichEdit.GetSafeHwnd() == nullptr) return;
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  m_RichEdit.GetSelectionCharFormat(format);
  m_BoldBox.SetCheck(CheckState(format, CFE_BOLD));
  m_ItalicBox.SetCheck(CheckState(format, CFE_ITALIC));
  m_UnderlineBox.SetCheck(CheckState(format, CFE_UNDERLINE));
  // A box that has the focus is left alone, so a refresh does not overwrite what the user is
  // choosing or typing there.
  if ((m_FocusBits & kFaceFocus) == 0)
    m_FaceBox.SetCurSel((format.dwMask & CFM_FACE) != 0 ? m_FaceBox.FindStringExact(-1, format.szFaceName) : -1);
  if ((m_FocusBits & kSizeFocus) == 0) {
    char text[16] = "";
    // For text of mixed sizes the mask bit is clear and the string stays empty, which blanks the
    // box. DoDataExchange reads such a box as no size.
    if ((format.dwMask & CFM_SIZE) != 0) std::snprintf(text, sizeof text, "%d", MulDiv(format.yHeight, 72, 1440));
    const int found = text[0] != 0 ? m_SizeBox.FindStringExact(-1, text) : -1;
    if (found >= 0) {
      m_SizeBox.SetCurSel(found);
    } else {
      m_SizeBox.SetCurSel(-1);
      m_SizeBox.SetWindowText(text);
    }
  }
}

void REditGenericDayDialog::ApplyCharFormat(CHARFORMAT& format) {
  m_RichEdit.SetSelectionCharFormat(format);
  // Changing the format need not move the selection, so the controls and the preview are brought
  // up to date here rather than by a notification.
  RefreshControls();
  RefreshPreview();
}

void REditGenericDayDialog::ToggleEffect(DWORD effect) {
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  m_RichEdit.GetSelectionCharFormat(format);
  // A mixed selection has a clear mask bit and counts as not having the effect. The first click
  // therefore sets it on the whole selection, and the next one removes it.
  const bool wholeSelectionHasIt = (format.dwMask & effect) != 0 && (format.dwEffects & effect) != 0;
  format.dwMask = effect;
  format.dwEffects = wholeSelectionHasIt ? 0 : effect;
  ApplyCharFormat(format);
}

void REditGenericDayDialog::OnBold() { ToggleEffect(CFE_BOLD); }
void REditGenericDayDialog::OnItalic() { ToggleEffect(CFE_ITALIC); }
void REditGenericDayDialog::OnUnderline() { ToggleEffect(CFE_UNDERLINE); }

void REditGenericDayDialog::OnFaceChosen() {
  const int selected = m_FaceBox.GetCurSel();
  if (selected < 0) return;
  CString face;
  m_FaceBox.GetLBText(selected, face);
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  // Only face and character set are in the mask, so sizes and styles within the selection stay as
  // they are.
  format.dwMask = CFM_FACE | CFM_CHARSET;
  format.bCharSet = DEFAULT_CHARSET;
  std::snprintf(format.szFaceName, sizeof format.szFaceName, "%s", static_cast<LPCSTR>(face));
  ApplyCharFormat(format);
}

void REditGenericDayDialog::ApplySize(int32_t points) {
  CHARFORMAT format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_SIZE;
  // Converts points to twips: 12 × 1440 / 72 = 240.
  format.yHeight = MulDiv(points, 1440, 72);
  ApplyCharFormat(format);
}

void REditGenericDayDialog::OnSizeChosen() {
  const int selected = m_SizeBox.GetCurSel();
  if (selected < 0) return;
  CString text;
  m_SizeBox.GetLBText(selected, text);
  ApplySize(std::atoi(text));
}

void REditGenericDayDialog::OnFaceFocus() { m_FocusBits |= kFaceFocus; }
void REditGenericDayDialog::OnSizeFocus() { m_FocusBits |= kSizeFocus; }
void REditGenericDayDialog::OnFaceFocusLost() { m_FocusBits &= ~kFaceFocus; }

// A typed size counts once the focus moves on within the dialog, never towards Cancel.
void REditGenericDayDialog::OnSizeFocusLost() {
  m_FocusBits &= ~kSizeFocus;
  HWND next = ::GetFocus();
  if (next == nullptr || !::IsChild(GetSafeHwnd(), next) || ::GetDlgCtrlID(next) == IDCANCEL) return;
  // Moving between the box's own edit field and its list is not leaving the box.
  if (::IsChild(m_SizeBox.GetSafeHwnd(), next)) return;
  // UpdateData returns FALSE for a size outside the limits, and -1 stands for an empty box; in
  // both cases the text keeps its size.
  if (UpdateData(TRUE) && m_TypedSize > 0) ApplySize(m_TypedSize);
}

void REditGenericDayDialog::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  // Only reads from the dialog. The box is filled by FillSizeBox and RefreshControls, and it may
  // not be attached yet when the first exchange runs.
  if (!dx->m_bSaveAndValidate || m_SizeBox.GetSafeHwnd() == nullptr) return;
  CString text;
  m_SizeBox.GetWindowText(text);
  if (text.IsEmpty()) {
    // Returning before DDX_Text spares the user an error about a missing number when the box is
    // blank, as it is for a selection of mixed sizes.
    m_TypedSize = -1;
    return;
  }
  long size = 0;
  DDX_Text(dx, static_cast<int>(kSize), size);
  DDV_MinMaxLong(dx, size, m_MinimumSize, m_MaximumSize);
  m_TypedSize = static_cast<int32_t>(size);
}

void REditGenericDayDialog::OnNoteSelectionChanged(NMHDR*, LRESULT* result) {
  RefreshControls();
  if (result != nullptr) *result = 0;
}

void REditGenericDayDialog::OnNoteChanged() {
  // The preview is not updated on each keystroke; OnTimer sees the flag at its next tick, at most
  // about a second later.
  m_fTextChanged = 1;
  CRect rect;
  m_RichEdit.GetWindowRect(&rect);
  ScreenToClient(&rect);
  InvalidateRect(&rect, FALSE);
}

void REditGenericDayDialog::RefreshPreview() {
  if (m_pPreview == nullptr || m_RichEdit.GetSafeHwnd() == nullptr) return;
  auto text = InterfaceOf<RTextInterface>(m_pPreview->GetTextView(), kTextInterfaceId);
  if (text != nullptr) {
    if (m_RichEdit.GetTextLength() == 0) {
      // An emptied note empties the cell's text too.
      text->ClearData();
    } else {
      // m_RTF is empty at this point because each run clears it at the end.
      StreamBuffer out{nullptr, 0, 0, &m_RTF};
      EDITSTREAM editStream{};
      editStream.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
      editStream.pfnCallback = WriteStream;
      m_RichEdit.StreamOut(SF_RTF, editStream);
      RBufferStream stream(m_RTF.data(), static_cast<YStreamLength>(m_RTF.size()));
      RStorage storage(&stream);
      text->ImportRTF(storage, true);
    }
  }
  // WriteStream appends, so bytes left here would come before the next run's RTF. The member is
  // emptied only after the import has read it.
  m_RTF.clear();
  m_RTF.shrink_to_fit();
  m_fTextChanged = 0;
  m_pPreview->Refresh();
}

bool REditGenericDayDialog::NoteFits() const {
  // With no preview or scroll interface there is nothing to measure, so the note counts as fitting
  // and OK is not held up.
  if (m_pPreview == nullptr) return true;
  auto scroll = InterfaceOf<RTextScrollInterface>(m_pPreview->GetTextView(), kTextScrollInterfaceId);
  return scroll == nullptr || scroll->GetScrollPosition() <= 0.0f;
}

void REditGenericDayDialog::OnColorButton0() {
  RWinColorDlg dialog(this, 0);
  dialog.SetColor(m_TextColorButton.GetColor());
  if (dialog.DoModal() == 1) {
    // Earlier edits leave the undo buffer before the colour goes in, so undo cannot reach behind
    // the colour change.
    EmptyUndoBuffer();
    const RSolidColor color = dialog.SelectedColor().GetSolidColor();
    CHARFORMAT format{};
    format.cbSize = sizeof format;
    // With CFM_COLOR set and dwEffects zero, the automatic colour is switched off and crTextColor
    // applies.
    format.dwMask = CFM_COLOR;
    format.crTextColor = RGB(color.GetRed(), color.GetGreen(), color.GetBlue());
    m_TextColorButton.SetColor(RColor(color));
    ApplyCharFormat(format);
  }
  // Also done after a cancelled colour dialog, so typing can go on in either case.
  m_RichEdit.SetFocus();
}

// No template carries the illustration colour button: how its colour would reach an
// illustration is left open, so the button does nothing.
void REditGenericDayDialog::OnColorButton1() {}

bool REditGenericDayDialog::HasGraphicPlugin() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr && globals->m_pComponentManager != nullptr &&
         globals->m_pComponentManager->IsComponentAvailable(kIllustrationType);
}

// Choosing needs the art browser too; removing and tinting only the graphic plug-in and
// an illustration.
void REditGenericDayDialog::EnableIllustrationControls() {
  const bool graphics = HasGraphicPlugin();
  const bool browse = graphics && m_pArtChooser != nullptr;
  const bool illustrated = graphics && m_pPreview != nullptr && m_pPreview->GetIllustration() != nullptr;
  if (CWnd* choose = GetDlgItem(static_cast<int>(kChooseIllustration))) choose->EnableWindow(browse);
  if (CWnd* remove = GetDlgItem(static_cast<int>(kRemoveIllustration))) remove->EnableWindow(illustrated);
  // The handle is null when the template has no tint box.
  if (m_TintBox.GetSafeHwnd() != nullptr) m_TintBox.EnableWindow(illustrated);
}

void REditGenericDayDialog::OnChooseIllustration() {
  if (m_pPreview != nullptr && m_pPreview->ChooseIllustration(m_pArtChooser)) OnGraphicChanged();
}

void REditGenericDayDialog::OnRemoveIllustration() { OnGraphicRemoved(); }

void REditGenericDayDialog::OnTintChosen() { ApplyTint(); }

void REditGenericDayDialog::OnGraphicChanged() {
  EnableIllustrationControls();
  // A new illustration takes the tint that the box shows, so with entry 3 selected it is set to 70
  // percent.
  ApplyTint();
  if (m_pPreview != nullptr) m_pPreview->Refresh();
  EmptyUndoBuffer();
}

void REditGenericDayDialog::OnGraphicRemoved() {
  if (m_pPreview != nullptr) {
    m_pPreview->RemoveIllustration();
    m_pPreview->Refresh();
  }
  EnableIllustrationControls();
  EmptyUndoBuffer();
}

// The box lists 100% down to 10%: entry i is (10 - i) × 10 percent.
void REditGenericDayDialog::ShowIllustrationTint() {
  RComponentDocument* illustration = m_pPreview != nullptr ? m_pPreview->GetIllustration() : nullptr;
  m_Tint = illustration != nullptr ? illustration->GetTint() : RComponentDocument::kNoTint;
  // Adding 5 rounds to the nearest ten: a tint of 64 gives (64 + 5) / 10 = 6 and so entry 4, which
  // is 60%. The clamp maps 0 to the last entry, 10%. Selecting an entry this way sends no
  // notification, so the illustration keeps its exact 64 until ApplyTint runs.
  const int entry = std::clamp(10 - static_cast<int>((m_Tint + 5) / 10), 0, 9);
  if (m_TintBox.GetSafeHwnd() != nullptr) m_TintBox.SetCurSel(entry);
}

void REditGenericDayDialog::ApplyTint() {
  // A missing box and a box without a selection, whose -1 is clamped to 0, both lead to 100
  // percent.
  const int selected = m_TintBox.GetSafeHwnd() != nullptr ? m_TintBox.GetCurSel() : 0;
  m_Tint = static_cast<uint32_t>((10 - std::clamp(selected, 0, 9)) * 10);
  RComponentDocument* illustration = m_pPreview != nullptr ? m_pPreview->GetIllustration() : nullptr;
  if (illustration != nullptr) {
    illustration->SetTint(m_Tint, true);
    m_pPreview->Refresh();
  }
  EmptyUndoBuffer();
}

void REditGenericDayDialog::OnTimer(UINT_PTR id) {
  // RefreshPreview clears the flag, so ticks without new typing cost nothing.
  if (id == kRefreshTimer && m_fTextChanged != 0) RefreshPreview();
}

void REditGenericDayDialog::OnClose() {
  if (m_Timer != 0) KillTimer(m_Timer);
  // Zeroed so that OnDestroy does not stop the same timer again.
  m_Timer = 0;
  RBitmapBackDlg::OnClose();
}

void REditGenericDayDialog::OnPaint() {
  // Puts the focus on the note once, at the first paint; later paints must not pull it away from
  // another control.
  if (m_fFirstPaintDone == 0) {
    m_fFirstPaintDone = 1;
    if (m_RichEdit.GetSafeHwnd() != nullptr) m_RichEdit.SetFocus();
  }
  // Default processing does the actual painting and validates the window. Without it WM_PAINT
  // would keep coming.
  Default();
}

void REditGenericDayDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Enter can trigger OK while the focus is still in the size box, so OnSizeFocusLost may not have
  // applied the typed size yet.
  if (m_TypedSize > 0) ApplySize(m_TypedSize);
  // Must precede NoteFits and Commit, which both work on the preview's text; the last typing may
  // still be waiting for the timer.
  RefreshPreview();
  if (!NoteFits() && RAlert().QueryUser(kStrNoteTooLongQuestion) != kAlertYes) {
    m_RichEdit.SetFocus();
    // Any answer but yes keeps the dialog open with nothing committed, so the note can be
    // shortened.
    return;
  }
  if (m_pPreview != nullptr) m_pPreview->Commit();
  EndDialog(IDOK);
}

// The dialog opens no art collection itself, so it closes none: the browser that opened
// them closes them.
void REditGenericDayDialog::OnDestroy() {
  if (m_Timer != 0) KillTimer(m_Timer);
  m_Timer = 0;
  // The preview was built on this dialog and one of its controls, so it goes before the base class
  // finishes the teardown.
  m_pPreview.reset();
  RBitmapBackDlg::OnDestroy();
}
