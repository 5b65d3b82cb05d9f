/*
 * Escapes ampersands, angle brackets and double quotes in one pass, so an entity's own ampersand
 * is not escaped again.
 */
#include "HTMLEscape.h"

#include <string>

namespace framework {

RMBCString EscapeHTML(const RMBCString& text) {
  std::string out;
  for (char c : text.GetStdString()) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return RMBCString(std::move(out));
}

}  // namespace framework
