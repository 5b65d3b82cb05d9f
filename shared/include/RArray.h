// RArray<T>: the growable array that carries the collections of the main program and
// the plug-ins. Elements lie contiguously in one block from the global allocator.
//
// Growth: a full array grows by exactly grow-by slots on InsertAt; AppendRange rounds
// count + n up to a multiple of grow-by. The buffer never shrinks before destruction,
// and Empty() keeps it for reuse.
//
// Elements are copy-constructed into raw slots and assigned when shifted, never copied
// as bytes (an RRect binds references to its own values). Positions and indices are not
// checked: positions stay within Start()..End() (RemoveAt within Start()..End() - 1).
// An allocation failure throws std::bad_alloc and leaves the array as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <type_traits>

namespace shared::detail {

// Copy-constructs [first, last) into the raw slots from destination on; on a throwing
// copy the slots already constructed are destroyed again.
template <class T>
void CopyConstructRange(const T* first, const T* last, T* destination) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    if (first != last) std::memmove(static_cast<void*>(destination), first, (last - first) * sizeof(T));
  } else {
    T* current = destination;
    try {
      for (; first != last; ++first, ++current) ::new (static_cast<void*>(current)) T(*first);
    } catch (...) {
      while (current != destination) (--current)->~T();
      throw;
    }
  }
}

template <class T>
void DestroyRange(T* first, T* last) {
  if constexpr (!std::is_trivially_destructible_v<T>) {
    while (last != first) (--last)->~T();
  }
}

}  // namespace shared::detail

template <class T>
class RArray {
 public:
  class RArrayIterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    RArrayIterator() = default;
    RArrayIterator(T* element) : m_pElement(element) {}

    T& operator*() const { return *m_pElement; }
    T* operator->() const { return m_pElement; }
    RArrayIterator& operator++() { ++m_pElement; return *this; }
    RArrayIterator operator++(int) { RArrayIterator old = *this; ++m_pElement; return old; }
    RArrayIterator& operator--() { --m_pElement; return *this; }
    RArrayIterator operator--(int) { RArrayIterator old = *this; --m_pElement; return old; }
    RArrayIterator operator+(difference_type n) const { return RArrayIterator(m_pElement + n); }
    RArrayIterator operator-(difference_type n) const { return RArrayIterator(m_pElement - n); }
    RArrayIterator& operator+=(difference_type n) { m_pElement += n; return *this; }
    RArrayIterator& operator-=(difference_type n) { m_pElement -= n; return *this; }
    difference_type operator-(const RArrayIterator& other) const { return m_pElement - other.m_pElement; }
    T& operator[](difference_type n) const { return m_pElement[n]; }
    bool operator==(const RArrayIterator& other) const { return m_pElement == other.m_pElement; }
    bool operator!=(const RArrayIterator& other) const { return m_pElement != other.m_pElement; }
    bool operator<(const RArrayIterator& other) const { return m_pElement < other.m_pElement; }
    T* GetPointer() const { return m_pElement; }

   private:
    T* m_pElement = nullptr;
  };

  using YIterator = RArrayIterator;

  // A grow-by below 1 is taken as 1.
  explicit RArray(int32_t growBy = 16) : m_GrowBy(growBy < 1 ? 1 : growBy) {}

  RArray(const RArray& other) : m_GrowBy(other.m_GrowBy) { CopyFrom(other); }

  RArray& operator=(const RArray& other) {
    if (&other != this) CopyFrom(other);
    return *this;
  }

  virtual ~RArray() {
    Empty();
    ::operator delete(m_pStart);
  }

  // Discards the elements (keeping the buffer), then appends copies of other's.
  void CopyFrom(const RArray& other) {
    if (&other == this) return;
    Empty();
    AppendRange(other.Start(), other.End());
  }

  // Appends copies of [first, last) in order. A range of this array itself is safe:
  // the old block is only freed once the copies are made.
  void AppendRange(RArrayIterator first, RArrayIterator last) {
    const std::ptrdiff_t n = last - first;
    if (n <= 0) return;
    if (n > m_pCapacityEnd - m_pEnd) {
      const std::size_t growBy = static_cast<std::size_t>(m_GrowBy);
      const std::size_t capacity = (growBy + static_cast<std::size_t>(m_Count) + n - 1) / growBy * growBy;
      T* block = Allocate(capacity);
      try {
        shared::detail::CopyConstructRange<T>(m_pStart, m_pEnd, block);
        try {
          shared::detail::CopyConstructRange<T>(first.GetPointer(), last.GetPointer(), block + m_Count);
        } catch (...) {
          shared::detail::DestroyRange(block, block + m_Count);
          throw;
        }
      } catch (...) {
        ::operator delete(block);
        throw;
      }
      ReplaceBlock(block, capacity);
    } else {
      shared::detail::CopyConstructRange<T>(first.GetPointer(), last.GetPointer(), m_pEnd);
    }
    m_pEnd += n;
    m_Count += static_cast<int32_t>(n);
  }

  // Inserts a copy of value before position (Start() to End()).
  void InsertAt(RArrayIterator position, const T& value) {
    T* at = position.GetPointer();
    if (m_pEnd == m_pCapacityEnd) {
      const std::size_t capacity = static_cast<std::size_t>(m_Count) + static_cast<std::size_t>(m_GrowBy);
      T* block = Allocate(capacity);
      const std::ptrdiff_t before = at - m_pStart;
      std::ptrdiff_t constructed = 0;
      try {
        shared::detail::CopyConstructRange<T>(m_pStart, at, block);
        constructed = before;
        ::new (static_cast<void*>(block + before)) T(value);
        ++constructed;
        shared::detail::CopyConstructRange<T>(at, m_pEnd, block + before + 1);
      } catch (...) {
        shared::detail::DestroyRange(block, block + constructed);
        ::operator delete(block);
        throw;
      }
      ReplaceBlock(block, capacity);
    } else if (at == m_pEnd) {
      ::new (static_cast<void*>(m_pEnd)) T(value);
    } else {
      // The value may live in this array; find it again after the shift.
      const T* source = &value;
      if (source >= at && source < m_pEnd) ++source;
      ::new (static_cast<void*>(m_pEnd)) T(*(m_pEnd - 1));
      for (T* slot = m_pEnd - 1; slot > at; --slot) *slot = *(slot - 1);
      *at = *source;
    }
    ++m_pEnd;
    ++m_Count;
  }

  void InsertAtEnd(const T& value) { InsertAt(End(), value); }

  // Removes the element at position (Start() to End() - 1); the capacity stays.
  void RemoveAt(RArrayIterator position) {
    T* at = position.GetPointer();
    for (T* slot = at; slot + 1 < m_pEnd; ++slot) *slot = *(slot + 1);
    --m_pEnd;
    m_pEnd->~T();
    --m_Count;
  }

  // Removes every element from the last to the first; the buffer stays allocated.
  void Empty() {
    shared::detail::DestroyRange(m_pStart, m_pEnd);
    m_pEnd = m_pStart;
    m_Count = 0;
  }

  RArrayIterator Start() const { return RArrayIterator(m_pStart); }
  RArrayIterator End() const { return RArrayIterator(m_pEnd); }
  // Null for an array that never held an element.
  T* GetData() const { return m_pStart; }
  T* GetAt(int32_t index) const { return m_pStart + index; }
  T& operator[](int32_t index) const { return m_pStart[index]; }
  int32_t Count() const { return m_Count; }
  int32_t GetGrowBy() const { return m_GrowBy; }
  int32_t Capacity() const { return static_cast<int32_t>(m_pCapacityEnd - m_pStart); }

  // For range-for and the standard algorithms.
  T* begin() const { return m_pStart; }
  T* end() const { return m_pEnd; }

 private:
  static T* Allocate(std::size_t capacity) {
    if (capacity > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()) ||
        capacity > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
      throw std::bad_alloc();
    }
    return static_cast<T*>(::operator new(capacity * sizeof(T)));
  }

  // Takes a block that already holds copies of the current elements.
  void ReplaceBlock(T* block, std::size_t capacity) {
    shared::detail::DestroyRange(m_pStart, m_pEnd);
    ::operator delete(m_pStart);
    m_pStart = block;
    m_pEnd = block + m_Count;
    m_pCapacityEnd = block + capacity;
  }

  T* m_pStart = nullptr;
  T* m_pEnd = nullptr;
  T* m_pCapacityEnd = nullptr;
  int32_t m_Count = 0;
  int32_t m_GrowBy;
};
