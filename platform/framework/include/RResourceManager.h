// Finds resources by type and id in a chain of modules: the current resource module
// first (when one is set), then the resource files in the order they were added, then
// the program itself.
#pragma once

#include <cstdint>
#include <vector>

#include "RMBCString.h"
#include "win/base.h"

class RResourceManager {
 public:
  // The module the application currently loads resources from (MFC's), or null.
  using YCurrentModuleFunction = HMODULE (*)();

  RResourceManager();

  // Adds `module` at the end of the resource files; a module already there stays once.
  void AddResourceFile(HMODULE module);
  void RemoveResourceFile(HMODULE module);
  static void SetCurrentModuleFunction(YCurrentModuleFunction function);

  // Resource data in place, or null when no module holds it. `type` is a type name
  // ("CRDT") or MAKEINTRESOURCE of a standard type. The overload with a 32-bit type takes
  // its four bytes, in memory order, as the type name ('P','H','D','R').
  const void* GetResource(const char* type, uint32_t id) const;
  const void* GetResource(uint32_t fourCharacterType, uint32_t id) const;
  const void* GetResource(const char* type, const char* name) const;
  // 0 when no module holds it.
  uint32_t GetResourceSize(const char* type, uint32_t id) const;
  uint32_t GetResourceSize(uint32_t fourCharacterType, uint32_t id) const;
  uint32_t GetResourceSize(const char* type, const char* name) const;
  // Resources stay mapped with their module; this releases nothing and is there for the
  // callers that give every resource back.
  void FreeResource(const void* data) const;

  // The string, or the empty string when no module holds it.
  RMBCString GetResourceString(uint32_t id) const;
  // A dialog template (RT_DIALOG) and a bitmap's device-independent data (RT_BITMAP:
  // header, colours, pixels), in place; null when missing.
  const void* GetResourceDialogTemplate(uint32_t id) const;
  const void* GetResourceBitmap(uint32_t id) const;

  // The modules in search order.
  std::vector<HMODULE> GetSearchOrder() const;

  // The manager of the application globals.
  static RResourceManager& GetResourceManager();

 private:
  const void* Find(const char* type, const char* name, uint32_t* size) const;

  std::vector<HMODULE> fFiles;
};
