// Borders ("INBR") and ruled lines ("INLN"): one record layout, matched by category.
#pragma once

#include "RSearchCollection.h"

class RBorderSearchCriteria : public RSearchCriteria {
 public:
  uint16_t categoryGroup = 0;
  uint16_t category = 0;
};

// Has the fields of the border criteria but is an unrelated type, so each SetCriteria takes only
// its own kind.
class RLineSearchCriteria : public RSearchCriteria {
 public:
  uint16_t categoryGroup = 0;
  uint16_t category = 0;
};

// One walk serves both tables; the tag given at construction decides which one Rewind goes to.
class RBorderSearchCollection : public RSearchCollection {
 public:
  explicit RBorderSearchCollection(RChunkStorage* storage) : RSearchCollection(storage) {}
  void SetCriteria(const RSearchCriteria* criteria) override;
  void Rewind() override;
  bool NextItem() override;
  bool Matches() override;
  uint32_t NextCandidate(uint32_t most) override;

 protected:
  RBorderSearchCollection(RChunkStorage* storage, YChunkTag table) : RSearchCollection(storage), m_Table(table) {}

  // Protected because the line collection's SetCriteria writes them directly.
  uint16_t m_CategoryGroup = 0;
  uint16_t m_CriteriaCategory = 0;

 private:
  YChunkTag m_Table = MakeChunkTag("INBR");
  // The category of the record NextItem read last; Matches is meaningful only after a successful
  // NextItem.
  uint16_t m_Category = 0;
};

class RLineSearchCollection : public RBorderSearchCollection {
 public:
  explicit RLineSearchCollection(RChunkStorage* storage) : RBorderSearchCollection(storage, MakeChunkTag("INLN")) {}
  void SetCriteria(const RSearchCriteria* criteria) override;
};
