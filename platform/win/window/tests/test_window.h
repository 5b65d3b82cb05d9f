// Test windows that record the messages they receive.
#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "win/window.h"

namespace wintest {

using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct Entry {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message of every test window, in the order they arrived (all threads).
class Log {
 public:
  void Add(const Entry& e);
  void Clear();
  std::vector<Entry> All();
  // Messages among `which` (all when empty), optionally of one window.
  std::vector<UINT> Messages(std::set<UINT> which, HWND hwnd = nullptr);
  std::vector<Entry> Entries(UINT msg, HWND hwnd = nullptr);

 private:
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

Log& TheLog();

// Class "ZylTest" (CS_DBLCLKS) and "ZylTestPlain" (no double clicks).
void RegisterClasses();
// A window whose procedure logs, then calls `handler` (DefWindowProc when empty).
HWND Make(DWORD style, HWND parent, RECT r, Handler handler = {}, const char* cls = "ZylTest",
          DWORD exStyle = 0);
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Pumps until `done` answers true or `ms` passes; true when done. The default
// only catches a hang: a loaded machine under the sanitizers is slow.
bool PumpUntil(const std::function<bool()>& done, DWORD ms = 30000);
void DestroyAllTopLevel();

}  // namespace wintest
