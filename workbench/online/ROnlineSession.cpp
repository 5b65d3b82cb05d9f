/*
 * Runs the program's mail and browser launches on top of the comm core. The core is started on
 * first need, and the operations read the stored configuration afresh, asking the user to complete
 * it where it falls short. SendMail builds the request and SendThroughCore carries it over one
 * connection, whose notifications are relayed to the registered status callback. CancelSend works
 * on the same connection and cancel flag from within a running send. A file-wide flag decides
 * whether an error from the core is shown, so that one operation brings at most one alert until
 * the flag is set again.
 */
#include "ROnlineSession.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "ErrorCodes.h"
#include "RAlert.h"
#include "RAolDialogs.h"
#include "RResourceManager.h"
#include "StringIds.h"
#include "cAddress.h"
#include "comm.h"
#include "comm_cfg.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"

namespace {

constexpr uint32_t kTimedOutMessage = kStrTimedOutMessage;
constexpr uint32_t kSendErrorMessage = kStrSendErrorMessage;
constexpr uint32_t kOnlineErrorMessage = kStrOnlineErrorMessage;
constexpr uint32_t kNoBrowserMessage = kStrNoBrowserMessage;
constexpr int kTimedOut = 12018;
constexpr int kSendError = 12102;
constexpr int kLaunchEndedQuietly = 12002;
constexpr int kBrowserNotStarted = 12007;
constexpr int kLaunchOnlineError = 12012;
constexpr int kAmericaOnline = 3;
constexpr uint16_t kSmtpPort = 25;
constexpr const char* kDefaultServicePage = "https://www.inkwold-connection.example/";
constexpr const char* kConfigurationNeeded =
    "The configuration information is necessary before connecting to the web site.\nPlease Try Again";

ROnlineSession* gApplicationSession = nullptr;
// Set while an operation may report an error; cleared once one has been reported.
bool gOnlineOperation = false;
// The address the America Online address dialog shows.
std::string gAolAddress;

HWND MainWindow() {
  CWnd* main = AfxGetMainWnd();
  return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

// The stored configuration: the user's record and the core's parameters.
struct Configuration {
  CommCfgRecord record{};
  ConnectionParams params{};
  char location[MAX_PATH] = {};
  HKEY key = nullptr;
  char internalLocation[MAX_PATH] = {};
  HKEY internalKey = nullptr;
  bool hasInternal = false;

  // False when the configuration's place is not known.
  bool Read() {
    // Without a location nothing is read, and the record and parameters stay zeroed.
    if (!GetGralvexParamCfgLocDLL(location, sizeof location, &key, 0)) return false;
    comm_cfgGetConfigurationDLL(&record, location, key);
    hasInternal = GetGralvexInternalCfgLocDLL(internalLocation, sizeof internalLocation, &internalKey, 0) != 0;
    // The parameters take two steps: this call loads the stored ones into the core, the next
    // copies the core's current ones out. Without an internal location the copy shows what the
    // core already holds.
    if (hasInternal) commReadParams(internalLocation, internalKey);
    commGetParams(&params);
    return true;
  }
};

// "host:port" names the port; otherwise the mail port.
cAddress MailServerAddress(const std::string& server) {
  // "host:2525" gives host and port 2525. "host:", "host:abc" and "host:70000" fail one of the
  // tests, and the whole text becomes the host with port 25.
  const size_t colon = server.rfind(':');
  if (colon != std::string::npos && colon > 0 && colon + 1 < server.size() &&
      server.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
    const unsigned long port = std::strtoul(server.c_str() + colon + 1, nullptr, 10);
    if (port > 0 && port <= 65535) return cAddress(server.substr(0, colon).c_str(), static_cast<uint16_t>(port));
  }
  return cAddress(server.c_str(), kSmtpPort);
}

template <size_t N>
std::string FieldText(const char (&field)[N]) {
  // A field filled to its last character has no terminating zero, so the length is bounded by the
  // array.
  return std::string(field, strnlen(field, N));
}

}  // namespace

ROnlineSession::~ROnlineSession() {
  Close();
  // Another session may have been registered in the meantime; only this one's own entry is
  // cleared.
  if (gApplicationSession == this) gApplicationSession = nullptr;
}

void ROnlineSession::SetApplicationSession(ROnlineSession* session) { gApplicationSession = session; }

ROnlineSession* ROnlineSession::GetApplicationSession() { return gApplicationSession; }

bool ROnlineSession::Open(HWND) {
  // The core is initialised once, but each successful call turns error reporting on again.
  if (!m_fOpen) {
    if (commInit(&ROnlineSession::ReportError, nullptr) != 0) return false;
    m_fOpen = true;
  }
  gOnlineOperation = true;
  return true;
}

void ROnlineSession::Close() {
  if (!m_fOpen) return;
  commShutdown();
  gOnlineOperation = false;
  m_fOpen = false;
}

void ROnlineSession::SetStatusCallback(YStatusCallback callback, void* data) {
  m_pStatusCallback = callback;
  m_pCallbackData = data;
}

bool ROnlineSession::IsValidEmailAddress(const char* address) { return commIsValidEmailAddress(address); }

bool ROnlineSession::CanSendMail() {
  if (!m_fOpen && !Open(nullptr)) return false;
  Configuration configuration;
  if (!configuration.Read()) return false;
  return comm_cfgVerifyEmailConfigDLL(&configuration.record, &configuration.params) != 0;
}

bool ROnlineSession::EnsureConfiguration(HWND parent, int parts, bool checkFirst) {
  if (!m_fOpen && !Open(nullptr)) return false;
  Configuration configuration;
  // The internal location is required because the changed parameters are written back to it below.
  if (!configuration.Read() || !configuration.hasInternal) return false;
  // With checkFirst a complete configuration returns here and the user sees no dialog.
  if (checkFirst && comm_cfgVerifyConfigDLL(&configuration.record, &configuration.params, parts) != 0) return true;
  const int chosen = comm_cfgConfigureDLL(parent, &configuration.record, &configuration.params, parts, 0);
  // Zero means the user gave up: neither the record nor the parameters are stored.
  if (chosen == 0) return false;
  comm_cfgSetConfigurationDLL(&configuration.record, configuration.location, configuration.key);
  commSetParams(&configuration.params);
  // Without a registry key the location is a file path, and its folder has to exist before the
  // parameters are written.
  if (configuration.internalKey == nullptr) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(configuration.internalLocation).parent_path(), ignored);
  }
  commWriteParams(configuration.internalLocation, configuration.internalKey);
  return true;
}

bool ROnlineSession::SendMail(const char* subject, const char* message, const char* const* attachments,
                              int16_t attachmentCount, const char* const* recipients, int16_t recipientCount) {
  if (!CanSendMail() && !EnsureMailConfiguration(MainWindow())) return false;
  // Set again here because an earlier alert or cancel has cleared it, and a session that is
  // already open does not pass through Open.
  gOnlineOperation = true;
  // Reset before the connection starts, so that a cancel of an earlier send does not stop this
  // one.
  m_fCancelled = false;
  CommMailRequest request{kMailRequestSize, subject, nullptr,  nullptr,  nullptr,        message,
                          recipients,       recipientCount, attachments, attachmentCount};
  Configuration configuration;
  // Read after the check above, which may have let the user change the stored configuration.
  configuration.Read();
  const bool aol = configuration.params.IPConnectionType == kAmericaOnline;
  if (aol && RAolConnectDlg(CWnd::FromHandle(MainWindow())).DoModal() != IDOK) return false;
  // The request holds bare pointers, so these strings must live until SendThroughCore returns.
  const std::string address = FieldText(configuration.record.emailAddress);
  const std::string name = FieldText(configuration.record.userName);
  const std::string server = FieldText(configuration.record.mailServer);
  request.senderAddress = address.c_str();
  request.senderName = name.c_str();
  commSetParams(&configuration.params);
  if (!SendThroughCore(&request, server.c_str())) return false;
  if (aol) RAolSendDoneDlg(CWnd::FromHandle(MainWindow())).DoModal();
  return true;
}

// The mail protocol on a context of its own; a failed step ends the dialogue with the
// server and the send.
bool ROnlineSession::SendThroughCore(void* mail, const char* server) {
  auto* request = static_cast<CommMailRequest*>(mail);
  CommPrepareState state{0, nullptr};
  CommPrepareRecord context{kCommSMTP, &state};
  // Tells the handler below whether there is a context to release.
  bool prepared = false;
  try {
    if (commPrepare(&context) != 0) throw YException(kErrOnlineStepFailed);
    prepared = true;
    cAddress address = MailServerAddress(server);
    const std::string host = address.host();
    request->server = host.c_str();
    // The session passes itself as the user value, from which RelayNotification finds its way
    // back. The member is assigned only when the call returns, so during the connection it is
    // still -1.
    m_Connection = commConnect(&context, kCommBoth, &address, &ROnlineSession::RelayNotification,
                               reinterpret_cast<uintptr_t>(this), -1);
    if (m_Connection == -1) throw YException(kErrOnlineStepFailed);
    // The core starts each dialogue afresh: a cancel during the connection would be lost.
    if (m_fCancelled) throw YException(kErrOnlineStepFailed);
    int32_t length = kMailRequestSize;
    if (commSetBlocking(m_Connection, 1) != 0 || commSendMessage(m_Connection, request, &length, 1, -1, 0) != 0)
      throw YException(kErrOnlineStepFailed);
    commDisconnect(m_Connection, 0, 1);
    m_Connection = -1;
    commUnprepare(&context);
    return true;
  } catch (YException code) {
    if (code != kErrOnlineStepFailed) throw;
    // The connection is closed before its context is released, as on the success path, and only
    // what was reached is undone. Setting -1 keeps a later CancelSend from addressing a connection
    // that has ended.
    if (m_Connection != -1) commDisconnect(m_Connection, 0, 1);
    m_Connection = -1;
    if (prepared) commUnprepare(&context);
    return false;
  }
}

// What the cancel makes fail is the user's choice, not an error to tell.
void ROnlineSession::CancelSend() {
  gOnlineOperation = false;
  m_fCancelled = true;
  // While the connection is still being made there is no number to cancel; the flag set above then
  // stops the send as soon as commConnect returns.
  if (m_Connection != -1) commCancel(m_Connection);
  commCancelAll();
}

bool ROnlineSession::LaunchBrowser(const char* address, HWND parent) {
  // A null address opens the default page.
  const char* page = address != nullptr ? address : kDefaultServicePage;
  if (!EnsureConfiguration(parent, kBrowserParts, true)) {
    RAlert().InformUser(RMBCString(kConfigurationNeeded));
    return false;
  }
  Configuration configuration;
  const bool found = configuration.Read();
  const std::string browser = found ? FieldText(configuration.record.browserApplication) : std::string();
  // Kept file-wide because ShowAolLaunchSteps receives only a flag and a window; it must be set
  // before the launch that calls it.
  gAolAddress = page;
  const int result = commLaunchBrowser(page, found ? browser.c_str() : nullptr, &ROnlineSession::ShowAolLaunchSteps,
                                       parent);
  switch (result) {
    case 0:
      return true;
    // This result ends the launch without an alert, unlike the other failures.
    case kLaunchEndedQuietly:
      return false;
    case kLaunchOnlineError:
      RAlert().AlertUser(kOnlineErrorMessage);
      return false;
    case kBrowserNotStarted:
    default:
      RAlert().AlertUser(kNoBrowserMessage);
      return false;
  }
}

int ROnlineSession::ReportError(int code, uintptr_t, uintptr_t) {
  if (!gOnlineOperation) return 0;
  // Cleared first: the alert's own message loop may bring the next error.
  gOnlineOperation = false;
  // Code 12018 brings the timeout message and 12102 the send message; other codes share the
  // general one.
  if (code == kTimedOut)
    RAlert().AlertUser(kTimedOutMessage);
  else if (code == kSendError)
    RAlert().AlertUser(kSendErrorMessage);
  else
    RAlert().AlertUser(kOnlineErrorMessage);
  return 0;
}

void ROnlineSession::RelayNotification(int32_t, int16_t code, uintptr_t first, uintptr_t second, uintptr_t user) {
  auto* session = reinterpret_cast<ROnlineSession*>(user);
  // The callback is null when no dialog is listening, and the notification is then dropped.
  if (session != nullptr && session->m_pStatusCallback != nullptr)
    session->m_pStatusCallback(code, first, second, session->m_pCallbackData);
}

bool ROnlineSession::ShowAolLaunchSteps(bool showAddress, HWND window) {
  // Declining the first dialog returns false to the launch. The address dialog only informs, so
  // its result is not used.
  if (RAolInstructionsDlg(CWnd::FromHandle(window)).DoModal() != IDOK) return false;
  if (showAddress) {
    RAolURLDlg(CWnd::FromHandle(window != nullptr ? window : MainWindow()), gAolAddress.c_str()).DoModal();
  }
  return true;
}
