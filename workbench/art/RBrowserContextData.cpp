/*
 * Saves and restores the browsers' records as plain byte sequences. Each derived record lets the
 * base class handle the common 15 bytes and then adds its own fields, so a Write and its Read must
 * go through the same widths in the same order. No field is tagged, so changing one width would
 * shift everything behind it.
 */
#include "RBrowserContextData.h"

#include "CollectionReading.h"
#include "RChunkStorage.h"
#include "RUIContextData.h"

namespace {


// The lowest byte goes first whatever the machine's own order: 0x01020304 is stored as 04 03 02
// 01.
void PutU32(RUIContextData& data, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  data.Write(sizeof bytes, bytes);
}

void PutU16(RUIContextData& data, uint16_t value) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  data.Write(sizeof bytes, bytes);
}

void PutU8(RUIContextData& data, uint8_t value) { data.Write(1, &value); }

uint32_t TakeU32(RUIContextData& data) {
  uint8_t bytes[4];
  data.Read(sizeof bytes, bytes);
  return art::detail::GetU32(bytes);
}

uint16_t TakeU16(RUIContextData& data) {
  uint8_t bytes[2];
  data.Read(sizeof bytes, bytes);
  return art::detail::GetU16(bytes);
}

uint8_t TakeU8(RUIContextData& data) {
  uint8_t byte = 0;
  data.Read(1, &byte);
  return byte;
}

}  // namespace

void RBrowserContextData::Write(RUIContextData& data) {
  data.Empty();
  PutU32(data, m_CollectionId);
  PutU32(data, m_ItemNumber);
  PutU16(data, m_Category);
  PutU8(data, static_cast<uint8_t>(m_BrowsingMode));
  // Completes the common part: 4 + 4 + 2 + 1 + 4 = 15 bytes. Read drops this value but must still
  // take it, since the derived fields begin after it.
  PutU32(data, 0);
}

void RBrowserContextData::Read(RUIContextData& data) {
  data.Rewind();
  m_CollectionId = TakeU32(data);
  m_ItemNumber = TakeU32(data);
  m_Category = TakeU16(data);
  m_BrowsingMode = TakeU8(data);
  TakeU32(data);
}

void RBrowserContextData::SetChosenItem(const SearchResult& result) {
  RChunkStorage& collection = *result.collection;
  RStorage* file = collection.GetDataParent();
  // The sum is made in 64 bits because a position near the top of the range would wrap: 0xFFFFFFFE
  // + 4 is 2 in 32 bits and would pass the test.
  if (file == nullptr || uint64_t{result.dataPosition} + 4 > file->GetSize()) art::detail::ThrowDamaged();
  // Reading the header chunk moves the file too.
  const YStreamPosition kept = file->GetPosition();
  uint8_t id[4];
  m_CollectionId = art::detail::ReadCollectionHeader(collection, id, sizeof id) == art::detail::EHeaderRead::kRead
                       ? art::detail::GetU32(id + art::detail::kHeaderIdOffset)
                       : 0;

  uint8_t number[4];
  file->SeekAbsolute(result.dataPosition);
  file->Read(sizeof number, number);
  // Puts the file back where it stood before the header was read, so a walk in progress over the
  // same file can go on.
  file->SeekAbsolute(kept);
  m_ItemNumber = art::detail::GetU32(number);
}

void RBackdropBrowserContextData::Write(RUIContextData& data) {
  RBrowserContextData::Write(data);
  // Zero is written whatever m_Reserved holds. With the four bytes that follow, the record has 15
  // + 2 + 4 = 21 bytes.
  PutU16(data, 0);
  PutU32(data, 0);
}

void RBackdropBrowserContextData::Read(RUIContextData& data) {
  RBrowserContextData::Read(data);
  m_Reserved = TakeU16(data);
  TakeU32(data);
}

void RFramesBrowserContextData::Write(RUIContextData& data) {
  RBrowserContextData::Write(data);
  PutU32(data, 0);
}

void RFramesBrowserContextData::Read(RUIContextData& data) {
  RBrowserContextData::Read(data);
  TakeU32(data);
}

void RFlagBrowserContextData::Write(RUIContextData& data) {
  RBrowserContextData::Write(data);
  PutU8(data, static_cast<uint8_t>(m_Flag));
  PutU32(data, 0);
}

void RFlagBrowserContextData::Read(RUIContextData& data) {
  RBrowserContextData::Read(data);
  m_Flag = TakeU8(data);
  TakeU32(data);
}

// The two texts make the length vary, so this record has no fixed stored size like the others.
void RGraphicBrowserContextData::Write(RUIContextData& data) {
  RBrowserContextData::Write(data);
  PutU8(data, static_cast<uint8_t>(m_Page));
  data << m_KeywordText;
  PutU8(data, static_cast<uint8_t>(m_TypeIndex));
  PutU8(data, 0);
  PutU8(data, 0);
  PutU32(data, 1);
  PutU8(data, static_cast<uint8_t>(m_KeywordChoice));
  data << m_NameText;
  PutU32(data, m_SubjectId);
  PutU8(data, m_SortOrder);
  PutU32(data, 0);
}

void RGraphicBrowserContextData::Read(RUIContextData& data) {
  RBrowserContextData::Read(data);
  m_Page = TakeU8(data);
  data >> m_KeywordText;
  m_TypeIndex = TakeU8(data);
  m_Reserved1 = TakeU8(data);
  m_Reserved2 = TakeU8(data);
  // Marker 0 ends the record here. The remaining members keep what they held before the call,
  // which is their defaults only in a fresh object.
  if (TakeU32(data) == 0) return;
  m_KeywordChoice = TakeU8(data);
  data >> m_NameText;
  m_SubjectId = TakeU32(data);
  m_SortOrder = TakeU8(data);
  TakeU32(data);
}
