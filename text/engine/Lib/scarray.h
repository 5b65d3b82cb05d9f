// The engine's array templates: a count, an element block, a capacity in
// whole blocks of 4 and a no-shrink flag. Elements may be objects with
// constructors and destructors (counted spec references).
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "CT/SCTYPES.h"

template <class T>
class scSizeableArrayD {
 public:
  scSizeableArrayD() { items_.reserve(kBlock); }
  virtual ~scSizeableArrayD() = default;
  scSizeableArrayD(const scSizeableArrayD&) = default;
  scSizeableArrayD& operator=(const scSizeableArrayD&) = default;

  int32_t NumItems() const { return static_cast<int32_t>(items_.size()); }
  int32_t Capacity() const { return capacity_; }
  void SetNoShrink(bool noShrink) { noShrink_ = noShrink; }

  T& operator[](int32_t index) {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)];
  }
  const T& operator[](int32_t index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)];
  }

  void Append(const T& item) {
    items_.push_back(item);
    Fit();
  }
  void Insert(int32_t index, const T& item) {
    scAssert(index >= 0 && index <= NumItems(), "index <= numItems_", "Lib\\scarray", 310);
    items_.insert(items_.begin() + index, item);
    Fit();
  }
  void Remove(int32_t index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
    Fit();
  }
  void RemoveAll() {
    items_.clear();
    Fit();
  }
  // New elements are value-initialised.
  void SetNumItems(int32_t n) {
    items_.resize(static_cast<size_t>(std::max(n, 0)));
    Fit();
  }
  typename std::vector<T>::iterator begin() { return items_.begin(); }
  typename std::vector<T>::iterator end() { return items_.end(); }
  typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T>::const_iterator end() const { return items_.end(); }

 private:
  static constexpr int32_t kBlock = 4;
  void CheckIndex(int32_t index) const {
    scAssert(index >= 0 && index < NumItems(), "index < numItems_", "Lib\\scarray", 120);
  }
  // Capacity: block x ceil(n / block), at least one block.
  void Fit() {
    int32_t n = NumItems();
    int32_t wanted = std::max(kBlock, kBlock * ((n + kBlock - 1) / kBlock));
    if (wanted > capacity_ || !noShrink_) capacity_ = wanted;
  }
  std::vector<T> items_;
  int32_t capacity_ = kBlock;
  bool noShrink_ = false;
};

// At most one element per key, ascending, found by binary search. Compare
// gives the element's key and orders keys.
template <class T, class Compare>
class scBinarySortedArray : public scSizeableArrayD<T> {
 public:
  // Index of the element with the key, or -1.
  int32_t Find(const T& item) const {
    int32_t low = 0, high = this->NumItems() - 1;
    while (low <= high) {
      int32_t middle = (low + high) / 2;
      int order = Compare::Order((*this)[middle], item);
      if (order == 0) return middle;
      if (order < 0)
        low = middle + 1;
      else
        high = middle - 1;
    }
    return -1;
  }
  // Replaces the element of the same key or inserts at the sorted place.
  void Add(const T& item) {
    int32_t index = 0;
    while (index < this->NumItems() && Compare::Order((*this)[index], item) < 0) ++index;
    if (index < this->NumItems() && Compare::Order((*this)[index], item) == 0)
      (*this)[index] = item;
    else
      this->Insert(index, item);
  }
};
