// The shim as the core sees it: loaded by name, its functions bound by name.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "win/module.h"

// These types are used only through pointers here, so declaring them without a body is enough.
struct hostent;
struct WSAData;

namespace {

// The Windows Sockets prototypes use these names (sockaddr and in_addr are the
// host's, of the same names): a call through a pointer of another function type is
// undefined. The records are read through our own layouts.
struct Shim {
  // Each member has the exact type of the export it is bound to; bindOne takes the cast from it,
  // so a wrong type here would not be caught by the compiler.
  uint16_t (*initWinsock)(const char*);
  int (*WSAStartup)(uint16_t, WSAData*);
  int (*WSACleanup)();
  int (*WSAGetLastError)();
  uintptr_t (*socket)(int, int, int);
  int (*connect)(uintptr_t, const sockaddr*, int);
  int (*send)(uintptr_t, const char*, int, int);
  int (*recv)(uintptr_t, char*, int, int);
  int (*closesocket)(uintptr_t);
  uintptr_t (*accept)(uintptr_t, sockaddr*, int*);
  int (*bind)(uintptr_t, const sockaddr*, int);
  int (*listen)(uintptr_t, int);
  int (*getsockname)(uintptr_t, sockaddr*, int*);
  hostent* (*gethostbyname)(const char*);
  char* (*inet_ntoa)(in_addr);
  uint32_t (*inet_addr)(const char*);
  uint16_t (*htons)(uint16_t);
};

// This has to match the layout the shim returns field by field, because the test casts the
// returned hostent pointer to it.
struct HostEntry {
  char* h_name;
  char** h_aliases;
  int16_t h_addrtype;
  int16_t h_length;
  char** h_addr_list;
};

template <typename F>
void bindOne(HMODULE module, const char* name, F& slot) {
  // F is deduced from the slot, so the untyped address is cast to precisely that member's function
  // type.
  slot = reinterpret_cast<F>(GetProcAddress(module, name));
  ASSERT_NE(slot, nullptr) << name;
}

class TarnwellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder has to be set before LoadLibraryA, which is given a bare file name.
    zyl::win::set_program_folder_for_testing(TARNWELL_FOLDER);
    mModule = LoadLibraryA("Tarnwell.dll");
    ASSERT_NE(mModule, nullptr);
    static const char* const names[] = {
        "accept", "ioctlsocket", "inet_addr", "setsockopt", "listen", "WSAStartup", "WSAAsyncGetHostByName",
        "WSACancelAsyncRequest", "WSACleanup", "WSAAsyncSelect", "bind", "closesocket", "connect", "htonl",
        "htons", "ntohl", "ntohs", "socket", "WSAGetLastError", "shutdown", "send", "sendto", "recv",
        "recvfrom", "gethostbyname", "inet_ntoa", "getsockname", "gethostname", "initWinsock", "thk_ThunkData32"};
    // EXPECT is used so that one run reports all the missing names, not just the first. It also
    // covers exports that have no slot in Shim.
    for (const char* name : names) EXPECT_NE(GetProcAddress(mModule, name), nullptr) << name;
    bindOne(mModule, "initWinsock", s.initWinsock);
    bindOne(mModule, "WSAStartup", s.WSAStartup);
    bindOne(mModule, "WSACleanup", s.WSACleanup);
    bindOne(mModule, "WSAGetLastError", s.WSAGetLastError);
    bindOne(mModule, "socket", s.socket);
    bindOne(mModule, "connect", s.connect);
    bindOne(mModule, "send", s.send);
    bindOne(mModule, "recv", s.recv);
    bindOne(mModule, "closesocket", s.closesocket);
    bindOne(mModule, "accept", s.accept);
    bindOne(mModule, "bind", s.bind);
    bindOne(mModule, "listen", s.listen);
    bindOne(mModule, "getsockname", s.getsockname);
    bindOne(mModule, "gethostbyname", s.gethostbyname);
    bindOne(mModule, "inet_ntoa", s.inet_ntoa);
    bindOne(mModule, "inet_addr", s.inet_addr);
    bindOne(mModule, "htons", s.htons);
    ASSERT_NE(s.initWinsock("WINSOCK.DLL"), 0);
    // With 8-byte pointers the shim writes 408 bytes, so 512 leaves room to spare; the alignment
    // suits the pointer in the record.
    alignas(void*) unsigned char data[512];
    // 0x0101 asks for version 1.1. This startup is paired with the WSACleanup in TearDown.
    ASSERT_EQ(s.WSAStartup(0x0101, reinterpret_cast<WSAData*>(data)), 0);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when SetUp stopped at a failed assertion, so the function and
    // the module may still be null.
    if (s.WSACleanup) s.WSACleanup();
    if (mModule) FreeLibrary(mModule);
  }
  HMODULE mModule = nullptr;
  // The braces set all the pointers to null, which the check in TearDown depends on.
  Shim s{};
};

// The shim carries a connection to a peer on 127.0.0.1 both ways.
TEST_F(TarnwellTest, CarriesAConnection) {
  // The peer uses the host's own sockets, so only the client end goes through the shim.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ::listen(listener, 1);
  // The port was left at 0 for the system to choose; getsockname writes the chosen one into the
  // address that the client then connects to.
  socklen_t len = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  std::string got;
  std::thread peer([&] {
    // The three-second limit lets the thread end, and join return, even if the shim never
    // connects.
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, 3000) <= 0) return;
    const int fd = ::accept(listener, nullptr, nullptr);
    char buffer[16];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n > 0) got.assign(buffer, static_cast<size_t>(n));
    ::send(fd, "olleh", 5, 0);
    ::close(fd);
  });
  // 2 and 1 are the Windows Sockets numbers for IPv4 and a stream socket.
  const uintptr_t socket = s.socket(2, 1, 0);
  ASSERT_NE(socket, ~uintptr_t{0});
  // A socket that went through the 16-bit partner has to fit in its width.
  EXPECT_LE(socket, 0xFFFFu);
  ASSERT_EQ(s.connect(socket, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  EXPECT_EQ(s.send(socket, "hello", 5, 0), 5);
  char buffer[16] = {};
  EXPECT_EQ(s.recv(socket, buffer, sizeof buffer, 0), 5);
  // The join comes before got is read, because the peer thread writes it.
  peer.join();
  EXPECT_EQ(got, "hello");
  EXPECT_STREQ(buffer, "olleh");
  EXPECT_EQ(s.closesocket(socket), 0);
  ::close(listener);
}

// Widths: the partner's invalid socket is -1 in full; lengths come back widened.
TEST_F(TarnwellTest, WidthsAndRecords) {
  EXPECT_EQ(s.socket(6, 2, 1000), ~uintptr_t{0});  // no IPX here
  // 10047 is the Windows Sockets code for an unsupported address family, so the error has to come
  // back through the partner as a Windows number.
  EXPECT_EQ(s.WSAGetLastError(), 10047);

  const uintptr_t listener = s.socket(2, 1, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = s.inet_addr("127.0.0.1");
  ASSERT_EQ(s.bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(s.listen(listener, 1), 0);
  // 16 is the size of an IPv4 socket address. The value is both input and output, so it is set
  // again before accept.
  int length = 16;
  ASSERT_EQ(s.getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length), 0);
  EXPECT_EQ(length, 16);
  const uintptr_t client = s.socket(2, 1, 0);
  // One thread can connect before it accepts, because the listening socket's backlog holds the
  // finished connection.
  ASSERT_EQ(s.connect(client, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  sockaddr_in peer{};
  length = 16;
  const uintptr_t accepted = s.accept(listener, reinterpret_cast<sockaddr*>(&peer), &length);
  EXPECT_NE(accepted, ~uintptr_t{0});
  EXPECT_EQ(length, 16);
  s.closesocket(accepted);
  s.closesocket(client);
  s.closesocket(listener);

  auto* first = reinterpret_cast<HostEntry*>(s.gethostbyname("localhost"));
  ASSERT_NE(first, nullptr);
  in_addr address;
  // This reads through a list slot the shim has rewritten; a segmented value left there would not
  // be a usable pointer.
  std::memcpy(&address, first->h_addr_list[0], 4);
  EXPECT_STREQ(s.inet_ntoa(address), "127.0.0.1");
  EXPECT_EQ(first->h_length, 4);
  // The .invalid domain is reserved and never resolves, which makes this a dependable failure.
  EXPECT_EQ(s.gethostbyname("no-such-host.invalid"), nullptr);
  EXPECT_EQ(first->h_length, 4);  // left as it was
  // The pointer is equal because each lookup fills the same static entry.
  EXPECT_EQ(reinterpret_cast<HostEntry*>(s.gethostbyname("127.0.0.1")), first);

  alignas(void*) unsigned char record[512];
  // Filling with 0xEE makes untouched bytes recognisable afterwards.
  std::memset(record, 0xEE, sizeof record);
  ASSERT_EQ(s.WSAStartup(0x0101, reinterpret_cast<WSAData*>(record)), 0);
  // This matches the second startup just above; the fixture's own startup remains in force until
  // TearDown.
  s.WSACleanup();
  EXPECT_EQ(record[0], 1);
  EXPECT_EQ(record[1], 1);
  // 394 bytes, padding, the vendor pointer: nothing past the caller's record.
  constexpr size_t kRecordEnd = (394 + alignof(void*) - 1) / alignof(void*) * alignof(void*) + sizeof(void*);
  // With 8-byte pointers kRecordEnd is 400 + 8 = 408, so byte 408 must still hold the fill, while
  // byte 407 is the last of the pointer.
  EXPECT_EQ(record[kRecordEnd], 0xEE);
  EXPECT_EQ(record[kRecordEnd - 1], 0);  // the vendor pointer is null
}

}  // namespace
