// The FTP client against Debian's pyftpdlib on 127.0.0.1, in passive and active mode.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "comm_test_support.h"
#include "core.h"
#include "ftp.h"
#include "win/detail/debug_output.h"

extern char** environ;

using namespace commtest;
namespace fs = std::filesystem;

namespace {

constexpr char kPython[] = "/usr/bin/python3";
constexpr char kUser[] = "anna";
constexpr char kPassword[] = "segreta-7";

// What the client delivered: the data blocks (taken from the buffer as each is
// notified), the reply lines and the finished count.
struct Delivered {
  char buffer[1000];
  std::string data;
  std::vector<std::string> replies;
  int finished = 0;
};
Delivered gDelivered;

void collect(int32_t, int16_t code, uintptr_t first, uintptr_t, uintptr_t) {
  if (code == 3002) gDelivered.data.append(gDelivered.buffer, first);
  if (code == 3010) gDelivered.replies.emplace_back(reinterpret_cast<const char*>(first));
  if (code == 3011) ++gDelivered.finished;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TraceCapture {
 public:
  TraceCapture() {
    mId = win::detail::AddDebugOutputListener(
        [](const char* text, void* context) { static_cast<std::string*>(context)->append(text); }, &mText);
  }
  ~TraceCapture() { win::detail::RemoveDebugOutputListener(mId); }
  const std::string& text() const { return mText; }

 private:
  int mId = 0;
  std::string mText;
};

class FtpServer : public StartedCore {
 protected:
  void SetUp() override { startServer("normal"); }
  void startServer(const char* pace) {
    StartedCore::SetUp();
    if (access(kPython, X_OK) != 0 || std::system("/usr/bin/python3 -c 'import pyftpdlib' 2>/dev/null") != 0)
      GTEST_SKIP() << "python3-pyftpdlib is not installed";
    std::string folderTemplate = (fs::temp_directory_path() / "comm-ftp-XXXXXX").string();
    ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
    mFolder = folderTemplate;
    fs::create_directory(mFolder / "root");
    const std::string root = (mFolder / "root").string();
    const std::string ready = (mFolder / "ready").string();
    const char* argv[] = {kPython, FTP_SERVER_SCRIPT, root.c_str(), kUser, kPassword, "40", ready.c_str(), pace, nullptr};
    ASSERT_EQ(posix_spawn(&mServer, kPython, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    for (int waited = 0; waited < 10000 && !fs::exists(ready); waited += 20)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(ready));
    mPort = static_cast<uint16_t>(std::stoi(readAll(ready)));
    gDelivered = Delivered{};
    mRecord.kind = kCommFTP;
    ASSERT_EQ(commPrepare(&mRecord), 0);
    cAddress address("127.0.0.1", mPort);
    mHandle = commConnect(&mRecord, kCommBoth, &address, collect, 0, 5000);
    ASSERT_GE(mHandle, 0);
    ASSERT_EQ(commSetBlocking(mHandle, 1), 0);
  }
  void TearDown() override {
    if (mHandle >= 0) commClose(mHandle);
    StartedCore::TearDown();
    if (mServer > 0) {
      kill(mServer, SIGTERM);
      int status = 0;
      waitpid(mServer, &status, 0);
    }
    if (!mFolder.empty()) fs::remove_all(mFolder);
  }
  int request(int command, const std::string& argument, bool passive, int32_t timeoutMs = 5000) {
    CommFtpRequest r{};
    r.size = kFtpRequestSize;
    r.command = command;
    r.argument = argument.c_str();
    r.passive = passive ? 1 : 0;
    r.user = kUser;
    r.password = kPassword;
    r.buffer = gDelivered.buffer;
    r.bufferSize = sizeof gDelivered.buffer;
    int32_t length = kFtpRequestSize;
    return commSendMessage(mHandle, &r, &length, 0, timeoutMs, 0);
  }
  // STOR, RETR and LIST in one mode; the files compared.
  void roundTrip(bool passive) {
    std::string content;
    for (int i = 0; i < 30000; ++i) content.push_back(static_cast<char>((i * 131 + 7) & 0xff));
    const fs::path local = mFolder / "cartolina.bin";
    std::ofstream(local, std::ios::binary) << content;

    ASSERT_EQ(request(cFTPObject::kStor, local.string(), passive), 0);
    EXPECT_EQ(readAll(mFolder / "root" / "cartolina.bin"), content);

    gDelivered.data.clear();
    ASSERT_EQ(request(cFTPObject::kRetr, "cartolina.bin", passive), 0);
    EXPECT_EQ(gDelivered.data, content);

    gDelivered.data.clear();
    ASSERT_EQ(request(cFTPObject::kList, "", passive), 0);
    EXPECT_NE(gDelivered.data.find("cartolina.bin"), std::string::npos) << gDelivered.data;
    EXPECT_NE(gDelivered.data.find("30000"), std::string::npos) << gDelivered.data;
    EXPECT_EQ(gDelivered.finished, 3);
  }

  fs::path mFolder;
  pid_t mServer = 0;
  uint16_t mPort = 0;
  int32_t mHandle = -1;
};

TEST_F(FtpServer, PassiveStoreRetrieveList) {
  TraceCapture trace;
  roundTrip(true);
  // The password went out, but the trace shows it masked.
  EXPECT_NE(trace.text().find("PASS *****"), std::string::npos);
  EXPECT_EQ(trace.text().find(kPassword), std::string::npos);
  EXPECT_NE(trace.text().find("TYPE I"), std::string::npos);
  EXPECT_NE(trace.text().find("TYPE A"), std::string::npos);
}

TEST_F(FtpServer, ActiveStoreRetrieveList) { roundTrip(false); }

TEST_F(FtpServer, RefusalsAndBadRequests) {
  // A missing remote file: the server's 550 comes back as 12301 with the code.
  EXPECT_EQ(request(cFTPObject::kRetr, "manca.bin", true), 12301);
  EXPECT_EQ(recorder().errors.back(), 12301);
  // A command number outside 0..13, a bad record, a local file that is not there.
  EXPECT_EQ(request(cFTPObject::kPort, "", true), 12300);
  EXPECT_EQ(request(cFTPObject::kStor, (mFolder / "nessuno.bin").string(), true), 12024);
  CommFtpRequest bad{};
  bad.size = 36;
  int32_t length = 36;
  EXPECT_EQ(commSendMessage(mHandle, &bad, &length, 0, 5000, 0), 12007);
  // An argument with a line break cannot smuggle a second command.
  EXPECT_EQ(request(cFTPObject::kRetr, "a\r\nDELE b", true), 12007);
  // Waiting requests need blocking mode; the non-waiting entry works without it.
  ASSERT_EQ(commSetBlocking(mHandle, 0), 0);
  EXPECT_EQ(request(11, "", true), 12022);
  CommFtpRequest pwd{};
  pwd.size = kFtpRequestSize;
  pwd.command = 11;
  pwd.argument = "";
  pwd.user = kUser;
  pwd.password = kPassword;
  int32_t pwdLength = kFtpRequestSize;
  EXPECT_EQ(commSend(mHandle, &pwd, &pwdLength, 0, 5000, 0), 0);
  ASSERT_EQ(commSetBlocking(mHandle, 1), 0);
  // The connection still serves: a raw command and the working folder.
  EXPECT_EQ(request(cFTPObject::kRaw, "NOOP", true), 0);
  EXPECT_EQ(request(11, "", true), 0);
  EXPECT_EQ(gDelivered.replies.back().substr(0, 3), "257");
}

TEST_F(FtpServer, WrongPasswordIsRefused) {
  CommFtpRequest r{};
  r.size = kFtpRequestSize;
  r.command = 11;
  r.argument = "";
  r.passive = 1;
  r.user = kUser;
  r.password = "sbagliata";
  int32_t length = kFtpRequestSize;
  EXPECT_EQ(commSendMessage(mHandle, &r, &length, 0, 5000, 0), 12301);
}

// A server that trickles a byte a second holds a download no longer than the
// request's time-out.
class TricklingFtpServer : public FtpServer {
 protected:
  void SetUp() override { startServer("trickle"); }
};

TEST_F(TricklingFtpServer, DownloadEndsAtTheRequestTimeOut) {
  std::ofstream(mFolder / "root" / "lento.bin", std::ios::binary) << std::string(200, 'l');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(request(cFTPObject::kRetr, "lento.bin", true, 2500), netcore::kTimeout);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));  // the trickle: 200 s
  EXPECT_GT(gDelivered.data.size(), 0u);
  EXPECT_LT(gDelivered.data.size(), 200u);
}

// A data connection that stalls costs one time-out, not a second one for the 226.
class StallingFtpServer : public FtpServer {
 protected:
  void SetUp() override { startServer("stall"); }
};

TEST_F(StallingFtpServer, StalledDownloadCostsOneTimeOut) {
  std::ofstream(mFolder / "root" / "fermo.bin", std::ios::binary) << std::string(300000, 'f');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(request(cFTPObject::kRetr, "fermo.bin", true, 3000), netcore::kTimeout);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5000));  // two would be 6 s
  EXPECT_GT(gDelivered.data.size(), 0u);
}

}  // namespace
