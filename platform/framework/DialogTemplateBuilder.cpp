/*
 * Lays out a dialog template as a growing run of bytes: the constructor writes the header, title
 * and font, and each added control appends its item. The control count sits in the header at the
 * front, so it is rewritten after each addition.
 */
#include "DialogTemplateBuilder.h"

#include <cstring>

namespace framework::detail {

namespace {

template <class T>
void Append(std::vector<uint8_t>& bytes, const T& value) {
  const auto* raw = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

}  // namespace

DialogTemplateBuilder::DialogTemplateBuilder(const char* title, DWORD style, short width, short height,
                                             const char* face) {
  DLGTEMPLATE head{};
  // This style bit announces the point size and face name written after the title; without it they
  // would be misread.
  head.style = style | DS_SETFONT;
  head.cx = width;
  head.cy = height;
  Append(m_Bytes, head);
  Word(0);  // no menu
  Word(0);  // the dialog class
  Text(title);
  Word(8);
  Text(face);
}

void DialogTemplateBuilder::Word(uint16_t value) { Append(m_Bytes, value); }

// Windows-1252 text of the framework's own dialogs: ASCII and the accented letters,
// which map one to one onto UTF-16 below 0x100.
void DialogTemplateBuilder::Text(const char* text) {
  // The cast stops a signed char from being sign-extended: 0xE9 becomes 0x00E9, not 0xFFE9.
  for (const char* c = text; *c != '\0'; ++c) Word(static_cast<uint8_t>(*c));
  Word(0);
}

void DialogTemplateBuilder::Align(size_t boundary) {
  while (m_Bytes.size() % boundary != 0) m_Bytes.push_back(0);
}

void DialogTemplateBuilder::AddControl(EControlClass controlClass, const char* text, WORD id, DWORD style, short x,
                                       short y, short width, short height) {
  // The format wants each item to start on a four-byte boundary, and the texts before it can have
  // any even length.
  Align(4);
  DLGITEMTEMPLATE item{};
  item.style = style | WS_CHILD | WS_VISIBLE;
  item.x = x;
  item.y = y;
  item.cx = width;
  item.cy = height;
  item.id = id;
  Append(m_Bytes, item);
  // 0xFFFF says that a predefined class number follows instead of a class name.
  Word(0xFFFF);
  Word(controlClass);
  Text(text);
  Word(0);  // no creation data
  ++m_Count;
  DLGTEMPLATE head{};
  std::memcpy(&head, m_Bytes.data(), sizeof(head));
  head.cdit = m_Count;
  std::memcpy(m_Bytes.data(), &head, sizeof(head));
}

LPCDLGTEMPLATE DialogTemplateBuilder::GetTemplate() {
  Align(4);
  return reinterpret_cast<LPCDLGTEMPLATE>(m_Bytes.data());
}

}  // namespace framework::detail
