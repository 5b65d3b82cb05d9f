#include "RMergeEntry.h"

#include <string>

#include "RStorage.h"

const RMBCString& RMergeEntry::GetEmptyField() {
  static const RMBCString empty;
  return empty;
}

void RMergeEntry::WriteFields(RStorage& storage, uint8_t count) const {
  for (uint8_t field = 1; field <= count; ++field) {
    std::string text = GetField(field).GetStdString();
    for (char& c : text) {
      if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    // The reader takes a field that starts with a quote as quoted, with doubled
    // quotes inside: such a field is written in that form, so it reads back equal.
    if (!text.empty() && text.front() == '"') {
      std::string quoted = "\"";
      for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      quoted += '"';
      text = std::move(quoted);
    }
    if (!text.empty()) storage.Write(static_cast<YStreamLength>(text.size()), text.data());
    const char separator = field < count ? '\t' : '\n';
    storage.Write(1, &separator);
  }
}
