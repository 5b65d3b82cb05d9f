/*
 * Follows a mount from the table to a window message: the test edits a private mount table and
 * waits for the matching WM_DEVICECHANGE. Listener stores what it receives in the vector behind
 * gHeard, and PumpUntil dispatches messages until the wanted event and root appear there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "shell_tree.h"
#include "win/system/shell.h"
#include "win/window.h"

namespace {

struct Heard {
  WPARAM event;
  DWORD type;
  WORD flags;
  std::string root;
};

std::vector<Heard>* gHeard = nullptr;

LRESULT CALLBACK Listener(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DEVICECHANGE && gHeard) {
    const auto* record = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(lParam);
    // The fields are copied because the sender's record lives on its stack and is gone once the
    // message has been handled.
    gHeard->push_back({wParam, record->dbcv_devicetype, record->dbcv_flags, record->dbcv_root});
    return TRUE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Pumps until `root` has been heard with `event`; a generous limit catches a hang.
const Heard* PumpUntil(const std::vector<Heard>& heard, WPARAM event, const std::string& root) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < limit) {
    for (const auto& h : heard) {
      // The pointer leads into the vector, so it must be used before more messages are pumped:
      // another push_back may move the elements.
      if (h.event == event && h.root == root) return &h;
    }
    MSG msg;
    // A null window takes messages for all windows of this thread, so a hidden watch window
    // created on it is served here too.
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return nullptr;
}

// A volume mounted and then unmounted reaches a top-level window as an arrival and a
// removal, each with a volume record naming the mount point.
TEST(VolumeWatch, MountAndUnmountReachTopLevelWindows) {
  shelltest::ShellTree tree;
  std::vector<Heard> heard;
  gHeard = &heard;
  WNDCLASSA wc{};
  wc.lpfnWndProc = Listener;
  wc.lpszClassName = "volumeWatchListener";
  RegisterClassA(&wc);
  // WS_POPUP without a parent makes this a top-level window, which EnumWindows can find.
  HWND window = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  IShellFolder* desktop = nullptr;
  ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);

  const std::string stick = tree.Root() + "/media/chiavetta";
  tree.Mount(stick);
  // The watch reports roots with a closing slash, hence the one added here.
  const Heard* arrived = PumpUntil(heard, DBT_DEVICEARRIVAL, stick + "/");
  ASSERT_TRUE(arrived);
  EXPECT_EQ(arrived->type, static_cast<DWORD>(DBT_DEVTYP_VOLUME));
  EXPECT_EQ(arrived->flags, DBTF_MEDIA);
  tree.Unmount(stick);
  EXPECT_TRUE(PumpUntil(heard, DBT_DEVICEREMOVECOMPLETE, stick + "/"));

  const std::string share = tree.Root() + "/media/rete";
  tree.Mount(share, "nfs4");
  const Heard* network = PumpUntil(heard, DBT_DEVICEARRIVAL, share + "/");
  ASSERT_TRUE(network);
  EXPECT_EQ(network->flags, DBTF_NET);

  desktop->Release();
  DestroyWindow(window);
  // Cleared before the vector goes out of scope; Listener then passes the message on to
  // DefWindowProcA.
  gHeard = nullptr;
}

}  // namespace
