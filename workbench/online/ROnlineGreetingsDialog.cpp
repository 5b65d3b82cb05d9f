/*
 * Gathers recipients, subject and message, and mails them with a JPEG picture of the card. OnSend
 * leads the work: it checks the mail configuration, the recipients and the empty texts, writes the
 * picture to a temporary file, hands everything to the session and removes the file. The session
 * reports its progress through a static callback that the constructor registers and the destructor
 * withdraws. The sending flag is shared by the handlers: while it is set, a cancel is noted rather
 * than carried out, and OnSend ends the dialog once the send has returned.
 */
#include "ROnlineGreetingsDialog.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "ErrorCodes.h"
#include "RAlert.h"
#include "RBitmapImage.h"
#include "RImageLibrary.h"
#include "RLabelFont.h"
#include "ROnlineSession.h"
#include "RProject.h"
#include "RResourceManager.h"
#include "RSolidColor.h"
#include "RTempFileBuffer.h"
#include "RWaitCursor.h"
#include "StringIds.h"
#include "mfc/CWinApp.h"
#include "mfc/DataExchange.h"
#include "win/window.h"

namespace {

constexpr UINT kTemplate = 1720;
constexpr UINT kBackground = 10004;
constexpr uint32_t kNoRecipientsMessage = kStrNoRecipientsMessage;
constexpr uint32_t kTooManyRecipientsMessage = kStrTooManyRecipientsMessage;
constexpr uint32_t kInvalidAddressMessage = kStrInvalidAddressMessage;
constexpr uint32_t kNoSubjectNorMessageQuestion = kStrNoSubjectNorMessageQuestion;
constexpr uint32_t kNoSubjectQuestion = kStrNoSubjectQuestion;
constexpr uint32_t kNoMessageQuestion = kStrNoMessageQuestion;
constexpr uint32_t kAttachmentName = kStrAttachmentName;
constexpr uint32_t kPreparingStatus = kStrPreparingStatus;
constexpr uint32_t kSendingStatus = kStrSendingStatus;
// Status texts of the progress codes 1000 to 1007.
constexpr uint32_t kFirstProgressStatus = kStrFirstProgressStatus;
constexpr int kAddressLimit = 50, kSubjectLimit = 100, kMessageLimit = 32000;
// Matched with m_Labels by position in DoDataExchange, so the number of ids must not exceed the
// size of that array, now 7.
constexpr int kLabelIds[] = {1012, 1200, 1015, 1011, 1013, 1201, 1016};

CString ResourceText(uint32_t id) { return RResourceManager::GetResourceManager().GetResourceString(id).GetBuffer(); }

// Copies `source` centred onto `target`.
void CopyCentred(const RBitmapImage& source, RBitmapImage& target) {
  // A picture of 313 x 469 on a target of 640 x 469 starts at left (640 - 313) / 2 = 163 and top
  // 0. A source larger than the target is cut at its right and bottom edges, which keeps the
  // writes inside the target.
  const int32_t width = std::min(source.GetWidthInPixels(), target.GetWidthInPixels());
  const int32_t height = std::min(source.GetHeightInPixels(), target.GetHeightInPixels());
  const int32_t left = (target.GetWidthInPixels() - width) / 2, top = (target.GetHeightInPixels() - height) / 2;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) target.SetPixelColor(left + x, top + y, source.GetPixelColor(x, y));
}

void RemoveFile(const std::string& path) {
  // An empty path means that no attachment was made.
  if (!path.empty()) std::remove(path.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(ROnlineGreetingsDialog, RBitmapBackDlg)
  ON_BN_CLICKED(kAddButton, &ROnlineGreetingsDialog::OnAdd)
  ON_BN_CLICKED(kDeleteButton, &ROnlineGreetingsDialog::OnDelete)
  ON_BN_CLICKED(kConfigureButton, &ROnlineGreetingsDialog::OnConfigure)
  ON_BN_CLICKED(kSendButton, &ROnlineGreetingsDialog::OnSend)
END_MESSAGE_MAP()

ROnlineGreetingsDialog::ROnlineGreetingsDialog(RProject* project, CWnd* parent)
    : RBitmapBackDlg(kTemplate, kBackground, parent),
      m_pProject(project),
      m_pSession(ROnlineSession::GetApplicationSession()) {
  // The callback receives this pointer back as its data. The session may be null, and the other
  // uses of it in the dialog's handlers test for that too.
  if (m_pSession != nullptr) m_pSession->SetStatusCallback(&ROnlineGreetingsDialog::OnSendProgress, this);
}

// The session outlives the dialog: it must not call back into it afterwards.
ROnlineGreetingsDialog::~ROnlineGreetingsDialog() {
  if (m_pSession != nullptr) m_pSession->SetStatusCallback(nullptr, nullptr);
}

void ROnlineGreetingsDialog::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_Control(dx, kSubjectEdit, m_SubjectEdit);
  DDX_Control(dx, kMessageEdit, m_MessageEdit);
  DDX_Control(dx, kAddressEdit, m_AddressEdit);
  DDX_Control(dx, kRecipientList, m_RecipientList);
  DDX_Control(dx, kSendButton, m_SendButton);
  DDX_Control(dx, kAddButton, m_AddButton);
  DDX_Control(dx, kDeleteButton, m_DeleteButton);
  DDX_Control(dx, kConfigureButton, m_ConfigureButton);
  DDX_Control(dx, IDCANCEL, m_CancelButton);
  DDX_Control(dx, kStatusText, m_StatusText);
  for (size_t i = 0; i < std::size(kLabelIds); ++i) DDX_Control(dx, kLabelIds[i], m_Labels[i]);
}

BOOL ROnlineGreetingsDialog::OnInitDialog() {
  // The base class runs DoDataExchange, which attaches the controls to the members. The buttons,
  // labels and edits can be used only after this call.
  RBitmapBackDlg::OnInitDialog();
  struct Looks {
    RBitmapButton& button;
    int32_t up, down, focus;
  };
  // The bitmaps stand in the order of the fields, up, down, focus, which is not their numeric
  // order: Send has 22284, 22282 and 22283.
  const Looks looks[] = {{m_SendButton, 22284, 22282, 22283},
                         {m_AddButton, 22263, 22261, 22262},
                         {m_DeleteButton, 22275, 22273, 22274},
                         {m_ConfigureButton, 22272, 22270, 22271},
                         {m_CancelButton, 22209, 22207, 22208}};
  for (const Looks& look : looks) {
    look.button.SetDisplayOptions(true, false);
    look.button.LoadBitmaps(look.up, look.down, look.focus);
  }
  const bool haveFont = framework::CreateLabelFont(m_LabelFont);
  for (RBitmapStatic& label : m_Labels) {
    if (haveFont) label.SetFont(&m_LabelFont);
    // The caption comes from the dialog template and is handed on to the label, so the wording
    // stays in the template.
    CString text;
    label.GetWindowText(text);
    label.SetText(text);
  }
  m_AddressEdit.LimitText(kAddressLimit);
  m_SubjectEdit.LimitText(kSubjectLimit);
  m_MessageEdit.LimitText(kMessageLimit);
  SetStatus("");
  return FALSE;
}

BOOL ROnlineGreetingsDialog::PreTranslateMessage(MSG* msg) {
  // Return in the address field adds the recipient, and in the subject field it is swallowed;
  // returning TRUE stops further handling of the key. During a send these shortcuts are off,
  // because OnAdd and OnDelete would change the list that is being sent.
  if (msg->message == WM_KEYDOWN && !m_fSending) {
    if (msg->wParam == VK_RETURN && msg->hwnd == m_AddressEdit.GetSafeHwnd()) {
      OnAdd();
      return TRUE;
    }
    if (msg->wParam == VK_RETURN && msg->hwnd == m_SubjectEdit.GetSafeHwnd()) return TRUE;
    if (msg->wParam == VK_DELETE && msg->hwnd == m_RecipientList.GetSafeHwnd()) {
      OnDelete();
      return TRUE;
    }
  }
  return RBitmapBackDlg::PreTranslateMessage(msg);
}

void ROnlineGreetingsDialog::OnAdd() {
  // The limit is tested before the address is read, so with 100 recipients in the list the typed
  // text stays in the field.
  if (m_RecipientList.GetCount() >= kMaxRecipients) {
    RAlert().AlertUser(kTooManyRecipientsMessage);
    return;
  }
  CString address;
  m_AddressEdit.GetWindowText(address);
  // An empty field is passed over without a message.
  if (address.IsEmpty()) return;
  if (ROnlineSession::IsValidEmailAddress(address.GetString())) {
    m_AddressEdit.SetWindowText("");
    m_RecipientList.AddString(address.GetString());
    return;
  }
  RAlert().AlertUser(kInvalidAddressMessage);
  // The rejected address is selected whole, so that typing replaces it and a small slip can still
  // be corrected.
  m_AddressEdit.SetSel(0, -1);
  m_AddressEdit.SetFocus();
}

void ROnlineGreetingsDialog::OnDelete() {
  const int selected = m_RecipientList.GetCurSel();
  // Without a selection the list box answers with a negative index, and nothing is deleted.
  if (selected >= 0) m_RecipientList.DeleteString(static_cast<UINT>(selected));
}

void ROnlineGreetingsDialog::OnConfigure() {
  if (m_pSession != nullptr) m_pSession->ConfigureMail(GetSafeHwnd());
}

// While a send runs, OnSend is still on the stack and uses the dialog's members, so the dialog
// must not end here. The flag leaves the ending to OnSend; the session has already been told to
// stop.
void ROnlineGreetingsDialog::OnCancel() {
  if (m_pSession != nullptr) m_pSession->CancelSend();
  if (m_fSending) {
    m_fCancelAfterSend = true;
    return;
  }
  EndDialog(IDCANCEL);
}

bool ROnlineGreetingsDialog::ConfirmEmptyTexts() {
  CString subject, message;
  m_SubjectEdit.GetWindowText(subject);
  m_MessageEdit.GetWindowText(message);
  // Zero stands for "nothing to ask". An empty subject with the message "Hi" asks
  // kNoSubjectQuestion; with both texts filled the send goes on without a question.
  uint32_t question = 0;
  if (subject.IsEmpty() && message.IsEmpty())
    question = kNoSubjectNorMessageQuestion;
  else if (subject.IsEmpty())
    question = kNoSubjectQuestion;
  else if (message.IsEmpty())
    question = kNoMessageQuestion;
  if (question == 0 || RAlert().QueryUser(question) == kAlertYes) return true;
  SetActiveWindow();
  return false;
}

void ROnlineGreetingsDialog::OnSend() {
  // The flag also keeps a second send from starting inside the first.
  if (m_pSession == nullptr || m_fSending) return;
  if (!m_pSession->CanSendMail()) {
    CWnd* main = AfxGetMainWnd();
    // The send goes on only if the user completes the configuration; a refusal returns to the
    // dialog with its texts untouched.
    if (!m_pSession->EnsureMailConfiguration(main != nullptr ? main->GetSafeHwnd() : nullptr)) return;
  }
  if (m_RecipientList.GetCount() == 0) {
    RAlert().AlertUser(kNoRecipientsMessage);
    return;
  }
  if (!ConfirmEmptyTexts()) return;

  bool sent = false;
  {
    RWaitCursor wait;
    EnableEditing(false);
    SetStatus(ResourceText(kPreparingStatus));
    m_fSending = true;
    // Declared outside the try block so that the file can be removed after success, failure and
    // exception alike. It stays empty if WriteAttachment throws.
    std::string attachment;
    try {
      attachment = WriteAttachment();
      SetStatus(ResourceText(kSendingStatus));
      sent = Send(attachment);
    } catch (YException code) {
      ReportException(code);
    } catch (...) {
      // Any other failure is reported; the card stays unsent.
      ReportException(kErrUnknownException);
    }
    m_fSending = false;
    RemoveFile(attachment);
  }
  // A card that went out before the cancel took effect still ends with IDOK. A failed send without
  // a cancel leaves the dialog open, with its fields enabled for another try.
  if (sent || m_fCancelAfterSend) {
    SetActiveWindow();
    EndDialog(sent ? IDOK : IDCANCEL);
    return;
  }
  EnableEditing(true);
  SetStatus("");
}

RBitmapImage* ROnlineGreetingsDialog::CreateCardPicture(RProject& project) {
  const RSolidColor background(kWhite);
  // The project fits its picture into the size and may return a smaller one, for example 313
  // pixels wide instead of 640. The white ground painted below shows in the margins.
  std::unique_ptr<RBitmapImage> fitted(
      project.CreatePreviewBitmap(RIntSize(kPictureWidth, kPictureHeight), RColor(background), 24));
  if (!fitted) return nullptr;
  auto picture = std::make_unique<RBitmapImage>();
  picture->Initialize(kPictureWidth, kPictureHeight, 24);
  for (int32_t y = 0; y < kPictureHeight; ++y)
    for (int32_t x = 0; x < kPictureWidth; ++x) picture->SetPixelColor(x, y, background);
  CopyCentred(*fitted, *picture);
  return picture.release();
}

// On success the file passes to the caller, which removes it after the send. On failure the caller
// never learns the path, so the file has to be removed here.
std::string ROnlineGreetingsDialog::WriteAttachment() {
  std::unique_ptr<RBitmapImage> picture(m_pProject != nullptr ? CreateCardPicture(*m_pProject) : nullptr);
  if (!picture) throw YException(kErrUnknownException);
  RTempFileBuffer buffer(0);
  const std::string path = buffer.GetFilePath().GetBuffer();
  try {
    if (!RImageLibrary::ExportImage(*picture, buffer, kImageFormatJPEG)) throw YException(RImageLibrary::GetLastException());
    // A code other than zero counts as failure. The flush comes before the path is returned,
    // because the mail core opens the file by its name and must find all the data in it.
    if (const YException failed = buffer.Flush()) throw failed;
  } catch (...) {
    RemoveFile(path);
    throw;
  }
  return path;
}

bool ROnlineGreetingsDialog::Send(const std::string& attachmentPath) {
  std::vector<std::string> recipients;
  for (int row = 0; row < m_RecipientList.GetCount(); ++row) {
    CString address;
    m_RecipientList.GetText(row, address);
    recipients.emplace_back(address.GetString());
  }
  // The pointers are collected in a second pass, after the last string has been added. Growing the
  // vector of strings moves them, and pointers taken earlier could then point to freed text.
  std::vector<const char*> recipientTexts;
  for (const std::string& address : recipients) recipientTexts.push_back(address.c_str());
  // The character 1 parts the file's path from the name the recipient sees, as in "card.tmp", 1,
  // "Attached.jpg".
  const std::string attachment = attachmentPath + '\x01' + ResourceText(kAttachmentName).GetString();
  const char* attachments[] = {attachment.c_str()};
  CString subject, message;
  m_SubjectEdit.GetWindowText(subject);
  m_MessageEdit.GetWindowText(message);
  // The strings and arrays are locals that live until this call returns. The count fits 16 bits
  // because OnAdd stops at 100 recipients.
  return m_pSession->SendMail(subject.GetString(), message.GetString(), attachments, 1, recipientTexts.data(),
                              static_cast<int16_t>(recipientTexts.size()));
}

// The Cancel button is not in the list and stays usable during the send. The window is repainted
// at once when the controls are disabled, since lengthy work follows in the same handler.
void ROnlineGreetingsDialog::EnableEditing(bool enable) {
  const BOOL on = enable ? TRUE : FALSE;
  for (CWnd* control : std::initializer_list<CWnd*>{&m_SubjectEdit, &m_MessageEdit, &m_AddressEdit, &m_RecipientList,
                                                    &m_SendButton, &m_AddButton, &m_DeleteButton, &m_ConfigureButton})
    control->EnableWindow(on);
  if (!enable) UpdateWindow();
}

void ROnlineGreetingsDialog::SetStatus(const CString& text) {
  if (m_StatusText.GetSafeHwnd() == nullptr) return;
  m_StatusText.SetWindowText(text.GetString());
  // The status is drawn over the dialog's picture: the old text goes with the picture under it.
  CRect place;
  // The rectangle comes in screen coordinates, while InvalidateRect expects the dialog's own.
  m_StatusText.GetWindowRect(&place);
  ScreenToClient(&place);
  InvalidateRect(&place, TRUE);
  // Painted immediately: during a send the handler has not yet returned to the message loop.
  UpdateWindow();
}

void ROnlineGreetingsDialog::OnSendProgress(int32_t code, uintptr_t, uintptr_t, void* data) {
  auto* dialog = static_cast<ROnlineGreetingsDialog*>(data);
  if (dialog == nullptr || dialog->GetSafeHwnd() == nullptr) return;
  // The range test keeps other notifications from picking an unrelated string. The offset from the
  // first code selects the text: first code + 3 gives the fourth one.
  if (code < ROnlineSession::kFirstProgress || code > ROnlineSession::kLastProgress) return;
  dialog->SetStatus(ResourceText(kFirstProgressStatus + static_cast<uint32_t>(code - ROnlineSession::kFirstProgress)));
}
