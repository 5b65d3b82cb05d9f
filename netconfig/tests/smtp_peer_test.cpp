/*
 * Runs the SMTP client against a server scripted in the test, which answers from a Script and
 * records the commands and the message text it receives. The server runs on the peer's thread and
 * writes into the test's Script, so a test calls peer.join() before it reads what was recorded.
 * The tests compare the client's result code with the commands that reached the server. Two of
 * them also act from inside the notice callback, while a message is being sent.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "smtp_support.h"

using namespace commtest;

namespace {

using SmtpPeer = StartedCore;

// What the scripted server answers and what it saw.
struct Script {
  std::string greeting = "220 ready\r\n";
  std::string heloReply = "250 hello\r\n";
  std::vector<std::string> rcptReplies;  // in order; 250 once they run out
  bool splitReply = false;              // the HELO reply in several pieces
  bool silent = false;
  std::vector<std::string> commands;
  std::string body;
};

// Plays one connection from the greeting to QUIT. Commands without a branch of their own, such as
// MAIL and RSET, get a plain 250. An empty line ends the session, and so does the limit of 50
// commands, so a client that misbehaves cannot keep the thread for ever.
void serve(Script& s, PeerLink& link) {
  if (s.silent) {
    // Sends no greeting and holds the connection for up to 2 s, so the client has to give up by
    // its own time limit.
    link.readLine(2000);
    return;
  }
  link.send(s.greeting);
  size_t rcpt = 0;
  for (int i = 0; i < 50; ++i) {
    const std::string line = link.readLine();
    if (line.empty()) return;
    s.commands.push_back(line);
    const std::string verb = line.substr(0, 4);
    if (verb == "HELO") {
      if (s.splitReply) {
        // The first piece stops inside the second line, and the pauses make it likely that the
        // client reads the pieces separately. Only "250 " with a space ends the reply; "250-"
        // announces more lines.
        link.send("250-first line\r\n250-sec");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        link.send("ond line\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        link.send("250 last\r\n");
      } else {
        link.send(s.heloReply);
      }
    } else if (verb == "RCPT") {
      link.send(rcpt < s.rcptReplies.size() ? s.rcptReplies[rcpt] : "250 ok\r\n");
      ++rcpt;
    } else if (verb == "DATA") {
      link.send("354 go\r\n");
      // The text is kept as it came over the wire, with its doubled dots, so tests can check the
      // stuffing.
      s.body = link.readUntil("\r\n.\r\n");
      link.send("250 queued\r\n");
    } else if (verb == "QUIT") {
      link.send("221 bye\r\n");
      return;
    } else {
      link.send("250 ok\r\n");
    }
  }
}

size_t count(const std::vector<std::string>& commands, const std::string& prefix) {
  size_t n = 0;
  // rfind from position 0 can match only at the start of the command, and the comparison adds 1 or
  // 0.
  for (const std::string& c : commands) n += c.rfind(prefix, 0) == 0;
  return n;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    // Without a further CR LF, find gives npos and min turns it into the text's size. For "a\r\nb"
    // the lines are 0 to 1 and 3 to 4, after which at is 6 and the loop ends.
    const size_t end = std::min(text.find("\r\n", at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Recipient replies: refused ones are left out of the one To field, 452 stops the
// asking.
TEST_F(SmtpPeer, RecipientReplyTable) {
  // In the second row 452 comes for the second recipient: the third is not asked, yet the message
  // goes to the first with result 0. In the last row 500 gives up the whole message, although the
  // first recipient had been accepted. With all three refused, each is still asked before the
  // result is 12102.
  struct Case {
    std::vector<std::string> replies;
    int result;
    size_t asked;
    std::vector<bool> toLines;
  } cases[] = {
      {{"250 ok\r\n", "550 no such user\r\n", "250 ok\r\n"}, 0, 3, {true, false, true}},
      {{"250 ok\r\n", "452 too many\r\n"}, 0, 2, {true, false, false}},
      {{"550 no\r\n", "550 no\r\n", "550 no\r\n"}, 12102, 3, {false, false, false}},
      {{"250 ok\r\n", "500 what\r\n"}, 12102, 2, {false, false, false}},
  };
  for (const Case& c : cases) {
    Script script;
    script.rcptReplies = c.replies;
    ScriptedPeer peer([&](PeerLink& link) { serve(script, link); });
    Mail mail;
    mail.recipients = {"uno@example.org", "due@example.org", "tre@example.org"};
    EXPECT_EQ(sendMail(mRecord, peer.port(), mail), c.result);
    peer.join();
    EXPECT_EQ(count(script.commands, "RCPT TO:"), c.asked);
    EXPECT_EQ(count(script.commands, "QUIT"), 1u);
    // One "To" field with the accepted recipients in order, or none.
    std::string to;
    for (size_t i = 0; i < 3; ++i)
      if (c.toLines[i]) to += (to.empty() ? "" : ", ") + mail.recipients[i];
    EXPECT_EQ(count(Lines(script.body), "To:"), to.empty() ? 0u : 1u);
    if (!to.empty()) EXPECT_NE(script.body.find("\r\nTo: " + to + "\r\n"), std::string::npos) << script.body;
  }
}

// A multi-line reply split over reads is read to its last line.
TEST_F(SmtpPeer, MultiLineReplyOverSeveralReads) {
  Script script;
  script.splitReply = true;
  ScriptedPeer peer([&](PeerLink& link) { serve(script, link); });
  EXPECT_EQ(sendMail(mRecord, peer.port(), Mail{}), 0);
  peer.join();
  // An assertion, because the next line reads the second command. It is MAIL only if the client
  // took the three reply lines as one answer to HELO.
  ASSERT_GE(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[1], "MAIL FROM:<anna@example.org>");
}

// Greeting and HELO failures, and a peer that never answers, within the time limit.
TEST_F(SmtpPeer, GreetingHeloAndSilence) {
  {
    Script script;
    script.greeting = "554 go away\r\n";
    ScriptedPeer peer([&](PeerLink& link) { serve(script, link); });
    EXPECT_EQ(sendMail(mRecord, peer.port(), Mail{}), 12014);
  }
  {
    Script script;
    script.heloReply = "501 bad\r\n";
    ScriptedPeer peer([&](PeerLink& link) { serve(script, link); });
    EXPECT_EQ(sendMail(mRecord, peer.port(), Mail{}), 12101);
    peer.join();
    // A refused HELO still ends with a polite QUIT.
    EXPECT_EQ(script.commands.back(), "QUIT");
  }
  {
    Script script;
    script.silent = true;
    ScriptedPeer peer([&](PeerLink& link) { serve(script, link); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sendMail(mRecord, peer.port(), Mail{}, 300), 12014);
    // The peer stays silent for up to 2 s, so finishing sooner shows that the client's limit of
    // 300 ms ended the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
}

// Line breaks in header texts and unreadable attachments are refused before any
// command goes out.
TEST_F(SmtpPeer, RefusedRequests) {
  Mail subject;
  // Sent unchanged, the part after the line break would become a header field of its own.
  subject.subject = "Ciao\r\nBcc: x@example.org";
  Mail name;
  name.senderName = "Anna\nX";
  Mail address;
  address.recipients = {"a@example.org\r\nRCPT TO:<b@example.org>"};
  Mail attachment;
  // The literal is in two parts because a hex escape takes every hex digit that follows: in one
  // piece, \x01 would swallow the "ca" of "card.jpg".
  attachment.attachments = {"/nonexistent/card.jpg\x01" "card.jpg"};
  Mail nobody;
  nobody.recipients = {"not-an-address"};
  struct Case {
    const Mail* mail;
    int result;
  } cases[] = {{&subject, 12007}, {&name, 12007}, {&address, 12007}, {&attachment, 12007}, {&nobody, 12019}};
  for (const Case& c : cases) {
    Script script;
    ScriptedPeer peer([&](PeerLink& link) { serve(script, link); });
    EXPECT_EQ(sendMail(mRecord, peer.port(), *c.mail), c.result);
    peer.join();
    EXPECT_EQ(count(script.commands, "MAIL"), 0u);
  }
}

// The body's layout: single text part, dot-stuffing, 8-bit text as quoted-printable.
TEST_F(SmtpPeer, BodyLayout) {
  Script script;
  ScriptedPeer peer([&](PeerLink& link) { serve(script, link); });
  Mail mail;
  // The lone dot tests the stuffing, and the single byte E8 is enough to turn the whole part to
  // quoted-printable.
  mail.text = "Riga uno\r\n.\r\nCaff\xe8\r\n";
  mail.senderName = "Nicol\xf2";
  EXPECT_EQ(sendMail(mRecord, peer.port(), mail), 0);
  peer.join();
  const std::string& body = script.body;
  EXPECT_NE(body.find("From: =?windows-1252?Q?Nicol=F2?= <anna@example.org>\r\n"), std::string::npos);
  EXPECT_NE(body.find("Subject: Auguri\r\nContent-Type: text/plain; charset=windows-1252\r\n"
                      "Content-Transfer-Encoding: quoted-printable\r\n\r\n"),
            std::string::npos);
  EXPECT_NE(body.find("\r\n..\r\nCaff=E8\r\n"), std::string::npos);
  EXPECT_EQ(body.find("boundary"), std::string::npos);
}

// A server that stops reading the message costs one time-out: no QUIT waits behind
// the stalled message text.
TEST_F(SmtpPeer, StalledMessageCostsOneTimeOut) {
  // The script below uses these three by reference from the peer's thread, so they are declared
  // before the peer and outlive it.
  std::mutex doneLock;
  std::condition_variable doneSignal;
  bool clientDone = false;
  ScriptedPeer peer(
      [&](PeerLink& link) {
        link.send("220 ready\r\n");
        for (std::string line = link.readLine(); !line.empty(); line = link.readLine()) {
          if (line == "DATA") {
            link.send("354 go\r\n");
            break;
          }
          link.send("250 ok\r\n");
        }
        // Holds the connection, reading nothing, until the client has given up.
        std::unique_lock<std::mutex> lock(doneLock);
        // The predicate is checked before waiting, so a signal given earlier is not lost. The 60 s
        // only bound the wait if the client never returns.
        doneSignal.wait_for(lock, std::chrono::seconds(60), [&] { return clientDone; });
      },
      4096);
  const std::string picture = ::testing::TempDir() + "comm-smtp-stall.jpg";
  // 8 << 20 is 8388608 bytes, and base64 adds a third. The client stalls only once the message has
  // filled the socket buffers between the two sides.
  std::ofstream(picture, std::ios::binary) << std::string(8 << 20, 'p');
  Mail mail;
  mail.attachments = {picture + "\x01" + "grande.jpg"};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(sendMail(mRecord, peer.port(), mail, 5000), 12102);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  {
    std::lock_guard<std::mutex> lock(doneLock);
    // Changed under the lock, so the change cannot fall between the peer's check and its wait. The
    // lock is released before the notify, and the join has to come after it, or it would last
    // until the peer's own limit.
    clientDone = true;
  }
  doneSignal.notify_all();
  peer.join();
  std::remove(picture.c_str());
  // Two time-outs would be 10 s; the margin holds on a loaded machine.
  EXPECT_LT(elapsed, std::chrono::milliseconds(9000));
}

}  // namespace

namespace {

void cancelAfterSender(int32_t handle, int16_t code, uintptr_t first, uintptr_t second, uintptr_t user) {
  recordNotice(handle, code, first, second, user);
  // Cancels from inside the callback while commSendMessage is still running. The test expects no
  // RCPT after this notice.
  if (code == 1003) commCancel(handle);
}

// The callback is a plain function and can capture nothing, so the request and the second result
// pass through globals. gRequest points at a local of the test and is valid only while that test
// runs.
const CommMailRequest* gRequest = nullptr;
int gSecondResult = 0;

void sendAgainAfterSender(int32_t handle, int16_t code, uintptr_t first, uintptr_t second, uintptr_t user) {
  recordNotice(handle, code, first, second, user);
  if (code != 1003) return;
  int32_t length = kMailRequestSize;
  gSecondResult = commSendMessage(handle, gRequest, &length, 1, 3000, 0);
}

// A second message asked for while one is being sent is refused; the first goes on.
TEST_F(SmtpPeer, SecondMessageDuringTheDialogueIsRefused) {
  Script script;
  ScriptedPeer peer([&](PeerLink& link) { serve(script, link); });
  mRecord.kind = kCommSMTP;
  ASSERT_EQ(commPrepare(&mRecord), 0);
  cAddress address("127.0.0.1", peer.port());
  const int32_t handle = commConnect(&mRecord, kCommBoth, &address, sendAgainAfterSender, 0, 3000);
  ASSERT_NE(handle, -1);
  commSetBlocking(handle, 1);
  const char* recipients[] = {"bruno@example.org"};
  const CommMailRequest request{kMailRequestSize, "s", "", "anna@example.org", "127.0.0.1", "testo", recipients, 1,
                                nullptr, 0};
  // Set before the send, since the callback uses it during the call below.
  gRequest = &request;
  int32_t length = kMailRequestSize;
  EXPECT_EQ(commSendMessage(handle, &request, &length, 1, 3000, 0), 0);
  EXPECT_EQ(gSecondResult, 12025);
  commClose(handle);
  // The connection is closed first; the peer's thread may still be waiting for a command, and the
  // join waits for that thread.
  peer.join();
  EXPECT_EQ(count(script.commands, "MAIL"), 1u);
  EXPECT_NE(script.body.find("To: bruno@example.org\r\n"), std::string::npos);
}

// A cancel during the dialogue ends it with RSET, QUIT and 12002.
TEST_F(SmtpPeer, CancelSendsReset) {
  Script script;
  ScriptedPeer peer([&](PeerLink& link) { serve(script, link); });
  mRecord.kind = kCommSMTP;
  ASSERT_EQ(commPrepare(&mRecord), 0);
  cAddress address("127.0.0.1", peer.port());
  const int32_t handle = commConnect(&mRecord, kCommBoth, &address, cancelAfterSender, 0, 3000);
  ASSERT_NE(handle, -1);
  commSetBlocking(handle, 1);
  Mail mail;
  // Points into mail's own string, so mail has to stay unchanged until the send is over.
  const char* recipients[] = {mail.recipients[0].c_str()};
  CommMailRequest request{kMailRequestSize, "s", "", mail.sender.c_str(), "127.0.0.1", "t", recipients, 1,
                          nullptr, 0};
  int32_t length = kMailRequestSize;
  EXPECT_EQ(commSendMessage(handle, &request, &length, 1, 3000, 0), 12002);
  commClose(handle);
  peer.join();
  EXPECT_EQ(count(script.commands, "RCPT"), 0u);
  EXPECT_EQ(count(script.commands, "RSET"), 1u);
  EXPECT_EQ(count(script.commands, "QUIT"), 1u);
  EXPECT_TRUE(recorder().hasNotice(1007));
}

}  // namespace
