/*
 * Turns a text table into the binary project-type list: ReadProjectTypeTable parses the text, and
 * WriteProjectTypeList stores the rows it returned. A row begins as the default sign record, and
 * each key=value field then goes through the Setters map to the function that changes that part of
 * the record. The small parsers above the map convert the value text and report bad input by
 * throwing. ReadProjectTypeTable catches those exceptions and rethrows them with the path and line
 * number, so one bad row stops the whole read.
 */
#include "project_type_table.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "RStorage.h"

namespace zyl::tools {
namespace {

// An empty value gives an empty list, which the callers' count check then rejects. An empty item
// between two commas makes stof throw.
std::vector<float> Numbers(const std::string& value) {
  std::vector<float> numbers;
  std::stringstream stream(value);
  std::string item;
  while (std::getline(stream, item, ',')) numbers.push_back(std::stof(item, nullptr));
  return numbers;
}

std::vector<std::string> Words(const std::string& value) {
  std::vector<std::string> words;
  std::stringstream stream(value);
  std::string item;
  while (std::getline(stream, item, ',')) words.push_back(item);
  return words;
}

// Callers run this before they index the list, so a short value throws instead of reading past the
// end.
void Expect(const std::vector<float>& numbers, size_t count) {
  if (numbers.size() != count) throw std::invalid_argument("wrong number of values");
}

RRealSize Pair(const std::string& value) {
  std::vector<float> n = Numbers(value);
  Expect(n, 2);
  return RRealSize(n[0], n[1]);
}

// The four numbers reach the RRealRect constructor in the order they are written.
RRealRect Rect(const std::string& value) {
  std::vector<float> n = Numbers(value);
  Expect(n, 4);
  return RRealRect(n[0], n[1], n[2], n[3]);
}

// Base 0 lets the table use decimal, 0x hexadecimal or leading-zero octal, so 010 is 8. Parsing as
// long long leaves room for full 32-bit masks: 0xFFFFFFFF reads as 4294967295, becomes -1 here,
// and the cast to uint32_t in a setter such as "flags" restores 0xFFFFFFFF.
int32_t Integer(const std::string& value) { return static_cast<int32_t>(std::stoll(value, nullptr, 0)); }

using Setter = std::function<void(RProjectParams&, const std::string&)>;

// Maps a field's key to the code that stores its value. The map is built on the first call and
// returned by reference, so separate calls give iterators into the same map and ParseRow can
// compare find() with end(). A new table field needs only a new entry here.
const std::map<std::string, Setter>& Setters() {
  static const std::map<std::string, Setter> setters = {
      {"cat", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fCategory = Integer(v); }},
      {"orient", [](RProjectParams& p, const std::string& v) { p.fOrientation = Integer(v); }},
      {"paper",
       [](RProjectParams& p, const std::string& v) {
         p.fPaperSize = Integer(v);
         // One paper value fills three fields, which keeps the pair in fProjInfo equal to
         // fPaperSize.
         p.fProjInfo.fPairedValue = p.fProjInfo.fPairedValueCopy = p.fPaperSize;
       }},
      {"flags", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fFlags = static_cast<uint32_t>(Integer(v)); }},
      {"panels", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fPanelCount = static_cast<uint16_t>(Integer(v)); }},
      {"firstpass",
       [](RProjectParams& p, const std::string& v) { p.fProjInfo.fFirstPassPanelCount = static_cast<uint16_t>(Integer(v)); }},
      {"exclude",
       [](RProjectParams& p, const std::string& v) { p.fProjInfo.fExclusionMask = static_cast<uint32_t>(Integer(v)); }},
      {"label", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fLabelField = Integer(v); }},
      {"second", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fSecondFlag = Integer(v); }},
      {"sheet",
       [](RProjectParams& p, const std::string& v) {
         std::vector<float> n = Numbers(v);
         // All ten numbers are required, in the order of the assignments below. For example,
         // 3.5,2,2,5 at the start means items of 3.5 by 2 in 2 columns and 5 rows.
         Expect(n, 10);
         RSheetLayout& s = p.fProjInfo.fSheetLayout;
         s.fItemSize = RRealSize(n[0], n[1]);
         // Columns and rows are parsed as floats with the rest of the list, and the cast drops any
         // fraction.
         s.fColumns = static_cast<int32_t>(n[2]);
         s.fRows = static_cast<int32_t>(n[3]);
         s.fItemPitch = RRealSize(n[4], n[5]);
         s.fFirstItemOffset = RRealPoint(n[6], n[7]);
         s.fItemCell = RRealSize(n[8], n[9]);
       }},
      {"guide1", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fSheetLayout.fFirstGuide = Rect(v); }},
      {"guide2", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fSheetLayout.fSecondGuide = Rect(v); }},
      {"p1size", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fPanel1Size = Pair(v); }},
      {"p2size", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fPanel2Size = Pair(v); }},
      {"rot",
       [](RProjectParams& p, const std::string& v) {
         std::vector<float> n = Numbers(v);
         Expect(n, 3);
         p.fProjInfo.fPanel0Rotation = n[0];
         p.fProjInfo.fPanel1Rotation = n[1];
         p.fProjInfo.fPanel2Rotation = n[2];
       }},
      {"align", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fAlignmentCode = Integer(v); }},
      {"layout", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fLayoutKind = Integer(v); }},
      {"scale", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fScaleKind = Integer(v); }},
      {"maxitems",
       [](RProjectParams& p, const std::string& v) { p.fProjInfo.fMaxItemCount = static_cast<uint16_t>(Integer(v)); }},
      {"bleed", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fBleed = Pair(v); }},
      {"codes",
       [](RProjectParams& p, const std::string& v) {
         std::vector<std::string> w = Words(v);
         // The third code is optional: A,B stores an empty third code, while A alone or A,B,C,D
         // throws.
         if (w.size() < 2 || w.size() > 3) throw std::invalid_argument("two or three codes");
         p.fProjInfo.fFirstCode = w[0].c_str();
         p.fProjInfo.fSecondCode = w[1].c_str();
         p.fProjInfo.fThirdCode = w.size() == 3 ? w[2].c_str() : "";
       }},
      {"backdrop",
       [](RProjectParams& p, const std::string& v) {
         std::vector<float> n = Numbers(v);
         Expect(n, 2);
         p.fProjInfo.fTallBackdropCategory = static_cast<int32_t>(n[0]);
         p.fProjInfo.fWideBackdropCategory = static_cast<int32_t>(n[1]);
       }},
      {"legal", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fLegalScale = Pair(v); }},
      {"tabloid", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fTabloidScale = Pair(v); }},
      {"a4", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fA4Scale = Pair(v); }},
      {"b5", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fB5Scale = Pair(v); }},
      {"a3", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fA3Scale = Pair(v); }},
      {"letter", [](RProjectParams& p, const std::string& v) { p.fProjInfo.fLetterScale = Pair(v); }},
  };
  return setters;
}

// Builds one record from a row split at white space, so neither a key nor a value can contain a
// space. Fields may come in any order, and if a key is repeated the later value overwrites the
// earlier one.
RProjectParams ParseRow(const std::string& line) {
  std::stringstream stream(line);
  std::string field;
  stream >> field;
  // Fields the row leaves out keep the values of this default sign record.
  RProjectParams params(0, 0, 0, RProjInfo::GetSignDefault());
  // The leading type number goes into both the params and their project info, so the two agree.
  params.fProjectType = params.fProjInfo.fProjectType = Integer(field);
  // The file stores a name the loader replaces; a valid record needs one all the same.
  params.fProjInfo.fDisplayName = ("Type " + field).c_str();
  while (stream >> field) {
    // The split is at the first '=', so any further '=' belongs to the value.
    size_t equals = field.find('=');
    if (equals == std::string::npos) throw std::invalid_argument("field without '='");
    auto setter = Setters().find(field.substr(0, equals));
    if (setter == Setters().end()) throw std::invalid_argument("unknown field " + field.substr(0, equals));
    setter->second(params, field.substr(equals + 1));
  }
  // The check waits until all fields are in, because a half-filled record need not be valid yet.
  if (!params.IsValid()) throw std::invalid_argument("record breaks a limit");
  return params;
}

}  // namespace

std::vector<RProjectParams> ReadProjectTypeTable(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<RProjectParams> rows;
  std::string line;
  // The number counts skipped lines too, so it matches what a text editor shows.
  for (int number = 1; std::getline(file, line); ++number) {
    // Only a '#' in the first column marks a comment line.
    if (line.empty() || line[0] == '#') continue;
    try {
      rows.push_back(ParseRow(line));
    } catch (const std::exception& error) {
      // Parser and conversion failures all derive from std::exception, so each surfaces as one
      // runtime_error such as "project_types.txt:12: unknown field foo".
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  return rows;
}

void WriteProjectTypeList(const std::vector<RProjectParams>& rows, const std::string& path) {
  // The list is built under a temporary name and renamed at the end, so an exception while writing
  // leaves the file at the final path as it was.
  std::string temporary = path + ".tmp";
  {
    // The inner block ends the storage's life before the rename below, so the file is no longer
    // held by this object when its name changes.
    RStorage storage(RMBCString::FromUtf8(temporary), RFileStream::kWrite);
    // The row count comes first, as 32 bits, followed by the records in table order.
    storage << static_cast<uint32_t>(rows.size());
    // Each row is copied, so Write works on the copy and the caller's rows stay unchanged.
    for (RProjectParams row : rows) row.Write(storage);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace zyl::tools
