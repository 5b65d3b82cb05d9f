// The record an art browser keeps in the UI context data of each component it makes:
// the collection and item chosen, the category and the thumbnail display, so that the
// browser opened again on that component shows the same choice. Stored as raw
// little-endian fields with no header: 15 bytes, plus each browser's own fields.
#pragma once

#include <cstdint>

#include "RMBCString.h"
#include "SearchResult.h"

class RUIContextData;

class RBrowserContextData {
 public:
  static constexpr uint32_t kStoredSize = 15;

  virtual ~RBrowserContextData() = default;
  // Replaces what the store holds with the record.
  virtual void Write(RUIContextData& data);
  // Reads the record from the store's start; a store without a whole record throws.
  virtual void Read(RUIContextData& data);

  // The collection id (the first value of its header chunk, 0 without one) and the item
  // number at the result's data position. A damaged collection throws.
  void SetChosenItem(const SearchResult& result);

  uint32_t m_CollectionId = 0;
  uint32_t m_ItemNumber = 0;
  uint16_t m_Category = 0;
  int32_t m_BrowsingMode = 0;
};

class RBackdropBrowserContextData : public RBrowserContextData {
 public:
  static constexpr uint32_t kStoredSize = 21;

  void Write(RUIContextData& data) override;
  void Read(RUIContextData& data) override;

  uint16_t m_Reserved = 0;
};

// The frame browser's record: the base record and 32 bits of zero, dropped on reading.
class RFramesBrowserContextData : public RBrowserContextData {
 public:
  static constexpr uint32_t kStoredSize = 19;

  void Write(RUIContextData& data) override;
  void Read(RUIContextData& data) override;
};

// The border and line records: one flag byte after the base record.
class RFlagBrowserContextData : public RBrowserContextData {
 public:
  static constexpr uint32_t kStoredSize = 20;

  void Write(RUIContextData& data) override;
  void Read(RUIContextData& data) override;

 protected:
  uint32_t m_Flag = 0;
};

class RBorderBrowserContextData : public RFlagBrowserContextData {
 public:
  // Only a stored 1 means the wide band.
  bool IsWide() const { return m_Flag == 1; }
  void SetWide(bool wide) { m_Flag = wide ? 1 : 0; }
};

class RLineBrowserContextData : public RFlagBrowserContextData {
 public:
  bool IsVertical() const { return m_Flag == 1; }
  void SetVertical(bool vertical) { m_Flag = vertical ? 1 : 0; }
};

// The art browser's record: the page, the type list's choice and the keyword page's
// search after the base record; the name text, subject and sort order follow an
// extension marker of 1, and a record stored with marker 0 keeps their defaults.
class RGraphicBrowserContextData : public RBrowserContextData {
 public:
  void Write(RUIContextData& data) override;
  void Read(RUIContextData& data) override;

  int32_t m_Page = 0;
  int32_t m_TypeIndex = 0;
  int32_t m_KeywordChoice = 0;
  int32_t m_Reserved1 = 0;
  int32_t m_Reserved2 = 0;
  RMBCString m_KeywordText;
  RMBCString m_NameText;
  uint32_t m_SubjectId = 0;
  uint8_t m_SortOrder = 0;
};
