/*
 * Sends one mail over an SMTP connection that is already open and blocking. sendMessage checks the
 * request and has takeRequest copy it into members; dialogue then exchanges the commands, with
 * sendBody and sendAttachment writing the MIME message after DATA. Outgoing text goes through
 * sendText and replies come through getResponse, and both stop once the process-wide gCancel is
 * set. mLinkSpent records that no further command may follow on the connection. A dialogue begins
 * by reading the server's greeting and ends with QUIT, so each message needs a new connection.
 */
#include "smtp.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "core.h"
#include "mail_headers.h"
#include "mime.h"
#include "socket.h"
#include "win/system.h"

using namespace netcore;

namespace {

// Shared by the process: one message is sent at a time.
std::atomic<bool> gCancel{false};

constexpr size_t kReplyBuffer = 1024;
// 765 is 3 * 255, so a full block encodes to whole groups and leaves no bytes in the writer's
// carry.
constexpr size_t kFileBlock = 765;  // raw bytes per Base64 block (1020 characters before line ends)
// Stands in for a reply code when sending or reading failed. dialogue tests for no such code, so
// it ends up as a refusal.
constexpr int kFailedRead = 554;

enum Progress {
  kStarting = 1000,
  kGreeting = 1001,
  kHeloSent = 1002,
  kSenderAccepted = 1003,
  kRecipientsAccepted = 1004,
  kAttachmentOpened = 1005,
  kDialogueOver = 1006,
  kCancelRequested = 1007,
  kBlockSent = 1008,
};

// Both separators count: "C:\\mail\\a.jpg" and "/mail/a.jpg" each give "a.jpg".
std::string fileNameOf(const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool isJpegName(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot);
  // The cast matters because tolower is undefined for negative values other than EOF.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".jpg" || extension == ".jpeg";
}

bool fileReadable(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return file.good();
}

}  // namespace

cSMTPObject::cSMTPObject(cTransport* transport) : cConnection(kCommSMTP, transport) {}

int cSMTPObject::connect(const cAddress& address, int32_t timeoutMs, bool wait) {
  // Works on a copy, so the caller's address keeps port 0 when the default is filled in.
  cAddress server = address;
  if (server.port() == 0) server.setPort(25);
  return cConnection::connect(server, timeoutMs, wait);
}

void cSMTPObject::cancel() {
  // The flag is raised first, so sendText and getResponse already refuse new work when the
  // notification and the base class's cancel run.
  gCancel = true;
  notify(kCancelRequested, 0, 0);
  cConnection::cancel();
}

int cSMTPObject::sendMessage(const void* request, int32_t length) {
  if (socket().native() == INVALID_SOCKET)
    return reportError(kNoConnection, static_cast<uintptr_t>(handle()), 0);
  if (!blocking()) return reportError(kNotBlocking, static_cast<uintptr_t>(handle()), 0);
  // Refuses a second message while a dialogue is running, since both would share the members that
  // takeRequest fills.
  if (mSending) return reportError(kWriteAwaited, static_cast<uintptr_t>(mState), 0);
  const auto* mail = static_cast<const CommMailRequest*>(request);
  // The size stored in the record, the size passed by the caller and the size known here must all
  // agree before any other field is read.
  if (!mail || mail->size != length || mail->size != kMailRequestSize) return kBadArgument;
  if (const int refused = takeRequest(*mail)) return reportError(refused, static_cast<uintptr_t>(mState), 0);
  mSending = true;
  const int result = dialogue();
  mSending = false;
  return reportError(result, static_cast<uintptr_t>(mState), 0);
}

// Copies the request into members, so the dialogue does not depend on the caller's memory. Returns
// 0 or the error code; null texts become empty, and nothing has been sent yet at this stage.
int cSMTPObject::takeRequest(const CommMailRequest& mail) {
  mSender = mail.senderAddress ? mail.senderAddress : "";
  mSenderName = mail.senderName ? mail.senderName : "";
  mServer = mail.server ? mail.server : "";
  mSubject = mail.subject ? std::string(mail.subject).substr(0, 127) : "";
  mText = mail.text ? mail.text : "";
  // Header texts with a line break would let the caller's data start new headers or
  // commands.
  if (mime::hasLineBreak(mSender) || mime::hasLineBreak(mSenderName) || mime::hasLineBreak(mSubject))
    return kBadArgument;
  // An address longer than an SMTP path cannot be sent or fit a header line.
  if (mSender.size() > mime::kMaxAddress) return kBadArgument;
  mRecipients.clear();
  for (int i = 0; mail.recipients && i < mail.recipientCount; ++i) {
    const char* address = mail.recipients[i];
    if (!address) continue;
    if (mime::hasLineBreak(address)) return kBadArgument;
    // Null or malformed addresses are skipped and the others still get the mail, whereas an
    // address with a line break fails the whole request.
    if (mime::isValidAddress(address)) mRecipients.emplace_back(address);
  }
  if (mRecipients.empty()) return kNoRecipients;
  // Runs parallel to mRecipients by index, so it is sized only after the unusable addresses have
  // dropped out.
  mRefused.assign(mRecipients.size(), false);
  mAttachments.clear();
  for (int i = 0; mail.attachments && i < mail.attachmentCount; ++i) {
    if (!mail.attachments[i]) continue;
    const std::string entry = mail.attachments[i];
    const size_t mark = entry.find('\x01');
    // "A\x01B" splits into "A" and "B"; an entry without the mark is used whole for both fields.
    Attachment a{entry.substr(0, mark), mark == std::string::npos ? entry : entry.substr(mark + 1)};
    // The name goes into a quoted header parameter, which a double quote of its own would end
    // early.
    if (mime::hasLineBreak(a.name) || a.name.find('"') != std::string::npos) return kBadArgument;
    // A file that cannot be read fails the send before anything goes out, rather
    // than leaving an empty part in the message.
    if (!fileReadable(a.path)) {
      traceAndLog("[M] cSMTPObject: attachment [%s] cannot be read\n", a.path.c_str());
      return kBadArgument;
    }
    mAttachments.push_back(std::move(a));
  }
  return 0;
}

int cSMTPObject::dialogue() {
  if (mSender.empty() || mServer.empty()) return kSmtpNoSender;
  gCancel = false;
  mBytesSent = 0;
  mLinkSpent = false;
  trace("sending message...\n");
  notify(kStarting, 0, 0);
  mState = kIdle;
  // The greeting is read here rather than in connect. Without a 220 the dialogue ends at once and
  // sends no QUIT.
  if (getResponse() != 220) return kNotConnected;
  notify(kGreeting, 0, 0);
  const size_t at = mSender.find('@');
  const std::string domain = at == std::string::npos ? mSender : mSender.substr(at + 1);
  int result = 0;
  if (sendText("HELO " + domain + "\r\n") != 0) result = kSmtpHeloRefused;
  notify(kHeloSent, 0, 0);
  if (result == 0 && getResponse() != 250) result = kSmtpHeloRefused;
  if (result == 0) {
    bool ok = sendText("MAIL FROM:<" + mSender + ">\r\n") == 0;
    mState = kSenderGiven;
    ok = ok && getResponse() == 250;
    if (ok) {
      notify(kSenderAccepted, 0, 0);
      mState = kRecipients;
      int accepted = 0;
      for (size_t i = 0; ok && i < mRecipients.size(); ++i) {
        // A command that could not be sent is treated like an unreadable reply and stops the
        // dialogue through the last branch below.
        const int code = sendText("RCPT TO:<" + mRecipients[i] + ">\r\n") == 0 ? getResponse() : kFailedRead;
        if (code == 250 || code == 251) {
          ++accepted;
        } else if (code == 450 || code == 550 || code == 551 || code == 553) {
          // Only this recipient is refused; the loop goes on with the next one.
          mRefused[i] = true;
        } else if (code == 452 || code == 552) {
          // The server takes no more: this recipient and the rest are dropped.
          for (size_t k = i; k < mRecipients.size(); ++k) mRefused[k] = true;
          // ok stays true, so recipients accepted so far still get the mail. Replies 250, 550 and
          // 452 for three recipients leave one accepted and the last two marked as refused.
          break;
        } else {
          ok = false;
        }
      }
      // DATA must not follow when nobody was accepted.
      ok = ok && accepted > 0;
    }
    if (ok) {
      notify(kRecipientsAccepted, 0, 0);
      ok = !gCancel && sendText("DATA\r\n") == 0 && getResponse() == 354;
      // Until the body has ended, a command would be read as message text.
      if (ok && sendBody() != 0) {
        ok = false;
        mLinkSpent = true;
      }
      // The message counts as sent only with this 250, which answers the closing "." line. After a
      // failed body no reply is awaited.
      ok = ok && getResponse() == 250;
    }
    result = ok ? 0 : kSmtpRefused;
    if (ok) mState = kIdle;
    notify(kDialogueOver, 0, 0);
    if (gCancel) {
      gCancel = false;  // RSET and QUIT still have to go out
      socket().clearCancel();
      // RSET drops the half-finished transaction. With the link spent it is left out, because the
      // server could take it for message text.
      if (!mLinkSpent) sendText("RSET\r\n");
      mState = kIdle;
      result = kCancelled;
    }
  }
  // Also reached after a refused HELO or MAIL. The server's answer to QUIT is not awaited.
  if (!mLinkSpent) sendText("QUIT\r\n");
  return result;
}

// Returns 0 or an error code. A cancel found here does not mark the link as spent, since none of
// this text has gone; when it happens inside the body, dialogue sets the mark itself.
int cSMTPObject::sendText(const std::string& text) {
  if (gCancel) {
    trace("cSMTPObject::send: user canceled\n");
    return kCancelled;
  }
  const int result = blockingSend(text.data(), static_cast<int32_t>(text.size()), mReplyTimeoutMs);
  if (result != 0) {
    // Part of the text may have gone: nothing more can follow it on this connection.
    mLinkSpent = true;
    return result;
  }
  mBytesSent += text.size();
  notify(kBlockSent, text.size(), static_cast<uintptr_t>(mBytesSent));
  return 0;
}

// Returns the three-digit code of the reply's final line, 0 after a cancel, or kFailedRead on
// timeout, read error or malformed text. Neither of the last two equals a code that dialogue
// accepts.
int cSMTPObject::getResponse() {
  if (gCancel) {
    trace("cSMTPObject::getResponse: user canceled\n");
    return 0;
  }
  std::string reply;
  // One deadline covers the whole reply, so a server that sends it in small pieces cannot extend
  // the wait.
  const uint64_t deadline = nowMs() + static_cast<uint64_t>(mReplyTimeoutMs);
  for (;;) {
    // Continuation lines ("250-...") that are complete are dropped.
    while (reply.size() >= 4 && reply[3] == '-') {
      const size_t lf = reply.find('\n');
      if (lf == std::string::npos) break;
      logBytes(reply.data(), static_cast<int>(lf + 1));
      reply.erase(0, lf + 1);
    }
    const size_t lf = reply.find('\n');
    if (lf != std::string::npos && !(reply.size() >= 4 && reply[3] == '-')) {
      logBytes(reply.data(), static_cast<int>(lf + 1));
      break;
    }
    if (reply.size() >= kReplyBuffer - 1) return kFailedRead;  // a line longer than the buffer
    const uint64_t now = nowMs();
    if (now >= deadline) return kFailedRead;
    if (waitForData(1, static_cast<int32_t>(deadline - now)) != 0) return kFailedRead;
    char buffer[kReplyBuffer];
    // Goes in as the room left and is used afterwards as the number of bytes read. The size check
    // above keeps the room at 1 or more: with 1000 bytes held, 23 are asked for.
    int32_t length = static_cast<int32_t>(kReplyBuffer - 1 - reply.size());
    if (read(buffer, &length) != 0) return kFailedRead;
    reply.append(buffer, static_cast<size_t>(length));
  }
  // A final line can be as short as a bare line end, which holds no code to parse.
  if (reply.size() < 3) return kFailedRead;
  int code = 0;
  for (int i = 0; i < 3; ++i) {
    if (reply[i] < '0' || reply[i] > '9') return kFailedRead;
    code = code * 10 + (reply[i] - '0');
  }
  return code;
}

// Writes the headers, the parts and the closing "." line, and returns 0 or the first error. After
// an error the message is left unterminated, which is why dialogue then sends no more commands.
int cSMTPObject::sendBody() {
  std::string header = "Date: " + mime::dateHeader(std::time(nullptr)) + "\r\n";
  header += "Mime-Version: 1.0\r\n";
  const std::string address = "<" + mSender + ">";
  header += mime::headerLine("From", mSenderName.empty() ? address : mime::displayName(mSenderName) + " " + address);
  // One "To" field naming every accepted recipient: mail readers take each field
  // for the whole list.
  std::string to;
  for (size_t i = 0; i < mRecipients.size(); ++i)
    if (!mRefused[i]) to += (to.empty() ? "" : ", ") + mRecipients[i];
  if (!to.empty()) header += mime::headerLine("To", to);
  // sizeof counts the terminating zero, so 1 is taken off to give the nine characters of "Subject:
  // ".
  if (!mSubject.empty()) header += mime::headerLine("Subject", mime::unstructured(mSubject, sizeof "Subject: " - 1));
  if (int r = sendText(header)) return r;

  const bool hasText = !mText.empty();
  // The first CR LF is the blank line that ends the headers; the "." line then ends an empty
  // message.
  if (!hasText && mAttachments.empty()) return sendText("\r\n.\r\n");
  std::string boundary;
  // A boundary is needed for two or more parts. When it stays empty, the single part's
  // Content-Type lines simply continue the message headers, which have not been closed by a blank
  // line yet.
  if ((hasText && !mAttachments.empty()) || mAttachments.size() > 1) {
    // Searching the text is enough: attachments go out as Base64, whose alphabet has no hyphen.
    boundary = mime::makeBoundary(mText, static_cast<unsigned>(std::time(nullptr)));
    if (int r = sendText("Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n")) return r;
  }
  if (hasText) {
    std::string part = boundary.empty() ? "" : "--" + boundary + "\r\n";
    mState = kTextPart;
    if (mime::has8Bit(mText)) {
      // 8-bit text is Windows-1252 and goes out as quoted-printable.
      part += "Content-Type: text/plain; charset=windows-1252\r\n";
      part += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
      // Dots are doubled after encoding, because a soft break can move a "." to the start of a
      // line, where the server would take it for the end mark or strip it.
      part += mime::dotStuff(mime::quotedPrintable(mText)) + "\r\n";
    } else {
      part += "Content-Type: text/plain; charset=us-ascii\r\n";
      part += "Content-Transfer-Encoding: 7bit\r\n\r\n";
      part += mime::dotStuff(mime::foldText(mText)) + "\r\n";
    }
    if (int r = sendText(part)) return r;
  }
  for (const Attachment& attachment : mAttachments) {
    if (int r = sendAttachment(attachment, boundary)) return r;
  }
  if (!boundary.empty()) {
    if (int r = sendText("--" + boundary + "--\r\n")) return r;
  }
  return sendText("\r\n.\r\n");
}

int cSMTPObject::sendAttachment(const Attachment& attachment, const std::string& boundary) {
  std::string part = boundary.empty() ? "" : "--" + boundary + "\r\n";
  mState = kAttachmentPart;
  const std::string shown = fileNameOf(attachment.name);
  std::string type = isJpegName(attachment.name) ? "image/jpeg" : "application/octet-stream";
  if (!attachment.name.empty()) type += "; " + mime::parameter("name", shown);
  part += mime::headerLine("Content-Type", type);
  part += "Content-Transfer-Encoding: base64\r\n";
  // headerLine ends its own line, so the extra CR LF is the blank line between the part's headers
  // and its data.
  part += mime::headerLine("Content-Disposition", "inline; " + mime::parameter("filename", shown)) + "\r\n";
  // Opened before the part's headers go out, so a file that has vanished leaves no empty part
  // behind.
  std::ifstream file(attachment.path, std::ios::binary);
  if (!file) return kSmtpRefused;  // gone since the request was taken: the message is not finished
  if (int r = sendText(part)) return r;
  notify(kAttachmentOpened, 0, 0);
  mime::Base64Writer writer;
  char block[kFileBlock];
  for (;;) {
    file.read(block, sizeof block);
    const std::streamsize got = file.gcount();
    if (file.bad()) return kSmtpRefused;
    // A file of exactly 765 bytes fills the first block without reaching its end; the second read
    // then gets 0 bytes, sets `last` and encodes to nothing, so no empty text is sent.
    const bool last = file.eof() || got < static_cast<std::streamsize>(sizeof block);
    const std::string encoded = writer.encode(reinterpret_cast<const uint8_t*>(block), static_cast<size_t>(got), last);
    if (!encoded.empty()) {
      if (int r = sendText(encoded)) return r;
    }
    if (last) break;
  }
  // The writer leaves a short last line open; this ends it, so the next boundary starts on a line
  // of its own.
  return sendText("\r\n");
}
