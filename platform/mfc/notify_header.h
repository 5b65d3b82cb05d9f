// The fields of a notification record (NMHDR) as the Windows layout places them:
// the sender's window at offset 0, its id (pointer-sized) next, the code after it.
// Read by offset, since the record's full declaration belongs to the controls area.
#pragma once

#include <cstddef>
#include <cstring>

#include "mfc/MessageMap.h"

namespace zyl::mfc {

struct NotifyFields {
  HWND from = nullptr;
  UINT_PTR id = 0;
  UINT code = 0;
};

inline NotifyFields ReadNotifyHeader(const NMHDR* header) {
  NotifyFields fields;
  if (header == nullptr) return fields;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(header);
  std::memcpy(&fields.from, bytes, sizeof(HWND));
  std::memcpy(&fields.id, bytes + sizeof(HWND), sizeof(UINT_PTR));
  std::memcpy(&fields.code, bytes + sizeof(HWND) + sizeof(UINT_PTR), sizeof(UINT));
  return fields;
}

}  // namespace zyl::mfc
