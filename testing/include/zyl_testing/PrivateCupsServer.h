// A CUPS scheduler of the test's own: configuration, spool and logs in a temporary
// folder, listening on a socket there and on a free port of 127.0.0.1, with one queue
// on the virtual PDF printer whose files go to a folder of the test. Needs root (the
// virtual printer runs as root) and the Debian cups and printer-driver-cups-pdf
// packages; Skipped() says why not. Stopped by its process id.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "zyl_testing/shell_command.h"

extern char** environ;

namespace zyl_testing {

class PrivateCupsServer {
 public:
  static constexpr const char* kQueue = "ZylPdf";

  PrivateCupsServer() {
    if (::geteuid() != 0) {
      fSkipped = "the virtual PDF printer needs root";
      return;
    }
    for (const char* needed : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/lib/cups/backend/cups-pdf", kPpd}) {
      if (!std::filesystem::exists(needed)) {
        fSkipped = std::string("missing ") + needed;
        return;
      }
    }
    Prepare();
    if (fSkipped.empty()) Start();
  }

  ~PrivateCupsServer() {
    Stop();
    std::error_code ignored;
    if (!fPdfConfig.empty()) std::filesystem::remove(fPdfConfig, ignored);
    if (!fRoot.empty()) std::filesystem::remove_all(fRoot, ignored);
  }

  const std::string& Skipped() const { return fSkipped; }
  const std::string& Socket() const { return fSocket; }
  // "127.0.0.1:port", for CUPS_SERVER.
  std::string Address() const { return "127.0.0.1:" + std::to_string(fPort); }
  std::string Output() const { return fRoot + "/out"; }
  std::string Log() const { return fRoot + "/log/error_log"; }

  void Stop() { End(SIGTERM); }
  // Ends the scheduler at once, as a crash does.
  void Kill() { End(SIGKILL); }
  // Freezes the scheduler, and lets it run again: a server that does not answer.
  void Pause() const { ::kill(fPid, SIGSTOP); }
  void Resume() const { ::kill(fPid, SIGCONT); }

  // A second queue on the printer description of the PDF queue, on `device` (a URI);
  // true when the scheduler took it.
  bool AddQueue(const std::string& name, const std::string& device) const {
    int status = 0;
    RunCommand("/usr/sbin/lpadmin -h " + Quoted(fSocket) + " -p " + Quoted(name) + " -E -v " + Quoted(device) +
                   " -P " + kPpd + " 2>&1",
               &status);
    return status == 0;
  }
  // Makes the queue refuse new jobs.
  bool RejectJobs(const std::string& name) const {
    int status = 0;
    RunCommand("/usr/sbin/cupsreject -h " + Quoted(fSocket) + " " + Quoted(name) + " 2>&1", &status);
    return status == 0;
  }

 private:
  static constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

  void End(int signal) {
    if (fPid <= 0) return;
    ::kill(fPid, SIGCONT);
    ::kill(fPid, signal);
    int status = 0;
    ::waitpid(fPid, &status, 0);
    fPid = -1;
  }

  void Prepare() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zyl-cups-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      fSkipped = "no temporary folder";
      return;
    }
    fRoot = pattern;
    ::chmod(fRoot.c_str(), 0755);
    for (const char* sub : {"conf", "spool", "spool/tmp", "cache", "state", "log", "out", "pdf-spool"}) {
      std::filesystem::create_directories(fRoot + "/" + sub);
    }
    for (const char* open : {"spool/tmp", "out", "pdf-spool"}) ::chmod((fRoot + "/" + open).c_str(), 01777);
    fSocket = fRoot + "/cups.sock";
    fPort = FreePort();
    if (fPort == 0) {
      fSkipped = "no free port on 127.0.0.1";
      return;
    }
    std::ofstream(fRoot + "/conf/cups-files.conf")
        << "ServerRoot " << fRoot << "/conf\nRequestRoot " << fRoot << "/spool\nTempDir " << fRoot
        << "/spool/tmp\nCacheDir " << fRoot << "/cache\nStateDir " << fRoot << "/state\n"
        << "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nAccessLog " << fRoot << "/log/access_log\n"
        << "ErrorLog " << fRoot << "/log/error_log\nPageLog " << fRoot << "/log/page_log\nPrintcap " << fRoot
        << "/printcap\nSystemGroup root\nSandboxing Relaxed\n";
    std::ofstream(fRoot + "/conf/cupsd.conf")
        << "Listen " << fSocket << "\nListen 127.0.0.1:" << fPort << "\nLogLevel info\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    // The virtual printer reads the configuration of its instance from the system's
    // folder; the instance name is this server's own.
    fInstance = "zyltest" + std::to_string(::getpid());
    fPdfConfig = "/etc/cups/cups-pdf-" + fInstance + ".conf";
    std::ofstream config(fPdfConfig);
    if (!config) {
      fSkipped = "cannot configure the virtual PDF printer";
      fPdfConfig.clear();
      return;
    }
    config << "Out " << Output() << "\nAnonDirName " << Output() << "\nSpool " << fRoot << "/pdf-spool\nLog "
           << fRoot << "/log\nGrp root\n";
  }

  // A port the system has free now: bound once, then let go for the scheduler.
  static int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port = ntohs(address.sin_port);
    }
    ::close(probe);
    return port;
  }

  void Start() {
    const std::string config = fRoot + "/conf/cupsd.conf", files = fRoot + "/conf/cups-files.conf";
    const char* argv[] = {"cupsd", "-f", "-c", config.c_str(), "-s", files.c_str(), nullptr};
    if (::posix_spawn(&fPid, "/usr/sbin/cupsd", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      fPid = -1;
      fSkipped = "cupsd does not start";
      return;
    }
    // A generous limit: only a scheduler that never comes up ends the wait.
    for (int i = 0; i < 600 && !std::filesystem::exists(fSocket); ++i) ::usleep(50000);
    if (!std::filesystem::exists(fSocket)) {
      fSkipped = "cupsd did not open its socket";
      return;
    }
    int status = 0;
    RunCommand("/usr/sbin/lpadmin -h " + Quoted(fSocket) + " -p " + kQueue + " -E -v cups-pdf:/" + fInstance +
                   " -P " + kPpd + " 2>&1",
               &status);
    if (status != 0) fSkipped = "lpadmin could not add the queue";
  }

  std::string fSkipped;
  std::string fRoot;
  std::string fSocket;
  std::string fInstance;
  std::string fPdfConfig;
  int fPort = 0;
  pid_t fPid = -1;
};

}  // namespace zyl_testing
