/*
 * Runs threads and the message loop that windows on them depend on. AfxBeginThread makes a thread
 * object, and ThreadEntry, on the new thread, records it in the thread state and runs either a
 * plain function or InitInstance followed by Run. Run alternates between idle work and
 * PumpMessage, which offers a message to PreTranslateMessage before dispatching it. The wrapper
 * maps cleared in OnIdle and at thread exit belong to the current thread, so that work has to
 * happen on the thread itself. CWinApp reuses the loop for the main thread.
 */
#include "mfc/CWinThread.h"

#include <memory>

#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"
#include "mfc/CImageList.h"
#include "mfc/CMenu.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "mfc/Exceptions.h"
#include "mfc/FrameIds.h"
#include "thread_state.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

using zyl::mfc::CurrentThreadState;

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID parameter) : m_pfnThreadProc(proc), m_pThreadParams(parameter) {}

CWinThread::~CWinThread() {
  if (m_hThread != nullptr) CloseHandle(m_hThread);
  // The state checked is that of the thread running the destructor, so an object deleted from
  // another thread leaves that thread's entry alone.
  if (CurrentThreadState().thread == this) CurrentThreadState().thread = nullptr;
}

// The object is recorded before any user code runs, so that AfxGetThread works inside it. Library
// exceptions end the thread with -1; other exception types are not caught here.
DWORD WINAPI CWinThread::ThreadEntry(LPVOID self) {
  CWinThread* thread = static_cast<CWinThread*>(self);
  CurrentThreadState().thread = thread;
  int result = 0;
  try {
    if (thread->m_pfnThreadProc != nullptr) result = static_cast<int>(thread->m_pfnThreadProc(thread->m_pThreadParams));
    else if (thread->InitInstance()) result = thread->Run();
    else result = thread->ExitInstance();
  } catch (CException* e) {
    e->Delete();
    result = -1;
  }
  CWnd::DeleteTempMap();
  CDC::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  CImageList::DeleteTempMap();
  CMenu::DeleteTempMap();
  CurrentThreadState().thread = nullptr;
  // This comes last because the object is gone afterwards. The exit code is in a local variable
  // for the same reason.
  if (thread->m_bAutoDelete) delete thread;
  return static_cast<DWORD>(result);
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT stackSize, LPSECURITY_ATTRIBUTES security) {
  // An object starts one thread in its life, since the handle is kept until the destructor.
  if (m_hThread != nullptr) return FALSE;
  // Started held, so the handle and id are in place before the thread can end
  // (and, auto-deleting, take this object with it).
  DWORD id = 0;
  HANDLE handle = ::CreateThread(security, stackSize, &ThreadEntry, this, CREATE_SUSPENDED, &id);
  if (handle == nullptr) return FALSE;
  m_hThread = handle;
  m_nThreadID = id;
  // A caller who asked for CREATE_SUSPENDED gets the thread still held and has to resume it.
  if (!(createFlags & CREATE_SUSPENDED)) ::ResumeThread(handle);
  return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }

BOOL CWinThread::SetThreadPriority(int priority) {
  m_priority = priority;
  return m_hThread != nullptr;
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostThreadMessageA(m_nThreadID, message, wParam, lParam);
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd != nullptr ? m_pActiveWnd : m_pMainWnd; }

BOOL CWinThread::OnIdle(LONG count) {
  // Idle work takes two rounds. Count 0 updates the command items and returns TRUE to ask for
  // another round; count 1 deletes the temporary wrappers and returns FALSE to end the idling.
  if (count <= 0) {
    // The idle command-UI: frames, their bars and views bring their items up to date.
    CWnd* main = GetMainWnd();
    if (main != nullptr && main->m_hWnd != nullptr && ::IsWindowVisible(main->m_hWnd)) {
      main->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
      main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    }
    return TRUE;
  }
  CWnd::DeleteTempMap();
  CDC::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  CImageList::DeleteTempMap();
  CMenu::DeleteTempMap();
  return FALSE;
}

// Tells Run whether the message just handled should start idle work again. A mouse message
// repeated at the same position does not count, as it can arrive without any real movement.
BOOL CWinThread::IsIdleMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
    const bool same = m_lastMouseMessage == msg->message && m_lastMousePoint.x == msg->pt.x &&
                      m_lastMousePoint.y == msg->pt.y;
    m_lastMousePoint = msg->pt;
    m_lastMouseMessage = msg->message;
    return !same;
  }
  // Idle updates can themselves cause painting, so counting WM_PAINT would let idle work keep
  // restarting itself.
  return msg->message != WM_PAINT && msg->message != 0x0118;  // 0x0118: the caret's blink
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  // Messages posted to the thread have no window, so they are looked up in the thread's own
  // message map first.
  if (msg->hwnd == nullptr && DispatchThreadMessageEx(msg)) return TRUE;
  CWnd* main = GetMainWnd();
  if (CWnd::WalkPreTranslateTree(main != nullptr ? main->GetSafeHwnd() : nullptr, msg)) return TRUE;
  // The main window also sees messages of windows outside its tree (its modeless
  // tool windows), as its accelerators should work there too.
  if (main != nullptr && main->GetSafeHwnd() != nullptr && msg->hwnd != nullptr &&
      !::IsChild(main->m_hWnd, msg->hwnd) && msg->hwnd != main->m_hWnd)
    return main->PreTranslateMessage(msg);
  return FALSE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* msg) {
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), msg->message, 0, 0);
  // Other signatures are refused, because the call below goes through the v_w_l member and must
  // match the handler's real type.
  if (entry == nullptr || entry->nSig != AfxSig_v_w_l) return FALSE;
  (this->*entry->pfn.v_w_l)(msg->wParam, msg->lParam);
  return TRUE;
}

BOOL CWinThread::PumpMessage() {
  // GetMessageA gives zero for WM_QUIT and leaves its exit code in m_msgCur.wParam, where
  // ExitInstance reads it.
  if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageA(&m_msgCur);
  }
  return TRUE;
}

int CWinThread::Run() {
  bool idle = true;
  LONG idleCount = 0;
  for (;;) {
    MSG peek;
    // Idle work runs while the queue is empty. The peek leaves a waiting message in place, so
    // PumpMessage receives it.
    while (idle && !::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = false;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      // For example, after a key press idleCount returns to 0, OnIdle runs with 0 and then 1, and
      // the loop waits in GetMessageA until the next message.
      if (IsIdleMessage(&m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE));
  }
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID parameter, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security) {
  if (proc == nullptr) return nullptr;
  auto thread = std::make_unique<CWinThread>(proc, parameter);
  thread->SetThreadPriority(priority);
  // The thread is created held in either case. If creation fails, the unique_ptr still owns the
  // object and frees it.
  if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, security)) return nullptr;
  // Ownership is released before the thread may run, because ThreadEntry deletes an auto-deleting
  // object itself. A caller who needs the returned pointer should start the thread suspended or
  // turn m_bAutoDelete off before it runs.
  CWinThread* started = thread.release();
  if (!(createFlags & CREATE_SUSPENDED)) started->ResumeThread();
  return started;
}

CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security) {
  // The class has to derive from CWinThread and be creatable at run time; otherwise the result is
  // null and no thread starts.
  if (threadClass == nullptr || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) return nullptr;
  std::unique_ptr<CObject> object(threadClass->CreateObject());
  CWinThread* thread = DYNAMIC_DOWNCAST(CWinThread, object.get());
  if (thread == nullptr) return nullptr;
  thread->SetThreadPriority(priority);
  if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, security)) return nullptr;
  object.release();
  if (!(createFlags & CREATE_SUSPENDED)) thread->ResumeThread();
  return thread;
}

CWinThread* AfxGetThread() {
  CWinThread* thread = CurrentThreadState().thread;
  if (thread != nullptr) return thread;
  CWinApp* app = AfxGetApp();
  // The main thread does not pass through ThreadEntry, so it may have no recorded object. The
  // application stands in for it, but just on the thread that constructed it.
  return app != nullptr && app->m_nThreadID == ::GetCurrentThreadId() ? app : nullptr;
}
