/*
 * Maps handle values to shared kernel objects and supplies the mutex and condition that waits use.
 * AddHandle() stores a reference, FindHandle() hands out a further one, and RemoveHandle() drops
 * the table's own, so an object lives until its last handle and last user are gone. The table has
 * its own mutex, separate from KernelMutex(). CloseHandle() and DuplicateHandle() are the Win32
 * calls on top of these.
 */
#include "kernel_object.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <unordered_map>

#include "win/system/handles.h"

namespace win::system {
namespace {

struct HandleTable {
  std::mutex mutex;
  // Starting at 4 keeps NULL out of the values given out: 4, 8, 12 and so on.
  uintptr_t next = 4;
  std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
};

HandleTable& TheTable() {
  static HandleTable* table = new HandleTable;  // used by threads that outlive statics
  return *table;
}

// Pseudo handles are constants with no table entry, so FindHandle() gives nullptr for them.
constexpr uintptr_t kCurrentProcess = static_cast<uintptr_t>(-1);
constexpr uintptr_t kCurrentThread = static_cast<uintptr_t>(-2);

}  // namespace

std::mutex& KernelMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

std::condition_variable& KernelCondition() {
  static std::condition_variable* condition = new std::condition_variable;
  return *condition;
}

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
  HandleTable& table = TheTable();
  std::lock_guard lock(table.mutex);
  const uintptr_t value = table.next;
  table.next += 4;
  table.objects.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> FindHandle(HANDLE handle) {
  HandleTable& table = TheTable();
  std::lock_guard lock(table.mutex);
  auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
  // The copy is made under the lock, so the caller's object survives a CloseHandle() on another
  // thread.
  return it == table.objects.end() ? nullptr : it->second;
}

bool RemoveHandle(HANDLE handle) {
  // Declared before the lock, so it is destroyed after it; a destructor that closes further
  // handles would otherwise lock this mutex twice.
  std::shared_ptr<KernelObject> object;  // released outside the table's lock
  HandleTable& table = TheTable();
  std::lock_guard lock(table.mutex);
  auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
  if (it == table.objects.end()) return false;
  object = std::move(it->second);
  table.objects.erase(it);
  return true;
}

DWORD CurrentThreadId() {
  // The system call runs once per thread; later calls read the stored id.
  thread_local const DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

}  // namespace win::system

BOOL CloseHandle(HANDLE object) {
  const auto value = reinterpret_cast<uintptr_t>(object);
  // Closing a pseudo handle succeeds and changes nothing.
  if (value == win::system::kCurrentProcess || value == win::system::kCurrentThread) return TRUE;
  if (!win::system::RemoveHandle(object)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(win::system::kCurrentProcess); }

HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(win::system::kCurrentThread); }

BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, LPHANDLE target, DWORD /*access*/,
                     BOOL /*inherit*/, DWORD options) {
  if (sourceProcess != GetCurrentProcess() || targetProcess != GetCurrentProcess()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  auto object = win::system::FindHandle(source);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Both handles share one object, so a state change through one is seen through the other, and
  // closing one leaves the other usable.
  if (target) *target = win::system::AddHandle(object);
  if (options & DUPLICATE_CLOSE_SOURCE) win::system::RemoveHandle(source);
  return TRUE;
}
