/*
 * Exercises the blocking side of the layer against real loopback sockets and the host's resolver.
 * The start-up test is a plain TEST, because the shared fixture would already have started the
 * layer; the others run between its WSAStartup and WSACleanup. Failures are checked in two steps,
 * the return value and then WSAGetLastError, with no call in between that could replace the code.
 */
#include <cstring>
#include <string>

#include "socket_test_support.h"

using namespace sockettest;

namespace {

using WinsockCalls = StartedLayer;

// Calls before start-up must fail with WSANOTINITIALISED, and old versions are refused.
TEST(WinsockStartup, VersionsAndCalls) {
  WSADATA data;
  EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  // The low byte is the major version, so 0x0001 asks for 1.0, below the oldest accepted. A
  // refused call is not counted and needs no WSACleanup.
  EXPECT_EQ(WSAStartup(0x0001, &data), WSAVERNOTSUPPORTED);
  ASSERT_EQ(WSAStartup(0x0101, &data), 0);
  EXPECT_EQ(data.wVersion, 0x0101);
  ASSERT_EQ(WSAStartup(0x0202, &data), 0);  // counted
  // Two starts are open here, so one cleanup leaves the layer running and the socket below can
  // still be made.
  EXPECT_EQ(WSACleanup(), 0);
  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_NE(s, INVALID_SOCKET);
  EXPECT_EQ(closesocket(s), 0);
  EXPECT_EQ(WSACleanup(), 0);
}

// Text and byte-order conversions, including the refused forms.
TEST_F(WinsockCalls, AddressTexts) {
  struct Case {
    const char* text;
    ULONG host;
  } cases[] = {{"127.0.0.1", 0x7f000001}, {"255.255.255.255", 0xffffffff}, {"10.1.2.3", 0x0a010203},
               {"256.1.1.1", INADDR_NONE}, {"1.2.3", INADDR_NONE},           {"a.b.c.d", INADDR_NONE},
               {"1.2.3.4 ", INADDR_NONE}};
  for (const Case& c : cases) {
    const ULONG net = inet_addr(c.text);
    EXPECT_EQ(net == INADDR_NONE ? INADDR_NONE : ntohl(net), c.host) << c.text;
  }
  in_addr a;
  a.s_addr = inet_addr("192.168.0.77");
  EXPECT_STREQ(inet_ntoa(a), "192.168.0.77");
  // The expected values have their bytes reversed, as on a little-endian host.
  EXPECT_EQ(htons(0x1234), 0x3412);
  EXPECT_EQ(htonl(0x01020304u), 0x04030201u);
}

TEST_F(WinsockCalls, LookupsAndNames) {
  hostent* h = gethostbyname("localhost");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->h_addrtype, AF_INET);
  EXPECT_EQ(h->h_length, 4);
  in_addr first;
  std::memcpy(&first, h->h_addr_list[0], 4);
  EXPECT_STREQ(inet_ntoa(first), "127.0.0.1");
  // Which code comes back depends on the resolver, so the whole range 11001 to 11004 is accepted.
  EXPECT_EQ(gethostbyname("no-such-host.invalid"), nullptr);
  EXPECT_GE(WSAGetLastError(), 11001);
  EXPECT_LE(WSAGetLastError(), 11004);
  char name[256];
  EXPECT_EQ(gethostname(name, sizeof name), 0);
  EXPECT_GT(std::strlen(name), 0u);
  // A length of 1 has room for the terminator alone.
  EXPECT_EQ(gethostname(name, 1), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
}

// A refused connection is 10061; calls on what is not our socket are WSAENOTSOCK.
TEST_F(WinsockCalls, ErrorsOfBlockingCalls) {
  USHORT port;
  const SOCKET listener = makeListener(&port);
  ASSERT_NE(listener, INVALID_SOCKET);
  closesocket(listener);  // the port is now closed
  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to = loopback(port);
  EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
  // The refused connect left no peer, so the error must be not-connected and not a reset.
  EXPECT_EQ(send(s, "x", 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTCONN);
  closesocket(s);
  // The first close forgot the handle, so the second finds no socket behind it.
  EXPECT_EQ(closesocket(s), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  // The family is checked first; the odd protocol number never reaches the host.
  EXPECT_EQ(socket(AF_IPX, SOCK_DGRAM, 1000), INVALID_SOCKET);
  EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
  const SOCKET d = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr short_address{};
  // The family is 0 here as well, but the length of 8 is checked first, hence WSAEFAULT.
  EXPECT_EQ(bind(d, &short_address, 8), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
  const int on = 1;
  EXPECT_EQ(setsockopt(d, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), 4), 0);
  EXPECT_EQ(setsockopt(d, SOL_SOCKET, 0x7777, reinterpret_cast<const char*>(&on), 4), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOPROTOOPT);
  closesocket(d);
}

// Blocking data transfer with FIONREAD, linger and shutdown.
TEST_F(WinsockCalls, BlockingTransfer) {
  USHORT port;
  const SOCKET listener = makeListener(&port);
  const SOCKET client = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to = loopback(port);
  ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  sockaddr_in peer{};
  int length = sizeof peer;
  const SOCKET server = accept(listener, reinterpret_cast<sockaddr*>(&peer), &length);
  ASSERT_NE(server, INVALID_SOCKET);
  EXPECT_EQ(length, 16);
  EXPECT_STREQ(inet_ntoa(peer.sin_addr), "127.0.0.1");
  ASSERT_EQ(send(client, "hello", 5, 0), 5);
  char buffer[16] = {};
  // Peeking leaves the data queued, so FIONREAD below still counts 5 bytes, not 3.
  EXPECT_EQ(recv(server, buffer, 2, MSG_PEEK), 2);
  ULONG available = 0;
  EXPECT_EQ(ioctlsocket(server, FIONREAD, &available), 0);
  EXPECT_EQ(available, 5u);
  EXPECT_EQ(recv(server, buffer, sizeof buffer, 0), 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  // Two 16-bit fields, which os_setsockopt widens for the host.
  linger l{1, 0};
  EXPECT_EQ(setsockopt(client, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&l), sizeof l), 0);
  // Ends the sending direction alone; the server sees the end of the stream while the client
  // socket is still open.
  EXPECT_EQ(shutdown(client, SD_SEND), 0);
  EXPECT_EQ(recv(server, buffer, sizeof buffer, 0), 0);  // orderly end
  // Refused by the range check on how, which accepts 0 to 2, before the host is asked.
  EXPECT_EQ(shutdown(client, 7), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
  closesocket(client);
  closesocket(server);
  closesocket(listener);
}

}  // namespace
