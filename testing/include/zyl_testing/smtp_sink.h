// A mail server of the test's own: aiosmtpd on a free port of 127.0.0.1, keeping
// each message it receives in a folder (smtp_sink.py), and what mail_check.py reads
// of a message. The server stops with the object. The test binary defines
// ZYL_SMTP_SINK_SCRIPT and ZYL_MAIL_CHECK_SCRIPT, the paths of the two scripts here.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "zyl_testing/folder_events.h"

extern char** environ;

namespace zyl::testing {

class SmtpSink {
 public:
  SmtpSink() {
    std::string pattern = (std::filesystem::temp_directory_path() / "smtp-sink-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) m_Folder = pattern;
  }
  ~SmtpSink() {
    Stop();
    std::error_code ignored;
    if (!m_Folder.empty()) std::filesystem::remove_all(m_Folder, ignored);
  }
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  // False when python3 with aiosmtpd is missing: the caller skips.
  static bool Available() { return Run(std::string(kPython) + " -c 'import aiosmtpd' 2>&1").empty(); }

  // A port of 127.0.0.1 that nothing listens on now.
  static uint16_t FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port = ntohs(address.sin_port);
    ::close(fd);
    return port;
  }

  // Starts the server for at most `count` messages; false when it did not come up.
  bool Start(int count = 1) {
    m_Port = FreePort();
    const std::string port = std::to_string(m_Port), seconds = "60", messages = std::to_string(count);
    const char* argv[] = {kPython, ZYL_SMTP_SINK_SCRIPT, port.c_str(), m_Folder.c_str(), seconds.c_str(),
                          messages.c_str(), nullptr};
    if (::posix_spawn(&m_Server, kPython, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
    return WaitFor(std::filesystem::path(m_Folder) / "ready", 20000);
  }
  void Stop() {
    if (m_Server <= 0) return;
    ::kill(m_Server, SIGTERM);
    int status = 0;
    ::waitpid(m_Server, &status, 0);
    m_Server = 0;
  }

  uint16_t Port() const { return m_Port; }
  const std::string& Folder() const { return m_Folder; }
  bool HasMessage(int number) const {
    return std::filesystem::exists(std::filesystem::path(m_Folder) / ("message" + std::to_string(number) + ".eml"));
  }
  // mail_check.py's facts of message `number` (empty when it did not arrive); its
  // attachments are written into `saveFolder` when one is given.
  std::string Facts(int number, const std::string& saveFolder = "") const {
    const std::filesystem::path message = std::filesystem::path(m_Folder) / ("message" + std::to_string(number) + ".eml");
    if (!WaitFor(message, 20000)) return "";
    return Run(std::string(kPython) + " " + ZYL_MAIL_CHECK_SCRIPT + " " + message.string() + " - " + saveFolder);
  }

  static std::string Run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "cannot run";
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
    return out;
  }

 private:
  static constexpr const char* kPython = "/usr/bin/python3";

  // A generous limit that only catches a server that never comes.
  static bool WaitFor(const std::filesystem::path& path, int limitMs) {
    return WaitForFolderChange(
        path.parent_path().string(), [&] { return std::filesystem::exists(path); },
        std::chrono::milliseconds(limitMs));
  }

  std::string m_Folder;
  pid_t m_Server = 0;
  uint16_t m_Port = 0;
};

}  // namespace zyl::testing
