/*
 * Stores strings of three kinds, bytes, 16-bit and counted 16-bit, in three tables that grow as
 * new strings are interned. Interning searches the table of the kind and answers the stored copy,
 * adding one if nothing matches. A string's number is its index plus the base of its kind, and the
 * lookup methods undo that sum. Write puts out the tables in a fixed order; Read takes them in the
 * same order and passes each string through Intern, so what was in the tables before stays.
 */
#include "SPECMGR/ATOMMGR.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Stored form (u32 little-endian counts and lengths):
//   count of 8-bit strings, each: length in bytes, the bytes (no terminator);
//   count of 16-bit strings, each: length in units, 2 bytes per unit (LE);
//   count of counted strings, each: length in units, magic 0xCACACACA, units.
// Reading interns every string, so duplicates merge.

namespace {
const char kPath[] = "SPECMGR\\ATOMMGR";
constexpr uint32_t kCountedMagic = 0xCACACACA;
// A table never grows past this from a stream; numbers of one kind stay
// below the base of the next.
constexpr uint32_t kMaxStrings = 65536;

class stAtomMgrImp final : public stAtomMgr {
 public:
  void SetIOContext(int32_t op, stFontList*, stURLList*) override { reading_ = op == op_read; }
  void ClearIOContext() override {}
  void Enumerate(int32_t& counter) override { id_ = counter++; }
  int32_t GetId() const override { return id_; }
  void Read(stArchive& archive) override;
  void Write(stArchive& archive) override;

  stUnivString Intern(const stUnivString& string) override;
  const char16_t* Intern(const char16_t* string) override;
  const char* Intern(const char* string) override;
  int32_t Number(const stUnivString& string) const override;
  int32_t Number(const char16_t* string) const override;
  int32_t Number(const char* string) const override;
  const char* ByteString(int32_t number) const override;
  const char16_t* WideString(int32_t number) const override;
  stUnivString CountedString(int32_t number) const override;

 private:
  int32_t FindCounted(const stUnivString& string) const;
  int32_t FindWide(const char16_t* string) const;
  int32_t FindBytes(const char* string) const;

  // Entries are only appended, and each owns its characters: the stored
  // pointers stay valid for the manager's life.
  std::vector<std::unique_ptr<std::string>> bytes_;
  // Each string sits behind a pointer because a short string can keep its characters inside the
  // string object. A vector of plain strings would move those characters when it grows and break
  // the pointers already handed out.
  std::vector<std::unique_ptr<std::u16string>> wide_;
  std::vector<std::unique_ptr<std::u16string>> counted_;
  bool reading_ = false;
  int32_t id_ = 0;
};

// The length is compared first, so units of value 0 inside a string count like any other. The
// pointer test settles a string that is itself the stored copy without comparing units. No stored
// counted string is empty, so a length of 0 matches nothing and its pointer is not read.
int32_t stAtomMgrImp::FindCounted(const stUnivString& s) const {
  for (size_t i = 0; i < counted_.size(); ++i) {
    const std::u16string& stored = *counted_[i];
    if (static_cast<int32_t>(stored.size()) != s.len) continue;
    if (stored.data() == s.ptr || std::equal(stored.begin(), stored.end(), s.ptr)) return static_cast<int32_t>(i);
  }
  return -1;
}

// Compares up to the terminator, so the argument must not be null; Intern and Number test for that
// before they call.
int32_t stAtomMgrImp::FindWide(const char16_t* s) const {
  for (size_t i = 0; i < wide_.size(); ++i)
    if (*wide_[i] == s) return static_cast<int32_t>(i);
  return -1;
}

int32_t stAtomMgrImp::FindBytes(const char* s) const {
  for (size_t i = 0; i < bytes_.size(); ++i)
    if (*bytes_[i] == s) return static_cast<int32_t>(i);
  return -1;
}

stUnivString stAtomMgrImp::Intern(const stUnivString& s) {
  if (s.len <= 0 || s.ptr == nullptr) return counted_.empty() ? stUnivString() : CountedString(0);
  if (s.len > kMaxCountedUnits) return {};
  int32_t index = FindCounted(s);
  if (index < 0) {
    counted_.push_back(std::make_unique<std::u16string>(s.ptr, static_cast<size_t>(s.len)));
    index = static_cast<int32_t>(counted_.size() - 1);
  }
  return CountedString(index);
}

const char16_t* stAtomMgrImp::Intern(const char16_t* s) {
  if (s == nullptr) return nullptr;
  // This is the same limit that Read enforces, so a string that gets in here can be written and
  // read back. An empty string passes and is stored, unlike an empty counted one.
  if (std::char_traits<char16_t>::length(s) > static_cast<size_t>(kMaxUnits)) return nullptr;
  int32_t index = FindWide(s);
  if (index < 0) {
    wide_.push_back(std::make_unique<std::u16string>(s));
    index = static_cast<int32_t>(wide_.size() - 1);
  }
  return wide_[static_cast<size_t>(index)]->c_str();
}

const char* stAtomMgrImp::Intern(const char* s) {
  if (s == nullptr) return nullptr;
  if (std::strlen(s) > static_cast<size_t>(kMaxBytes)) return nullptr;
  int32_t index = FindBytes(s);
  if (index < 0) {
    bytes_.push_back(std::make_unique<std::string>(s));
    index = static_cast<int32_t>(bytes_.size() - 1);
  }
  return bytes_[static_cast<size_t>(index)]->c_str();
}

// The searches answer -1 for a string that is not stored, and max turns that into index 0, so an
// unknown string gets the same number as the first entry of its kind. The third 16-bit string has
// index 2 and so the number 1000002.
int32_t stAtomMgrImp::Number(const stUnivString& s) const { return std::max(FindCounted(s), 0); }
int32_t stAtomMgrImp::Number(const char16_t* s) const { return kWideBase + std::max(s ? FindWide(s) : -1, 0); }
int32_t stAtomMgrImp::Number(const char* s) const { return kByteBase + std::max(s ? FindBytes(s) : -1, 0); }

const char* stAtomMgrImp::ByteString(int32_t number) const {
  // Subtracts in 64 bits, because a number near the lowest int32_t would overflow when 2000000 is
  // taken off.
  int64_t i = static_cast<int64_t>(number) - kByteBase;
  return i >= 0 && i < static_cast<int64_t>(bytes_.size()) ? bytes_[static_cast<size_t>(i)]->c_str() : nullptr;
}

const char16_t* stAtomMgrImp::WideString(int32_t number) const {
  int64_t i = static_cast<int64_t>(number) - kWideBase;
  return i >= 0 && i < static_cast<int64_t>(wide_.size()) ? wide_[static_cast<size_t>(i)]->c_str() : nullptr;
}

stUnivString stAtomMgrImp::CountedString(int32_t number) const {
  if (number < 0 || number >= static_cast<int32_t>(counted_.size())) return {};
  const std::u16string& stored = *counted_[static_cast<size_t>(number)];
  return {stored.data(), static_cast<int32_t>(stored.size())};
}

// Splits the units by hand so that the stored order does not depend on the machine: 0x20AC goes
// out as AC, then 20.
void WriteUnits(stArchive& archive, const std::u16string& units) {
  std::vector<uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : units) {
    bytes.push_back(static_cast<uint8_t>(unit));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  if (!bytes.empty()) archive.Write(static_cast<uint32_t>(bytes.size()), bytes.data());
}

std::u16string ReadUnits(stArchive& archive, uint32_t length) {
  // The callers check the length against their own limit first, which keeps this buffer to 512
  // bytes at most.
  std::vector<uint8_t> bytes(length * 2);
  if (length) archive.Read(length * 2, bytes.data());
  std::u16string units(length, u'\0');
  for (uint32_t i = 0; i < length; ++i) units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return units;
}

uint32_t ReadCount(stArchive& archive) {
  uint32_t count = stReadLong(archive);
  if (count > kMaxStrings) SCRaise(scERRfile);
  return count;
}

void stAtomMgrImp::Write(stArchive& archive) {
  stWriteLong(archive, static_cast<uint32_t>(bytes_.size()));
  for (const auto& s : bytes_) {
    stWriteLong(archive, static_cast<uint32_t>(s->size()));
    if (!s->empty()) archive.Write(static_cast<uint32_t>(s->size()), reinterpret_cast<const uint8_t*>(s->data()));
  }
  stWriteLong(archive, static_cast<uint32_t>(wide_.size()));
  for (const auto& s : wide_) {
    stWriteLong(archive, static_cast<uint32_t>(s->size()));
    WriteUnits(archive, *s);
  }
  stWriteLong(archive, static_cast<uint32_t>(counted_.size()));
  for (const auto& s : counted_) {
    stWriteLong(archive, static_cast<uint32_t>(s->size()));
    stWriteLong(archive, kCountedMagic);
    WriteUnits(archive, *s);
  }
}

void stAtomMgrImp::Read(stArchive& archive) {
  for (uint32_t n = ReadCount(archive); n > 0; --n) {
    uint32_t length = stReadLong(archive);
    // Has to come before the read: the buffer has room for 255 bytes and the terminator set at
    // buffer[length].
    if (length > static_cast<uint32_t>(kMaxBytes)) SCRaise(scERRfile);
    char buffer[kMaxBytes + 1];
    if (length) archive.Read(length, reinterpret_cast<uint8_t*>(buffer));
    buffer[length] = 0;
    Intern(buffer);
  }
  for (uint32_t n = ReadCount(archive); n > 0; --n) {
    uint32_t length = stReadLong(archive);
    if (length > static_cast<uint32_t>(kMaxUnits)) SCRaise(scERRfile);
    std::u16string units = ReadUnits(archive, length);
    // Interned up to the terminator, so a stored unit of 0 ends the string there; the counted
    // strings below go in by length and keep theirs.
    Intern(units.c_str());
  }
  for (uint32_t n = ReadCount(archive); n > 0; --n) {
    uint32_t length = stReadLong(archive);
    uint32_t magic = stReadLong(archive);
    scAssert(magic == kCountedMagic, "magic == 0xcacacaca", kPath, 210);
    if (length > static_cast<uint32_t>(kMaxCountedUnits)) SCRaise(scERRfile);
    std::u16string units = ReadUnits(archive, length);
    // Numbers follow the table, not the stream: when A, A, B are read into an empty table, B gets
    // index 1.
    Intern(stUnivString{units.data(), static_cast<int32_t>(units.size())});
  }
}
}  // namespace

stAtomMgr* stAtomMgr::create() { return new stAtomMgrImp; }
