// The printer record (format in printer-record.md).
#include <cstring>
#include <vector>

#include "FrameworkErrors.h"
#include "RArchive.h"
#include "RPrintManager.h"
#include "RPrinter.h"

namespace {

// Well above what Write produces: with two names of 255 bytes and six papers a record takes 687
// bytes.
constexpr uint32_t kMaxRecordLength = 4096;
constexpr uint16_t kRecordVersion = 1;
constexpr uint16_t kMaxNameLength = 255;

class Writer {
 public:
  // Lowest byte first: 1440 in two bytes is A0 05, and -2 in four is FE FF FF FF.
  void Int(int64_t value, int width) {
    for (int i = 0; i < width; ++i) fBytes.push_back(uint8_t(uint64_t(value) >> (8 * i)));
  }
  void String(const RMBCString& text) {
    // A longer text is cut to 255 bytes, the most that Reader::String accepts. The length goes in
    // front and no terminating zero is written.
    const uint16_t n = uint16_t(std::min<uint32_t>(text.GetStringLength(), kMaxNameLength));
    Int(n, 2);
    fBytes.insert(fBytes.end(), text.GetBuffer(), text.GetBuffer() + n);
  }
  const std::vector<uint8_t>& Bytes() const { return fBytes; }

 private:
  std::vector<uint8_t> fBytes;
};

// Reads fields from the record's bytes; any read past the end marks it bad.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& bytes) : fBytes(bytes) {}
  // A read past the end returns 0 and sets fBad, which is not cleared again. Callers can therefore
  // read several fields in a row and check afterwards.
  int64_t Int(int width, bool isSigned) {
    if (fPosition + size_t(width) > fBytes.size()) {
      fBad = true;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= uint64_t(fBytes[fPosition + i]) << (8 * i);
    fPosition += size_t(width);
    // Extends the sign: FE FF FF FF read as four bytes gets its upper 32 bits set and becomes -2.
    // Eight bytes need no extension, and shifting by 64 would be undefined.
    if (isSigned && width < 8 && (v >> (8 * width - 1)) & 1) v |= ~uint64_t(0) << (8 * width);
    return int64_t(v);
  }
  int32_t Int32() { return int32_t(Int(4, true)); }
  bool String(RMBCString& text, uint16_t minimum) {
    const uint16_t n = uint16_t(Int(2, false));
    // fBad is tested as well because a failed length read yields 0, which would pass for a text
    // whose minimum is 0.
    if (fBad || n < minimum || n > kMaxNameLength || fPosition + n > fBytes.size()) return fBad = true, false;
    for (uint16_t i = 0; i < n; ++i) {
      // The text is used as a C string elsewhere, so a zero byte inside would cut it short.
      if (fBytes[fPosition + i] == 0) return fBad = true, false;
    }
    text = RMBCString(reinterpret_cast<const char*>(fBytes.data() + fPosition), n);
    fPosition += n;
    return true;
  }
  bool AtEnd() const { return !fBad && fPosition == fBytes.size(); }
  bool Bad() const { return fBad; }

 private:
  // Only a reference: the byte vector must outlive the reader.
  const std::vector<uint8_t>& fBytes;
  size_t fPosition = 0;
  bool fBad = false;
};

bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

}  // namespace

// Gathers the record in memory first, because its length precedes it in the archive. Job settings
// are not part of the record.
void RPrinter::Write(RArchive& archive) const {
  Writer w;
  w.Int(kRecordVersion, 2);
  w.String(fName);
  w.String(fPort);
  w.Int(fDPI, 4);
  w.Int(fDefaultPaper, 4);
  w.Int(fPaperSize, 4);
  w.Int(fOrientation, 4);
  w.Int(fTemplateReason, 1);
  for (const RCalibration& c : fCalibration) {
    w.Int(c.left, 4);
    w.Int(c.top, 4);
    w.Int(c.right, 4);
    w.Int(c.bottom, 4);
  }
  w.Int(int64_t(fPapers.size()), 2);
  for (const RPaperEntry& paper : fPapers) {
    w.Int(paper.paperSize, 4);
    w.Int(paper.printable.left, 4);
    w.Int(paper.printable.top, 4);
    w.Int(paper.printable.right, 4);
    w.Int(paper.printable.bottom, 4);
  }
  archive << uint32_t(w.Bytes().size());
  archive.Write(YStreamLength(w.Bytes().size()), w.Bytes().data());
}

// An excessive length throws, since the end of the record can't be relied on. A record of
// acceptable length with bad contents only makes this printer a copy of the default one.
void RPrinter::Read(RArchive& archive) {
  uint32_t length = 0;
  archive >> length;
  if (length > kMaxRecordLength) throw YException(kErrDamagedFile);
  if (!ReadChecked(archive, length)) {
    *this = *RPrintManager::GetPrintManager().GetDefaultPrinter();
  }
}

bool RPrinter::ReadChecked(RArchive& archive, uint32_t length) {
  std::vector<uint8_t> bytes(length);
  // The whole record is taken from the archive before any check, so a refused one still leaves the
  // archive at the item that follows.
  if (length > 0) archive.Read(length, bytes.data());
  Reader r(bytes);
  // Fields go into a copy that replaces this printer only after the last check. A refusal changes
  // nothing, and what the record doesn't hold keeps its present value.
  RPrinter read(*this);
  if (r.Int(2, false) != kRecordVersion) return false;
  if (!r.String(read.fName, 1) || !r.String(read.fPort, 0)) return false;
  // The declarations are evaluated from left to right, so their order must match the one in Write.
  const int32_t dpi = r.Int32(), defaultPaper = r.Int32(), paper = r.Int32(), orientation = r.Int32();
  const int64_t templateReason = r.Int(1, false);
  if (!InRange(dpi, 72, 4800) || !InRange(defaultPaper, 0, 5) || !InRange(paper, 0, 5) ||
      !InRange(orientation, 0, 1) || !InRange(templateReason, 0, 2)) {
    return false;
  }
  read.fDPI = dpi;
  read.fDefaultPaper = EPaperSize(defaultPaper);
  read.fPaperSize = EPaperSize(paper);
  read.fOrientation = EOrientation(orientation);
  read.fTemplateReason = int(templateReason);
  for (int o = 0; o < 2; ++o) {
    RCalibration& c = read.fCalibration[o];
    c.left = r.Int32();
    c.top = r.Int32();
    c.right = r.Int32();
    c.bottom = r.Int32();
    // No calibration moves an edge by more than a quarter of the smallest sheet.
    constexpr int32_t kLimit = 2500;
    for (int32_t v : {c.left, c.top, c.right, c.bottom}) {
      if (!InRange(v, -kLimit, kLimit)) return false;
    }
  }
  const int64_t count = r.Int(2, false);
  if (!InRange(count, 0, 6)) return false;
  read.fPapers.clear();
  int previous = -1;
  for (int64_t i = 0; i < count; ++i) {
    const int32_t size = r.Int32();
    const int32_t left = r.Int32(), top = r.Int32(), right = r.Int32(), bottom = r.Int32();
    const RRect<long> area(left, top, right, bottom);
    // Sizes must rise strictly, which also rules out duplicates: after size 2 the next must be at
    // least 3.
    if (!InRange(size, previous + 1, 5)) return false;
    previous = size;
    const RRect<long> sheet = CalcPaperRect(size, false);
    // The areas belong to the tall sheet and must lie wholly on it.
    if (area.IsEmpty() || area.left < 0 || area.top < 0 || area.right > sheet.right || area.bottom > sheet.bottom) {
      return false;
    }
    read.fPapers.push_back({EPaperSize(size), area});
  }
  // Catches both a record that ended early, whose missing fields were read as zeros, and one with
  // bytes left over.
  if (!r.AtEnd()) return false;
  *this = read;
  return true;
}
