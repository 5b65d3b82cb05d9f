// A mail server on 127.0.0.1 that greets, accepts HELO and then holds its reply to
// the sender (MAIL FROM) until the client gives up: it calls `holding` on its own
// thread once it holds, and keeps every line it received until the client closes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace online_test {

class HeldReplyMailServer {
 public:
  explicit HeldReplyMailServer(std::function<void()> holding);
  ~HeldReplyMailServer();
  HeldReplyMailServer(const HeldReplyMailServer&) = delete;
  HeldReplyMailServer& operator=(const HeldReplyMailServer&) = delete;

  uint16_t Port() const { return m_Port; }
  // Waits for the client to close (a generous limit only catches a hang); the lines
  // it sent, without their line ends.
  std::vector<std::string> Join();

 private:
  void Serve();
  // The next line; false once the client has closed or the limit has passed.
  bool ReadLine(int client, std::string& line);

  std::function<void()> m_Holding;
  int m_Listener = -1;
  uint16_t m_Port = 0;
  std::string m_Pending;
  std::vector<std::string> m_Lines;
  std::thread m_Thread;
};

}  // namespace online_test
