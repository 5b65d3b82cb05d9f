// The hash map template. Keys hash with HashKey into a table whose size is fixed
// until InitHashTable changes it (17 at first, as the classes have always had);
// iteration runs over the table's buckets in order and, inside a bucket, from the
// newest entry to the oldest.
#pragma once

#include <cstring>
#include <type_traits>
#include <vector>

#include "mfc/CList.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"

template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  if constexpr (std::is_pointer_v<std::remove_cvref_t<ARG_KEY>>)
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
  else
    return static_cast<UINT>(static_cast<UINT_PTR>(key) >> 4);
}
template <>
inline UINT HashKey<LPCSTR>(LPCSTR key) {
  UINT hash = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key != nullptr ? key : ""); *p != 0; ++p)
    hash = (hash << 5) + hash + *p;
  return hash;
}
template <>
inline UINT HashKey<const CString&>(const CString& key) {
  return HashKey<LPCSTR>(key);
}
template <>
inline UINT HashKey<CString>(CString key) {
  return HashKey<LPCSTR>(key);
}

template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* element1, const ARG_TYPE* element2) {
  return *element1 == *element2;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
  struct Assoc {
    Assoc* next;
    KEY key;
    VALUE value;
  };

 public:
  using KeyType = KEY;
  using ValueType = VALUE;

  explicit CMap(INT_PTR blockSize = 10) { (void)blockSize; }
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  // FALSE, and `value` untouched, when the key is absent.
  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    const Assoc* assoc = Find(key);
    if (assoc == nullptr) return FALSE;
    value = assoc->value;
    return TRUE;
  }
  // The value of `key`, added (default-constructed) when absent.
  VALUE& operator[](ARG_KEY key) {
    if (Assoc* assoc = Find(key)) return assoc->value;
    if (m_buckets.empty()) InitHashTable(m_hashSize);
    UINT bucket = HashKey<ARG_KEY>(key) % m_hashSize;
    Assoc* assoc = new Assoc{m_buckets[bucket], KEY(key), VALUE()};
    m_buckets[bucket] = assoc;
    ++m_count;
    return assoc->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key) {
    if (m_buckets.empty()) return FALSE;
    Assoc** link = &m_buckets[HashKey<ARG_KEY>(key) % m_hashSize];
    for (; *link != nullptr; link = &(*link)->next) {
      if (CompareElements(&(*link)->key, &key)) {
        Assoc* gone = *link;
        *link = gone->next;
        delete gone;
        --m_count;
        return TRUE;
      }
    }
    return FALSE;
  }
  void RemoveAll() {
    for (Assoc*& head : m_buckets) {
      while (head != nullptr) {
        Assoc* gone = head;
        head = head->next;
        delete gone;
      }
    }
    m_buckets.clear();
    m_count = 0;
  }

  POSITION GetStartPosition() const { return m_count == 0 ? nullptr : BEFORE_START_POSITION; }
  // The entry at `position`; `position` moves on, to null after the last entry.
  void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
    const Assoc* assoc = position == BEFORE_START_POSITION ? FirstFrom(0) : reinterpret_cast<const Assoc*>(position);
    if (assoc == nullptr) AfxThrowInvalidArgException();
    key = assoc->key;
    value = assoc->value;
    const Assoc* next = assoc->next != nullptr ? assoc->next : FirstFrom(HashKey<ARG_KEY>(assoc->key) % m_hashSize + 1);
    position = reinterpret_cast<POSITION>(const_cast<Assoc*>(next));
  }

  UINT GetHashTableSize() const { return m_hashSize; }
  // Empties the map and sets the table size (0 is taken as 1).
  void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) {
    (void)allocNow;
    RemoveAll();
    m_hashSize = hashSize == 0 ? 1 : hashSize;
    m_buckets.assign(m_hashSize, nullptr);
  }

 private:
  Assoc* Find(ARG_KEY key) const {
    if (m_buckets.empty()) return nullptr;
    for (Assoc* a = m_buckets[HashKey<ARG_KEY>(key) % m_hashSize]; a != nullptr; a = a->next)
      if (CompareElements(&a->key, &key)) return a;
    return nullptr;
  }
  const Assoc* FirstFrom(UINT bucket) const {
    for (; bucket < m_buckets.size(); ++bucket)
      if (m_buckets[bucket] != nullptr) return m_buckets[bucket];
    return nullptr;
  }

  std::vector<Assoc*> m_buckets;
  UINT m_hashSize = 17;
  INT_PTR m_count = 0;
};
