#include "dialog_template.h"

#include <string>

#include "win/codepage.h"

namespace zyl::mfc {

namespace {

using zyl::win::resource::ResourceName;

void PutDword(std::vector<WORD>& out, DWORD value) {
  out.push_back(static_cast<WORD>(value & 0xFFFF));
  out.push_back(static_cast<WORD>(value >> 16));
}

void PutText(std::vector<WORD>& out, const std::u16string& text) {
  for (char16_t c : text) out.push_back(static_cast<WORD>(c));
  out.push_back(0);
}

void PutName(std::vector<WORD>& out, const ResourceName& name) {
  if (name.is_ordinal()) {
    out.push_back(0xFFFF);
    out.push_back(name.ordinal);
  } else if (name.is_text()) {
    PutText(out, name.text);
  } else {
    out.push_back(0);
  }
}

void AlignToDword(std::vector<WORD>& out) {
  if (out.size() % 2 != 0) out.push_back(0);
}

}  // namespace

// DIALOGEX layout: WORD version 1, WORD 0xFFFF, DWORD help id, ex style, style,
// WORD item count, four shorts of frame, menu, class, title, font (when DS_SETFONT:
// WORD points, WORD weight, BYTE italic, BYTE charset, face); then each item, DWORD
// aligned: DWORD help id, ex style, style, four shorts, DWORD id, class, title, WORD
// size of the creation data and the data.
std::vector<WORD> WriteDialogTemplate(const zyl::win::resource::DialogTemplate& t) {
  std::vector<WORD> out;
  out.push_back(1);
  out.push_back(0xFFFF);
  PutDword(out, t.help_id);
  PutDword(out, t.ex_style);
  const DWORD style = t.font ? (t.style | DS_SETFONT) : (t.style & ~static_cast<DWORD>(DS_SETFONT));
  PutDword(out, style);
  out.push_back(static_cast<WORD>(t.items.size()));
  for (int16_t v : {t.x, t.y, t.cx, t.cy}) out.push_back(static_cast<WORD>(v));
  PutName(out, t.menu);
  PutName(out, t.class_name);
  PutText(out, t.title);
  if (t.font) {
    out.push_back(t.font->point_size);
    out.push_back(t.font->weight);
    out.push_back(static_cast<WORD>(t.font->italic | (t.font->charset << 8)));
    PutText(out, t.font->face);
  }
  for (const auto& item : t.items) {
    AlignToDword(out);
    PutDword(out, item.help_id);
    PutDword(out, item.ex_style);
    PutDword(out, item.style);
    for (int16_t v : {item.x, item.y, item.cx, item.cy}) out.push_back(static_cast<WORD>(v));
    PutDword(out, item.id);
    PutName(out, item.class_name);
    PutName(out, item.title);
    out.push_back(static_cast<WORD>(item.creation_data.size()));
    for (size_t i = 0; i < item.creation_data.size(); i += 2) {
      const WORD low = item.creation_data[i];
      const WORD high = i + 1 < item.creation_data.size() ? item.creation_data[i + 1] : 0;
      out.push_back(static_cast<WORD>(low | (high << 8)));
    }
  }
  return out;
}

zyl::win::resource::DialogItem MakeItem(const char* className, const char* text, DWORD style, int id, int x,
                                        int y, int cx, int cy) {
  zyl::win::resource::DialogItem item;
  item.style = style | WS_CHILD;
  item.x = static_cast<int16_t>(x);
  item.y = static_cast<int16_t>(y);
  item.cx = static_cast<int16_t>(cx);
  item.cy = static_cast<int16_t>(cy);
  item.id = static_cast<uint32_t>(id);
  item.class_name.kind = ResourceName::Kind::text;
  item.class_name.text = ::win::Utf16FromAnsi(className);
  item.title.kind = ResourceName::Kind::text;
  item.title.text = ::win::Utf16FromAnsi(text);
  return item;
}

void ApplyDlgInit(HWND dialog, HINSTANCE instance, LPCSTR name) {
  auto bytes = zyl::win::resource::resource_bytes(instance, name, RT_DLGINIT);
  if (!bytes) return;
  auto entries = zyl::win::resource::read_dlginit(*bytes);
  if (!entries) return;
  for (const auto& entry : *entries) {
    // The records carry the 16-bit system's message numbers.
    const UINT message = entry.message == 0x0401 ? LB_ADDSTRING : entry.message == 0x0403 ? CB_ADDSTRING : 0;
    if (message == 0) continue;
    const std::string text = zyl::win::resource::dlginit_text(entry);
    ::SendDlgItemMessageA(dialog, entry.control_id, message, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

}  // namespace zyl::mfc
