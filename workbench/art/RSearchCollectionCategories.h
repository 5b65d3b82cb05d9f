// The reader of one category table of one collection file: u32 count, then records of
// u16 category id, u16 order number and a NUL-terminated name. The table is loaded once;
// each Open walks it again from the first record.
#pragma once

#include <cstdint>
#include <vector>

#include "RChunkStorage.h"
#include "RObject.h"
#include "RSearchCriteria.h"

// A walk is Open, then NextItem for each record; the getters read the fields of the record the
// walk stands on, so they mean nothing before the first NextItem. Names are not copied out:
// GetName points into m_Table, which ties them to the reader's life. Copying is deleted, so two
// walks at once need two readers.
class RSearchCollectionCategories : public RObject {
 public:
  RSearchCollectionCategories(RChunkStorage* storage, YChunkTag tag);
  ~RSearchCollectionCategories() override;
  RSearchCollectionCategories(const RSearchCollectionCategories&) = delete;
  RSearchCollectionCategories& operator=(const RSearchCollectionCategories&) = delete;

  // The base ignores criteria and its Matches accepts each record, so a search through this class
  // yields the entire table unless a subclass overrides them.
  virtual void SetCriteria(const RSearchCriteria*) {}
  virtual uint32_t GetItemCount();
  virtual void Open();
  // Does nothing: the walk's position stays where it is. Starting again from the first record
  // takes another Open.
  virtual void Rewind() {}
  virtual bool NextItem();
  virtual bool Matches() { return true; }

  RChunkStorage* GetCollectionStorage() const { return m_pCollectionStorage; }
  // The category id stands in for the data position and the item id of results.
  uint32_t GetDataPosition() const { return m_CategoryId; }
  uint32_t GetItemId() const { return m_CategoryId; }
  // With the u32 count at offset 0, the first record has its id at 4, its order number at 6 and
  // its name at 8; if that is "Gatti" with its NUL, the next record starts at 14. Until a record
  // is read the offset is 0, which is the count and no name. Copy the name to keep it longer than
  // the reader.
  const char* GetName() const { return reinterpret_cast<const char*>(m_Table.data()) + m_NameOffset; }
  uint16_t GetOrderNumber() const { return m_OrderNumber; }
  bool IsDone() const { return m_fDone; }

 protected:
  // Swaps the tag alone; m_Table and m_fLoaded stay as they are, so a subclass must call it before
  // the table is loaded, as those below do in their constructors.
  void SetChunkTag(YChunkTag tag) { m_ChunkTag = tag; }

 private:
  void LoadTable();

  uint16_t m_OrderNumber = 0;
  RChunkStorage* m_pCollectionStorage;
  YChunkTag m_ChunkTag;
  uint32_t m_CurrentIndex = 0;
  uint32_t m_RecordCount = 0;
  uint16_t m_CategoryId = 0;
  uint32_t m_NameOffset = 0;
  // Starts past the four bytes of the count.
  uint32_t m_NextOffset = 4;
  bool m_fDone = false;
  std::vector<uint8_t> m_Table;
  bool m_fLoaded = false;
};

// The readers of each table, as the browsers name them. The backdrop tables come one per
// panel kind; their base reads "CTBK", which every subclass replaces.
class RSearchBackdropCollectionCategories : public RSearchCollectionCategories {
 public:
  explicit RSearchBackdropCollectionCategories(RChunkStorage* storage)
      : RSearchCollectionCategories(storage, MakeChunkTag("CTBK")) {}
  void Validate() const {}
};

// The base constructor passes "CTBK" on first and the body then replaces it, so the tag is final
// before a caller can Open the reader.
class RSearchLandscapeBackdropCollectionCategories : public RSearchBackdropCollectionCategories {
 public:
  explicit RSearchLandscapeBackdropCollectionCategories(RChunkStorage* storage)
      : RSearchBackdropCollectionCategories(storage) {
    SetChunkTag(MakeChunkTag("CTLA"));
  }
  void Validate() const {}
};

class RSearchHorzBannerBackdropCollectionCategories : public RSearchBackdropCollectionCategories {
 public:
  explicit RSearchHorzBannerBackdropCollectionCategories(RChunkStorage* storage)
      : RSearchBackdropCollectionCategories(storage) {
    SetChunkTag(MakeChunkTag("CTHO"));
  }
  void Validate() const {}
};

class RSearchVertBannerBackdropCollectionCategories : public RSearchBackdropCollectionCategories {
 public:
  explicit RSearchVertBannerBackdropCollectionCategories(RChunkStorage* storage)
      : RSearchBackdropCollectionCategories(storage) {
    SetChunkTag(MakeChunkTag("CTVE"));
  }
  void Validate() const {}
};

class RSearchExtremeTallBackdropCollectionCategories : public RSearchBackdropCollectionCategories {
 public:
  explicit RSearchExtremeTallBackdropCollectionCategories(RChunkStorage* storage)
      : RSearchBackdropCollectionCategories(storage) {
    SetChunkTag(MakeChunkTag("CTTO"));
  }
  void Validate() const {}
};

class RSearchExtremeWideBackdropCollectionCategories : public RSearchBackdropCollectionCategories {
 public:
  explicit RSearchExtremeWideBackdropCollectionCategories(RChunkStorage* storage)
      : RSearchBackdropCollectionCategories(storage) {
    SetChunkTag(MakeChunkTag("CTSI"));
  }
  void Validate() const {}
};

// An id has a meaning only within its own table: BackdropBrowserTest has 101 as "Primavera" under
// CTPO and as "Buste" under CTBN.
class RSearchBusEnvelopeBackdropCollectionCategories : public RSearchBackdropCollectionCategories {
 public:
  explicit RSearchBusEnvelopeBackdropCollectionCategories(RChunkStorage* storage)
      : RSearchBackdropCollectionCategories(storage) {
    SetChunkTag(MakeChunkTag("CTBN"));
  }
  void Validate() const {}
};

class RSearchZylEnvelopeBackdropCollectionCategories : public RSearchBackdropCollectionCategories {
 public:
  explicit RSearchZylEnvelopeBackdropCollectionCategories(RChunkStorage* storage)
      : RSearchBackdropCollectionCategories(storage) {
    SetChunkTag(MakeChunkTag("CTPN"));
  }
  void Validate() const {}
};

class RSearchPortraitBackdropCollectionCategories : public RSearchBackdropCollectionCategories {
 public:
  explicit RSearchPortraitBackdropCollectionCategories(RChunkStorage* storage)
      : RSearchBackdropCollectionCategories(storage) {
    SetChunkTag(MakeChunkTag("CTPO"));
  }
  void Validate() const {}
};

class RSearchBorderCollectionCategories : public RSearchCollectionCategories {
 public:
  explicit RSearchBorderCollectionCategories(RChunkStorage* storage)
      : RSearchCollectionCategories(storage, MakeChunkTag("CTBR")) {}
  void Validate() const {}
};

class RSearchLineCollectionCategories : public RSearchCollectionCategories {
 public:
  explicit RSearchLineCollectionCategories(RChunkStorage* storage)
      : RSearchCollectionCategories(storage, MakeChunkTag("CTLN")) {}
  void Validate() const {}
};

// Has the same tag as RSearchGraphicCollectionCategories, so on one storage both walk the same
// records; the tag alone does not tell frames from graphics.
class RSearchFrameCollectionCategories : public RSearchCollectionCategories {
 public:
  explicit RSearchFrameCollectionCategories(RChunkStorage* storage)
      : RSearchCollectionCategories(storage, MakeChunkTag("CTGR")) {}
  void Validate() const {}
};

class RSearchGraphicCollectionCategories : public RSearchCollectionCategories {
 public:
  explicit RSearchGraphicCollectionCategories(RChunkStorage* storage)
      : RSearchCollectionCategories(storage, MakeChunkTag("CTGR")) {}
  void Validate() const {}
};

// Id 0 can be a real entry here, as "Disegni" is in ArtBrowserPagesTest, so a zero from GetItemId
// does not mean that no record was read.
class RSearchCollectionGraphicTypes : public RSearchCollectionCategories {
 public:
  explicit RSearchCollectionGraphicTypes(RChunkStorage* storage)
      : RSearchCollectionCategories(storage, MakeChunkTag("GTFT")) {}
  void Validate() const {}
};

class RSearchCollectionGraphicThemes : public RSearchCollectionCategories {
 public:
  explicit RSearchCollectionGraphicThemes(RChunkStorage* storage)
      : RSearchCollectionCategories(storage, MakeChunkTag("CTFT")) {}
  void Validate() const {}
};
