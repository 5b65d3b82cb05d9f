// Where the configuration lives: a settings file under the mapped Windows folder (or
// a registry key) named after the installed product's company and family.
#pragma once

#include <string>
#include <string_view>

#include "product_identification.h"
#include "win/base.h"

namespace netweave {

enum class LocationKind { kIniFile = 1, kRegistryKey = 2, kShortNameIniFile = 3 };
enum class LocationScope { kUser = 1, kMachine = 2, kNetwork = 3 };

struct LocationDescriptor {
  LocationKind kind;
  LocationScope scope;
  int nameParts;  // 0 to 4: company, family, product, version
  const char* fileName;
  const char* subKeyName;  // appended in the registry form; null for none
};

// The record's settings (per user) and the core's own parameters (per machine).
extern const LocationDescriptor kParamLocation;
extern const LocationDescriptor kInternalLocation;

// A name part cut to 8 characters: a part of at most 8 is kept; a longer part of n
// words (separated by spaces) gives its first word 8/n + 8 mod n characters and every
// other word 8/n, each piece taken from its word's start and never past its end.
std::string shortenNamePart(std::string_view part);

// Kind 1 and 3: <Windows folder>/RAROZUZURUZO/SCOPEUSR|SCOPELOC/SOFTWARE/<parts>/<file>
// (".INI" added to a name without extension; kind 3 shortens the parts first). Kind 2:
// "SOFTWARE\<parts>\<file without extension>[\<sub-key>]" with `*key` set to
// HKEY_CURRENT_USER (per user) or HKEY_LOCAL_MACHINE (per machine). Empty parts are
// passed over. 0, with nothing written, when the path does not fit in `capacity`
// bytes, for the network scope, or when a part is not a plain folder or key name
// ('/' or '\' inside, "." or "..").
int buildLocation(char* location, int capacity, HKEY* key, const LocationDescriptor& descriptor,
                  const ProductIdentification& product);

// Reads the product identification beside the library (`instance`), then builds the
// location. 0 when the identification cannot be read.
int locateSettings(HINSTANCE instance, char* location, int capacity, HKEY* key,
                   const LocationDescriptor& descriptor);

}  // namespace netweave
