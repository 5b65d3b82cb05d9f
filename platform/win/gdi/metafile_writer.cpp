/*
 * Builds a Windows metafile in memory. Each drawing call appends one record of little-endian
 * 16-bit words to a single byte buffer, and the totals the header needs, the longest record and
 * the number of object slots, are gathered as the records go in. Finish then puts the placeable
 * and standard headers before a copy of that buffer and an end record after it, so it changes
 * nothing in the writer. Pens and brushes go through a slot table that mirrors the one a player
 * keeps, which makes the order of create, select and delete records part of the format.
 */
#include "win/metafile_writer.h"

#include <algorithm>

namespace win::metafile {

namespace {

// Saturates instead of wrapping: 40000 is stored as 32767, not as -25536. Negative values keep
// their two's complement bits, so -1 becomes 0xFFFF.
uint16_t Word(int value) { return uint16_t(int16_t(std::clamp(value, -32768, 32767))); }

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value & 0xFF));
  out.push_back(uint8_t(value >> 8));
}

// The low word goes first, so 0x12345678 is written as 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, uint16_t(value & 0xFFFF));
  Put16(out, uint16_t(value >> 16));
}

void PutPoints(std::vector<uint16_t>& words, const POINT* points, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    words.push_back(Word(points[i].x));
    words.push_back(Word(points[i].y));
  }
}

// A player holds at most this many points in one record.
constexpr size_t kMaxPoints = 32767;

}  // namespace

// XORs the ten little-endian words that precede the checksum field, so the caller must supply at
// least 20 readable bytes.
uint16_t PlaceableChecksum(const uint8_t* header) {
  uint16_t sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= uint16_t(header[2 * i] | header[2 * i + 1] << 8);
  return sum;
}

Writer::Writer(int width, int height, int unitsPerInch)
    : fWidth(std::clamp(width, 1, 32767)), fHeight(std::clamp(height, 1, 32767)),
      fUnitsPerInch(std::clamp(unitsPerInch, 1, 65535)) {
  Record(kSetWindowOrg, {0, 0});
  // Metafile records hold their parameters in the reverse of the call's order, hence height before
  // width.
  Record(kSetWindowExt, {Word(fHeight), Word(fWidth)});
  Record(kSetBkMode, {TRANSPARENT});
}

void Writer::Record(Function function, const std::vector<uint16_t>& words) { Record(function, words, {}); }

// The size counts 16-bit words and includes itself (two) and the function number (one): a record
// with two parameters is 5 words, or 10 bytes. An odd tail gets a zero byte, because Finish halves
// the buffer's length to count words.
void Writer::Record(Function function, const std::vector<uint16_t>& words, const std::vector<uint8_t>& tail) {
  const size_t tailWords = (tail.size() + 1) / 2;
  const uint32_t size = uint32_t(3 + words.size() + tailWords);
  Put32(fRecords, size);
  Put16(fRecords, function);
  for (uint16_t word : words) Put16(fRecords, word);
  fRecords.insert(fRecords.end(), tail.begin(), tail.end());
  if (tail.size() % 2) fRecords.push_back(0);
  fMaxRecordWords = std::max(fMaxRecordWords, size);
}

// A player puts a new object in its lowest free slot, and the search here must pick the same one.
// The old object still holds its slot while the new one is created: with a pen in 0 and a brush in
// 1, the next pen gets 2 and frees 0, and the pen after that gets 0 again.
void Writer::Replace(int& slot, Function create, const std::vector<uint16_t>& words) {
  const auto free = std::find(fSlots.begin(), fSlots.end(), false);
  // Taken before push_back, which invalidates the iterator.
  const int index = int(free - fSlots.begin());
  if (free == fSlots.end()) fSlots.push_back(true);
  else *free = true;
  Record(create, words);
  Record(kSelectObject, {uint16_t(index)});
  // Deletion waits until the new object is selected, so the player does not delete one in use. A
  // negative slot has nothing to delete.
  if (slot >= 0) {
    Record(kDeleteObject, {uint16_t(slot)});
    fSlots[size_t(slot)] = false;
  }
  slot = index;
}

void Writer::SetPolyFillMode(int mode) { Record(kSetPolyFillMode, {uint16_t(mode)}); }

void Writer::SelectPen(int style, int width, COLORREF color) {
  // The created flag makes the first call write a record even when its values equal the initial
  // state.
  if (fPen.created && fPen.style == style && fPen.width == width && fPen.color == color) return;
  fPen = ObjectState{true, style, width, color};
  Replace(fPenSlot, kCreatePenIndirect,
          {uint16_t(style), Word(width), 0, uint16_t(color & 0xFFFF), uint16_t((color >> 16) & 0xFF)});
}

void Writer::SelectBrush(int style, COLORREF color) {
  if (fBrush.created && fBrush.style == style && fBrush.color == color) return;
  fBrush = ObjectState{true, style, 0, color};
  Replace(fBrushSlot, kCreateBrushIndirect,
          {uint16_t(style), uint16_t(color & 0xFFFF), uint16_t((color >> 16) & 0xFF), 0});
}

// Splits points into runs by counts. A run that is too short or would pass the point limit is left
// out, yet its points are still stepped over: counts 3, 1, 4 keep points 0 to 2 and 4 to 7. A
// count that reaches past the end stops the loop, and what was kept before it is still written.
void Writer::PolyPolygon(const std::vector<POINT>& points, const std::vector<int>& counts) {
  std::vector<int> kept;
  std::vector<POINT> keptPoints;
  size_t at = 0;
  for (int count : counts) {
    const size_t n = size_t(std::max(count, 0));
    if (at + n > points.size()) break;
    if (n >= 2 && n <= kMaxPoints && keptPoints.size() + n <= kMaxPoints) {
      kept.push_back(int(n));
      keptPoints.insert(keptPoints.end(), points.begin() + long(at), points.begin() + long(at + n));
    }
    at += n;
  }
  if (kept.empty()) return;
  std::vector<uint16_t> words;
  if (kept.size() == 1) {
    words.push_back(uint16_t(kept[0]));
    PutPoints(words, keptPoints.data(), keptPoints.size());
    Record(kPolygon, words);
    return;
  }
  // Fits 16 bits, since each kept polygon has at least two of at most 32767 points.
  words.push_back(uint16_t(kept.size()));
  for (int n : kept) words.push_back(uint16_t(n));
  PutPoints(words, keptPoints.data(), keptPoints.size());
  Record(kPolyPolygon, words);
}

void Writer::Polyline(const std::vector<POINT>& points) {
  if (points.size() < 2 || points.size() > kMaxPoints) return;
  std::vector<uint16_t> words{uint16_t(points.size())};
  PutPoints(words, points.data(), points.size());
  Record(kPolyline, words);
}

void Writer::StretchDib(const RECT& destination, const image::Dib& dib, DWORD rasterOperation) {
  if (dib.Empty()) return;
  // A DIB's height can be negative to mark top-down rows; the record takes the size alone, and the
  // packed header in the tail describes the row order.
  const int height = std::abs(dib.Height());
  Record(kStretchDib,
         {uint16_t(rasterOperation & 0xFFFF), uint16_t(rasterOperation >> 16), DIB_RGB_COLORS, Word(height),
          Word(dib.Width()), 0, 0, Word(destination.bottom - destination.top), Word(destination.right - destination.left),
          Word(destination.top), Word(destination.left)},
         dib.Packed());
}

std::vector<uint8_t> Writer::Finish() const {
  std::vector<uint8_t> out;
  Put32(out, kPlaceableKey);
  Put16(out, 0);
  for (int value : {0, 0, fWidth, fHeight}) Put16(out, Word(value));
  Put16(out, uint16_t(fUnitsPerInch));
  Put32(out, 0);
  // Must run when exactly the 20 bytes before the checksum have been written.
  Put16(out, PlaceableChecksum(out.data()));
  const uint32_t headerWords = 9, eofWords = 3;
  // Counted in words from the standard header on; the 22 placeable bytes are left out.
  const uint32_t totalWords = headerWords + uint32_t(fRecords.size() / 2) + eofWords;
  Put16(out, 1);  // a metafile in memory
  Put16(out, uint16_t(headerWords));
  Put16(out, 0x0300);
  Put32(out, totalWords);
  // Slots are reused and not removed, so this is the largest number of objects alive at once.
  Put16(out, uint16_t(fSlots.size()));
  Put32(out, std::max(fMaxRecordWords, eofWords));
  Put16(out, 0);
  out.insert(out.end(), fRecords.begin(), fRecords.end());
  Put32(out, eofWords);
  Put16(out, kEof);
  return out;
}

}  // namespace win::metafile
