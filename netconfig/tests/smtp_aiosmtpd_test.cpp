/*
 * Sends mail with sendMail to a Python SMTP server running as a child process, which leaves each
 * message as a file in a temporary folder. A second script reads such a file and prints its facts
 * as name=value lines, which the tests search for. A test calls start() with its number of
 * messages before it sends any, and facts() afterwards. The tests are skipped where the Python
 * module cannot be imported.
 */
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "smtp_support.h"

extern char** environ;

using namespace commtest;
namespace fs = std::filesystem;

namespace {

constexpr char kPython[] = "/usr/bin/python3";

// Looks every 20 ms and counts only the sleeps, so the limit is approximate. False means the file
// had not appeared by then.
bool waitForFile(const fs::path& path, int limitMs) {
  for (int waited = 0; waited < limitMs; waited += 20) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Returns what the command printed on its standard output, or an empty string if it could not be
// started; the exit status is not reported.
std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

// aiosmtpd on 127.0.0.1, taking `count` messages into a temporary folder.
class SmtpServer : public StartedCore {
 protected:
  void SetUp() override {
    StartedCore::SetUp();
    // A successful import prints nothing. With 2>&1 the error text of a failed one lands in the
    // output, so any output at all leads to the skip.
    if (access(kPython, X_OK) != 0 || run(std::string(kPython) + " -c 'import aiosmtpd' 2>&1").size() > 0)
      GTEST_SKIP() << "python3-aiosmtpd is not installed";
    std::string folderTemplate = (fs::temp_directory_path() / "comm-smtp-XXXXXX").string();
    // mkdtemp writes the real name over the X characters, so it needs a string it can change.
    // mFolder is set only after success, which keeps TearDown from removing a folder that was
    // never made.
    ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
    mFolder = folderTemplate;
    mPicture = mFolder / "cartolina.jpg";
    std::ofstream out(mPicture, std::ios::binary);
    std::string bytes = "\xff\xd8\xff\xe0";
    // 37 is odd, so every 256 steps go through all byte values, among them NUL, CR and LF, which a
    // transfer that treats the picture as text would damage.
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 37) & 0xff));
    bytes += "\xff\xd9";
    out << bytes;
  }
  void TearDown() override {
    // mServer is still 0 if the test was skipped or never called start(), and kill with 0 would
    // signal the whole process group. The wait reaps the child before its folder goes.
    if (mServer > 0) {
      kill(mServer, SIGTERM);
      int status = 0;
      waitpid(mServer, &status, 0);
    }
    if (!mFolder.empty()) fs::remove_all(mFolder);
    StartedCore::TearDown();
  }
  void start(int count) {
    mPort = closedPort();
    // The argument array only points into these strings, so they have to live until posix_spawn
    // has returned.
    const std::string portText = std::to_string(mPort);
    const std::string folderText = mFolder.string();
    const std::string countText = std::to_string(count);
    const char* argv[] = {kPython, SMTP_SINK_SCRIPT, portText.c_str(), folderText.c_str(), "15", countText.c_str(),
                          nullptr};
    ASSERT_EQ(posix_spawn(&mServer, kPython, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    // Sending waits for the server's "ready" file; a connection made too early would be refused.
    ASSERT_TRUE(waitForFile(mFolder / "ready", 10000));
  }
  // The facts mail_check.py prints about message `number`.
  std::string facts(int number) {
    const fs::path message = mFolder / ("message" + std::to_string(number) + ".eml");
    // Without the message the result is empty, so the searches in the tests fail instead of
    // hanging.
    if (!waitForFile(message, 5000)) return "";
    return run(std::string(kPython) + " " + MAIL_CHECK_SCRIPT + " " + message.string() + " " + mPicture.string());
  }

  fs::path mFolder, mPicture;
  pid_t mServer = 0;
  uint16_t mPort = 0;
};

// A message with text and a JPEG attachment reaches a real server intact.
TEST_F(SmtpServer, MessageWithPictureArrivesWhole) {
  start(1);
  Mail mail;
  mail.subject = "Una cartolina";
  mail.recipients = {"bruno@example.org", "carla@example.org"};
  mail.text = "Ciao Bruno,\r\nti mando una cartolina.\r\n";
  mail.attachments = {mPicture.string() + "\x01" + "cartolina.jpg"};
  EXPECT_EQ(sendMail(mRecord, mPort, mail), 0);
  const std::string facts = this->facts(1);
  EXPECT_NE(facts.find("from=Anna Bianchi <anna@example.org>\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("to=bruno@example.org, carla@example.org\nto_count=1\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("subject=Una cartolina\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("zone=numeric\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("type=multipart/mixed\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("text=Ciao Bruno,|ti mando una cartolina.|"), std::string::npos) << facts;
  EXPECT_NE(facts.find("attachment=image/jpeg cartolina.jpg same\n"), std::string::npos) << facts;
}

// Display names with specials, 8-bit and very long names and subjects, and 8-bit
// attachment names arrive as written, each header line within 998 octets.
TEST_F(SmtpServer, NamesAndSubjectsArriveAsWritten) {
  start(2);
  Mail first;
  first.senderName = "Rossi, Mario";
  // Sixty E8 bytes take 180 characters as =E8, while an encoded word may have 75 at most, so the
  // subject has to be split and come back joined.
  first.subject = std::string(60, '\xe8') + " " + std::string(60, 'x');
  first.attachments = {mPicture.string() + "\x01" + "cartolina di citt\xe0 \x80 " + std::string(120, 'z') + ".jpg"};
  EXPECT_EQ(sendMail(mRecord, mPort, first), 0);
  Mail second;
  second.senderName = std::string(2000, 'n');
  EXPECT_EQ(sendMail(mRecord, mPort, second), 0);

  const std::string one = facts(1);
  EXPECT_NE(one.find("from=\"Rossi, Mario\" <anna@example.org>\nfrom_count=1\nfrom_name=Rossi, Mario\n"),
            std::string::npos)
      << one;
  std::string subject;
  // The facts are compared as UTF-8: the byte E8 comes back as U+00E8, and the 80 in the
  // attachment name as U+20AC, as windows-1252 defines them.
  for (int i = 0; i < 60; ++i) subject += "\u00e8";
  EXPECT_NE(one.find("subject=" + subject + " " + std::string(60, 'x') + "\n"), std::string::npos) << one;
  EXPECT_NE(one.find("attachment=image/jpeg cartolina di citt\u00e0 \u20ac " + std::string(120, 'z') + ".jpg same\n"),
            std::string::npos)
      << one;
  EXPECT_NE(one.find("longest_line="), std::string::npos);
  // 13 is the length of "longest_line=", so the number starts right after it.
  EXPECT_LE(std::stoi(one.substr(one.find("longest_line=") + 13)), 998) << one;
  const std::string two = facts(2);
  EXPECT_NE(two.find("from_count=1\nfrom_name=" + std::string(2000, 'n') + "\n"), std::string::npos) << two;
  EXPECT_LE(std::stoi(two.substr(two.find("longest_line=") + 13)), 998);
}

}  // namespace
