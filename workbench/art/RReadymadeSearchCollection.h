// Ready-made projects ("IPRM") and the members of ready-made kits ("IKRM").
#pragma once

#include "RArray.h"
#include "RSearchCollection.h"

// The project model's project type (its declaration there is the same); its values are
// the project-type list's.
typedef int32_t EProjType;

class RReadymadeSearchCriteria : public RSearchCriteria {
 public:
  uint16_t projectType = 0;  // used when the type list is empty
  uint16_t secondFilter = kAnyCriteriaValue;
  uint16_t theme = kAnyCriteriaValue;               // either theme of the item
  const RArray<EProjType>* projectTypes = nullptr;  // not owned; may be null
};

class RReadymadeKitSearchCriteria : public RSearchCriteria {
 public:
  uint32_t kitId = 0;
};

class RReadymadeSearchCollection : public RSearchCollection {
 public:
  explicit RReadymadeSearchCollection(RChunkStorage* storage) : RSearchCollection(storage) {}
  void SetCriteria(const RSearchCriteria* criteria) override;
  void Rewind() override;
  bool NextItem() override;
  bool Matches() override;

 private:
  uint16_t m_ProjectType = 0;
  uint16_t m_SecondFilter = 0;
  uint16_t m_Theme = 0;
  uint16_t m_SecondTheme = 0;
  RReadymadeSearchCriteria m_Criteria;
};

// A match's item id is the member's id.
class RReadymadeKitSearchCollection : public RSearchCollection {
 public:
  explicit RReadymadeKitSearchCollection(RChunkStorage* storage) : RSearchCollection(storage) {}
  void SetCriteria(const RSearchCriteria* criteria) override;
  void Rewind() override;
  bool NextItem() override;
  bool Matches() override;

 private:
  uint32_t m_KitId = 0;
  uint16_t m_MemberId = 0;
  RReadymadeKitSearchCriteria m_Criteria;
};
