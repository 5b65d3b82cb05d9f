// The entries of one module's blobs by type and name, for lookups in constant time.
// Names compare as the resource lookups do: ordinals by number, strings without case.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "res_format.h"

namespace zyl::win::resource {

// A type or name as compared: its kind and ordinal, or its upper-cased text.
struct NameKey {
  ResourceName::Kind kind = ResourceName::Kind::none;
  uint16_t ordinal = 0;
  std::u16string folded;

  static NameKey of(const ResourceName& name);
  bool operator==(const NameKey&) const = default;
};

struct NameKeyHash {
  size_t operator()(const NameKey& key) const;
};

class ResourceIndex {
 public:
  enum class LanguageChoice { preferNeutral, exact };

  // Adds the entries after those already there; earlier entries win ties.
  void add(const std::vector<ResourceEntry>& entries);
  void clear() { types_.clear(); }

  // The entry wanted, or null with `error` saying whether the type, the name or the
  // language was missing. preferNeutral takes a neutral-language entry, else the first.
  const ResourceEntry* find(const ResourceName& type, const ResourceName& name, LanguageChoice choice,
                            uint16_t language, uint32_t& error) const;

  // The distinct names of a type, in the order they were added.
  const std::vector<ResourceName>* names_of(const ResourceName& type) const;

 private:
  struct TypeEntries {
    std::unordered_map<NameKey, std::vector<const ResourceEntry*>, NameKeyHash> by_name;
    std::vector<ResourceName> names;
  };
  std::unordered_map<NameKey, TypeEntries, NameKeyHash> types_;
};

}  // namespace zyl::win::resource
