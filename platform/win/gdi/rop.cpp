// Raster operations from their truth tables. A binary operation R2_x has the table
// x - 1 over (pen, destination); a ternary one has, in bits 16-23 of its code, the
// table over (pattern, source, destination): bit (P << 2 | S << 1 | D) is the result.
#include "gdi_internal.h"

namespace win::gdi {

uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dest) {
  switch (rop2) {
    case R2_COPYPEN: return pen;
    case R2_NOP: return dest;
    case R2_XORPEN: return pen ^ dest;
    case R2_NOT: return ~dest;
    default: break;
  }
  uint32_t table = uint32_t(rop2 - 1) & 0xF;
  uint32_t result = 0;
  for (int i = 0; i < 4; ++i) {
    if (!(table & (1u << i))) continue;
    result |= ((i & 2) ? pen : ~pen) & ((i & 1) ? dest : ~dest);
  }
  return result;
}

uint32_t ApplyRop3(uint8_t rop3, uint32_t pattern, uint32_t source, uint32_t dest) {
  switch (rop3) {
    case 0xCC: return source;
    case 0xF0: return pattern;
    case 0xAA: return dest;
    case 0x00: return 0;
    case 0xFF: return ~0u;
    default: break;
  }
  uint32_t result = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(rop3 & (1u << i))) continue;
    result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) & ((i & 1) ? dest : ~dest);
  }
  return result;
}

}  // namespace win::gdi
