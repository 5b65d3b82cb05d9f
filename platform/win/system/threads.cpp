/*
 * Runs each Win32 thread as a detached pthread whose ThreadObject is shared between the running
 * function and the handle table. CreateThread starts the pthread, waits until RunThread has
 * published its id, then hands out a handle. RunThread holds back the caller's function while the
 * suspend count is above zero, and ResumeThread lowers that count. KernelMutex guards the id, the
 * count and the exit code, and KernelCondition wakes the threads waiting on them.
 */
#include "win/system/threads.h"

#include <pthread.h>
#include <unistd.h>

#include <thread>

#include "sync_objects.h"

using win::system::CompletionObject;
using win::system::KernelCondition;
using win::system::KernelMutex;

namespace {

// A thread: signalled when its function has returned. The running thread keeps the
// object alive, so closing every handle early is fine.
class ThreadObject : public CompletionObject {
 public:
  DWORD threadId = 0;
  DWORD suspendCount = 0;
  LPTHREAD_START_ROUTINE start = nullptr;
  LPVOID parameter = nullptr;
};

void* RunThread(void* raw) {
  auto* keep = static_cast<std::shared_ptr<ThreadObject>*>(raw);
  // The heap-held pointer exists only to pass through pthread's void argument; ownership moves to
  // this stack frame and the carrier is freed.
  std::shared_ptr<ThreadObject> thread = std::move(*keep);
  delete keep;
  {
    std::unique_lock lock(KernelMutex());
    thread->threadId = win::system::CurrentThreadId();
    KernelCondition().notify_all();
    // The wait releases the mutex, so ResumeThread can get in. The id is already published, so
    // creating a suspended thread doesn't block its creator.
    KernelCondition().wait(lock, [&] { return thread->suspendCount == 0; });
  }
  const DWORD result = thread->start(thread->parameter);
  std::lock_guard lock(KernelMutex());
  thread->Complete(result);
  KernelCondition().notify_all();
  return nullptr;
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD threadId) {
  if (!start || (flags & ~static_cast<DWORD>(CREATE_SUSPENDED | 0x00010000 /* stack size is a reservation */))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto thread = std::make_shared<ThreadObject>();
  thread->start = start;
  thread->parameter = parameter;
  thread->suspendCount = (flags & CREATE_SUSPENDED) ? 1 : 0;

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  // Smaller requests, including 0, keep the default stack size.
  if (stackSize >= static_cast<SIZE_T>(PTHREAD_STACK_MIN)) pthread_attr_setstacksize(&attr, stackSize);
  auto* keep = new std::shared_ptr<ThreadObject>(thread);
  pthread_t id;
  const int error = pthread_create(&id, &attr, RunThread, keep);
  pthread_attr_destroy(&attr);
  if (error != 0) {
    // RunThread never started, so the carrier is still owned here.
    delete keep;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  {
    // The id is the kernel's, known once the thread runs.
    std::unique_lock lock(KernelMutex());
    KernelCondition().wait(lock, [&] { return thread->threadId != 0; });
    if (threadId) *threadId = thread->threadId;
  }
  return win::system::AddHandle(thread);
}

DWORD ResumeThread(HANDLE handle) {
  auto thread = win::system::FindHandleAs<ThreadObject>(handle);
  if (!thread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0xFFFFFFFF;
  }
  std::lock_guard lock(KernelMutex());
  const DWORD previous = thread->suspendCount;
  // Only the step from 1 to 0 releases the thread; a count already at 0 stays there.
  if (previous > 0 && --thread->suspendCount == 0) KernelCondition().notify_all();
  return previous;
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode) {
  auto thread = win::system::FindHandleAs<ThreadObject>(handle);
  if (!thread || !exitCode) {
    SetLastError(thread ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard lock(KernelMutex());
  *exitCode = thread->exitCode();
  return TRUE;
}

DWORD GetCurrentThreadId() { return win::system::CurrentThreadId(); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
