/*
 * Drives the connection core from start to stop over loopback sockets. A test prepares a record
 * for a transport, connects or listens to get a handle, and passes that handle to the send, wait,
 * read and close calls. Results come back in two ways: as return codes, and as notices and errors
 * collected by the recorder, some of which arrive only while the test pumps its message queue.
 * Peers run on threads of their own, so anything they write is compared after they are joined.
 */
#include <cstring>
#include <string>
#include <thread>

#include "win/system.h"

#include "comm_test_support.h"

using namespace commtest;

namespace {

using CoreConnections = StartedCore;

// Start and stop are counted; only the last stop ends the core.
TEST(CoreLifecycle, InitsAndShutdownsPair) {
  EXPECT_EQ(commShutdown(), 12015);
  // An init without an error callback is refused and must not count as a start, as the next line
  // confirms.
  EXPECT_EQ(commInit(nullptr, nullptr), 12000);
  EXPECT_EQ(commIsInitialized(), 0);
  ASSERT_EQ(commInit(recordError, nullptr), 0);
  ASSERT_EQ(commInit(recordError, nullptr), 0);
  EXPECT_EQ(commIsInitialized(), 4103);
  // Two inits were counted, so the first stop leaves one and the core still reports 4103.
  EXPECT_EQ(commShutdown(), 0);
  EXPECT_EQ(commIsInitialized(), 4103);
  EXPECT_EQ(commShutdown(), 0);
  EXPECT_EQ(commIsInitialized(), 0);
  EXPECT_EQ(commShutdown(), 12015);
}

// Kinds 2 to 5 give 12021, while 12 and -1 give 12001, so the two groups are told apart. Preparing
// a record twice is harmless, and unpreparing it resets its kind to -1.
TEST_F(CoreConnections, PrepareChecksKinds) {
  EXPECT_EQ(commPrepare(nullptr), 12007);
  struct Case {
    int32_t kind;
    int result;
  } cases[] = {{2, 12021}, {3, 12021}, {4, 12021}, {5, 12021}, {12, 12001}, {-1, 12001}};
  for (const Case& c : cases) {
    // A fresh state for each kind keeps one result from influencing the next.
    CommPrepareState state{0, nullptr};
    CommPrepareRecord record{c.kind, &state};
    EXPECT_EQ(commPrepare(&record), c.result) << c.kind;
    EXPECT_EQ(state.prepared, 0);
  }
  mRecord.kind = kCommTCP;
  ASSERT_EQ(commPrepare(&mRecord), 0);
  cTransport* transport = mState.transport;
  EXPECT_EQ(commPrepare(&mRecord), 0);
  // The second prepare must keep the existing transport; a new one would lose the first.
  EXPECT_EQ(mState.transport, transport);
  EXPECT_EQ(commUnprepare(&mRecord), 0);
  EXPECT_EQ(mRecord.kind, -1);
}

// A refused connection comes back as 12026 through the error path.
TEST_F(CoreConnections, ClosedPortIsRefused) {
  mRecord.kind = kCommTCP;
  ASSERT_EQ(commPrepare(&mRecord), 0);
  cAddress address("127.0.0.1", closedPort());
  // A failed connect returns -1 in place of a handle, so the reason has to be fetched with
  // commGetLastError.
  EXPECT_EQ(commConnect(&mRecord, kCommBoth, &address, recordNotice, 0, 3000), -1);
  EXPECT_EQ(commGetLastError(), 12026);
  // Raised on the worker, the callback comes through the caller's queue.
  ASSERT_TRUE(pumpUntil([] { return !recorder().errors.empty(); }));
  EXPECT_EQ(recorder().errors.back(), 12026);
}

// Data both ways; every notification runs on the caller's thread; the peer's close
// ends a wait with 12004 and posts code 7.
TEST_F(CoreConnections, CarriesDataAndReportsTheClose) {
  // Written on the peer's thread, so it may be read only after peer.join().
  std::string received;
  ScriptedPeer peer([&](PeerLink& link) {
    received = link.readUntil("ping");
    link.send("pong");
    // The separator marks the two reads, giving "ping|" followed by 1300 times 'z'. Once this read
    // ends the script is over, which leads to the close that the test waits for later.
    received += "|" + link.readUntil(std::string(1300, 'z'));
  });
  mRecord.kind = kCommTCP;
  ASSERT_EQ(commPrepare(&mRecord), 0);
  cAddress address("localhost", peer.port());
  const int32_t handle = commConnect(&mRecord, kCommBoth, &address, recordNotice, 7, 3000);
  ASSERT_NE(handle, -1);
  EXPECT_EQ(commIsValidHandle(handle), 1);
  cAddress remote;
  ASSERT_EQ(commGetPeerAddress(handle, &remote), 0);
  EXPECT_EQ(remote.host(), "127.0.0.1");  // resolved before connecting

  int32_t length = 4;
  ASSERT_EQ(commSend(handle, "ping", &length, 0, 3000, 1), 0);
  // The notice is delivered through the queue, so the test must pump before it can see it.
  ASSERT_TRUE(pumpUntil([] { return recorder().hasNotice(1); }));
  ASSERT_EQ(commWaitForData(handle, 4, 3000), 0);
  char buffer[16] = {};
  // The length goes in as the buffer's capacity, 16, and comes back as the number of bytes read,
  // 4.
  length = sizeof buffer;
  ASSERT_EQ(commRead(handle, buffer, &length, 0), 0);
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(length)), "pong");

  ASSERT_EQ(commSetBlocking(handle, 1), 0);
  EXPECT_EQ(commIsBlocking(handle), 1);
  const std::string big(1300, 'z');
  length = static_cast<int32_t>(big.size());
  ASSERT_EQ(commSend(handle, big.data(), &length, 0, 3000, 0), 0);
  peer.join();
  EXPECT_EQ(received, "ping|" + big);

  // With the peer gone no byte can arrive, so the close has to end this wait.
  EXPECT_EQ(commWaitForData(handle, 1, -1), 12004);
  ASSERT_TRUE(pumpUntil([] { return recorder().hasNotice(7); }));
  for (const Notice& n : recorder().notices) EXPECT_EQ(n.thread, thisThread()) << n.code;
  EXPECT_EQ(commClose(handle), 0);
  // A successful commClose does not mean the handle is gone at once; the test pumps until it is
  // invalid. From then on it is treated like a handle that never existed, with 12006.
  ASSERT_TRUE(pumpUntil([&] { return commIsValidHandle(handle) == 0; }));
  EXPECT_EQ(commClose(handle), 12006);
}

// Covers three refusals: a handle that was never given out gives 12006, sending on a receive-only
// connection gives 12013, and a wait that runs out gives 12018. The last is also recorded as
// notice 8 without any pumping.
TEST_F(CoreConnections, UnknownHandlesAndDirections) {
  char buffer[4];
  int32_t length = 4;
  EXPECT_EQ(commRead(999, buffer, &length, 0), 12006);
  EXPECT_EQ(commCancel(999), 12006);
  // The peer sends nothing but keeps its end open past the 100 ms wait; a close would end that
  // wait with 12004 instead.
  ScriptedPeer peer([](PeerLink& link) { link.readLine(500); });
  mRecord.kind = kCommTCP;
  ASSERT_EQ(commPrepare(&mRecord), 0);
  cAddress address("127.0.0.1", peer.port());
  const int32_t handle = commConnect(&mRecord, kCommReceiveOnly, &address, recordNotice, 0, 3000);
  ASSERT_NE(handle, -1);
  EXPECT_EQ(commSend(handle, "x", &length, 0, 1000, 0), 12013);
  EXPECT_EQ(commWaitForData(handle, 1, 100), 12018);
  EXPECT_TRUE(recorder().hasNotice(8));
  commClose(handle);
}

// Connections still open at the last stop are closed and reported.
TEST_F(CoreConnections, ShutdownClosesOpenConnections) {
  ScriptedPeer peer([](PeerLink& link) { link.readLine(1000); });
  mRecord.kind = kCommTCP;
  ASSERT_EQ(commPrepare(&mRecord), 0);
  cAddress address("127.0.0.1", peer.port());
  ASSERT_NE(commConnect(&mRecord, kCommBoth, &address, recordNotice, 0, 3000), -1);
  mState.prepared = 0;  // the core deletes the transports itself
  // 12003 reports that connections were still open, yet the stop takes effect, as the next check
  // shows.
  EXPECT_EQ(commShutdown(), 12003);
  EXPECT_EQ(commIsInitialized(), 0);
}

// The probe looks the known host up before connecting.
TEST_F(CoreConnections, EstablishProbesTheKnownHost) {
  ConnectionParams params{};
  commGetParams(&params);
  params.IPConnectionTimeout = 5;
  std::strcpy(params.knownHostName, "localhost");
  commSetParams(&params);
  EXPECT_EQ(commEstablishConnection(kCommTCP), 0);
  // The probe succeeded with the same host just before, so 12012 comes from the connection type
  // alone.
  params.IPConnectionType = 0;
  commSetParams(&params);
  EXPECT_EQ(commEstablishConnection(kCommTCP), 12012);
  params.IPConnectionType = 6;  // a dialer without a command line
  params.startDialer = 1;
  commSetParams(&params);
  EXPECT_EQ(commEstablishConnection(kCommTCP), 12012);
  // Starting from "x" shows that the failed detection clears the text and does not just leave it
  // alone.
  char text[32] = "x";
  int32_t size = sizeof text;
  EXPECT_NE(commDetectDialer(3, text, &size, nullptr, nullptr), 0);  // not installed
  EXPECT_STREQ(text, "");
}

}  // namespace

namespace {

// Incoming connections are accepted by the core and announced with code 5.
TEST_F(CoreConnections, ListenAcceptsAndAnnounces) {
  // The port has no listener, so the core can bind it and the client can be told the number
  // beforehand.
  const uint16_t port = closedPort();
  mRecord.kind = kCommTCP;
  ASSERT_EQ(commPrepare(&mRecord), 0);
  cAddress address("127.0.0.1", port);
  const int32_t listener = commListen(&mRecord, kCommBoth, &address, recordNotice, 0);
  ASSERT_NE(listener, -1);
  // The client needs its own thread because this one has to pump for the accept. Its pause keeps
  // the connection open while the test reads "hi".
  std::thread client([port] {
    const int fd = plainConnect(port);
    if (fd >= 0) {
      plainSend(fd, "hi");
      Sleep(300);
      plainClose(fd);
    }
  });
  ASSERT_TRUE(pumpUntil([] { return recorder().hasNotice(5); }));
  // The new connection's handle travels in the first value of notice 5; the listener's handle
  // stays separate and is closed on its own.
  int32_t accepted = -1;
  for (const Notice& n : recorder().notices)
    if (n.code == 5) accepted = static_cast<int32_t>(n.first);
  ASSERT_TRUE(commIsValidHandle(accepted));
  EXPECT_EQ(commWaitForData(accepted, 2, 3000), 0);
  char buffer[4];
  int32_t length = sizeof buffer;
  ASSERT_EQ(commRead(accepted, buffer, &length, 0), 0);
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(length)), "hi");
  client.join();
  commClose(accepted);
  commClose(listener);
}

// A datagram connection is connected at once, with code 4 and no traffic.
TEST_F(CoreConnections, DatagramConnectsAtOnce) {
  uint16_t port = 0;
  const int receiver = plainDatagramReceiver(&port);
  mRecord.kind = kCommUDP;
  ASSERT_EQ(commPrepare(&mRecord), 0);
  cAddress address("127.0.0.1", port);
  const int32_t handle = commConnect(&mRecord, kCommBoth, &address, recordNotice, 0, 1000);
  ASSERT_NE(handle, -1);
  // No pumping comes before this check, so the notice must already be recorded when commConnect
  // returns.
  EXPECT_TRUE(recorder().hasNotice(4));
  int32_t length = 4;
  ASSERT_EQ(commSend(handle, "ding", &length, 0, 1000, 0), 0);
  EXPECT_EQ(plainReceiveDatagram(receiver, 2000), "ding");
  plainClose(receiver);
  commClose(handle);
}

}  // namespace

namespace {

// Data arriving while a blocking wait runs on the connection raises no code 2.
TEST_F(CoreConnections, BlockingWaitSuppressesDataNotices) {
  // The peer waits for a line, then pauses so that the blocking wait can begin before data
  // arrives. The 2 and 8 bytes add up to the 10 waited for, so the wait has to span two arrivals.
  // The last read holds the connection open while the notices are checked.
  ScriptedPeer peer([](PeerLink& link) {
    link.readLine();
    Sleep(100);
    link.send("ab");
    Sleep(50);
    link.send("cdefghij");
    link.readLine(1000);
  });
  mRecord.kind = kCommTCP;
  ASSERT_EQ(commPrepare(&mRecord), 0);
  cAddress address("127.0.0.1", peer.port());
  const int32_t handle = commConnect(&mRecord, kCommBoth, &address, recordNotice, 0, 3000);
  ASSERT_NE(handle, -1);
  int32_t length = 4;
  ASSERT_EQ(commSend(handle, "go\r\n", &length, 0, 1000, 0), 0);
  ASSERT_EQ(commWaitForData(handle, 10, 3000), 0);
  // The condition is never true, so this pumps for the full 100 ms and gives a late notice the
  // chance to show up before its absence is checked.
  pumpUntil([] { return false; }, 100);
  EXPECT_FALSE(recorder().hasNotice(2));
  commClose(handle);
}

}  // namespace
