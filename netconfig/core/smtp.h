// cSMTPObject: an SMTP connection that sends one mail request as a MIME message.
//
//   state            | step                               | next
//   idle             | greeting 220, HELO answered 250    | MAIL FROM sent: sender given
//   sender given     | 250                                | recipients, RCPT TO each
//   recipients       | one accepted, DATA answered 354    | text part, or attachment part
//   text part        | the text sent                      | attachment part (one a file)
//   attachment part  | the files sent, the end answered   | idle (message accepted)
//                    | 250                                |
//   any              | a refusal or failed read           | stays (tells where it stopped);
//                    |                                    | QUIT unless a send failed or
//                    |                                    | the message text was cut off
//   any              | cancel                             | RSET (same rule), idle
//
// The state is the first value of every result reported. A message is taken only
// when none is being sent (12025 otherwise). Every reply is read with a time limit
// (the send's time-out, or two minutes) and a line of at most 1023 bytes.
#pragma once

#include <string>
#include <vector>

#include "comm.h"
#include "connection.h"


class cSMTPObject : public cConnection {
 public:
  explicit cSMTPObject(cTransport* transport);

  int connect(const cAddress& address, int32_t timeoutMs, bool wait) override;
  int sendMessage(const void* request, int32_t length) override;
  void cancel() override;
  bool supportsPlainTransfer() const override { return false; }
  void setReplyTimeout(int32_t timeoutMs) { mReplyTimeoutMs = timeoutMs > 0 ? timeoutMs : kDefaultReplyTimeoutMs; }
  int state() const { return mState; }

  enum DialogueState { kIdle = 0, kSenderGiven = 1, kRecipients = 2, kTextPart = 3, kAttachmentPart = 4 };

  static constexpr int32_t kDefaultReplyTimeoutMs = 120000;

 private:
  struct Attachment {
    std::string path;
    std::string name;
  };
  int takeRequest(const CommMailRequest& request);
  int dialogue();
  int sendText(const std::string& text);
  int getResponse();
  int sendBody();
  int sendAttachment(const Attachment& attachment, const std::string& boundary);

  std::string mSubject, mText, mSender, mSenderName, mServer;
  std::vector<std::string> mRecipients;
  std::vector<bool> mRefused;
  std::vector<Attachment> mAttachments;
  int mState = kIdle;
  bool mSending = false;  // a dialogue is running (a callback or pumped message may call again)
  uint64_t mBytesSent = 0;
  // A send failed or the message text was cut off: no RSET or QUIT may follow.
  bool mLinkSpent = false;
  int32_t mReplyTimeoutMs = kDefaultReplyTimeoutMs;
};
