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
    if (!text.empty()) storage.Write(static_cast<YStreamLength>(text.size()), text.data());
    const char separator = field < count ? '\t' : '\n';
    storage.Write(1, &separator);
  }
}
