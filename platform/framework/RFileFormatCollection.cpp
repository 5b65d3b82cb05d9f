/*
 * Owns a list of file formats and picks among them by index, by file or by native flag. Searches
 * run in insertion order, so the first format that accepts a file wins. Returned pointers stay
 * owned by the collection.
 */
#include "RFileFormatCollection.h"

void RFileFormatCollection::InsertAtEnd(RFileFormat* format) {
  if (format != nullptr) m_Formats.emplace_back(format);
}

RFileFormat* RFileFormatCollection::GetAt(int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_Formats[static_cast<size_t>(index)].get();
}

void RFileFormatCollection::GetLoadFileTypes(RFileTypeCollection& types) const {
  for (const auto& format : m_Formats) format->AddFileTypes(types);
}

RFileFormat* RFileFormatCollection::GetMatchingFileFormat(const RMBCString& path) const {
  for (const auto& format : m_Formats) {
    if (format->CheckFile(path)) return format.get();
  }
  return nullptr;
}

RFileFormat* RFileFormatCollection::GetNativeFormat() const {
  for (const auto& format : m_Formats) {
    if (format->IsNativeFormat()) return format.get();
  }
  return nullptr;
}
