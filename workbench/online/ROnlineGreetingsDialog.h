// "Prepare Your Message" (template 1720 over bitmap 10004): the recipients, subject and
// message of an online card, sent through the program's online session with the card
// attached as a 640 x 469 JPEG picture "Attached.jpg".
#pragma once

#include <cstdint>
#include <string>

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapStatic.h"
#include "mfc/CEdit.h"
#include "mfc/CGdiObject.h"
#include "mfc/CListBox.h"
#include "mfc/CStatic.h"

class RBitmapImage;
class ROnlineSession;
class RProject;

class ROnlineGreetingsDialog : public RBitmapBackDlg {
 public:
  enum {
    kAddButton = 1000,
    kDeleteButton = 1001,
    kSendButton = 1003,
    kConfigureButton = 1004,
    kSubjectEdit = 1007,
    kMessageEdit = 1008,
    kAddressEdit = 1009,
    kRecipientList = 1010,
    kStatusText = 1014
  };
  static constexpr int kMaxRecipients = 100;
  static constexpr int32_t kPictureWidth = 640;
  static constexpr int32_t kPictureHeight = 469;

  ROnlineGreetingsDialog(RProject* project, CWnd* parent);
  ~ROnlineGreetingsDialog() override;

  // The card as the picture that is sent: the whole project fitted and centred on
  // white; the caller owns it. Null when the project gives no picture.
  static RBitmapImage* CreateCardPicture(RProject& project);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnCancel() override;
  void OnOK() override {}
  afx_msg void OnAdd();
  afx_msg void OnDelete();
  afx_msg void OnConfigure();
  afx_msg void OnSend();
  DECLARE_MESSAGE_MAP()

 private:
  static void OnSendProgress(int32_t code, uintptr_t first, uintptr_t second, void* data);
  // False when the user chose not to send.
  bool ConfirmEmptyTexts();
  // The temporary JPEG file of the card; throws when it cannot be made.
  std::string WriteAttachment();
  bool Send(const std::string& attachmentPath);
  void EnableEditing(bool enable);
  void SetStatus(const CString& text);

  CEdit m_SubjectEdit;
  CEdit m_MessageEdit;
  CEdit m_AddressEdit;
  CListBox m_RecipientList;
  RBitmapButton m_SendButton;
  RBitmapButton m_AddButton;
  RBitmapButton m_DeleteButton;
  RBitmapButton m_ConfigureButton;
  RBitmapButton m_CancelButton;
  CStatic m_StatusText;
  CFont m_LabelFont;
  RBitmapStatic m_Labels[7];
  RProject* m_pProject;
  ROnlineSession* m_pSession;
  bool m_fSending = false;
  // Cancel while sending: the dialog ends once the send has returned.
  bool m_fCancelAfterSend = false;
};
