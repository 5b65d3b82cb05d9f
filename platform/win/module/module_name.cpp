/*
 * Turns a Windows module name into the path of the file to open. The ending is mapped first, by
 * text alone; a bare name is then placed in the program folder, and that folder is scanned only
 * when the exact spelling is missing. Nothing is cached, so each lookup sees the disk as it is.
 * Only '/' separates folders here.
 */
#include "module_name.h"

#include <dirent.h>
#include <sys/stat.h>

#include "win/module.h"

namespace zyl::win::module {

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool file_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// A case-insensitive match among the folder's entries, or empty.
std::string find_ignoring_case(const std::string& folder, std::string_view name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    return {};
  }
  std::string found;
  // The first match in readdir order wins, so with both "Foo.so" and "foo.so" present the choice
  // for "FOO.so" is not fixed.
  while (dirent* entry = ::readdir(dir)) {
    if (equal_ignoring_case(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

bool has_folder(std::string_view name) { return name.find('/') != std::string_view::npos; }

std::string_view file_part(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) {
      return false;
    }
  }
  return true;
}

std::string shared_object_name(std::string_view name) {
  const std::string_view file = file_part(name);
  // Keeps its trailing '/': "plugins/Foo.DLL" splits into "plugins/" and "Foo.DLL" and becomes
  // "plugins/Foo.so". A dot in the folder part is never taken for an extension.
  const std::string_view folder = name.substr(0, name.size() - file.size());
  const size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) {
    return std::string(name) + ".so";
  }
  if (dot + 1 == file.size()) {
    return std::string(folder) + std::string(file.substr(0, dot));
  }
  if (equal_ignoring_case(file.substr(dot), ".dll")) {
    return std::string(folder) + std::string(file.substr(0, dot)) + ".so";
  }
  if (equal_ignoring_case(file.substr(dot), ".exe")) {
    return std::string(folder) + std::string(file.substr(0, dot));
  }
  return std::string(name);
}

std::string module_path(std::string_view name) {
  std::string file = shared_object_name(name);
  if (has_folder(name)) {
    return file;
  }
  const std::string folder = program_folder();
  std::string path = folder + "/" + file;
  // When the scan finds nothing either, the exact-case path is still returned, and opening it is
  // what fails.
  if (!file_exists(path)) {
    const std::string other = find_ignoring_case(folder, file);
    if (!other.empty()) {
      path = folder + "/" + other;
    }
  }
  return path;
}

}  // namespace zyl::win::module
