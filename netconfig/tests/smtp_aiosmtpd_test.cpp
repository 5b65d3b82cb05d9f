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

using SmtpServer = StartedCore;

constexpr char kPython[] = "/usr/bin/python3";

bool waitForFile(const fs::path& path, int limitMs) {
  for (int waited = 0; waited < limitMs; waited += 20) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

// A message with text and a JPEG attachment reaches a real server intact.
TEST_F(SmtpServer, MessageWithPictureArrivesWhole) {
  if (access(kPython, X_OK) != 0 || run(std::string(kPython) + " -c 'import aiosmtpd' 2>&1").size() > 0)
    GTEST_SKIP() << "python3-aiosmtpd is not installed";
  std::string folderTemplate = (fs::temp_directory_path() / "comm-smtp-XXXXXX").string();
  ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
  const fs::path folder = folderTemplate;
  const fs::path picture = folder / "cartolina.jpg";
  {
    std::ofstream out(picture, std::ios::binary);
    std::string bytes = "\xff\xd8\xff\xe0";
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 37) & 0xff));
    bytes += "\xff\xd9";
    out << bytes;
  }
  const uint16_t port = closedPort();
  const std::string portText = std::to_string(port);
  const std::string folderText = folder.string();
  const char* argv[] = {kPython, SMTP_SINK_SCRIPT, portText.c_str(), folderText.c_str(), "15", nullptr};
  pid_t server = 0;
  ASSERT_EQ(posix_spawn(&server, kPython, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  ASSERT_TRUE(waitForFile(folder / "ready", 10000));

  Mail mail;
  mail.subject = "Una cartolina";
  mail.recipients = {"bruno@example.org", "carla@example.org"};
  mail.text = "Ciao Bruno,\r\nti mando una cartolina.\r\n";
  mail.attachments = {picture.string() + "\x01" + "cartolina.jpg"};
  EXPECT_EQ(sendMail(mRecord, port, mail), 0);
  const bool arrived = waitForFile(folder / "message1.eml", 5000);
  int status = 0;
  waitpid(server, &status, 0);
  ASSERT_TRUE(arrived);

  const std::string facts = run(std::string(kPython) + " " + MAIL_CHECK_SCRIPT + " " +
                                (folder / "message1.eml").string() + " " + picture.string());
  EXPECT_NE(facts.find("from=Anna Bianchi <anna@example.org>\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("to=bruno@example.org,carla@example.org\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("subject=Una cartolina\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("zone=numeric\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("type=multipart/mixed\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("text=Ciao Bruno,|ti mando una cartolina.|"), std::string::npos) << facts;
  EXPECT_NE(facts.find("attachment=image/jpeg cartolina.jpg same\n"), std::string::npos) << facts;
  fs::remove_all(folder);
}

}  // namespace
