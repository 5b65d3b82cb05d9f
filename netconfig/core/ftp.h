// cFTPObject: an FTP client over the control connection (this object's own socket)
// and a data connection made per transfer.
//
// Each request is driven by the server's replies, read on the caller's thread with a
// line bound of 1023 bytes, every wait within the request's one deadline; every reply
// line is notified (3010).
//
//   login state   | reply             | next
//   connecting    | 220               | greeted, USER sent
//   greeted       | 331 / 332         | PASS / ACCT (or QUIT) sent
//   greeted       | 230               | logged in, command step
//   logged in     | 200 to TYPE/PORT  | command step (PASV or the command)
//   logged in     | 227               | data connection to the control peer, command step
//   logged in     | 125 / 150         | data moved; the request waits for 226
//                 |                   | (a failed transfer finishes it at once)
//   any           | 202 211-215 225   |
//                 | 226 250 257       | request finished (3011)
//   any           | 4xx / 5xx         | 12301, request finished
//   any           | 221               | connection ended
//   logged in     | disconnect        | QUIT (graceful, how 1) or ABOR (a transfer
//                 |                   | running), a short wait, then the close
//
// Reply states: 0 command sent, 5 request finished, 6 connection ended, 9 last
// command answered with 200.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "line_connection.h"

// The caller's FTP request (40 bytes in the 32-bit layout; pointers native here).
struct CommFtpRequest {
  int32_t size;  // 40
  int32_t command;
  const char* argument;  // remote path; the local file for the upload commands
  int16_t unused1;
  int16_t passive;
  const char* user;  // null: "anonymous"
  const char* password;
  const char* account;
  int32_t unused2;
  char* buffer;
  uint16_t bufferSize;
};
inline constexpr int32_t kFtpRequestSize = 40;

class cFTPObject : public netcore::cLineConnection {
 public:
  explicit cFTPObject(cTransport* transport);
  ~cFTPObject() override;

  int connect(const cAddress& address, int32_t timeoutMs, bool wait) override;
  int startRequest(const void* request, int32_t length, netcore::RequestEntry entry) override;
  void cancel() override;
  // Before the close: QUIT for a graceful end (how 1), otherwise ABOR for a transfer
  // still running; each waits a short while for the server's answer.
  void endSession(bool graceful);

  enum Login { kConnecting = 6, kGreeted = 7, kLoggedIn = 8 };
  enum Reply { kCommandSent = 0, kFinished = 5, kEnded = 6, kAnswered200 = 9 };
  enum Command { kRaw = 0, kRetr = 1, kStor = 2, kStou = 3, kAppe = 4, kAbor = 6, kList = 12, kNlst = 13, kPort = 14,
                 kPasv = 15, kType = 16, kQuit = 17, kUser = 19, kPass = 20, kAcct = 21 };

 private:
  int runRequest();
  int handleReply(const std::string& line);
  int commandStep();
  int openDataChannel();
  int openPassive(const std::string& line);
  int sendCommand(int command, const std::string& argument);
  int transferData();
  int acceptData();
  void finish();
  void closeData();
  static bool needsData(int command) { return (command >= kRetr && command <= kAppe) || command == kList || command == kNlst; }
  static bool isUpload(int command) { return command >= kStor && command <= kAppe; }

  int mLogin = kConnecting;
  int mReply = kFinished;
  int mPending = -1;  // the command waiting for its turn
  int mLast = -1;     // the command sent last
  int mResult = 0;
  std::string mArgument, mUser, mPassword, mAccount;
  std::string mServerHost;  // when reached through a proxy
  std::ifstream mLocalFile;
  char* mBuffer = nullptr;
  uint16_t mBufferSize = 0;
  char mTypeSent = 0;
  bool mPassive = true;
  bool mDataReady = false;
  uint64_t mTotal = 0;
  std::string mInput;  // control bytes not yet handled
  std::unique_ptr<netcore::cLink> mData;
  std::unique_ptr<netcore::cLink> mListener;
  int32_t mAccepted = -1;  // a data connection the core accepted on the listener
};
