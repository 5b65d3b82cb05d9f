/*
 * Keeps a document's fonts in numbered slots with use counts, each with a rendering font made from
 * its description. AddFont shares a slot between equal fonts, and RemoveFont frees it at the last
 * use without moving the others, so indices stay stable, also through WriteFontList and
 * ReadFontList. A process-wide table under its own lock names substitutes for faces the system
 * lacks, which MakeRendering consults.
 */
#include "RFontList.h"

#include <mutex>
#include <strings.h>

#include "FrameworkErrors.h"
#include "RArchive.h"

namespace {

// Bounds both the growth of a list and the count accepted from an archive.
constexpr uint32_t kMaximumSlots = 65536;

std::mutex gSubstitutionLock;
// By the missing face's name without regard to case: the name as given, its substitute.
std::map<std::string, std::pair<std::string, std::string>>& Substitutions() {
  static std::map<std::string, std::pair<std::string, std::string>> substitutions;
  return substitutions;
}

// The rendering font of a description: a substitute's face when the system lacks it.
std::unique_ptr<RFont> MakeRendering(const YFontInfo& description) {
  YFontInfo info = description;
  if (!RFont::IsFontOnSystem(info.sbName)) {
    // Looked up once, not chained. Without a substitute the missing name is kept and GDI chooses a
    // face.
    const std::string substitute = RFontList::GetFontSubstitution(info.sbName);
    if (!substitute.empty()) info.SetName(substitute.c_str());
  }
  return std::make_unique<RFont>(info);
}

std::string Lower(std::string text) {
  // The cast matters because tolower is undefined for negative values other than EOF.
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

bool SameFont(const YFont& a, const YFont& b) {
  // Width is left out because the list measures it itself; two requests differing only in width
  // share a slot.
  return a.info.attributes == b.info.attributes && a.info.height == b.info.height &&
         a.info.isSymbol == b.info.isSymbol && strcasecmp(a.info.sbName, b.info.sbName) == 0 && a.color == b.color;
}

}  // namespace

int32_t RFontList::AddFont(const YFont& font) {
  YFont added = font;
  added.info.sbName[kFontNameSize - 1] = 0;
  if (added.info.sbName[0] == 0) return -1;
  for (size_t i = 0; i < fEntries.size(); ++i) {
    if (fEntries[i].uses > 0 && SameFont(fEntries[i].font, added)) {
      ++fEntries[i].uses;
      return static_cast<int32_t>(i);
    }
  }
  // Freed slots are not reused, so they count towards this limit too.
  if (fEntries.size() >= kMaximumSlots) return -1;
  // Zero makes RFont fill in the average width, read back below.
  added.info.width = 0;
  Entry entry;
  entry.font = added;
  entry.uses = 1;
  // The list measures the width; the face may be a substitute's.
  entry.rendering = MakeRendering(entry.font.info);
  entry.font.info.width = entry.rendering->GetInfo().width;
  fEntries.push_back(std::move(entry));
  return static_cast<int32_t>(fEntries.size() - 1);
}

void RFontList::RemoveFont(int32_t index) {
  if (!Find(index)) return;
  Entry& entry = fEntries[static_cast<size_t>(index)];
  // Only the rendering font is released. After removing the sole use of font 1 out of 0, 1 and 2,
  // font 2 keeps its index.
  if (--entry.uses == 0) entry.rendering.reset();
}

void RFontList::ClearFontList() { fEntries.clear(); }

const RFontList::Entry* RFontList::Find(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= fEntries.size()) return nullptr;
  const Entry& entry = fEntries[static_cast<size_t>(index)];
  // A freed slot is treated like an index out of range, so lookups built on this return their
  // empty result.
  return entry.uses > 0 ? &entry : nullptr;
}

bool RFontList::IsValidIndex(int32_t index) const { return Find(index) != nullptr; }

int32_t RFontList::GetFontCount() const {
  int32_t count = 0;
  for (const Entry& entry : fEntries) count += entry.uses > 0 ? 1 : 0;
  return count;
}

RFont* RFontList::GetRFont(int32_t index) const {
  const Entry* entry = Find(index);
  if (!entry) return nullptr;
  // Made on first use, as after reading an archive; the list keeps ownership of the font.
  if (!entry->rendering) entry->rendering = MakeRendering(entry->font.info);
  return entry->rendering.get();
}

YFontInfo RFontList::GetFontInfo(int32_t index) const {
  const Entry* entry = Find(index);
  return entry ? entry->font.info : YFontInfo();
}

const YFont* RFontList::GetFontDescriptor(int32_t index) const {
  const Entry* entry = Find(index);
  // Points into the entry vector, so adding a font, clearing or reading the list can invalidate
  // it.
  return entry != nullptr ? &entry->font : nullptr;
}

YFont RFontList::GetFont(int32_t index) const {
  const Entry* entry = Find(index);
  return entry ? entry->font : YFont();
}

RSolidColor RFontList::GetFontColor(int32_t index) const {
  const Entry* entry = Find(index);
  return entry ? entry->font.color : RSolidColor();
}

void RFontList::WriteFontList(RArchive& archive) const {
  // Counts freed slots as well, each stored as a single 0 byte, so indices mean the same after
  // reading.
  archive << static_cast<uint32_t>(fEntries.size());
  for (const Entry& entry : fEntries) {
    archive << static_cast<uint8_t>(entry.uses > 0 ? 1 : 0);
    if (entry.uses == 0) continue;
    const YFontInfo& info = entry.font.info;
    const uint16_t length = static_cast<uint16_t>(strnlen(info.sbName, kFontNameSize - 1));
    archive << info.attributes << info.height << info.isSymbol << length;
    archive.Write(length, info.sbName);
    archive << entry.font.color << entry.uses;
  }
}

void RFontList::ReadFontList(RArchive& archive) {
  uint32_t count = 0;
  archive >> count;
  // Checked before the vector is allocated, so a damaged count cannot demand a huge one.
  if (count > kMaximumSlots) throw YException(kErrDamagedFile);
  // Filled apart from fEntries, so an exception while parsing leaves the current list intact.
  std::vector<Entry> entries(count);
  for (Entry& entry : entries) {
    uint8_t used = 0;
    archive >> used;
    if (used == 0) continue;
    if (used != 1) throw YException(kErrDamagedFile);
    YFontInfo& info = entry.font.info;
    uint16_t length = 0;
    archive >> info.attributes >> info.height >> info.isSymbol >> length;
    // Leaves room for the terminator written after the name.
    if (length >= kFontNameSize) throw YException(kErrDamagedFile);
    archive.Read(length, info.sbName);
    info.sbName[length] = 0;
    archive >> entry.font.color >> entry.uses;
    // A slot marked used must have a use, or it would contradict its own flag.
    if (entry.uses == 0) throw YException(kErrDamagedFile);
  }
  fEntries = std::move(entries);
  // Widths are measured again on this system.
  for (Entry& entry : fEntries)
    if (entry.uses > 0) entry.font.info.width = GetRFont(static_cast<int32_t>(&entry - fEntries.data()))->GetInfo().width;
}

void RFontList::AddFontSubstitution(const std::string& missing, const std::string& substitute) {
  std::lock_guard<std::mutex> lock(gSubstitutionLock);
  // Replaces any earlier entry for the name, whatever its case.
  Substitutions()[Lower(missing)] = {missing, substitute};
}

void RFontList::AddMissingFont(const std::string& missing) {
  std::lock_guard<std::mutex> lock(gSubstitutionLock);
  // Leaves an existing entry alone, so a chosen substitute survives. A new one has an empty
  // substitute.
  Substitutions().try_emplace(Lower(missing), missing, std::string());
}

std::vector<std::pair<std::string, std::string>> RFontList::GetFontSubstitutionList() {
  std::lock_guard<std::mutex> lock(gSubstitutionLock);
  std::vector<std::pair<std::string, std::string>> list;
  for (const auto& entry : Substitutions()) list.push_back(entry.second);
  return list;
}

std::string RFontList::GetFontSubstitution(const std::string& name) {
  std::lock_guard<std::mutex> lock(gSubstitutionLock);
  const auto found = Substitutions().find(Lower(name));
  // Empty both for an unknown name and for one recorded without a substitute.
  return found == Substitutions().end() ? std::string() : found->second.second;
}

void RFontList::ClearFontSubstitutionList() {
  std::lock_guard<std::mutex> lock(gSubstitutionLock);
  Substitutions().clear();
}
