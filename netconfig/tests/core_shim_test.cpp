/*
 * Runs the core's TCP path with a thunk layer named in the parameters. The fixture must store
 * those parameters before commPrepare, where a layer is accepted or refused; a connection then
 * goes through connect, send, wait and read as usual.
 */
#include <cstring>
#include <string>

#include "comm_test_support.h"
#include "win/module.h"

using namespace commtest;

namespace {

class CoreOverShim : public StartedCore {
 protected:
  void useThunkLayer(const char* layer) {
    // The folder is set before the layer name is stored, so it is in place when commPrepare needs
    // the library.
    zyl::win::set_program_folder_for_testing(TARNWELL_FOLDER);
    ConnectionParams params{};
    // Reading the current parameters first keeps the settings that the test does not change.
    commGetParams(&params);
    std::strcpy(params.winsockThunkLayer, layer);
    std::strcpy(params.winsockName, "WINSOCK.DLL");
    commSetParams(&params);
  }
  void TearDown() override {
    // The core is torn down while the folder is still set; the override is process-wide and must
    // not reach later tests.
    StartedCore::TearDown();
    zyl::win::set_program_folder_for_testing(nullptr);
  }
};

// With the thunk layer set, the shim is loaded by name and carries the connection.
TEST_F(CoreOverShim, ShimCarriesAConnection) {
  useThunkLayer("C:\\WINDOWS\\SYSTEM\\TARNWELL.DLL");
  std::string got;
  ScriptedPeer peer([&](PeerLink& link) {
    got = link.readUntil("hello");
    link.send("world");
  });
  mRecord.kind = kCommTCP;
  ASSERT_EQ(commPrepare(&mRecord), 0);
  cAddress address("127.0.0.1", peer.port());
  const int32_t handle = commConnect(&mRecord, kCommBoth, &address, recordNotice, 0, 3000);
  ASSERT_NE(handle, -1);
  int32_t length = 5;
  ASSERT_EQ(commSend(handle, "hello", &length, 0, 3000, 0), 0);
  ASSERT_EQ(commWaitForData(handle, 5, 3000), 0);
  char buffer[8] = {};
  length = sizeof buffer;
  ASSERT_EQ(commRead(handle, buffer, &length, 0), 0);
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(length)), "world");
  peer.join();
  EXPECT_EQ(got, "hello");
  commClose(handle);
}

// A setting never makes the core load a library of its naming.
TEST_F(CoreOverShim, OtherThunkLayersAreRefused) {
  useThunkLayer("EVIL.DLL");
  mRecord.kind = kCommTCP;
  EXPECT_EQ(commPrepare(&mRecord), 12005);
  // A refused prepare must leave the state unprepared.
  EXPECT_EQ(mState.prepared, 0);
}

}  // namespace
