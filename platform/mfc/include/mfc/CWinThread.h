// Threads with a message loop (user-interface threads, the application) and worker
// threads that run one function.
//
// Run's loop: while the queue is empty, OnIdle(0), OnIdle(1) ... until it returns
// FALSE; then messages are taken with GetMessage, offered to PreTranslateMessage and
// dispatched, until WM_QUIT, whose code ExitInstance returns as Run's result.
#pragma once

#include "mfc/CCmdTarget.h"
#include "win/system.h"
#include "win/window.h"

class CWnd;

typedef UINT(CALLBACK* AFX_THREADPROC)(LPVOID parameter);

#ifndef THREAD_PRIORITY_NORMAL
#define THREAD_PRIORITY_NORMAL 0
#endif

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread();
  CWinThread(AFX_THREADPROC proc, LPVOID parameter);
  ~CWinThread() override;

  // Starts the thread (held while CREATE_SUSPENDED is given until ResumeThread).
  // FALSE when no thread could be started.
  BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
  DWORD ResumeThread();
  // Thread priorities are not changed on this system; the value is kept.
  BOOL SetThreadPriority(int priority);
  int GetThreadPriority() const { return m_priority; }
  BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

  virtual BOOL InitInstance();
  virtual int Run();
  virtual int ExitInstance();
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Returns TRUE while it wants to be called again before the next message. Count 0
  // is the first call after the queue emptied: the visible main window and its
  // descendants get WM_IDLEUPDATECMDUI; from count 1 the temporary objects of the
  // thread's handle maps are deleted.
  virtual BOOL OnIdle(LONG count);
  virtual BOOL PumpMessage();
  // Mouse moves that did not move and the caret's blink timer do not end idleness.
  virtual BOOL IsIdleMessage(MSG* msg);
  virtual CWnd* GetMainWnd();

  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  // Deleted when its thread ends (set FALSE to keep the object and wait on it).
  BOOL m_bAutoDelete = TRUE;
  MSG m_msgCur{};

  AFX_THREADPROC m_pfnThreadProc = nullptr;
  LPVOID m_pThreadParams = nullptr;

 protected:
  // Thread messages (no window) go through the thread's own message map.
  BOOL DispatchThreadMessageEx(MSG* msg);

 private:
  static DWORD WINAPI ThreadEntry(LPVOID self);

  int m_priority = THREAD_PRIORITY_NORMAL;
  POINT m_lastMousePoint{-1, -1};
  UINT m_lastMouseMessage = 0;
};

// A worker thread running `proc(parameter)`, or a user-interface thread of a class
// derived from CWinThread. Null when the thread could not be started.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID parameter, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
// The thread object of the calling thread: its own, or the application's on the
// thread that runs it; null on threads the classes did not start.
CWinThread* AfxGetThread();
