// The modules LoadLibrary opened, keyed by load base. The program and libraries
// that were linked in or opened by other means are found through the dynamic
// linker's own list.
#include "win/module.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "module_name.h"
#include "program.h"
#include "win/codepage.h"

namespace zyl::win::module {

namespace {

// One entry per load base. It owns a single dlopen reference in handle, however often the module
// was loaded; references counts the LoadLibraryA calls not yet matched by FreeLibrary.
struct LoadedModule {
  void* handle;
  std::string path;
  int references;
};

// Guards gLoaded. It is not recursive, so code of a module must not run while it is held if that
// code could call back into these functions.
std::mutex gMutex;
std::map<const void*, LoadedModule> gLoaded;

HMODULE as_hmodule(const void* base) { return reinterpret_cast<HMODULE>(const_cast<void*>(base)); }

// The dynamic section lies inside the object's own mapping, so module_base_of turns its address
// into the same kind of base that the other lookups compare.
const void* base_of_handle(void* handle) {
  link_map* map = nullptr;
  if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) {
    return nullptr;
  }
  return module_base_of(map->l_ld);
}

// Used only to pick the error code after dlopen has failed. A file shorter than four bytes counts
// as not ELF.
bool is_elf_file(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    return false;
  }
  unsigned char magic[4] = {};
  const bool elf = std::fread(magic, 1, sizeof magic, file) == sizeof magic && magic[0] == 0x7f && magic[1] == 'E' &&
                   magic[2] == 'L' && magic[3] == 'F';
  std::fclose(file);
  return elf;
}

// One object of the dynamic linker's list: its base and path.
struct LoadedObject {
  const void* base = nullptr;
  std::string path;
};

// Walks the linker's list and returns the first object for which match(base, path) is true, or a
// null base and empty path. The callback has to be a plain function pointer, so the matcher and
// the result travel through the data argument.
template <typename Match>
LoadedObject find_object(Match match) {
  struct Search {
    Match* match;
    LoadedObject found;
  } search{&match, {}};
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* search = static_cast<Search*>(data);
        // The main program is listed with an empty name and is skipped here, which is why callers
        // compare against program_base() or program_path() themselves.
        if (!info->dlpi_name || !info->dlpi_name[0] || info->dlpi_phnum == 0) {
          return 0;
        }
        // The base dladdr reports is where the first segment is mapped.
        const void* base = nullptr;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          if (info->dlpi_phdr[i].p_type == PT_LOAD) {
            // A segment's address is the load bias plus its p_vaddr: bias 0x10000 and p_vaddr
            // 0x2000 give 0x12000. The bias alone would miss the mapping whenever p_vaddr is not
            // zero.
            base = module_base_of(reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
            break;
          }
        }
        if (base && (*search->match)(base, std::string_view(info->dlpi_name))) {
          search->found = {base, info->dlpi_name};
          // A nonzero return ends the walk.
          return 1;
        }
        return 0;
      },
      &search);
  return search.found;
}

// The path of a module given by handle, or empty when nothing is mapped there.
std::string path_of(const void* base) {
  if (base == program_base()) {
    return program_path();
  }
  {
    std::lock_guard lock(gMutex);
    auto it = gLoaded.find(base);
    if (it != gLoaded.end()) {
      return it->second.path;
    }
  }
  return find_object([base](const void* candidate, std::string_view) { return candidate == base; }).path;
}

}  // namespace

}  // namespace zyl::win::module

using namespace zyl::win::module;

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (!fileName || !fileName[0]) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string path = module_path(::win::Utf8FromAnsi(fileName));
  // Checked before dlopen so that a missing file or a directory reports ERROR_MOD_NOT_FOUND,
  // leaving the later error choice to regular files only.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // The path always carries a folder, so dlopen never searches.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // A real ELF file that will not open may lack a dependency or a symbol, so it reports "not
    // found"; any other content is a bad format.
    SetLastError(is_elf_file(path) ? ERROR_MOD_NOT_FOUND : ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  const void* base = base_of_handle(handle);
  if (!base) {
    ::dlclose(handle);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard lock(gMutex);
  // A new entry starts at 0 because the increment below serves both cases: the first load ends at
  // 1, a second load of the same base at 2. On a duplicate the stored handle and path stay as they
  // were.
  auto [it, inserted] = gLoaded.try_emplace(base, LoadedModule{handle, path, 0});
  if (!inserted) {
    // dlopen counted this reference already; one handle per module is enough.
    ::dlclose(handle);
  }
  ++it->second.references;
  return as_hmodule(base);
}

BOOL FreeLibrary(HMODULE module) {
  // The program is never in the table, and freeing it succeeds without effect. A null module falls
  // through to the lookup and fails, since no entry has a null base.
  if (module && module == as_hmodule(program_base())) {
    return TRUE;
  }
  void* handle = nullptr;
  {
    std::lock_guard lock(gMutex);
    auto it = gLoaded.find(module);
    if (it == gLoaded.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // Two loads need two frees: the first takes 2 to 1 and returns here, the second reaches 0 and
    // unloads. Modules the table does not hold, such as linked-in libraries, are refused above.
    if (--it->second.references > 0) {
      return TRUE;
    }
    handle = it->second.handle;
    gLoaded.erase(it);
  }
  // Outside the lock: the module's destructors may call back into this table.
  ::dlclose(handle);
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  // Names passed as small integers are ordinals; they must be rejected before procName is read as
  // a string.
  if (!procName || IS_INTRESOURCE(procName)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  // A null module stands for the program itself.
  const void* base = module ? static_cast<const void*>(module) : program_base();
  void* handle = nullptr;
  if (base == program_base()) {
    handle = ::dlopen(nullptr, RTLD_NOW);
  } else {
    const std::string path = path_of(base);
    if (path.empty()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    // RTLD_NOLOAD yields a handle only if the object is already loaded, so asking for a symbol
    // never loads a module. The call still adds a reference, which the dlclose after the lookup
    // gives back.
    handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  }
  if (!handle) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = ::dlsym(handle, procName);
  ::dlclose(handle);
  // dlsym also searches the module's dependencies; Windows only its exports.
  if (!symbol || module_base_of(symbol) != base) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

// Looks in the table, then at the program, then in the linker's list, and takes no reference. A
// bare name is compared by file part, ignoring case: "Foo.DLL" becomes "Foo.so" and matches
// "/opt/app/foo.so". A name with a folder must equal the whole path exactly.
HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (!moduleName) {
    return as_hmodule(program_base());
  }
  const std::string name = ::win::Utf8FromAnsi(moduleName);
  const std::string wanted = has_folder(name) ? module_path(name) : shared_object_name(name);
  const bool by_file_name = !has_folder(name);
  auto matches = [&](std::string_view path) {
    return by_file_name ? equal_ignoring_case(file_part(path), wanted) : path == wanted;
  };
  {
    // The lock is dropped before the linker's list is walked.
    std::lock_guard lock(gMutex);
    for (const auto& [base, loaded] : gLoaded) {
      if (matches(loaded.path)) {
        return as_hmodule(base);
      }
    }
  }
  if (matches(program_path())) {
    return as_hmodule(program_base());
  }
  const LoadedObject object = find_object([&](const void*, std::string_view path) { return matches(path); });
  if (!object.base) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return as_hmodule(object.base);
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleName, HMODULE* module) {
  if (!module) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *module = nullptr;
  // Without either flag the caller expects the module's reference count to be raised, which is not
  // offered, so the call is refused instead of returning a handle the caller would later free once
  // too often.
  if (!(flags & (GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT | GET_MODULE_HANDLE_EX_FLAG_PIN))) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (!(flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)) {
    *module = GetModuleHandleA(moduleName);
    return *module != nullptr;
  }
  // With the from-address flag, moduleName is not text but an address inside the module wanted.
  const void* base = moduleName ? module_base_of(moduleName) : nullptr;
  if (!base) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  *module = as_hmodule(base);
  return TRUE;
}

// Returns the length without the terminator, counted in bytes of the ANSI form.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  const std::string path = ::win::AnsiFromUtf8(path_of(module ? static_cast<const void*>(module) : program_base()));
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Equality counts as too small because the terminator needs a byte. With size 8, a path of 7
  // bytes fits and returns 7; one of 10 bytes is cut to 7 plus the terminator and returns 8, so a
  // result equal to size signals truncation.
  if (path.size() >= size) {
    std::memcpy(fileName, path.data(), size - 1);
    fileName[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(fileName, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}
