// The sheets the system knows, portrait, in twips.
#include "printer_internal.h"

namespace win::printers {

SIZE PaperSize(int16_t id) {
  switch (id) {
    case DMPAPER_LETTER: return {12240, 15840};   // 8.5 × 11 in
    case DMPAPER_LEGAL: return {12240, 20160};    // 8.5 × 14 in
    case DMPAPER_A4: return {11906, 16838};       // 210 × 297 mm
    case DMPAPER_B5: return {10318, 14570};       // 182 × 257 mm
    case DMPAPER_TABLOID: return {15840, 24480};  // 11 × 17 in
    case DMPAPER_A3: return {16838, 23811};       // 297 × 420 mm
    default: return {0, 0};
  }
}

}  // namespace win::printers
