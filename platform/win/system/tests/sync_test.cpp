/*
 * Checks events, threads, critical sections, interlocked operations, mutexes and semaphores
 * through their Win32 calls. Most checks wait with a zero or short timeout, so the result tells
 * whether an object was set, or whether an earlier wait used it up. Two tests start real threads:
 * one follows a suspended thread until its exit code, the other has four threads count under one
 * lock. Those threads use data that belongs to the test or the file, so the test waits for them
 * before it closes or deletes anything.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "win/system.h"

namespace {

TEST(Sync, AutomaticResetEventReleasesOneWait) {
  // The event starts set and resets itself: the first wait takes the signal, and the second times
  // out until SetEvent gives another.
  HANDLE event = CreateEventA(nullptr, FALSE, TRUE, nullptr);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 20), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(SetEvent(event));
  EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(event));
  // A closed handle is rejected, both by a second close and by a wait.
  EXPECT_FALSE(CloseHandle(event));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
}

TEST(Sync, ManualResetEventStaysSet) {
  // With manual reset a wait does not use up the signal, so both waits succeed until ResetEvent
  // clears it.
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetEvent(event);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  ResetEvent(event);
  EXPECT_EQ(WaitForSingleObject(event, 10), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(event);
}

TEST(Sync, WaitForMultipleObjectsAnyAndAll) {
  // Only the second event starts set, so waiting for both must time out.
  HANDLE events[2] = {CreateEventA(nullptr, FALSE, FALSE, nullptr), CreateEventA(nullptr, FALSE, TRUE, nullptr)};
  EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 10), static_cast<DWORD>(WAIT_TIMEOUT));
  // The failed wait-all took nothing: the second event is still set.
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), WAIT_OBJECT_0 + 1);
  SetEvent(events[0]);
  SetEvent(events[1]);
  // A wait for all that succeeds resets both events, which is why the next wait for either one
  // times out.
  EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(WaitForMultipleObjects(0, events, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  CloseHandle(events[0]);
  CloseHandle(events[1]);
}

// The parameter is the caller's array of two events, so the caller must keep it alive until this
// thread ends. The return value becomes the thread's exit code.
DWORD WINAPI SignalAfterWait(LPVOID parameter) {
  auto* events = static_cast<HANDLE*>(parameter);
  WaitForSingleObject(events[0], INFINITE);
  SetEvent(events[1]);
  return 42;
}

TEST(Sync, SuspendedThreadRunsAfterResume) {
  // The first event is already set, so the thread would signal the second at once if it ran. A
  // timeout on the second therefore shows that the thread is suspended, not waiting.
  HANDLE events[2] = {CreateEventA(nullptr, FALSE, TRUE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, SignalAfterWait, events, CREATE_SUSPENDED, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_EQ(WaitForSingleObject(events[1], 30), static_cast<DWORD>(WAIT_TIMEOUT));  // still suspended
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  // ResumeThread returns the suspend count from before the call: 1 here, and 0 later when nothing
  // is suspended.
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  // The thread sets this event before it returns, so once the thread has ended no waiting time is
  // needed.
  EXPECT_EQ(WaitForSingleObject(events[1], 0), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(ResumeThread(thread), 0u);
  CloseHandle(thread);
  CloseHandle(events[0]);
  CloseHandle(events[1]);
}

TEST(Sync, NamedEventIsShared) {
  HANDLE first = CreateEventA(nullptr, TRUE, FALSE, "Zyl Shared Event");
  // Creation sets the last error on success too; that is how a caller learns whether the name
  // already existed.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE second = CreateEventA(nullptr, TRUE, FALSE, "Zyl Shared Event");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  SetEvent(first);
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);
  CloseHandle(first);
  CloseHandle(second);
}

// This one is atomic so that the check for a second thread works even if the lock fails. The
// counter is a plain LONG that relies on the lock alone.
std::atomic<int> gInside{0};
LONG gCounter = 0;
CRITICAL_SECTION gSection;

DWORD WINAPI CountUnderLock(LPVOID) {
  for (int i = 0; i < 2000; ++i) {
    EnterCriticalSection(&gSection);
    EnterCriticalSection(&gSection);  // recursive
    if (++gInside != 1) ADD_FAILURE() << "two threads inside";
    ++gCounter;
    --gInside;
    // The section is released as many times as it was entered; one leave too few would keep the
    // other threads out.
    LeaveCriticalSection(&gSection);
    LeaveCriticalSection(&gSection);
  }
  return 0;
}

TEST(Sync, CriticalSectionExcludesAndInterlockedCounts) {
  gCounter = 0;
  InitializeCriticalSection(&gSection);
  HANDLE threads[4];
  for (HANDLE& t : threads) t = CreateThread(nullptr, 0, CountUnderLock, nullptr, 0, nullptr);
  // All four threads must end before the counter is read and the section deleted. Four times 2000
  // rounds make 8000.
  EXPECT_EQ(WaitForMultipleObjects(4, threads, TRUE, 10000), WAIT_OBJECT_0);
  EXPECT_EQ(gCounter, 8000);
  for (HANDLE t : threads) CloseHandle(t);
  DeleteCriticalSection(&gSection);

  // Each call's result is traced: 5 becomes 6; 6 matches, so 9 is stored; 9 is not 6, so it stays;
  // adding 3 returns the old 9 and leaves 12, which the last exchange returns.
  LONG value = 5;
  EXPECT_EQ(InterlockedIncrement(&value), 6);
  EXPECT_EQ(InterlockedCompareExchange(&value, 9, 6), 6);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 6), 9);
  EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 9);
  EXPECT_EQ(InterlockedExchange(&value, 0), 12);
}

TEST(Sync, MutexOwnershipAndSemaphoreLimit) {
  // Created already owned, so the wait adds a second hold. Two releases undo both, and a third
  // fails because the thread no longer owns it.
  HANDLE mutex = CreateMutexA(nullptr, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // the owner may take it again
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_FALSE(ReleaseMutex(mutex));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  CloseHandle(mutex);

  // Starts at 1 with a limit of 2. The first release reaches 2, and the refused one changes
  // nothing, so exactly two waits succeed before the timeout.
  HANDLE semaphore = CreateSemaphoreA(nullptr, 1, 2, nullptr);
  LONG previous = -1;
  EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, &previous));
  EXPECT_EQ(previous, 1);
  EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(semaphore);
}

}  // namespace
