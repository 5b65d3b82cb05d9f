/*
 * Works out where a product's settings live: an INI file below the Windows folder or a registry
 * key. A descriptor gives the kind, the scope and how many product name parts to use, and the
 * module's product identification gives the names. The parts are collected, shortened for
 * short-name INI files, and joined into a path that is handed out only when it is valid and fits
 * the caller's buffer. Failure is reported as 0.
 */
#include "config_location.h"

#include <cstring>
#include <vector>

#include "win/system/files.h"
#include "win/system/registry.h"

namespace netweave {

// Both locations use the first two name parts, company and family, and the same file name; only
// the scope folder keeps the user's file apart from the machine's.
const LocationDescriptor kParamLocation{LocationKind::kShortNameIniFile, LocationScope::kUser, 2, "GRALVEX.INI",
                                        nullptr};
const LocationDescriptor kInternalLocation{LocationKind::kShortNameIniFile, LocationScope::kMachine, 2,
                                           "GRALVEX.INI", nullptr};

namespace {

constexpr size_t kShortNameLength = 8;

std::vector<std::string> nameParts(const LocationDescriptor& descriptor, const ProductIdentification& product) {
  const char* const all[] = {product.company, product.family, product.product, product.version};
  const size_t sizes[] = {sizeof product.company, sizeof product.family, sizeof product.product,
                          sizeof product.version};
  std::vector<std::string> parts;
  for (int i = 0; i < descriptor.nameParts && i < 4; ++i) {
    // A name may fill its whole array with no final zero, so the array's size bounds the read.
    std::string part(all[i], strnlen(all[i], sizes[i]));
    if (descriptor.kind == LocationKind::kShortNameIniFile) part = shortenNamePart(part);
    parts.push_back(std::move(part));
  }
  return parts;
}

// Keeps a product name to one path step: "..", or a name with a separator in it, would move the
// result to another folder or key.
bool isPlainName(const std::string& part, char separator) {
  return part != "." && part != ".." && part.find(separator) == std::string::npos &&
         part.find('/') == std::string::npos;
}

// Everything but the user scope maps to the machine folder; buildLocation turns the network scope
// away beforehand.
const char* scopeFolder(LocationScope scope) { return scope == LocationScope::kUser ? "SCOPEUSR" : "SCOPELOC"; }

bool buildFilePath(std::string& path, const LocationDescriptor& descriptor, const std::vector<std::string>& parts) {
  char windowsFolder[MAX_PATH];
  const UINT length = GetWindowsDirectoryA(windowsFolder, sizeof windowsFolder);
  if (length == 0 || length >= sizeof windowsFolder) return false;
  path = std::string(windowsFolder) + "/RAROZUZURUZO/" + scopeFolder(descriptor.scope) + "/SOFTWARE";
  for (const std::string& part : parts) {
    // An empty part is left out, which avoids a doubled slash and makes the path one level
    // shorter.
    if (part.empty()) continue;
    if (!isPlainName(part, '/')) return false;
    path += "/" + part;
  }
  std::string file = descriptor.fileName;
  // The extension is added only when the name has no dot: "GRALVEX.INI" stays as it is.
  if (file.find('.') == std::string::npos) file += ".INI";
  path += "/" + file;
  return true;
}

bool buildKeyPath(std::string& path, const LocationDescriptor& descriptor, const std::vector<std::string>& parts) {
  path = "SOFTWARE";
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!isPlainName(part, '\\')) return false;
    path += "\\" + part;
  }
  std::string file = descriptor.fileName;
  const size_t dot = file.rfind('.');
  // A key carries no extension, so "GRALVEX.INI" ends the path as "GRALVEX".
  if (dot != std::string::npos) file.erase(dot);
  path += "\\" + file;
  if (descriptor.subKeyName && descriptor.subKeyName[0]) path += std::string("\\") + descriptor.subKeyName;
  return true;
}

}  // namespace

// Cuts a name to at most eight characters by taking the start of each word. "Acme Software" has
// two words with four characters each and becomes "AcmeSoft". Names of eight characters or fewer
// come back unchanged, spaces included.
std::string shortenNamePart(std::string_view part) {
  if (part.size() <= kShortNameLength) return std::string(part);
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < part.size()) {
    const size_t start = part.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    size_t end = part.find(' ', start);
    if (end == std::string_view::npos) end = part.size();
    words.push_back(part.substr(start, end - start));
    at = end;
  }
  // A long name of nothing but spaces has no words; returning here also avoids dividing by zero
  // below.
  if (words.empty()) return std::string(kShortNameLength, '_');
  const size_t share = kShortNameLength / words.size();
  std::string shortened;
  for (size_t i = 0; i < words.size(); ++i) {
    // The first word also gets the remainder. For "Big Red Software" the share is 2 and the first
    // word may use 4, giving "BigReSo"; room a short word leaves is not passed on. With more than
    // eight words the share is 0 and only the first word counts.
    const size_t length = i == 0 ? share + kShortNameLength % words.size() : share;
    shortened += words[i].substr(0, length);
  }
  return shortened;
}

// Returns 1 on success and 0 otherwise, leaving `location` and `key` untouched on failure. `key`
// must be given for files too, though it is set only for registry locations.
int buildLocation(char* location, int capacity, HKEY* key, const LocationDescriptor& descriptor,
                  const ProductIdentification& product) {
  if (!location || capacity <= 0 || !key || descriptor.scope == LocationScope::kNetwork) return 0;
  const std::vector<std::string> parts = nameParts(descriptor, product);
  std::string path;
  const bool built = descriptor.kind == LocationKind::kRegistryKey ? buildKeyPath(path, descriptor, parts)
                                                                   : buildFilePath(path, descriptor, parts);
  // The final zero needs room as well: a capacity of 260 takes at most 259 characters.
  if (!built || path.size() >= static_cast<size_t>(capacity)) return 0;
  std::memcpy(location, path.c_str(), path.size() + 1);
  if (descriptor.kind == LocationKind::kRegistryKey) {
    *key = descriptor.scope == LocationScope::kUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  }
  return 1;
}

int locateSettings(HINSTANCE instance, char* location, int capacity, HKEY* key,
                   const LocationDescriptor& descriptor) {
  // Bad arguments are turned away before the module's identification is read.
  if (!location || capacity <= 0 || !key) return 0;
  ProductIdentification product{};
  if (!readProductIdentification(instance, product)) return 0;
  return buildLocation(location, capacity, key, descriptor, product);
}

}  // namespace netweave
