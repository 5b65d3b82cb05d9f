// Graphic collections: the "INAL" table, read into memory once and walked there; shared
// by graphics, photo frames and the edge and full masks.
#pragma once

#include "RSearchCollection.h"

class RGraphicSearchCollection : public RSearchCollection {
 public:
  explicit RGraphicSearchCollection(RChunkStorage* storage) : RSearchCollection(storage) {}
  // Loads the table first.
  uint32_t GetItemCount() override;
  void Open() override;
  void Rewind() override;
  bool NextItem() override;

 protected:
  // The loaded table's record `index` (below the count; the table's head was checked).
  const uint8_t* GetRecord(uint32_t index) const {
    return m_Table.data() + 8 + static_cast<uint64_t>(index) * static_cast<uint64_t>(m_RecordSize);
  }

  uint32_t m_KeywordOffset = 0;
  uint16_t m_Category = 0;
  uint16_t m_GraphicType = 0;
  uint16_t m_SecondCategory = 0;
  uint16_t m_Subject = 0;

 private:
  void LoadTable();

  std::vector<uint8_t> m_Table;
  bool m_fTableLoaded = false;
  uint64_t m_ReadPosition = 0;
};

class RGraphicCategorySearchCriteria : public RSearchCriteria {
 public:
  uint16_t categoryGroup = 0;
  uint16_t category = 0;
  uint16_t graphicType = kAnyCriteriaValue;
};

class RGraphicCategorySearchCollection : public RGraphicSearchCollection {
 public:
  explicit RGraphicCategorySearchCollection(RChunkStorage* storage) : RGraphicSearchCollection(storage) {}
  void SetCriteria(const RSearchCriteria* criteria) override;
  // Either category of the item may match; the graphic type when one is asked for.
  bool Matches() override;

 private:
  RGraphicCategorySearchCriteria m_Criteria;
};

class RFrameCategorySearchCriteria : public RGraphicCategorySearchCriteria {};

// Frames match by their first category only.
class RFrameSearchCollection : public RGraphicCategorySearchCollection {
 public:
  explicit RFrameSearchCollection(RChunkStorage* storage) : RGraphicCategorySearchCollection(storage) {}
  void SetCriteria(const RSearchCriteria* criteria) override;
  bool Matches() override;

 private:
  RFrameCategorySearchCriteria m_FrameCriteria;
};

// Every mask of a mask collection matches; criteria are not looked at.
class REdgeMaskSearchCollection : public RGraphicCategorySearchCollection {
 public:
  explicit REdgeMaskSearchCollection(RChunkStorage* storage) : RGraphicCategorySearchCollection(storage) {}
  void SetCriteria(const RSearchCriteria*) override {}
  bool Matches() override { return true; }
};

class RFullMaskSearchCollection : public RGraphicCategorySearchCollection {
 public:
  explicit RFullMaskSearchCollection(RChunkStorage* storage) : RGraphicCategorySearchCollection(storage) {}
  void SetCriteria(const RSearchCriteria*) override {}
  bool Matches() override { return true; }
};
