// Stored forms: path-resources.md.
#include "PathResources.h"

#include "RResourceManager.h"

namespace {

constexpr int kPathCount = 3;
// An operator byte, a path index byte, two bytes that are not read, and room for three points of
// eight bytes: 4 + 3 * 8 = 28.
constexpr uint32_t kRecordSize = 28;

uint16_t Big16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// Each byte is widened before its shift, so a high top byte does not run into the sign of an int.
uint32_t Big32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

// 16.16 fixed point to local units (1440 to the unit), rounded half away from zero.
int32_t ToLocalUnits(const uint8_t* p) {
  // The value is signed, and the product needs 64 bits. 0x00018000 is 1.5 and gives 2160; the
  // largest magnitude, 32768, gives about 47 million, which fits the result.
  const int64_t fixed = static_cast<int32_t>(Big32(p));
  const int64_t scaled = fixed * 1440;
  return static_cast<int32_t>(scaled >= 0 ? (scaled + 32768) / 65536 : -((-scaled + 32768) / 65536));
}

RPoint<int32_t> PointAt(const uint8_t* p) { return RPoint<int32_t>(ToLocalUnits(p), ToLocalUnits(p + 4)); }

// Collects one path while records arrive. The operator list also holds counts, stored as if they
// were operators: each line or Bézier operator is followed by the length of its run. Move, line,
// line, end is kept as kMoveTo, kLine, 2, kEnd.
struct PathBuilder {
  RArray<RPoint<int32_t>> points{16};
  RArray<EPathOperator> operators{16};
  bool used = false;
  bool ended = false;
  int32_t countIndex = -1;  // the count after the last line or Bézier operator
  EPathOperator last = kEnd;

  void AddSegment(EPathOperator op) {
    // The same operator again only raises the count of the open run; its points are added by the
    // caller.
    if (countIndex >= 0 && last == op) {
      operators[countIndex] = static_cast<EPathOperator>(operators[countIndex] + 1);
      return;
    }
    operators.InsertAtEnd(op);
    operators.InsertAtEnd(static_cast<EPathOperator>(1));
    countIndex = operators.Count() - 1;
    last = op;
  }
  void AddSimple(EPathOperator op) {
    operators.InsertAtEnd(op);
    // Closes the run, so the next segment writes a new operator and count.
    countIndex = -1;
    last = op;
  }
};

void CopyOut(const PathBuilder& path, RArray<RPoint<int32_t>>* points, RArray<EPathOperator>* operators) {
  if (points) points->CopyFrom(path.points);
  if (operators) operators->CopyFrom(path.operators);
}

}  // namespace

namespace framework {

// Reads records for up to three interleaved paths. The outputs are emptied first and filled only
// after every record has been accepted, so malformed data leaves them empty. Null entries in the
// arrays are allowed and are skipped.
bool ParseWarpPathData(const uint8_t* data, uint32_t size, bool withLeadingValues, RArray<RPoint<int32_t>>* points[3],
                       RArray<EPathOperator>* operators[3], uint16_t* firstValue, uint16_t* secondValue) {
  for (int i = 0; i < kPathCount; ++i) {
    if (points[i]) points[i]->Empty();
    if (operators[i]) operators[i]->Empty();
  }
  if (!data) return false;
  uint32_t at = 0;
  uint16_t first = 0, second = 0;
  if (withLeadingValues) {
    if (size < 8) return false;
    first = Big16(data);
    second = Big16(data + 2);
    // The two values take four bytes; the next four are passed over unread.
    at = 8;
  }
  if (size < at + 2) return false;
  const uint32_t count = Big16(data + at);
  at += 2;
  // Compares by whole records: 57 bytes left hold two, so a count of 3 is refused. Bytes after the
  // last record are ignored.
  if (count > (size - at) / kRecordSize) return false;

  PathBuilder paths[kPathCount];
  for (uint32_t r = 0; r < count; ++r, at += kRecordSize) {
    const uint8_t* record = data + at;
    const uint8_t op = record[0];
    const uint8_t index = record[1];
    // Checked before it indexes the builders, as it comes straight from the data.
    if (index >= kPathCount) return false;
    PathBuilder& path = paths[index];
    // A record for a path that has already ended makes the whole resource invalid.
    if (path.ended) return false;
    path.used = true;
    switch (op) {
      case 'M':
        path.AddSimple(kMoveTo);
        path.points.InsertAtEnd(PointAt(record + 4));
        break;
      case 'L':
        path.AddSegment(kLine);
        path.points.InsertAtEnd(PointAt(record + 4));
        break;
      case 'B':
        // One count stands for three points here: two controls and the end point.
        path.AddSegment(kBezier);
        path.points.InsertAtEnd(PointAt(record + 4));
        path.points.InsertAtEnd(PointAt(record + 12));
        path.points.InsertAtEnd(PointAt(record + 20));
        break;
      case 'C': path.AddSimple(kClose); break;
      case 'E':
        path.AddSimple(kEnd);
        path.ended = true;
        break;
      default: return false;
    }
  }

  // Used paths are packed to the front: if only indexes 0 and 2 occur, path 2 goes to the second
  // output and the third stays empty.
  int output = 0;
  for (PathBuilder& path : paths) {
    if (!path.used) continue;
    // Data may leave out the end record; the stored list is still closed with kEnd.
    if (!path.ended) path.AddSimple(kEnd);
    CopyOut(path, points[output], operators[output]);
    ++output;
  }
  // Stored even when there are no records, although the result is then false.
  if (firstValue) *firstValue = first;
  if (secondValue) *secondValue = second;
  return output > 0;
}

// Reads a 32-bit count followed by that many points of eight bytes. The list is emptied first, and
// a count of zero is a failure.
bool ParseFollowPathData(const uint8_t* data, uint32_t size, RArray<RPoint<int32_t>>& points) {
  points.Empty();
  if (!data || size < 4) return false;
  const uint32_t count = Big32(data);
  // Dividing the size avoids multiplying the count, which could wrap: 0x20000000 * 8 is 0 in 32
  // bits.
  if (count == 0 || count > (size - 4) / 8) return false;
  for (uint32_t i = 0; i < count; ++i) points.InsertAtEnd(PointAt(data + 4 + 8 * i));
  return true;
}

}  // namespace framework

// Resources found by number begin with the two leading values, unlike those found by name.
bool LoadWarpPathData(uint32_t id, RArray<RPoint<int32_t>>* points1, RArray<EPathOperator>* operators1,
                      RArray<RPoint<int32_t>>* points2, RArray<EPathOperator>* operators2,
                      RArray<RPoint<int32_t>>* points3, RArray<EPathOperator>* operators3, uint16_t* firstValue,
                      uint16_t* secondValue) {
  RResourceManager& manager = RResourceManager::GetResourceManager();
  const uint8_t* data = static_cast<const uint8_t*>(manager.GetResource("WARP", id));
  RArray<RPoint<int32_t>>* points[3] = {points1, points2, points3};
  RArray<EPathOperator>* operators[3] = {operators1, operators2, operators3};
  // The size is asked for only when the data was found; null data makes the parser empty the
  // outputs and return false.
  return framework::ParseWarpPathData(data, data ? manager.GetResourceSize("WARP", id) : 0, true, points, operators,
                                      firstValue, secondValue);
}

// The data starts directly with the record count, so there are no leading values to return.
bool LoadWarpPathData(const char* name, RArray<RPoint<int32_t>>* points1, RArray<EPathOperator>* operators1,
                      RArray<RPoint<int32_t>>* points2, RArray<EPathOperator>* operators2,
                      RArray<RPoint<int32_t>>* points3, RArray<EPathOperator>* operators3) {
  RResourceManager& manager = RResourceManager::GetResourceManager();
  RArray<RPoint<int32_t>>* points[3] = {points1, points2, points3};
  RArray<EPathOperator>* operators[3] = {operators1, operators2, operators3};
  uint32_t size = 0;
  const uint8_t* data = static_cast<const uint8_t*>(manager.GetResource("WARP", name));
  if (data) {
    // A named resource's size is found the same way as its data.
    size = manager.GetResourceSize("WARP", name);
  }
  return framework::ParseWarpPathData(data, size, false, points, operators, nullptr, nullptr);
}

bool LoadFollowPathData(uint32_t id, RArray<RPoint<int32_t>>& points) {
  RResourceManager& manager = RResourceManager::GetResourceManager();
  const uint8_t* data = static_cast<const uint8_t*>(manager.GetResource("ARCS", id));
  // When the resource is not found, the parser still empties the points before it returns false.
  return framework::ParseFollowPathData(data, data ? manager.GetResourceSize("ARCS", id) : 0, points);
}
