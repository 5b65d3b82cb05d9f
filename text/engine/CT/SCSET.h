// A set of object references with empty slots; the enumeration table of the
// stream reader is one, indexed by enumeration id.
#pragma once

#include "CT/SCMEMARR.h"

class scSet : public scMemArray {
 public:
  scSet();
  scSet(const scSet& other);

  int32_t Find(const scObject* object) const;  // index or -1
  int32_t Add(scObject* object);  // its index, appended when absent
  void Remove(const scObject* object);  // clears its slot, drops empty slots at the end
  void SetAt(int32_t index, scObject* object);  // the slot must be empty
  scObject* GetAt(int32_t index) const;
  void DeleteAll();  // deletes every object held and empties the set
};
