/*
 * Builds the path of the identification file from the library's own folder and a resource string,
 * then fills the caller's structure through the private-profile calls. The file beside the library
 * must exist even when it only redirects, because the redirect is read from it. After a redirect
 * the five fields come from the second file alone.
 */
#include "product_identification.h"

#include <cstring>
#include <string>

#include "missing_file_notice.h"
#include "win/module.h"
#include "win/resource.h"
#include "win/system/files.h"
#include "win/system/profile.h"

namespace netweave {

namespace {

constexpr UINT kFileNameString = 3;
constexpr char kDefaultFileName[] = "proident.pi";
constexpr char kSection[] = "Product Identification";

// "/opt/app/lib.so" gives "/opt/app"; a bare "lib.so" gives ".".
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string libraryFolder(HINSTANCE instance) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(instance, path, sizeof path);
  // A length equal to the buffer size means the path was cut, and a cut path could name the wrong
  // folder.
  if (length == 0 || length >= sizeof path) return {};
  return folderOf(path);
}

bool fileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool readKey(const char* key, char* field, DWORD size, const std::string& file) {
  // The call returns the number of characters copied, so an absent key and an empty value both
  // count as not found and leave the field empty.
  return GetPrivateProfileStringA(kSection, key, "", field, size, file.c_str()) > 0;
}

}  // namespace

int readProductIdentification(HINSTANCE instance, ProductIdentification& product) {
  char name[MAX_PATH];
  if (LoadStringA(instance, kFileNameString, name, sizeof name) == 0) {
    std::strcpy(name, kDefaultFileName);
  }
  const std::string folder = libraryFolder(instance);
  if (folder.empty()) return 0;
  const std::string path = folder + "/" + name;
  if (!fileExists(path)) {
    reportMissingFile(instance, path.c_str());
    return 0;
  }
  std::string source = path;
  char redirect[260];
  // One redirect is followed; a "file redirect" key in the second file is not looked at.
  if (readKey("file redirect", redirect, sizeof redirect, path)) source = folder + "/" + redirect;

  // Every key is read, so each field holds the file's value or nothing.
  int found = 0;
  // Unlike ||, the |= operator still evaluates its right side once a key has been found.
  found |= readKey("company", product.company, sizeof product.company, source);
  found |= readKey("family", product.family, sizeof product.family, source);
  found |= readKey("product", product.product, sizeof product.product, source);
  found |= readKey("version", product.version, sizeof product.version, source);
  found |= readKey("product identification number", product.identificationNumber,
                   sizeof product.identificationNumber, source);
  return found ? 1 : 0;
}

}  // namespace netweave
