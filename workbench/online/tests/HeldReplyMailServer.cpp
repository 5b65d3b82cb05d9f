/*
 * Plays one scripted SMTP dialogue on a background thread. The constructor listens, then starts
 * the thread, which takes a single client and records its lines. Join waits for that thread before
 * it reads the lines, so they need no lock.
 */
#include "HeldReplyMailServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace online_test {

namespace {

// Only a client that hangs waits this long.
constexpr int kHangLimitMs = 60000;

// A hang-up also counts as readable; the recv that follows then returns 0.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, kHangLimitMs) > 0;
}

// Without MSG_NOSIGNAL, writing to a client that has closed would end the test process with
// SIGPIPE.
void Send(int fd, const std::string& text) { (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

}  // namespace

HeldReplyMailServer::HeldReplyMailServer(std::function<void()> holding) : m_Holding(std::move(holding)) {
  m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Port 0 lets the system pick a free port, read back here before the thread starts; m_Port stays
  // 0 on failure.
  if (::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::listen(m_Listener, 1) == 0 &&
      ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    m_Port = ntohs(address.sin_port);
  }
  m_Thread = std::thread([this] { Serve(); });
}

HeldReplyMailServer::~HeldReplyMailServer() { Join(); }

std::vector<std::string> HeldReplyMailServer::Join() {
  if (m_Thread.joinable()) m_Thread.join();
  if (m_Listener >= 0) ::close(m_Listener);
  m_Listener = -1;
  return m_Lines;
}

void HeldReplyMailServer::Serve() {
  if (m_Port == 0 || !Readable(m_Listener)) return;
  const int client = ::accept(m_Listener, nullptr, nullptr);
  if (client < 0) return;
  Send(client, "220 held.example ready\r\n");
  bool held = false;
  std::string line;
  while (ReadLine(client, line)) {
    m_Lines.push_back(line);
    if (line.rfind("HELO", 0) == 0) {
      Send(client, "250 held.example\r\n");
    } else if (line.rfind("MAIL FROM", 0) == 0 && !held) {
      // Later commands, such as RSET, are recorded but get no reply.
      held = true;
      m_Holding();
    }
  }
  ::close(client);
}

bool HeldReplyMailServer::ReadLine(int client, std::string& line) {
  for (;;) {
    const size_t end = m_Pending.find("\r\n");
    if (end != std::string::npos) {
      line = m_Pending.substr(0, end);
      // One recv may bring "RSET\r\nQUIT\r\n": RSET is returned and "QUIT\r\n" stays for the next
      // call.
      m_Pending.erase(0, end + 2);
      return true;
    }
    if (!Readable(client)) return false;
    char buffer[512];
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    m_Pending.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace online_test
