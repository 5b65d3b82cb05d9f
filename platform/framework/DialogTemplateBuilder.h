// Builds DIALOG templates in memory (the layout resources store) for the framework's
// own dialogs, which have no resource module of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/controls.h"

namespace framework::detail {

class DialogTemplateBuilder {
 public:
  enum EControlClass : uint16_t { kButton = 0x0080, kStatic = 0x0082, kComboBox = 0x0085 };

  // Dialog units; the font is 8 points of `face`.
  DialogTemplateBuilder(const char* title, DWORD style, short width, short height, const char* face);
  void AddControl(EControlClass controlClass, const char* text, WORD id, DWORD style, short x, short y, short width,
                  short height);
  // Valid until the builder changes or goes.
  LPCDLGTEMPLATE GetTemplate();

 private:
  void Word(uint16_t value);
  void Text(const char* text);
  void Align(size_t boundary);

  std::vector<uint8_t> m_Bytes;
  WORD m_Count = 0;
};

}  // namespace framework::detail
