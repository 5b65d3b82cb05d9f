// Fills a combo box from a list of names separated by "|" (the framework's font list):
// the box is emptied first, empty names are skipped, the order is kept.
#pragma once

#include <string>

#include "RMBCString.h"
#include "mfc/CComboBox.h"

inline void ParseAndPutInComboBox(CComboBox& combo, const RMBCString& list) {
  combo.ResetContent();
  const std::string all = list.GetBuffer();
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find('|', start);
    if (end == std::string::npos) end = all.size();
    if (end > start) combo.AddString(all.substr(start, end - start).c_str());
    start = end + 1;
  }
}
