/*
 * Carries out one FTP request at a time as a conversation driven by the server's replies.
 * startRequest checks and stores the request, runRequest reads reply lines, and handleReply turns
 * each code into the next command, a transfer or the end. mLogin, mReply, mLast and mPending hold
 * the position in that conversation, so their order of change matters. File data and listings
 * travel over a second connection, mData, opened either to the server or through mListener. The
 * control connection must be up before a request starts.
 */
#include "ftp.h"

#include <strings.h>

#include <cctype>
#include <cstdio>

#include "cCommParams.h"
#include "core.h"
#include "winsock_binding.h"

using namespace netcore;

namespace {

constexpr int kReplyNotice = 3010;
constexpr int kBlockNotice = 3002;
constexpr int kFinishedNotice = 3011;
constexpr size_t kUploadChunk = 8096;
constexpr int kRepliesPerRequest = 10000;
constexpr uint64_t kQuitWaitMs = 2000;
constexpr uint64_t kAbortWaitMs = 180;

// Indexed by command number, so the order must match the command constants and the numbers used in
// commandStep: 1 is RETR, 7 is MKD, 13 is NLST.
const char* const kWords[] = {"",     "RETR", "STOR", "STOU", "APPE", "DELE", "ABOR", "MKD",
                              "CWD",  "CDUP", "RMD",  "PWD",  "LIST", "NLST", "PORT", "PASV",
                              "TYPE", "QUIT", "REIN", "USER", "PASS", "ACCT"};

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string text(const char* value) { return value ? value : ""; }

// Both kinds of slash count, so "out\new/a.txt" gives "a.txt"; a path without one is returned
// whole.
std::string fileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string dotted(const sockaddr_in& address) { return cIPCore::instance().api().inet_ntoa(address.sin_addr); }

bool localAddressOf(SOCKET s, sockaddr_in& address) {
  int length = sizeof address;
  return cIPCore::instance().api().getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
}

// The six numbers of a passive reply: after "(", else after the first space and the
// non-digits that follow it.
bool passiveNumbers(const std::string& line, int numbers[6]) {
  size_t at = line.find('(');
  if (at == std::string::npos) {
    at = line.find(' ');
    if (at == std::string::npos) return false;
    while (at < line.size() && !std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
  } else {
    ++at;
  }
  for (int i = 0; i < 6; ++i) {
    if (at >= line.size() || !std::isdigit(static_cast<unsigned char>(line[at]))) return false;
    int value = 0;
    // Stopping once the value reaches 1000 keeps a long run of digits from overflowing; the check
    // below then refuses it.
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) && value < 1000)
      value = value * 10 + (line[at++] - '0');
    if (value > 255) return false;
    numbers[i] = value;
    if (i < 5) {
      if (at >= line.size() || line[at] != ',') return false;
      ++at;
    }
  }
  return true;
}

// Runs for the active-mode listener. user is the address of mAccepted and first is the handle the
// core gave the incoming connection, which acceptData picks up.
void onListenerNotice(int32_t, int16_t code, uintptr_t first, uintptr_t, uintptr_t user) {
  if (code == kAccepted) *reinterpret_cast<int32_t*>(user) = static_cast<int32_t>(first);
}

}  // namespace

cFTPObject::cFTPObject(cTransport* transport) : cLineConnection(kCommFTP, transport) {}

cFTPObject::~cFTPObject() = default;

int cFTPObject::connect(const cAddress& address, int32_t timeoutMs, bool wait) {
  cAddress server = address;
  if (server.port() == 0) server.setPort(21);
  cAddress proxy;
  // Through a proxy the socket goes to the proxy, and the real host is kept so that startRequest
  // can append it to the user name as user@host.
  if (proxyFor(cCommParams::kFTPProxy, proxy) && !inNoProxyList(server.host())) {
    mServerHost = server.host();
    server = proxy;
  }
  // Tells runRequest that the greeting has not been handled yet, so the first command waits for
  // reply 220.
  mLogin = kConnecting;
  const int result = cConnection::connect(server, timeoutMs, wait);
  // A time-out is told by a notification and returned as it is, while other failures go through
  // the error path.
  if (result == kTimeout) {
    notify(kTimedOut, 2, 0);
    return kTimeout;
  }
  if (result != 0) {
    trace("[M] Connection to remote high-level TCP server failed (%d)\n", result);
    return reportError(kProtocolConnectFailed, static_cast<uintptr_t>(handle()), static_cast<uintptr_t>(result));
  }
  return 0;
}

void cFTPObject::cancel() {
  cConnection::cancel();
  // A transfer waits on the data connection, so cancelling the control connection alone would not
  // reach it.
  if (mData) mData->connection().cancel();
}

void cFTPObject::endSession(bool graceful) {
  if (socket().native() == INVALID_SOCKET || mLogin != kLoggedIn || mReply == kEnded) return;
  // ABOR is worth sending only while a data connection is open.
  if (!graceful && !mData) return;
  const uint64_t until = nowMs() + (graceful ? kQuitWaitMs : kAbortWaitMs);
  const bool wasBlocking = blocking();
  // Blocking is switched on for the replies read here and put back afterwards, whatever the caller
  // had chosen.
  setBlocking(true);
  mReply = kCommandSent;
  if (sendCommand(graceful ? kQuit : kAbor, "") == 0) {
    // Ends at 16 replies even if the server keeps talking; the deadline limits the time, 2000 ms
    // for QUIT and 180 ms for ABOR.
    for (int replies = 0; replies < 16 && mReply != kEnded && mReply != kFinished; ++replies) {
      std::string line;
      if (readLine(*this, mInput, line, until) != 0) break;
      handleReply(line);
    }
  }
  setBlocking(wasBlocking);
  closeData();
}

int cFTPObject::startRequest(const void* request, int32_t length, RequestEntry entry) {
  if (socket().native() == INVALID_SOCKET) return reportError(kNoConnection, static_cast<uintptr_t>(handle()), 0);
  if ((entry == RequestEntry::kSendMessage || entry == RequestEntry::kRead) && !blocking())
    return reportError(kNotBlocking, static_cast<uintptr_t>(handle()), 0);
  const auto* ftp = static_cast<const CommFtpRequest*>(request);
  // The size has to match both the passed length and the known structure size before other fields
  // are read.
  if (!ftp || ftp->size != length || ftp->size != kFtpRequestSize) return reportError(kBadArgument, 0, 0);
  if (ftp->command < 0 || ftp->command > kNlst) return reportError(kFtpBadCommand, static_cast<uintptr_t>(ftp->command), 0);
  mArgument = text(ftp->argument);
  mUser = text(ftp->user);
  if (mUser.empty()) mUser = "anonymous";
  if (!mServerHost.empty()) mUser += "@" + mServerHost;
  mPassword = text(ftp->password);
  const std::string given = text(ftp->user);
  if (mPassword.empty() && (given.empty() || strcasecmp(given.c_str(), "anonymous") == 0)) mPassword = "visit@";
  mAccount = text(ftp->account);
  // Texts with a line break would start commands of the caller's making.
  if (hasLineBreak(mArgument) || hasLineBreak(mUser) || hasLineBreak(mPassword) || hasLineBreak(mAccount))
    return reportError(kBadArgument, 0, 0);
  if (isUpload(ftp->command)) {
    // For uploads the argument is a local path. It is opened before any command goes out, so a
    // missing file fails without touching the server, and then just the file name is sent.
    mLocalFile = std::ifstream(mArgument, std::ios::binary);
    if (!mLocalFile) return reportError(kLocalFileFailed, 0, 0);
    mArgument = fileNameOf(mArgument);
  }
  mBuffer = ftp->buffer;
  mBufferSize = ftp->bufferSize;
  mPassive = ftp->passive != 0;
  mPending = ftp->command;
  mTotal = 0;
  const bool wasBlocking = blocking();
  setBlocking(true);
  const int result = runRequest();
  setBlocking(wasBlocking);
  return result;
}

int cFTPObject::runRequest() {
  startRequestTime();
  mResult = 0;
  mReply = kCommandSent;
  // On a fresh connection nothing is sent yet: reply 220 starts the login, and 230 leads to the
  // request. On a later request the login still holds, so the first step is taken here.
  if (mLogin != kConnecting) commandStep();
  // The count limits a server that keeps sending lines without ever completing the request; using
  // it up is reported as kBroken below.
  for (int replies = 0; replies < kRepliesPerRequest && mReply != kFinished && mReply != kEnded; ++replies) {
    std::string line;
    const int status = readLine(*this, mInput, line, deadline());
    if (status == kBroken) {
      mResult = reportError(kBroken, static_cast<uintptr_t>(handle()), 0);
      // A broken control connection is marked ended rather than finished, so no finished notice is
      // sent and endSession will not try QUIT on it.
      mReply = kEnded;
      closeData();
      break;
    }
    if (status != 0) {
      mResult = reportError(status, static_cast<uintptr_t>(handle()), 0);
      finish();
      break;
    }
    handleReply(line);
  }
  if (mReply != kFinished && mReply != kEnded) {
    mResult = reportError(kBroken, static_cast<uintptr_t>(handle()), 0);
    finish();
  }
  mPending = -1;
  return mResult;
}

// A typical passive download runs 220, USER, 331, PASS, 230, TYPE, 200, PASV, 227, RETR, 150,
// transfer, 226. Each step sends its command from here, and runRequest then reads the next line.
int cFTPObject::handleReply(const std::string& line) {
  std::string shown = line;
  while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
  int code = 0;
  for (size_t i = 0; i < 3 && i < shown.size() && std::isdigit(static_cast<unsigned char>(shown[i])); ++i)
    code = code * 10 + (shown[i] - '0');
  // The text pointer refers to a local string, so a receiver must copy it if it needs it after the
  // callback.
  notify(kReplyNotice, reinterpret_cast<uintptr_t>(shown.c_str()), static_cast<uintptr_t>(code));
  if (shown.size() < 128) trace("%s\n", shown.c_str());
  if (shown.empty() || !std::isdigit(static_cast<unsigned char>(shown[0]))) return 0;
  if (shown.size() >= 4 && shown[3] == '-') return 0;  // a continuation line
  // All 4xx and 5xx replies end the request, including those to USER, TYPE or PASV.
  if (code >= 400 && code < 600) {
    mResult = reportError(kFtpServerError, static_cast<uintptr_t>(code), 0);
    finish();
    return 0;
  }
  switch (code) {
    case 125:
    case 150:
      return transferData();
    case 200:
      mReply = kAnswered200;
      // A command of the caller's answered 200 is finished; TYPE and PORT lead on.
      if (mPending >= 0 && (mLast == kType || mLast == kPort)) return commandStep();
      // commandStep sets mPending to -1 when it sends the caller's own command, so a 200 after
      // that completes the request.
      if (mPending < 0) finish();
      return 0;
    case 202: case 211: case 212: case 213: case 214: case 215: case 225: case 250: case 257:
      finish();
      return 0;
    case 220:
      mLogin = kGreeted;
      return sendCommand(kUser, mUser);
    case 221:
      closeData();
      mReply = kEnded;
      return 0;
    case 226:
      // A data connection serves one transfer; the next request has to open a new one.
      mDataReady = false;
      closeData();
      finish();
      return 0;
    case 227:
      return openPassive(shown);
    case 230:
      // A second 230 in the same session is ignored, so it cannot send the pending command twice.
      if (mLogin == kLoggedIn) return 0;
      mLogin = kLoggedIn;
      return commandStep();
    case 331:
      return sendCommand(kPass, mPassword);
    case 332:
      // Without an account the login cannot go on, so QUIT is sent and the 221 that answers it
      // ends the loop.
      return mAccount.empty() ? sendCommand(kQuit, "") : sendCommand(kAcct, mAccount);
    case 350:
      trace("[M]: Unexpected FTP server response [%s]\n", shown.c_str());
      return 0;
    default:
      return 0;
  }
}

int cFTPObject::openPassive(const std::string& line) {
  int n[6];
  if (!passiveNumbers(line, n)) {
    mResult = reportError(kProtocolConnectFailed, static_cast<uintptr_t>(handle()), 0);
    finish();
    return mResult;
  }
  // The data connection goes to the control connection's peer whatever address the
  // reply names, so that a server cannot send the client's connection elsewhere.
  char named[32];
  std::snprintf(named, sizeof named, "%d.%d.%d.%d", n[0], n[1], n[2], n[3]);
  cAddress target = socket().remote();
  // The last two numbers are the high and low byte of the port: 19 and 137 give 19 * 256 + 137 =
  // 5001.
  target.setPort(static_cast<uint16_t>(n[4] * 256 + n[5]));
  if (target.host() != named) trace("[M] FTP: passive address %s replaced by the server's %s\n", named, target.host().c_str());
  // Drops what an earlier transfer left behind before the new link is made.
  closeData();
  mData = std::make_unique<cLink>(transport());
  if (const int status = mData->connect(target, timeLeft())) {
    trace("[M] Connection to remote high-level TCP server failed (%d)\n", status);
    mData.reset();
    mResult = reportError(kProtocolConnectFailed, static_cast<uintptr_t>(handle()), static_cast<uintptr_t>(status));
    finish();
    return mResult;
  }
  mDataReady = true;
  // With mDataReady set, the next step gets past the data check and sends the transfer command
  // itself.
  return commandStep();
}

// Called again after each preparatory reply, it sends the first thing still lacking: login,
// transfer type, data channel, then the command.
int cFTPObject::commandStep() {
  if (mLogin != kLoggedIn) return mLogin == kGreeted ? sendCommand(kUser, mUser) : 0;
  if (mPending < 0) return 0;
  // Listings use type A, file transfers type I, and the rest need no type.
  const char type = (mPending == kList || mPending == kNlst) ? 'A' : (mPending >= kRetr && mPending <= kAppe) ? 'I' : 0;
  // The last type is remembered for the session, so a second download sends no TYPE.
  if (type != 0 && type != mTypeSent) {
    mTypeSent = type;
    return sendCommand(kType, std::string(1, type));
  }
  if (needsData(mPending)) {
    // Passive mode is ready once the link is connected; active mode needs the server's 200 to the
    // PORT that was just sent.
    const bool ready = mPassive ? (mDataReady && mData) : (mLast == kPort && mReply == kAnswered200 && mListener);
    if (!ready) return openDataChannel();
  }
  const int command = mPending;
  // Cleared before sending, so that a following 200 is taken as the answer to this command and not
  // as a cue for another step.
  mPending = -1;
  // Commands 1 to 5, 7, 8, 10, 12 and 13 take the argument; others such as CDUP, PWD and QUIT go
  // out bare.
  const bool withArgument = command <= 5 || command == 7 || command == 8 || command == 10 || command == 12 ||
                            command == 13;
  return sendCommand(command, withArgument ? mArgument : "");
}

int cFTPObject::openDataChannel() {
  if (mPassive) return sendCommand(kPasv, "");
  sockaddr_in local{};
  sockaddr_in bound{};
  mListener = std::make_unique<cLink>(transport());
  mAccepted = -1;
  // Set before listening, so the handle of an early connection is not missed.
  mListener->connection().setTarget(kCommBoth, onListenerNotice, reinterpret_cast<uintptr_t>(&mAccepted));
  // Port 0 lets the system choose a free port, which is then read back from the bound socket. The
  // host is the local end of the control connection, an address the server already reaches.
  if (!localAddressOf(socket().native(), local) || mListener->listen(cAddress(dotted(local).c_str(), 0)) != 0 ||
      !localAddressOf(mListener->connection().socket().native(), bound)) {
    mListener.reset();
    mResult = reportError(kProtocolConnectFailed, static_cast<uintptr_t>(handle()), 0);
    finish();
    return mResult;
  }
  std::string host = dotted(local);
  for (char& c : host)
    if (c == '.') c = ',';
  const unsigned port = cIPCore::instance().api().ntohs(bound.sin_port);
  char argument[64];
  // The reverse of the passive reply: port 5001 is sent as 19,137.
  std::snprintf(argument, sizeof argument, "%s,%u,%u", host.c_str(), port >> 8, port & 0xff);
  return sendCommand(kPort, argument);
}

int cFTPObject::sendCommand(int command, const std::string& argument) {
  std::string line = command == kRaw ? argument : std::string(kWords[command]) + (argument.empty() ? "" : " " + argument);
  line += "\r\n";
  // The password is kept out of the trace.
  if (command == kPass) {
    trace("PASS *****\n");
  } else {
    trace("%s", line.c_str());
  }
  // Both are set before the bytes leave: mReply drops the state of the previous answer, and mLast
  // tells handleReply what a 200 belongs to.
  mReply = kCommandSent;
  mLast = command;
  if (const int status = sendAll(*this, line, deadline())) {
    mResult = reportError(status, static_cast<uintptr_t>(handle()), 0);
    finish();
    return mResult;
  }
  return 0;
}

int cFTPObject::acceptData() {
  const WinsockTable& api = cIPCore::instance().api();
  const SOCKET listener = mListener->connection().socket().native();
  ULONG on = 1;
  // Non-blocking, so accept returns at once when nobody has connected and the loop can pump and
  // check the deadline.
  api.ioctlsocket(listener, static_cast<int32_t>(FIONBIO), &on);
  const uint64_t until = deadline();
  while (!mData && nowMs() < until) {
    // The core may have accepted the connection first, through its own notification during
    // pumpStep. The handle is then taken over if it is still registered; otherwise accept is tried
    // directly.
    if (mAccepted >= 0 && cGralvexCore::instance()->find(mAccepted)) {
      mData = std::make_unique<cLink>(mAccepted);
      break;
    }
    const SOCKET s = api.accept(listener, nullptr, nullptr);
    if (s != INVALID_SOCKET) {
      mData = std::make_unique<cLink>(transport());
      mData->connection().socket().adopt(s);
      break;
    }
    cGralvexCore::instance()->pumpStep();
  }
  // One connection is all a transfer needs, so the listener goes on success and time-out alike.
  mListener.reset();
  return mData ? 0 : kTimeout;
}

int cFTPObject::transferData() {
  // In active mode the server connects after announcing the transfer, so it is accepted now; a
  // passive link is already open.
  if (!mData && mListener) {
    if (const int status = acceptData()) {
      mResult = reportError(kProtocolConnectFailed, static_cast<uintptr_t>(handle()), static_cast<uintptr_t>(status));
      finish();
      return mResult;
    }
  }
  if (!mData) return 0;
  cConnection& data = mData->connection();
  if (mLocalFile.is_open()) {
    std::string chunk(kUploadChunk, '\0');
    for (;;) {
      mLocalFile.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      const std::streamsize got = mLocalFile.gcount();
      // The last read is usually short: 20000 bytes go out as 8096, 8096 and 3808, and the next
      // read yields 0.
      if (got <= 0) break;
      const int status = sendAll(data, chunk.substr(0, static_cast<size_t>(got)), deadline());
      trace("[M] FTP: sent %d bytes of local file, retVal = %d\n", static_cast<int>(got), status);
      if (status != 0) {
        mResult = reportError(status, static_cast<uintptr_t>(handle()), 0);
        break;
      }
      mTotal += static_cast<uint64_t>(got);
    }
    mLocalFile.close();
    // Closing the data connection tells the server that the file is complete. On success the
    // request stays open until the 226 reply calls finish.
    closeData();
    if (mResult != 0) finish();
    return mResult;
  }
  char scratch[kUploadChunk];
  // Each block is written to the start of the same buffer, so the receiver must take the bytes
  // during the block notice. Without a caller's buffer the data is read and counted but not kept.
  char* buffer = mBuffer && mBufferSize > 0 ? mBuffer : scratch;
  const int32_t size = mBuffer && mBufferSize > 0 ? mBufferSize : static_cast<int32_t>(sizeof scratch);
  for (;;) {
    int error = 0;
    const int got = readBlock(data, buffer, size, deadline(), &error);
    if (got < 0) {
      // A failed transfer ends the request: no second wait, for the 226.
      mResult = reportError(error, static_cast<uintptr_t>(handle()), 0);
      closeData();
      finish();
      return mResult;
    }
    if (got == 0) break;
    mTotal += static_cast<uint64_t>(got);
    notify(kBlockNotice, static_cast<uintptr_t>(got), 0);
  }
  // finish is not called here; the final reply on the control connection does that.
  closeData();
  return mResult;
}

void cFTPObject::finish() {
  // Ends the loop in runRequest. Clearing mPending keeps a late reply from sending the abandoned
  // command.
  mReply = kFinished;
  mPending = -1;
  notify(kFinishedNotice, static_cast<uintptr_t>(mTotal), 0);
  if (mLocalFile.is_open()) mLocalFile.close();
}

// May be called with nothing open, since resetting an empty pointer does nothing.
void cFTPObject::closeData() {
  mData.reset();
  mListener.reset();
  mDataReady = false;
}
