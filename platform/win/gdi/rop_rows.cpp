// Ternary raster operations over rows of 32-bit pixels. Each of the 256
// operations gets its own loop, in which the truth table is a constant: the
// compiler folds the terms the table leaves out and vectorises the rest.
#include <array>
#include <cstring>
#include <utility>

#include "gdi_internal.h"

namespace win::gdi {
namespace {

constexpr uint32_t Bit(uint8_t rop, int i) { return (rop >> i) & 1 ? ~0u : 0u; }

// The table as multiplexers on D, then S, then P.
template <uint8_t R>
inline uint32_t Rop(uint32_t p, uint32_t s, uint32_t d) {
  const uint32_t nd = ~d, ns = ~s;
  const uint32_t h0 = (d & Bit(R, 1)) | (nd & Bit(R, 0));
  const uint32_t h1 = (d & Bit(R, 3)) | (nd & Bit(R, 2));
  const uint32_t h2 = (d & Bit(R, 5)) | (nd & Bit(R, 4));
  const uint32_t h3 = (d & Bit(R, 7)) | (nd & Bit(R, 6));
  const uint32_t g0 = (s & h1) | (ns & h0);
  const uint32_t g1 = (s & h3) | (ns & h2);
  return (p & g1) | (~p & g0);
}

template <uint8_t R>
void RopRow(uint32_t* __restrict dest, const uint32_t* __restrict source, const uint32_t* __restrict pattern, int n) {
  for (int i = 0; i < n; ++i) dest[i] = Rop<R>(pattern[i], source[i], dest[i]);
}

using RowFunction = void (*)(uint32_t*, const uint32_t*, const uint32_t*, int);

template <size_t... I>
constexpr std::array<RowFunction, 256> Table(std::index_sequence<I...>) {
  return {&RopRow<uint8_t(I)>...};
}
constexpr std::array<RowFunction, 256> kRows = Table(std::make_index_sequence<256>());

}  // namespace

void ApplyRop3Row(uint8_t rop3, uint32_t* dest, const uint32_t* source, const uint32_t* pattern, int n) {
  if (n <= 0) return;
  if (rop3 == 0xCC) {
    std::memmove(dest, source, size_t(n) * sizeof(uint32_t));
    return;
  }
  kRows[rop3](dest, source, pattern, n);
}

}  // namespace win::gdi
