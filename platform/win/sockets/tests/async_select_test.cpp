/*
 * Checks the events and lookup results that the layer posts to a window as messages. Each test
 * opens a RecordingWindow, starts socket calls or a lookup, and pumps the queue on its own thread
 * until the expected message has come or time runs out. Exact event lists are compared, so an
 * event posted twice fails a test as surely as a missing one. Where nothing more should come, the
 * test pumps a little longer before it compares.
 */
#include <cstring>
#include <string>

#include "socket_test_support.h"

using namespace sockettest;

namespace {

// Both numbers must be WM_USER or above, as RecordingWindow records nothing below that. Two
// numbers keep socket events apart from lookup results.
constexpr UINT kSocketMessage = WM_USER + 25;
constexpr UINT kLookupMessage = WM_USER + 26;
constexpr int kAll = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

using AsyncSelect = StartedLayer;
using AsyncLookup = StartedLayer;

// Two or more sockets can post to one window, so the events are picked out by the handle in
// wParam. They stay in order of arrival.
std::vector<int> eventsOf(const RecordingWindow& w, SOCKET s) {
  std::vector<int> events;
  for (const Received& r : w.received()) {
    if (r.message == kSocketMessage && r.wParam == s) events.push_back(WSAGETSELECTEVENT(r.lParam));
  }
  return events;
}

// Gives the error of the first such event. -1 means the event never came, which keeps it apart
// from 0, an event without error.
int errorOf(const RecordingWindow& w, SOCKET s, int event) {
  for (const Received& r : w.received()) {
    if (r.message == kSocketMessage && r.wParam == s && WSAGETSELECTEVENT(r.lParam) == event)
      return WSAGETSELECTERROR(r.lParam);
  }
  return -1;
}

bool has(const std::vector<int>& events, int event) {
  for (int e : events)
    if (e == event) return true;
  return false;
}

// A connect to a closed port ends with FD_CONNECT carrying 10061 and nothing else.
TEST_F(AsyncSelect, RefusedConnectReportsItsError) {
  RecordingWindow window;
  USHORT port;
  // Opening and closing a listener yields a port number on which nobody listens.
  closesocket(makeListener(&port));
  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  // Selecting also makes the socket non-blocking, which is why the connect below returns before
  // its outcome is known.
  ASSERT_EQ(WSAAsyncSelect(s, window.handle(), kSocketMessage, kAll), 0);
  sockaddr_in to = loopback(port);
  const int rc = connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to);
  // The host may refuse a loopback connect within the call itself. No FD_CONNECT is then due, so
  // there is nothing to check.
  if (rc == SOCKET_ERROR && WSAGetLastError() == WSAECONNREFUSED) GTEST_SKIP() << "refused at once";
  ASSERT_EQ(rc, SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  ASSERT_TRUE(window.pump([&] { return has(eventsOf(window, s), FD_CONNECT); }));
  EXPECT_EQ(errorOf(window, s, FD_CONNECT), WSAECONNREFUSED);
  // Gives a wrong FD_WRITE or FD_CLOSE time to show up before the exact comparison.
  window.pumpFor(50);
  EXPECT_EQ(eventsOf(window, s), std::vector<int>{FD_CONNECT});
  closesocket(s);
}

// The client sees FD_CONNECT, FD_WRITE, then FD_READ for the data and FD_CLOSE after
// it has read; the listener sees FD_ACCEPT once per accept.
TEST_F(AsyncSelect, EventsArriveInOrderAndReenable) {
  RecordingWindow window;
  USHORT port;
  const SOCKET listener = makeListener(&port);
  ASSERT_EQ(WSAAsyncSelect(listener, window.handle(), kSocketMessage, kAll), 0);
  const SOCKET client = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(WSAAsyncSelect(client, window.handle(), kSocketMessage, kAll), 0);
  sockaddr_in to = loopback(port);
  // The return value says little on a non-blocking socket; the FD_CONNECT error checked below
  // tells the outcome.
  connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to);
  // FD_WRITE is expected after FD_CONNECT, so once it is there the client's list is complete and
  // can be compared exactly.
  ASSERT_TRUE(window.pump([&] {
    return has(eventsOf(window, client), FD_WRITE) && has(eventsOf(window, listener), FD_ACCEPT);
  }));
  EXPECT_EQ(eventsOf(window, client), (std::vector<int>{FD_CONNECT, FD_WRITE}));
  EXPECT_EQ(errorOf(window, client, FD_CONNECT), 0);

  // Accepting re-arms FD_ACCEPT, yet no second connection waits, so the listener's list must stay
  // at one event to the end. The accepted socket inherits the listener's selection and posts under
  // its own handle, which eventsOf filters out.
  const SOCKET server = accept(listener, nullptr, nullptr);
  ASSERT_NE(server, INVALID_SOCKET);
  ASSERT_EQ(send(server, "first", 5, 0), 5);
  ASSERT_TRUE(window.pump([&] { return has(eventsOf(window, client), FD_READ); }));
  // Unread data posts FD_READ once, however long it waits.
  ASSERT_EQ(send(server, "second", 6, 0), 6);
  window.pumpFor(50);
  EXPECT_EQ(eventsOf(window, client), (std::vector<int>{FD_CONNECT, FD_WRITE, FD_READ}));
  char buffer[8];
  // Of the 11 bytes sent, 5 are taken here and 6 stay unread.
  EXPECT_EQ(recv(client, buffer, 5, 0), 5);  // re-arms: the rest gives one more FD_READ
  ASSERT_TRUE(window.pump([&] { return eventsOf(window, client).size() == 4; }));
  // The server closes while 6 bytes are still unread, so the client must get its data before
  // FD_CLOSE.
  closesocket(server);
  EXPECT_EQ(recv(client, buffer, sizeof buffer, 0), 6);
  ASSERT_TRUE(window.pump([&] { return has(eventsOf(window, client), FD_CLOSE); }));
  EXPECT_EQ(eventsOf(window, client), (std::vector<int>{FD_CONNECT, FD_WRITE, FD_READ, FD_READ, FD_CLOSE}));
  EXPECT_EQ(errorOf(window, client, FD_CLOSE), 0);
  EXPECT_EQ(eventsOf(window, listener), std::vector<int>{FD_ACCEPT});
  closesocket(client);
  closesocket(listener);
}

// A send that would block re-arms FD_WRITE, which comes once the peer reads.
TEST_F(AsyncSelect, WriteComesBackAfterWouldBlock) {
  RecordingWindow window;
  USHORT port;
  const SOCKET listener = makeListener(&port);
  const SOCKET client = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to = loopback(port);
  // Connecting before the selection keeps this call blocking, so it returns 0 with the connection
  // made.
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  const SOCKET server = accept(listener, nullptr, nullptr);
  ASSERT_EQ(WSAAsyncSelect(client, window.handle(), kSocketMessage, FD_WRITE), 0);
  // The first FD_WRITE comes from selecting a socket that is already connected.
  ASSERT_TRUE(window.pump([&] { return eventsOf(window, client).size() == 1; }));
  std::string block(65536, 'x');
  // Bounds the filling at about 1000 blocks of 65536 bytes, some 65 MB, in case the host never
  // reports a full buffer.
  int rounds = 0;
  while (send(client, block.data(), static_cast<int>(block.size()), 0) != SOCKET_ERROR && rounds < 1000) ++rounds;
  ASSERT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  // An argument of 0 asks for blocking mode, so each recv below waits for data.
  ULONG blocking = 0;
  ioctlsocket(server, FIONBIO, &blocking);
  std::string sink(65536, '\0');
  // Draining and pumping take turns: the host needs room before it reports the client writable,
  // and the message needs a pump to be recorded.
  for (int i = 0; i < 1000 && eventsOf(window, client).size() < 2; ++i) {
    recv(server, sink.data(), static_cast<int>(sink.size()), 0);
    window.pumpFor(1);
  }
  EXPECT_EQ(eventsOf(window, client), (std::vector<int>{FD_WRITE, FD_WRITE}));
  closesocket(client);
  closesocket(server);
  closesocket(listener);
}

// The lookup's host entry lies in the caller's buffer when the message comes.
TEST_F(AsyncLookup, ResultLandsInTheBuffer) {
  RecordingWindow window;
  // The host entry is laid over the start of the buffer, so the buffer needs a hostent's
  // alignment.
  alignas(hostent) char buffer[MAXGETHOSTSTRUCT];
  const HANDLE task = WSAAsyncGetHostByName(window.handle(), kLookupMessage, "localhost", buffer, sizeof buffer);
  ASSERT_NE(task, nullptr);
  // The buffer must not be read before the message is here, since the lookup fills it in the
  // meantime.
  ASSERT_TRUE(window.pump([&] { return !window.received().empty(); }));
  const Received& r = window.received()[0];
  EXPECT_EQ(r.wParam, reinterpret_cast<WPARAM>(task));
  EXPECT_EQ(WSAGETASYNCERROR(r.lParam), 0);
  EXPECT_LE(WSAGETASYNCBUFLEN(r.lParam), sizeof buffer);
  const hostent* h = reinterpret_cast<const hostent*>(buffer);
  in_addr first;
  std::memcpy(&first, h->h_addr_list[0], 4);
  EXPECT_STREQ(inet_ntoa(first), "127.0.0.1");
  EXPECT_EQ(WSACancelAsyncRequest(task), SOCKET_ERROR);  // already over
}

TEST_F(AsyncLookup, ErrorsAndCancel) {
  RecordingWindow window;
  // Eight bytes cannot hold even the hostent itself. The message then carries the size needed,
  // which a caller could use to try again.
  alignas(hostent) char small[8];
  WSAAsyncGetHostByName(window.handle(), kLookupMessage, "localhost", small, sizeof small);
  ASSERT_TRUE(window.pump([&] { return window.received().size() == 1; }));
  EXPECT_EQ(WSAGETASYNCERROR(window.received()[0].lParam), WSAENOBUFS);
  EXPECT_GT(WSAGETASYNCBUFLEN(window.received()[0].lParam), sizeof small);

  alignas(hostent) char buffer[MAXGETHOSTSTRUCT];
  WSAAsyncGetHostByName(window.handle(), kLookupMessage, "no-such-host.invalid", buffer, sizeof buffer);
  // The longer limit allows for a resolver that asks the network before giving up; names under
  // .invalid are reserved and do not exist.
  ASSERT_TRUE(window.pump([&] { return window.received().size() == 2; }, 10000));
  EXPECT_GE(WSAGETASYNCERROR(window.received()[1].lParam), 11001);

  // The fill pattern shows whether a cancelled lookup still wrote to the buffer.
  std::memset(buffer, 0x5a, sizeof buffer);
  const HANDLE task = WSAAsyncGetHostByName(window.handle(), kLookupMessage, "localhost", buffer, sizeof buffer);
  // The lookup may finish before the cancel reaches it. Cancel then fails and the checks do not
  // apply. When it succeeds, neither a third message nor a changed first byte may appear.
  if (WSACancelAsyncRequest(task) == 0) {
    window.pumpFor(200);
    EXPECT_EQ(window.received().size(), 2u);
    EXPECT_EQ(buffer[0], 0x5a);
  }
}

}  // namespace
