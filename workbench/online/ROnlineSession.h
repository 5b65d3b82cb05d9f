// The program's one gateway to the internet features: it starts and stops the
// communications core, makes sure an internet-access configuration exists (through
// the configuration library's wizard), sends mail with attachments, opens web pages
// in the user's browser, and turns the core's errors and progress into messages.
// With an America Online connection it shows the dialogs that guide the user.
#pragma once

#include <cstdint>

#include "win/base.h"

class ROnlineSession {
 public:
  // Progress codes of a send (the first value the status callback gets).
  enum EProgress { kFirstProgress = 1000, kLastProgress = 1007 };
  using YStatusCallback = void (*)(int32_t code, uintptr_t first, uintptr_t second, void* data);

  ROnlineSession() = default;
  ~ROnlineSession();
  ROnlineSession(const ROnlineSession&) = delete;
  ROnlineSession& operator=(const ROnlineSession&) = delete;

  // Starts the core (once); false when it does not start.
  bool Open(HWND parent);
  void Close();
  bool IsOpen() const { return m_fOpen; }

  void SetStatusCallback(YStatusCallback callback, void* data);
  static bool IsValidEmailAddress(const char* address);
  // The stored configuration is complete for mail.
  bool CanSendMail();
  // `parts`: 1 e-mail, 2 connection, 4 browser. With `checkFirst` a complete
  // configuration is taken as it is; otherwise (or when incomplete) the wizard runs.
  bool EnsureConfiguration(HWND parent, int parts, bool checkFirst);
  bool EnsureMailConfiguration(HWND parent) { return EnsureConfiguration(parent, kMailParts, true); }
  bool ConfigureMail(HWND parent) { return EnsureConfiguration(parent, kMailParts, false); }
  // Attachments are "path\x01name" strings. False when it was not sent; the user has
  // seen the reason.
  bool SendMail(const char* subject, const char* message, const char* const* attachments, int16_t attachmentCount,
                const char* const* recipients, int16_t recipientCount);
  // Ends the send under way as soon as the core's wait returns; a cancel while the
  // server is being reached stops the send before the mail dialogue.
  void CancelSend();
  // Null opens the default service page.
  bool LaunchBrowser(const char* address, HWND parent);

  // The session of the running program (not owned); null before the program sets it.
  static void SetApplicationSession(ROnlineSession* session);
  static ROnlineSession* GetApplicationSession();

 private:
  static constexpr int kMailParts = 3;
  static constexpr int kBrowserParts = 6;

  bool SendThroughCore(void* request, const char* server);
  static int ReportError(int code, uintptr_t first, uintptr_t second);
  static void RelayNotification(int32_t handle, int16_t code, uintptr_t first, uintptr_t second, uintptr_t user);
  static bool ShowAolLaunchSteps(bool showAddress, HWND window);

  bool m_fOpen = false;
  int32_t m_Connection = -1;
  bool m_fCancelled = false;
  YStatusCallback m_pStatusCallback = nullptr;
  void* m_pCallbackData = nullptr;
};
