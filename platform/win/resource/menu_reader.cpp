// MENU: WORD version (0), WORD header size, header bytes; then items:
//   WORD flags (MF_*; MF_POPUP opens a level, MF_END closes the current one)
//   WORD id (not for pop-ups)
//   zero-terminated UTF-16 text
// MENUEX: WORD version (1), WORD offset of the items from after this field,
// DWORD help id; then items, each on a 4-byte boundary:
//   DWORD type, DWORD state, DWORD id, WORD flags (0x01 pop-up, 0x80 last),
//   zero-terminated UTF-16 text, padding, and for pop-ups DWORD help id then the
//   pop-up's items.
#include "byte_reader.h"
#include "win/constants.h"

namespace zyl::win::resource {

namespace {

constexpr int kMaxDepth = 32;
constexpr uint16_t kExPopup = 0x01;
constexpr uint16_t kExLast = 0x80;
constexpr uint16_t kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

bool read_items(ByteReader& reader, std::vector<MenuItem>& items, int depth) {
  if (depth > kMaxDepth) {
    return false;
  }
  for (;;) {
    uint16_t flags = 0;
    if (!reader.u16(flags)) {
      return false;
    }
    MenuItem item;
    item.is_popup = (flags & MF_POPUP) != 0;
    if (!item.is_popup) {
      uint16_t id = 0;
      if (!reader.u16(id)) {
        return false;
      }
      item.id = id;
    }
    if (!reader.wstring(item.text)) {
      return false;
    }
    const uint16_t options = flags & ~(MF_POPUP | MF_END);
    item.state = (options & (MF_GRAYED | MF_DISABLED)) ? MFS_GRAYED : 0;
    item.state |= options & (kStateFlags & ~(MF_GRAYED | MF_DISABLED));
    item.type = options & ~kStateFlags;
    if (!item.is_popup && item.id == 0 && item.text.empty() && item.type == 0) {
      item.type = MFT_SEPARATOR;
    }
    if (item.is_popup && !read_items(reader, item.items, depth + 1)) {
      return false;
    }
    items.push_back(std::move(item));
    if (flags & MF_END) {
      return true;
    }
  }
}

bool read_ex_items(ByteReader& reader, std::vector<MenuItem>& items, int depth) {
  if (depth > kMaxDepth) {
    return false;
  }
  for (;;) {
    reader.align4();
    MenuItem item;
    uint16_t flags = 0;
    if (!reader.u32(item.type) || !reader.u32(item.state) || !reader.u32(item.id) || !reader.u16(flags) ||
        !reader.wstring(item.text)) {
      return false;
    }
    item.is_popup = (flags & kExPopup) != 0;
    if (item.is_popup) {
      reader.align4();
      if (!reader.u32(item.help_id) || !read_ex_items(reader, item.items, depth + 1)) {
        return false;
      }
    }
    items.push_back(std::move(item));
    if (flags & kExLast) {
      return true;
    }
  }
}

}  // namespace

std::optional<MenuTemplate> read_menu(Bytes data) {
  ByteReader reader(data);
  uint16_t version = 0;
  uint16_t offset = 0;
  if (!reader.u16(version) || !reader.u16(offset)) {
    return std::nullopt;
  }
  MenuTemplate menu;
  if (version == 0) {
    if (!reader.skip(offset)) {
      return std::nullopt;
    }
    if (reader.at_end()) {
      return menu;  // A menu without items.
    }
    if (!read_items(reader, menu.items, 0)) {
      return std::nullopt;
    }
    return menu;
  }
  if (version == 1) {
    menu.extended = true;
    ByteReader header(data, 4);
    if (offset < 4 || !header.u32(menu.help_id) || !reader.skip(offset)) {
      return std::nullopt;
    }
    if (reader.at_end()) {
      return menu;
    }
    if (!read_ex_items(reader, menu.items, 0)) {
      return std::nullopt;
    }
    return menu;
  }
  return std::nullopt;
}

}  // namespace zyl::win::resource
