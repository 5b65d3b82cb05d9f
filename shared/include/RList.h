// RList<T>: circular doubly linked list through an embedded sentinel node, one
// allocation per element. The sentinel's value is a default-constructed T that is never
// an element, so T must be default-constructible.
//
// Positions are not checked: never remove End() or from an empty list. An allocation
// failure throws std::bad_alloc before anything is linked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

template <class T>
class RList {
  struct RListNode {
    RListNode* m_pPrev;
    RListNode* m_pNext;
    T m_Value;
  };

 public:
  class RListIterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    RListIterator() = default;

    T& operator*() const { return m_pNode->m_Value; }
    T* operator->() const { return &m_pNode->m_Value; }
    RListIterator& operator++() { m_pNode = m_pNode->m_pNext; return *this; }
    RListIterator operator++(int) { RListIterator old = *this; m_pNode = m_pNode->m_pNext; return old; }
    RListIterator& operator--() { m_pNode = m_pNode->m_pPrev; return *this; }
    RListIterator operator--(int) { RListIterator old = *this; m_pNode = m_pNode->m_pPrev; return old; }
    bool operator==(const RListIterator& other) const { return m_pNode == other.m_pNode; }
    bool operator!=(const RListIterator& other) const { return m_pNode != other.m_pNode; }

   private:
    friend class RList;
    explicit RListIterator(RListNode* node) : m_pNode(node) {}
    RListNode* m_pNode = nullptr;
  };

  using YIterator = RListIterator;

  RList() : m_Sentinel{&m_Sentinel, &m_Sentinel, T()} {}

  RList(const RList& other) : RList() { AppendAll(other); }

  // Assigning a list to itself leaves it unchanged.
  RList& operator=(const RList& other) {
    if (&other != this) {
      Empty();
      AppendAll(other);
    }
    return *this;
  }

  virtual ~RList() { Empty(); }

  RListIterator Start() const { return RListIterator(m_Sentinel.m_pNext); }
  RListIterator End() const { return RListIterator(m_pEnd); }
  RListIterator begin() const { return Start(); }
  RListIterator end() const { return End(); }

  // Links a copy of value before position.
  void InsertAt(RListIterator position, const T& value) {
    RListNode* next = position.m_pNode;
    RListNode* node = new RListNode{next->m_pPrev, next, value};
    next->m_pPrev->m_pNext = node;
    next->m_pPrev = node;
    ++m_Count;
  }

  void InsertAtEnd(const T& value) { InsertAt(End(), value); }

  // Unlinks and frees the node; a pointer value is not deleted.
  void RemoveAt(RListIterator position) {
    RListNode* node = position.m_pNode;
    node->m_pPrev->m_pNext = node->m_pNext;
    node->m_pNext->m_pPrev = node->m_pPrev;
    delete node;
    --m_Count;
  }

  void Empty() {
    while (Start() != End()) RemoveAt(RListIterator(m_Sentinel.m_pPrev));
  }

  int32_t Count() const { return m_Count; }

 private:
  void AppendAll(const RList& other) {
    for (RListNode* node = other.m_Sentinel.m_pNext; node != other.m_pEnd; node = node->m_pNext) {
      InsertAtEnd(node->m_Value);
    }
  }

  mutable RListNode m_Sentinel;
  RListNode* const m_pEnd = &m_Sentinel;
  int32_t m_Count = 0;
};

// Deletes every non-null element through its virtual destructor, then empties the list.
template <class T>
void DeleteAllItems(RList<T*>& list) {
  for (typename RList<T*>::RListIterator it = list.Start(); it != list.End(); ++it) {
    delete *it;
  }
  list.Empty();
}
