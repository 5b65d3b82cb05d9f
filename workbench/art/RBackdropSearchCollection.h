// Backdrops: the "ITBK" table, matched by panel kind, category and filter value.
#pragma once

#include "RSearchCollection.h"

class RBackdropSearchCriteria : public RSearchCriteria {
 public:
  uint16_t categoryGroup = 0;
  uint16_t category = 0;
  uint16_t backdropKind = 0;
  uint8_t exactKind = 0;     // without it, items of kind 7 fit every kind
  uint16_t filterValue = 0;  // 0: any
};

class RBackdropSearchCollection : public RSearchCollection {
 public:
  // The kind of the items that fit every panel shape.
  static constexpr uint16_t kAnyShapeKind = 7;

  explicit RBackdropSearchCollection(RChunkStorage* storage) : RSearchCollection(storage) {}
  void SetCriteria(const RSearchCriteria* criteria) override;
  void Rewind() override;
  bool NextItem() override;
  bool Matches() override;
  uint32_t NextCandidate(uint32_t most) override;

 private:
  bool Fits(uint16_t kind, uint16_t category, uint16_t filterValue) const;

  uint16_t m_BackdropKind = 0;
  uint16_t m_Category = 0;
  uint16_t m_FilterValue = 0;
  RBackdropSearchCriteria m_Criteria;
};
