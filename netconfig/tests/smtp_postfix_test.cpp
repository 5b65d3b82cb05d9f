// The SMTP client against a private Postfix instance on 127.0.0.1 that refuses
// messages with a bare CR or LF.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "smtp_support.h"

extern char** environ;

using namespace commtest;
namespace fs = std::filesystem;

namespace {

constexpr char kPostfix[] = "/usr/sbin/postfix";

// Runs the server script through /bin/sh and waits for it. Returns its exit code, or -1 if it
// could not be started or was ended by a signal. The array points into the caller's strings, which
// live until the call returns.
int runScript(const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>("/bin/sh"), const_cast<char*>(POSTFIX_SERVER_SCRIPT)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PostfixServer : public StartedCore {
 protected:
  void SetUp() override {
    StartedCore::SetUp();
    // A skip leaves SetUp here, but TearDown still runs; mStarted is false and mFolder empty then,
    // so nothing is stopped or removed.
    if (access(kPostfix, X_OK) != 0) GTEST_SKIP() << "postfix is not installed";
    if (geteuid() != 0) GTEST_SKIP() << "a private Postfix instance needs root";
    std::string folderTemplate = (fs::temp_directory_path() / "comm-postfix-XXXXXX").string();
    ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
    mFolder = folderTemplate;
    mPort = closedPort();
    if (runScript({"start", mFolder.string(), std::to_string(mPort), "60"}) != 0) {
      mStarted = true;  // a half-started instance is still stopped
      GTEST_SKIP() << "Postfix could not start in " << mFolder;
    }
    mStarted = true;
  }
  void TearDown() override {
    StartedCore::TearDown();
    // Postfix is stopped before its folder is removed, as it is still working in there.
    if (mStarted) runScript({"stop", mFolder.string()});
    if (!mFolder.empty()) fs::remove_all(mFolder);
  }

  fs::path mFolder;
  uint16_t mPort = 0;
  bool mStarted = false;
};

// The peer is strict: a message with a bare LF is refused.
void expectBareLineFeedRefused(uint16_t port) {
  // Talks to the server over a plain socket, because the client under test would turn a lone LF
  // into CR LF and could not send this message.
  const int fd = plainConnect(port);
  ASSERT_GE(fd, 0);
  PeerLink link(fd);
  EXPECT_EQ(link.readLine(10000).substr(0, 3), "220");
  for (const char* command : {"HELO prova.example\r\n", "MAIL FROM:<anna@example.org>\r\n",
                              "RCPT TO:<bruno@example.org>\r\n"}) {
    link.send(command);
    EXPECT_EQ(link.readLine(10000).substr(0, 3), "250") << command;
  }
  link.send("DATA\r\n");
  EXPECT_EQ(link.readLine(10000).substr(0, 3), "354");
  // Only the LF between "riga" and "nuda" lacks its CR; the rest is well formed, so the refusal
  // can be put down to it.
  link.send("Subject: x\r\n\r\nriga\nnuda\r\n.\r\n");
  EXPECT_EQ(link.readLine(10000).substr(0, 1), "5");
  link.close();
}

// Lines at and around the fold width go out with whole CR LF pairs and are accepted.
TEST_F(PostfixServer, AcceptsLinesAroundTheFoldWidth) {
  // Comes first, because the acceptance below proves something only if this server does refuse
  // bare line feeds.
  expectBareLineFeedRefused(mPort);
  // 71 characters, so with its CR LF it straddles the fold width of 72. The texts put line ends
  // just before, at and after that width, and the 200 letters without a break fold into 72, 72 and
  // 56.
  const std::string sentence = "Ti mando gli auguri di buon compleanno, con tanto affetto, dalla Spezia";
  const std::string texts[] = {
      std::string(70, 'a') + "\r\nfine\r\n",
      std::string(71, 'b') + "\r\nfine\r\n",
      std::string(72, 'c') + "\r\n" + std::string(73, 'd') + "\r\n",
      sentence + "\r\n" + sentence + ", " + sentence + "\r\n",
      std::string(200, 'e'),
  };
  for (const std::string& text : texts) {
    Mail mail;
    mail.text = text;
    EXPECT_EQ(sendMail(mRecord, mPort, mail, 10000), 0) << text;
  }
}

}  // namespace
