/*
 * Keeps two module handles in atomics and resolves the fallback on each read, so a later
 * SetInstanceHandle also shows through AfxGetResourceHandle while no resource module is set.
 */
#include "mfc/ModuleState.h"

#include <atomic>

#include "win/module.h"

namespace {

std::atomic<HINSTANCE> g_instance{nullptr};
std::atomic<HINSTANCE> g_resources{nullptr};

}  // namespace

HINSTANCE AfxGetInstanceHandle() {
  HINSTANCE instance = g_instance.load();
  return instance != nullptr ? instance : GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
  HINSTANCE resources = g_resources.load();
  return resources != nullptr ? resources : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE resourceHandle) { g_resources.store(resourceHandle); }

// Name and type play no part: no list of modules is searched.
HINSTANCE AfxFindResourceHandle(LPCSTR, LPCSTR) { return AfxGetResourceHandle(); }

namespace zyl::mfc {

void SetInstanceHandle(HINSTANCE instance) { g_instance.store(instance); }

}  // namespace zyl::mfc
