// DIALOG: DWORD style, DWORD extended style, WORD item count, WORD x, y, cx, cy,
// menu, class (name fields: 0, 0xFFFF + ordinal, or a string), UTF-16 title, and
// with DS_SETFONT a WORD point size and a UTF-16 face name. Items, each on a 4-byte
// boundary: DWORD style, DWORD extended style, WORD x, y, cx, cy, WORD id, class,
// title, WORD n and n bytes of creation data.
// DIALOGEX: WORD 1, WORD 0xFFFF, DWORD help id, DWORD extended style, DWORD style,
// then as DIALOG, the font adding WORD weight, BYTE italic, BYTE charset before
// the face. Items: DWORD help id, DWORD extended style, DWORD style, WORD x, y, cx,
// cy, DWORD id, class, title, WORD n, n bytes of creation data.
#include <string_view>

#include "ansi.h"
#include "byte_reader.h"
#include "win/constants.h"

namespace zyl::win::resource {

namespace {

// Resource compilers may store a standard class by name; callers see the ordinal.
void normalise_class(ResourceName& name) {
  static constexpr std::u16string_view kClasses[] = {u"BUTTON", u"EDIT", u"STATIC", u"LISTBOX", u"SCROLLBAR", u"COMBOBOX"};
  if (!name.is_text()) {
    return;
  }
  for (uint16_t i = 0; i < 6; ++i) {
    const std::u16string_view wanted = kClasses[i];
    bool same = wanted.size() == name.text.size();
    for (size_t k = 0; same && k < wanted.size(); ++k) {
      same = fold_case(name.text[k]) == wanted[k];
    }
    if (same) {
      name = ResourceName{ResourceName::Kind::ordinal, static_cast<uint16_t>(0x80 + i), {}};
      return;
    }
  }
}

bool read_geometry(ByteReader& reader, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy) {
  return reader.i16(x) && reader.i16(y) && reader.i16(cx) && reader.i16(cy);
}

bool read_item(ByteReader& reader, bool extended, DialogItem& item) {
  reader.align4();
  if (extended) {
    if (!reader.u32(item.help_id) || !reader.u32(item.ex_style) || !reader.u32(item.style) ||
        !read_geometry(reader, item.x, item.y, item.cx, item.cy) || !reader.u32(item.id)) {
      return false;
    }
  } else {
    uint16_t id = 0;
    if (!reader.u32(item.style) || !reader.u32(item.ex_style) ||
        !read_geometry(reader, item.x, item.y, item.cx, item.cy) || !reader.u16(id)) {
      return false;
    }
    item.id = id;
  }
  uint16_t data_size = 0;
  Bytes data;
  if (!reader.name(item.class_name) || !reader.name(item.title) || !reader.u16(data_size) ||
      !reader.bytes(data_size, data)) {
    return false;
  }
  item.creation_data.assign(data.begin(), data.end());
  normalise_class(item.class_name);
  return true;
}

}  // namespace

std::optional<DialogTemplate> read_dialog(Bytes data) {
  ByteReader reader(data);
  DialogTemplate dialog;
  uint16_t version = 0;
  uint16_t signature = 0;
  {
    ByteReader probe(data);
    if (!probe.u16(version) || !probe.u16(signature)) {
      return std::nullopt;
    }
  }
  dialog.extended = version == 1 && signature == 0xFFFF;
  if (dialog.extended) {
    reader.skip(4);
    if (!reader.u32(dialog.help_id) || !reader.u32(dialog.ex_style) || !reader.u32(dialog.style)) {
      return std::nullopt;
    }
  } else if (!reader.u32(dialog.style) || !reader.u32(dialog.ex_style)) {
    return std::nullopt;
  }
  uint16_t count = 0;
  if (!reader.u16(count) || !read_geometry(reader, dialog.x, dialog.y, dialog.cx, dialog.cy) ||
      !reader.name(dialog.menu) || !reader.name(dialog.class_name) || !reader.wstring(dialog.title)) {
    return std::nullopt;
  }
  if (dialog.style & DS_SETFONT) {
    DialogFont font;
    if (!reader.u16(font.point_size)) {
      return std::nullopt;
    }
    if (dialog.extended && (!reader.u16(font.weight) || !reader.u8(font.italic) || !reader.u8(font.charset))) {
      return std::nullopt;
    }
    if (!reader.wstring(font.face)) {
      return std::nullopt;
    }
    dialog.font = std::move(font);
  }
  // Each item takes at least 18 bytes: a count beyond what the data can hold is
  // refused before anything is reserved for it.
  if (count > reader.remaining() / 18) {
    return std::nullopt;
  }
  dialog.items.resize(count);
  for (DialogItem& item : dialog.items) {
    if (!read_item(reader, dialog.extended, item)) {
      return std::nullopt;
    }
  }
  return dialog;
}

}  // namespace zyl::win::resource
