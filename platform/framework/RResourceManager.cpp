/*
 * Looks up Windows resources across several modules instead of one. Each lookup builds a fresh
 * search order: the module named by the current-module function, the registered modules in the
 * order they were added, then the executable. The first module that yields the resource wins. The
 * typed lookups turn their arguments into a type and a name for Find, while strings have a loop of
 * their own because they are stored in blocks.
 */
#include "RResourceManager.h"

#include <algorithm>
#include <cstring>

#include "win/module.h"
#include "win/resource.h"

namespace {

// Asked again on every search, so its answer may change from one lookup to the next. Null leaves
// this step out.
RResourceManager::YCurrentModuleFunction gCurrentModule = nullptr;

// Copies the bytes in memory order, so on a little-endian machine the lowest byte comes first:
// 0x41424344 gives "DCBA". A zero byte ends the name early.
std::string TypeName(uint32_t fourCharacterType) {
  char text[5] = {};
  std::memcpy(text, &fourCharacterType, 4);
  return std::string(text);
}

}  // namespace

RResourceManager::RResourceManager() = default;

RResourceManager& RResourceManager::GetResourceManager() {
  static RResourceManager manager;
  return manager;
}

void RResourceManager::AddResourceFile(HMODULE module) {
  // Null is ignored, and a module added twice keeps its first place.
  if (module && std::find(fFiles.begin(), fFiles.end(), module) == fFiles.end()) fFiles.push_back(module);
}

void RResourceManager::RemoveResourceFile(HMODULE module) {
  fFiles.erase(std::remove(fFiles.begin(), fFiles.end(), module), fFiles.end());
}

void RResourceManager::SetCurrentModuleFunction(YCurrentModuleFunction function) { gCurrentModule = function; }

std::vector<HMODULE> RResourceManager::GetSearchOrder() const {
  std::vector<HMODULE> order;
  // A module that is both current and registered is searched once, at its earlier place.
  auto add = [&order](HMODULE module) {
    if (module && std::find(order.begin(), order.end(), module) == order.end()) order.push_back(module);
  };
  if (gCurrentModule) add(gCurrentModule());
  for (HMODULE module : fFiles) add(module);
  add(GetModuleHandleA(nullptr));
  return order;
}

// The type and the name may be integers made by MAKEINTRESOURCE, so they must not be read as text
// here. The result points into the module and is valid only while that module stays loaded. The
// size pointer may be null; on failure the size is set to 0.
const void* RResourceManager::Find(const char* type, const char* name, uint32_t* size) const {
  for (HMODULE module : GetSearchOrder()) {
    HRSRC found = FindResourceA(module, name, type);
    if (!found) continue;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) continue;
    if (size) *size = SizeofResource(module, found);
    return data;
  }
  if (size) *size = 0;
  return nullptr;
}

const void* RResourceManager::GetResource(const char* type, uint32_t id) const {
  return Find(type, MAKEINTRESOURCEA(id), nullptr);
}

const void* RResourceManager::GetResource(uint32_t fourCharacterType, uint32_t id) const {
  // The string needs a name of its own, because Find works on the pointer into it.
  const std::string type = TypeName(fourCharacterType);
  return Find(type.c_str(), MAKEINTRESOURCEA(id), nullptr);
}

const void* RResourceManager::GetResource(const char* type, const char* name) const {
  return Find(type, name, nullptr);
}

uint32_t RResourceManager::GetResourceSize(const char* type, uint32_t id) const {
  uint32_t size = 0;
  Find(type, MAKEINTRESOURCEA(id), &size);
  return size;
}

uint32_t RResourceManager::GetResourceSize(uint32_t fourCharacterType, uint32_t id) const {
  const std::string type = TypeName(fourCharacterType);
  uint32_t size = 0;
  Find(type.c_str(), MAKEINTRESOURCEA(id), &size);
  return size;
}

uint32_t RResourceManager::GetResourceSize(const char* type, const char* name) const {
  uint32_t size = 0;
  Find(type, name, &size);
  return size;
}

// Resource data lives as long as its module, so there is nothing to release.
void RResourceManager::FreeResource(const void*) const {}

// Strings are stored in blocks of 16 under resource type 6, numbered from 1: id 100 lies in block
// (100 >> 4) + 1 = 7.
RMBCString RResourceManager::GetResourceString(uint32_t id) const {
  for (HMODULE module : GetSearchOrder()) {
    // The string table block of the id tells whether the module holds it at all.
    if (!FindResourceA(module, MAKEINTRESOURCEA((id >> 4) + 1), MAKEINTRESOURCEA(6))) continue;
    char buffer[4096];
    const int length = LoadStringA(module, id, buffer, sizeof buffer);
    // A block may exist with an empty slot for this id; the search then goes on to the next
    // module.
    if (length > 0) return RMBCString(buffer, static_cast<uint32_t>(length));
  }
  return RMBCString();
}

const void* RResourceManager::GetResourceDialogTemplate(uint32_t id) const {
  return Find(MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(id), nullptr);
}

const void* RResourceManager::GetResourceBitmap(uint32_t id) const {
  // Type 2 is a bitmap, whose data begins with the info header and has no file header.
  return Find(MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(id), nullptr);
}
