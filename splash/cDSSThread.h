// The display thread and the automatic-reset event by which it hands control back to
// the export that waits for it.
#pragma once

#include "win/system/handles.h"
#include "win/system/sync.h"
#include "win/system/threads.h"

class cDSSThread {
 public:
  cDSSThread() = default;
  // Waits until the thread has ended.
  ~cDSSThread();
  cDSSThread(const cDSSThread&) = delete;
  cDSSThread& operator=(const cDSSThread&) = delete;

  // Clears a signal left from an earlier screen, then starts `function`. False when
  // no thread or event can be had (nothing was started).
  bool start(LPTHREAD_START_ROUTINE function, void* parameter);
  void signal();
  // Waits on the event; the result is also kept as the last wait result.
  DWORD wait(DWORD milliseconds = INFINITE);
  // Waits until the thread has ended and lets go of it; nothing without a thread.
  void join();

  bool started() const { return m_thread != nullptr; }
  DWORD id() const { return m_id; }
  DWORD lastWaitResult() const { return m_lastWaitResult; }

 private:
  HANDLE event();

  HANDLE m_thread = nullptr;
  DWORD m_id = 0;
  HANDLE m_event = nullptr;
  DWORD m_lastWaitResult = WAIT_OBJECT_0;
};
