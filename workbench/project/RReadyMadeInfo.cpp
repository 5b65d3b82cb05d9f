/*
 * Reads and writes the chunk that describes a ready-made file, and turns the same fields into a
 * tab-separated line for a record file. Read and Write must keep the same field order.
 */
#include "RReadyMadeInfo.h"

#include <string>

#include "FrameworkErrors.h"
#include "RFileStream.h"
#include "RSelectedChunkScope.h"
#include "RVersionInfo.h"

namespace {

// One field of the record line, quoted when a tab-delimited reader would split it.
std::string RecordField(const std::string& text) {
  if (text.find_first_of("\t\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside the text is doubled: say "x" becomes "say ""x""".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

void RReadyMadeInfo::Read(RChunkStorage& storage) {
  const RSelectedChunkScope level(storage);
  // A storage without this chunk is refused as an unsupported format, not read as empty info.
  if (storage.Start(kReadyMadeTag, false).AtEnd()) throw YException(kErrUnsupportedFormat);
  // The values go into locals first, so a read that throws halfway leaves the object unchanged.
  int32_t category = 0, projectType = 0, orientation = 0;
  uint32_t reserved = 0;
  RMBCString name;
  storage >> name >> category >> projectType >> orientation >> reserved;
  fName = name;
  fCategory = category;
  fProjectType = projectType;
  fOrientation = orientation;
  fReserved = reserved;
}

void RReadyMadeInfo::Write(RChunkStorage& storage) {
  storage.AddChunk(kReadyMadeTag);
  storage << fName << fCategory << fProjectType << fOrientation << fReserved;
  // Goes back to the chunk that was selected before, so that the caller's next chunk does not land
  // inside this one.
  storage.SelectParentChunk();
}

RMBCString RReadyMadeInfo::GetRecordLine() const {
  RVersionInfo version;
  version.GetVersionInfo();
  const RReadyMadeCategory* category = FindReadyMadeCategory(fCategory);
  std::string line = RecordField(fName.GetStdString());
  line += '\t';
  // An unknown category gives an empty field, but its tabs stay, so the later columns keep their
  // places.
  line += RecordField(category != nullptr ? category->fName.GetStdString() : std::string());
  line += '\t' + std::to_string(fProjectType) + '\t';
  line += static_cast<char>('0' + fOrientation);
  line += '\t' + std::to_string(version.GetVersionNumber()) + '\n';
  return RMBCString(std::move(line));
}

void RReadyMadeInfo::AppendRecordLine(const RMBCString& path) {
  // The line is made before the file is opened, so a failure in making it leaves the file
  // untouched.
  const RMBCString line = GetRecordLine();
  RFileStream stream;
  stream.Open(path, RFileStream::kAppend);
  stream.Write(static_cast<YStreamLength>(line.GetStdString().size()), line.GetStdString().data());
}

// "a/card.abc" gives "a/card.csv", and the short name "a/b" gives "a/b.csv". A path already ending
// in "csv" gets a further ".csv", so the answer never equals the path given.
RMBCString GetReadyMadeRecordPath(const RMBCString& path) {
  const std::string& text = path.GetStdString();
  const size_t slash = text.find_last_of('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // The last three characters must all lie in the file name and differ from "csv".
  if (text.size() >= nameStart + 3 && text.compare(text.size() - 3, 3, "csv") != 0)
    return RMBCString(text.substr(0, text.size() - 3) + "csv");
  return RMBCString(text + ".csv");
}
