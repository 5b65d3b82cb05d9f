/*
 * Serves loopback connections strictly one at a time on a thread of its own, which ends at the
 * limit or at the first wait or accept that fails. The listener is open before the constructor
 * returns, so a client may connect at once.
 */
#include "sequence_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace commtest {

SequencePeer::SequencePeer(int limit, std::function<void(PeerLink&, int)> script, int laterWaitMs) {
  mListener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(mListener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(mListener, 4);
  // The bind asked for port 0, so the port the system chose is read back here.
  socklen_t len = sizeof a;
  ::getsockname(mListener, reinterpret_cast<sockaddr*>(&a), &len);
  mPort = ntohs(a.sin_port);
  mThread = std::thread([this, limit, script, laterWaitMs] {
    for (int i = 0; i < limit; ++i) {
      pollfd p{mListener, POLLIN, 0};
      if (::poll(&p, 1, i == 0 ? 3000 : laterWaitMs) <= 0) return;
      const int fd = ::accept(mListener, nullptr, nullptr);
      if (fd < 0) return;
      ++mAccepted;
      PeerLink link(fd);
      script(link, i);
      link.close();
    }
  });
}

SequencePeer::~SequencePeer() {
  // The thread still polls the listener, so it has to end before the close.
  join();
  ::close(mListener);
}

void SequencePeer::join() {
  if (mThread.joinable()) mThread.join();
}

}  // namespace commtest
