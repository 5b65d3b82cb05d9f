// Blobs registered per module (keyed by load base) and the Windows lookups on them.
// Registered blobs are parsed once; the entries stay put until the module's
// registration ends, so an HRSRC is a pointer to one of them.
#include "win/resource.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "res_format.h"
#include "resource_index.h"
#include "win/codepage.h"
#include "win/module.h"

namespace zyl::win::resource {

namespace {

// One registered blob. `data` identifies it when it is unregistered. `entries` must not change
// once registered, because the index and the handles given out point into it.
struct Blob {
  const uint8_t* data = nullptr;
  std::vector<ResourceEntry> entries;

  // Compares addresses without reading through the pointer, since a handle comes from the caller
  // and may point anywhere.
  bool holds(const ResourceEntry* entry) const {
    return !entries.empty() && entry >= entries.data() && entry < entries.data() + entries.size();
  }
};

// A module's blobs in registration order and the index over all their entries.
struct Module {
  std::vector<std::unique_ptr<Blob>> blobs;
  ResourceIndex index;

  // Needed after a blob is erased, because the index still points to its entries. Going through
  // the blobs in registration order keeps the earlier one winning ties.
  void reindex() {
    index.clear();
    for (const auto& blob : blobs) {
      index.add(blob->entries);
    }
  }
};

// Guards modules() and all it holds. It is not recursive, so code holding it must not call the
// public lookups or a caller's callback.
std::mutex gMutex;
// Never destroyed: modules unregister from their destructors, which may run after
// this library's own static objects are gone.
std::map<const void*, Module>& modules() {
  static auto* table = new std::map<const void*, Module>();
  return *table;
}

// A null handle means the main program. Registration uses the load base from dladdr as the key, so
// a lookup succeeds only if the HMODULE is that same address.
const void* module_key(HMODULE module) {
  return module ? static_cast<const void*>(module) : static_cast<const void*>(GetModuleHandleA(nullptr));
}

// A type or name argument: MAKEINTRESOURCE ordinal, "#123", or a string.
ResourceName name_argument(LPCSTR value) {
  if (IS_INTRESOURCE(value)) {
    return ResourceName{ResourceName::Kind::ordinal, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(value)), {}};
  }
  const std::string_view text(value);
  // At most five digits follow the '#', so a number made of digits stays below 100000 and cannot
  // overflow. "#200" becomes ordinal 200, while "#70000", "#12a" and a lone "#" are looked up as
  // strings.
  if (text.size() > 1 && text.size() <= 6 && text[0] == '#') {
    uint32_t number = 0;
    bool digits = true;
    for (const char c : text.substr(1)) {
      digits = digits && c >= '0' && c <= '9';
      number = number * 10 + static_cast<uint32_t>(c - '0');
    }
    if (digits && number <= 0xFFFF) {
      return ResourceName{ResourceName::Kind::ordinal, static_cast<uint16_t>(number), {}};
    }
  }
  return ResourceName{ResourceName::Kind::text, 0, ::win::Utf16FromAnsi(text)};
}

using LanguageChoice = ResourceIndex::LanguageChoice;

HRSRC find(HMODULE module, LPCSTR type, LPCSTR name, LanguageChoice choice, uint16_t language) {
  if (!type || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const ResourceName wanted_type = name_argument(type);
  const ResourceName wanted_name = name_argument(name);
  // Stays as it is when the module has no blobs; otherwise the index replaces it with the type,
  // name or language error.
  uint32_t error = ERROR_RESOURCE_DATA_NOT_FOUND;
  std::lock_guard lock(gMutex);
  const auto it = modules().find(module_key(module));
  const ResourceEntry* entry =
      it == modules().end() ? nullptr : it->second.index.find(wanted_type, wanted_name, choice, language, error);
  if (!entry) {
    SetLastError(error);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

// The entry behind the handle if it belongs to the module. Under gMutex.
const ResourceEntry* entry_of(HMODULE module, HRSRC resource) {
  auto it = modules().find(module_key(module));
  if (!resource || it == modules().end()) {
    return nullptr;
  }
  const auto* wanted = reinterpret_cast<const ResourceEntry*>(resource);
  for (const auto& blob : it->second.blobs) {
    if (blob->holds(wanted)) {
      return wanted;
    }
  }
  return nullptr;
}

// What the enumeration callbacks receive: an ordinal or a string kept alive here.
struct EnumName {
  ResourceName name;
  std::string ansi;
  // The string pointer leads into this object, so the enumerations keep it in a local variable
  // until the callback returns.
  LPSTR argument() {
    return name.is_ordinal() ? MAKEINTRESOURCEA(name.ordinal) : ansi.data();
  }
};

EnumName enum_name(const ResourceName& name) { return EnumName{name, ::win::AnsiFromUtf16(name.text)}; }

}  // namespace

// Nullopt means that no such resource was found; one without data gives an empty view. The bytes
// are not copied, so they last only as long as the module's blob.
std::optional<Bytes> resource_bytes(HMODULE module, LPCSTR name, LPCSTR type) {
  HRSRC resource = FindResourceA(module, name, type);
  if (!resource) {
    return std::nullopt;
  }
  return reinterpret_cast<const ResourceEntry*>(resource)->data;
}

}  // namespace zyl::win::resource

using namespace zyl::win::resource;

// The blob is not copied and must stay in place until it is unregistered. It has to lie inside a
// loaded module's image, since dladdr derives the owner from its address; for heap memory there is
// no owner to find.
extern "C" void zyl_register_resource_blob(const void* data, size_t size) {
  Dl_info info{};
  if (!data || ::dladdr(data, &info) == 0 || !info.dli_fbase) {
    std::fprintf(stderr, "resources: blob at %p belongs to no module\n", data);
    return;
  }
  auto blob = std::make_unique<Blob>();
  blob->data = static_cast<const uint8_t*>(data);
  // Parsing comes before the lock and before modules() is touched, so a damaged blob leaves no
  // empty module behind.
  if (!parse_res(Bytes(blob->data, size), blob->entries)) {
    std::fprintf(stderr, "resources: the resource blob of %s is damaged and was ignored\n",
                 info.dli_fname ? info.dli_fname : "?");
    return;
  }
  std::lock_guard lock(gMutex);
  Module& module = modules()[info.dli_fbase];
  // Indexing has to come first, as `blob` is null after the move. Moving the unique_ptr leaves the
  // entries where they are, so the indexed pointers stay good.
  module.index.add(blob->entries);
  module.blobs.push_back(std::move(blob));
}

// Searches every module for the address. A pointer that is not registered, such as that of a blob
// ignored as damaged, changes nothing.
extern "C" void zyl_unregister_resource_blob(const void* data) {
  std::lock_guard lock(gMutex);
  for (auto it = modules().begin(); it != modules().end(); ++it) {
    auto& blobs = it->second.blobs;
    for (auto blob = blobs.begin(); blob != blobs.end(); ++blob) {
      if ((*blob)->data == data) {
        // This frees the entries while the index still points to them. The lock is held until the
        // module is dropped or reindexed, so no lookup sees that state. Returning right after
        // matters too, because the loop iterators may no longer be valid.
        blobs.erase(blob);
        if (blobs.empty()) {
          modules().erase(it);
        } else {
          it->second.reindex();
        }
        return;
      }
    }
  }
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  return find(module, type, name, LanguageChoice::preferNeutral, 0);
}

HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language) {
  // A neutral primary language accepts a fallback. Any other must match all 16 bits: asking for
  // 0x0410 does not find an entry stored as 0x0010.
  if (PRIMARYLANGID(language) == LANG_NEUTRAL) {
    return find(module, type, name, LanguageChoice::preferNeutral, 0);
  }
  return find(module, type, name, LanguageChoice::exact, language);
}

// Nothing is loaded or allocated: the result is the address of the data inside the registered
// blob, which LockResource hands back unchanged.
HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  std::lock_guard lock(gMutex);
  const ResourceEntry* entry = entry_of(module, resource);
  if (!entry) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return const_cast<uint8_t*>(entry->data.data());
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  std::lock_guard lock(gMutex);
  const ResourceEntry* entry = entry_of(module, resource);
  if (!entry) {
    SetLastError(ERROR_INVALID_HANDLE);
    // An empty resource gives 0 as well; only the failure sets the last error.
    return 0;
  }
  return static_cast<DWORD>(entry->data.size());
}

// Zero is this call's success value on Windows, and there is nothing to free.
BOOL FreeResource(HGLOBAL) { return FALSE; }

// The types are copied under the lock and the callbacks run after it is released, so a callback
// may itself look up resources without deadlocking. A module whose blobs hold only marker records
// returns TRUE without a call.
BOOL EnumResourceTypesA(HMODULE module, ENUMRESTYPEPROCA callback, LONG_PTR param) {
  if (!callback) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<ResourceName> types;
  {
    std::lock_guard lock(gMutex);
    auto it = modules().find(module_key(module));
    if (it == modules().end()) {
      SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
      return FALSE;
    }
    for (const auto& blob : it->second.blobs) {
      for (const ResourceEntry& entry : blob->entries) {
        if (std::find(types.begin(), types.end(), entry.type) == types.end()) {
          types.push_back(entry.type);
        }
      }
    }
  }
  for (const ResourceName& type : types) {
    EnumName argument = enum_name(type);
    if (!callback(module, argument.argument(), param)) {
      SetLastError(ERROR_RESOURCE_ENUM_USER_STOP);
      return FALSE;
    }
  }
  return TRUE;
}

BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROCA callback, LONG_PTR param) {
  if (!callback || !type) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const ResourceName wanted_type = name_argument(type);
  std::vector<ResourceName> names;
  {
    std::lock_guard lock(gMutex);
    auto it = modules().find(module_key(module));
    if (it == modules().end()) {
      SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
      return FALSE;
    }
    if (const auto* stored = it->second.index.names_of(wanted_type)) {
      // The copy has to be made under the lock, since `stored` points into the index, which
      // another thread could rebuild.
      names = *stored;
    }
  }
  // A type in the index has at least one name, so an empty list means the type is unknown.
  if (names.empty()) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  for (const ResourceName& name : names) {
    EnumName argument = enum_name(name);
    // The callback gets the caller's own `type` pointer, even where a "#123" form was converted
    // for the lookup.
    if (!callback(module, type, argument.argument(), param)) {
      SetLastError(ERROR_RESOURCE_ENUM_USER_STOP);
      return FALSE;
    }
  }
  return TRUE;
}
