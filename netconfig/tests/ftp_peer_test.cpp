// The FTP client's dialogue against a scripted server: the login, the TYPE commands,
// passive replies naming another host, continuation lines, proxies.
#include <string>
#include <vector>

#include "comm_test_support.h"
#include "ftp.h"
#include "sequence_peer.h"

using namespace commtest;

namespace {

// Plays an FTP server on loopback from a script and checks what the client says and delivers. Each
// test starts a peer, opens a connection through the fixture and sends waiting requests, which the
// peer's thread answers line by line. The callback is a free function, so data blocks and the
// finished count gather in one global record that SetUp clears. Recorded lines are compared after
// join, when that thread no longer writes them.
struct Delivered {
  char buffer[256];
  std::string data;
  int finished = 0;
};
Delivered gDelivered;

void collect(int32_t, int16_t code, uintptr_t first, uintptr_t, uintptr_t) {
  // Here `first` is a byte count; the block is copied at once because the next one uses the same
  // buffer.
  if (code == 3002) gDelivered.data.append(gDelivered.buffer, first);
  if (code == 3011) ++gDelivered.finished;
}

class FtpDialogue : public StartedCore {
 protected:
  void SetUp() override {
    StartedCore::SetUp();
    gDelivered = Delivered{};
    mRecord.kind = kCommFTP;
    ASSERT_EQ(commPrepare(&mRecord), 0);
  }
  void TearDown() override {
    // A test that ends the connection itself sets the handle to -1, so it is not closed twice.
    if (mHandle >= 0) commClose(mHandle);
    StartedCore::TearDown();
  }
  void open(const char* host, uint16_t port) {
    cAddress address(host, port);
    mHandle = commConnect(&mRecord, kCommBoth, &address, collect, 0, 3000);
    ASSERT_GE(mHandle, 0);
    ASSERT_EQ(commSetBlocking(mHandle, 1), 0);
  }
  int request(int command, const char* argument, const char* user = nullptr) {
    CommFtpRequest r{};
    r.size = kFtpRequestSize;
    r.command = command;
    r.argument = argument;
    r.passive = 1;
    r.user = user;
    r.buffer = gDelivered.buffer;
    r.bufferSize = sizeof gDelivered.buffer;
    int32_t length = kFtpRequestSize;
    return commSendMessage(mHandle, &r, &length, 0, 3000, 0);
  }
  int32_t mHandle = -1;
};

// The port travels as two bytes, high one first: 50000 becomes 195,80, since 195 * 256 + 80 =
// 50000.
std::string passiveReply(uint16_t port) {
  // Names a host that is not the server: the data connection must still go to it.
  return "227 Entering Passive Mode (10,0,0,1," + std::to_string(port >> 8) + "," + std::to_string(port & 0xff) + ")\r\n";
}

TEST_F(FtpDialogue, AnonymousLoginTypesAndPassiveAddress) {
  SequencePeer data(3, [](PeerLink& link, int index) { link.send("dati-" + std::to_string(index)); });
  std::vector<std::string> heard;
  bool earlyCommand = false;
  ScriptedPeer control([&](PeerLink& link) {
    auto expect = [&](const std::string& reply) {
      heard.push_back(link.readLine());
      link.send(reply);
    };
    link.send("220 pronto\r\n");
    expect("331 password?\r\n");
    heard.push_back(link.readLine());
    link.send("230-benvenuto\r\n");
    // An empty result means the wait ran out with the client silent, as it must be until "230 "
    // with a space ends the reply.
    earlyCommand = !link.readLine(300).empty();  // a continuation line is no login
    link.send("230 entrato\r\n");
    for (int transfer = 0; transfer < 3; ++transfer) {
      // The second RETR finds binary mode already set, so no TYPE comes; expecting one would take
      // PASV in its place.
      if (transfer != 1) expect("200 tipo\r\n");  // TYPE
      expect(passiveReply(data.port()));         // PASV
      expect("150 apro\r\n");                    // the command
      link.readLine(300);
      link.send("226 fatto\r\n");
    }
    link.readLine(1000);
  });
  open("127.0.0.1", control.port());
  EXPECT_EQ(request(cFTPObject::kRetr, "uno.bin"), 0);
  EXPECT_EQ(gDelivered.data, "dati-0");
  EXPECT_EQ(request(cFTPObject::kRetr, "due.bin"), 0);
  EXPECT_EQ(request(cFTPObject::kList, "cartella"), 0);
  EXPECT_EQ(gDelivered.data, "dati-0dati-1dati-2");
  EXPECT_EQ(gDelivered.finished, 3);
  EXPECT_EQ(request(cFTPObject::kPort, ""), 12300);
  commClose(mHandle);
  mHandle = -1;
  control.join();
  data.join();
  EXPECT_FALSE(earlyCommand);
  EXPECT_EQ(data.accepted(), 3);
  EXPECT_EQ(heard, (std::vector<std::string>{"USER anonymous", "PASS visit@", "TYPE I", "PASV", "RETR uno.bin",
                                             "PASV", "RETR due.bin", "TYPE A", "PASV", "LIST cartella"}));
}

// The request carries a user but no password, so PASS goes out bare; command 11 goes out as PWD.
TEST_F(FtpDialogue, ThroughAProxyTheUserNamesTheServer) {
  std::vector<std::string> heard;
  ScriptedPeer proxy([&](PeerLink& link) {
    link.send("220 proxy\r\n");
    heard.push_back(link.readLine());
    link.send("331 password?\r\n");
    heard.push_back(link.readLine());
    link.send("230 entrato\r\n");
    heard.push_back(link.readLine());
    link.send("257 \"/\"\r\n");
    heard.push_back(link.readLine());
    link.send("221 ciao\r\n");
  });
  CommProxyRecord proxies{};
  commGetProxies(&proxies);
  proxies.useProxies = 1;
  std::snprintf(proxies.FTPProxy, sizeof proxies.FTPProxy, "127.0.0.1");
  proxies.FTPProxyPort = proxy.port();
  proxies.noProxyList[0] = '\0';
  ASSERT_EQ(commSetProxies(&proxies), 0);
  // The name lies in a reserved domain that does not resolve, so the login depends on the
  // connection going to the proxy.
  open("ftp.remoto.example", 21);
  EXPECT_EQ(request(11, "", "bruno"), 0);
  EXPECT_EQ(commDisconnect(mHandle, 1, 0), 0);  // a graceful end says QUIT
  mHandle = -1;
  proxy.join();
  EXPECT_EQ(heard, (std::vector<std::string>{"USER bruno@ftp.remoto.example", "PASS", "PWD", "QUIT"}));
}

TEST_F(FtpDialogue, ServerClosingMidRequestIsABrokenConnection) {
  ScriptedPeer control([](PeerLink& link) {
    link.send("220 pronto\r\n");
    // Takes the login's USER and ends without a reply, so the connection closes while the client
    // waits for one.
    link.readLine();
  });
  open("127.0.0.1", control.port());
  EXPECT_EQ(request(11, ""), netcore::kBroken);
  control.join();
}

}  // namespace
