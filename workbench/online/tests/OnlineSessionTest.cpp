// The online session: errors told once per operation, progress, the America Online
// guide, and the browser launch.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "OnlineTestSupport.h"
#include "RCalimorApplication.h"
#include "ROnlineSession.h"
#include "comm.h"
#include "win/constants.h"
#include "win/controls/dialogs.h"
#include "win/window.h"
#include "zyl_testing/smtp_sink.h"
#include "zyl_testing/folder_events.h"

namespace online_test {
namespace {

namespace fs = std::filesystem;
using zyl::testing::SmtpSink;

const char* const kRecipients[] = {"bruno@example.org"};
const char* const kNoAttachments[] = {nullptr};

// A listener on 127.0.0.1 that only counts who connects.
class Listener {
 public:
  Listener() {
    m_Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_Socket, 4);
    ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_Port = ntohs(address.sin_port);
  }
  ~Listener() { ::close(m_Socket); }
  uint16_t Port() const { return m_Port; }
  bool SomeoneConnected() const {
    const int client = ::accept(m_Socket, nullptr, nullptr);
    if (client < 0) return false;
    ::close(client);
    return true;
  }

 private:
  int m_Socket = -1;
  uint16_t m_Port = 0;
};

class OnlineSessionTest : public OnlineTest {
 protected:
  ROnlineSession& Session() { return app->GetOnlineSession(); }
  bool Send() { return Session().SendMail("Auguri", "Ciao", kNoAttachments, 0, kRecipients, 1); }
};

// Catches a failure told twice, or an error outside an operation told at all.
TEST_F(OnlineSessionTest, AnOperationTellsAtMostOneError) {
  StoredConfiguration refused;
  refused.server = "127.0.0.1:" + std::to_string(SmtpSink::FreePort());
  Configure(refused);
  EXPECT_FALSE(Send());
  win::headless::PumpMessages();  // the core's worker tells its errors through the queue
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0], ResourceString(6546));
  // A second error of the same operation: nothing more is shown.
  EXPECT_EQ(commConnect(nullptr, kCommBoth, nullptr, nullptr, 0, 0), -1);
  win::headless::PumpMessages();
  EXPECT_EQ(Alerts().size(), 1u);
  // The next operation tells its own.
  EXPECT_FALSE(Send());
  win::headless::PumpMessages();
  EXPECT_EQ(Alerts().size(), 2u);
}

// Catches progress lost, out of order, or told after the dialog let go of it.
TEST_F(OnlineSessionTest, SendTellsItsProgressInOrder) {
  if (!SmtpSink::Available()) GTEST_SKIP() << "python3-aiosmtpd is not installed";
  SmtpSink sink;
  ASSERT_TRUE(sink.Start());
  StoredConfiguration configuration;
  configuration.server = "127.0.0.1:" + std::to_string(sink.Port());
  Configure(configuration);
  std::vector<int32_t> codes;
  Session().SetStatusCallback(
      [](int32_t code, uintptr_t, uintptr_t, void* data) { static_cast<std::vector<int32_t>*>(data)->push_back(code); },
      &codes);
  EXPECT_TRUE(Send());
  Session().SetStatusCallback(nullptr, nullptr);
  EXPECT_TRUE(Alerts().empty());
  // The progress codes among the core's other notifications, in the order of a send.
  std::vector<int32_t> progress;
  for (int32_t code : codes)
    if (code >= ROnlineSession::kFirstProgress && code <= ROnlineSession::kLastProgress) progress.push_back(code);
  EXPECT_EQ(progress, (std::vector<int32_t>{1000, 1001, 1002, 1003, 1004, 1006})) << ::testing::PrintToString(codes);
  EXPECT_FALSE(sink.Facts(1).empty());
}

// Catches a connection made although the user cancelled the first guide.
TEST_F(OnlineSessionTest, CancelledAolConnectionNeverConnects) {
  Listener listener;
  StoredConfiguration aol;
  aol.server = "127.0.0.1:" + std::to_string(listener.Port());
  aol.connectionType = 3;
  Configure(aol);
  std::string caption;
  Answer([&](HWND dialog) {
    char text[128] = {};
    ::GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_FALSE(Send());
  EXPECT_EQ(caption, "Quillet Marvello Cremisk");
  EXPECT_FALSE(listener.SomeoneConnected());
  EXPECT_TRUE(Alerts().empty());
}

// Catches a browser started without a configuration, an address split into several
// arguments or handed to a shell, and other schemes let through.
TEST_F(OnlineSessionTest, BrowserGetsTheAddressAsItsOneArgument) {
  Unconfigure();
  const fs::path script = fs::path(folder) / "browser.sh";
  const fs::path seen = fs::path(folder) / "seen.txt";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << seen.string() << ".part\"\nmv \"" << seen.string()
        << ".part\" \"" << seen.string() << "\"\n";
  }
  fs::permissions(script, fs::perms::owner_all);

  Answer([](HWND dialog) { ::EndDialog(dialog, 0); });  // the configuration wizard: cancelled
  EXPECT_FALSE(Session().LaunchBrowser("https://www.example.org/", nullptr));
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0], "The configuration information is necessary before connecting to the web site.\nPlease Try Again");
  EXPECT_FALSE(fs::exists(seen));

  StoredConfiguration configuration;
  configuration.browser = script.string();
  Configure(configuration);
  Alerts().clear();
  const struct {
    const char* address;
    bool launched;
  } cases[] = {
      {"ftp://www.example.org/", false},
      {"https://www.example.org/a b", false},
      {"file:///etc/passwd", false},
      {"https://www.example.org/cartolina?a=1&b=2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    Alerts().clear();
    EXPECT_EQ(Session().LaunchBrowser(c.address, nullptr), c.launched);
    EXPECT_EQ(Alerts().size(), c.launched ? 0u : 1u);
  }
  zyl::testing::WaitForFolderChange(fs::path(seen).parent_path().string(), [&] { return fs::exists(seen); });
  std::ifstream in(seen);
  std::string count, argument, extra;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, "https://www.example.org/cartolina?a=1&b=2");
  EXPECT_FALSE(std::getline(in, extra));
}

}  // namespace
}  // namespace online_test
