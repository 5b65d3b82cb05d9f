#include "cDSSThread.h"

cDSSThread::~cDSSThread() {
  join();
  if (m_event) CloseHandle(m_event);
}

HANDLE cDSSThread::event() {
  if (!m_event) m_event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  return m_event;
}

bool cDSSThread::start(LPTHREAD_START_ROUTINE function, void* parameter) {
  join();
  HANDLE handoff = event();
  if (!handoff) return false;
  // An earlier screen closed by a click or a key signals with nobody waiting; that
  // signal must not end the next wait before the new screen is up.
  ResetEvent(handoff);
  m_thread = CreateThread(nullptr, 0, function, parameter, 0, &m_id);
  return m_thread != nullptr;
}

void cDSSThread::signal() {
  if (m_event) SetEvent(m_event);
}

DWORD cDSSThread::wait(DWORD milliseconds) {
  m_lastWaitResult = m_event ? WaitForSingleObject(m_event, milliseconds) : WAIT_FAILED;
  return m_lastWaitResult;
}

void cDSSThread::join() {
  if (!m_thread) return;
  WaitForSingleObject(m_thread, INFINITE);
  CloseHandle(m_thread);
  m_thread = nullptr;
  m_id = 0;
}
