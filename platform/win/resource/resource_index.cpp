/*
 * Builds and searches a two-level hash map, type first and then name, whose leaves list entries in
 * the order they were added. Adding and looking up both go through NameKey::of, so they fold case
 * alike. The map keeps pointers into the vectors passed to add, which must therefore stay
 * unchanged for as long as the index is searched.
 */
#include "resource_index.h"

#include <functional>

#include "ansi.h"
#include "win/resource.h"

namespace zyl::win::resource {

NameKey NameKey::of(const ResourceName& name) {
  NameKey key{name.kind, name.ordinal, {}};
  if (name.is_text()) {
    key.folded.reserve(name.text.size());
    for (const char16_t c : name.text) {
      key.folded.push_back(fold_case(c));
    }
  }
  return key;
}

size_t NameKeyHash::operator()(const NameKey& key) const {
  const size_t text = std::hash<std::u16string>{}(key.folded);
  // The shift leaves the low two bits to the kind: ordinal 5 contributes 20.
  return text ^ (static_cast<size_t>(key.ordinal) << 2 | static_cast<size_t>(key.kind));
}

void ResourceIndex::add(const std::vector<ResourceEntry>& entries) {
  for (const ResourceEntry& entry : entries) {
    TypeEntries& type = types_[NameKey::of(entry.type)];
    auto& same_name = type.by_name[NameKey::of(entry.name)];
    // Empty means operator[] has just created the list, so a name repeated in other languages
    // enters `names` once, in its first spelling.
    if (same_name.empty()) {
      type.names.push_back(entry.name);
    }
    same_name.push_back(&entry);
  }
}

const ResourceEntry* ResourceIndex::find(const ResourceName& type, const ResourceName& name, LanguageChoice choice,
                                         uint16_t language, uint32_t& error) const {
  const auto of_type = types_.find(NameKey::of(type));
  if (of_type == types_.end()) {
    error = ERROR_RESOURCE_TYPE_NOT_FOUND;
    return nullptr;
  }
  const auto of_name = of_type->second.by_name.find(NameKey::of(name));
  if (of_name == of_type->second.by_name.end()) {
    error = ERROR_RESOURCE_NAME_NOT_FOUND;
    return nullptr;
  }
  const std::vector<const ResourceEntry*>& entries = of_name->second;
  for (const ResourceEntry* entry : entries) {
    // Only the primary language counts for neutral: 0x0400 passes as well as 0.
    if (choice == LanguageChoice::exact ? entry->language == language
                                        : PRIMARYLANGID(entry->language) == LANG_NEUTRAL) {
      return entry;
    }
  }
  // front() exists, since add never leaves a list empty.
  if (choice == LanguageChoice::preferNeutral) {
    return entries.front();
  }
  error = ERROR_RESOURCE_LANG_NOT_FOUND;
  return nullptr;
}

const std::vector<ResourceName>* ResourceIndex::names_of(const ResourceName& type) const {
  const auto of_type = types_.find(NameKey::of(type));
  return of_type == types_.end() ? nullptr : &of_type->second.names;
}

}  // namespace zyl::win::resource
