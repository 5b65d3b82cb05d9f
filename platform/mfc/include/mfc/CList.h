// The doubly linked list template. A POSITION names one node; it stays valid until
// that node is removed. A null POSITION where a node is needed throws
// CInvalidArgException; so does the head or tail of an empty list.
#pragma once

#include "mfc/CObject.h"
#include "mfc/Exceptions.h"

namespace zyl::mfc {
struct Position;  // never defined: POSITION only names nodes
}
typedef zyl::mfc::Position* POSITION;

#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
  struct Node {
    Node* next;
    Node* prev;
    TYPE data;
  };

 public:
  explicit CList(INT_PTR blockSize = 10) { (void)blockSize; }
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  TYPE& GetHead() { return NonEmpty(m_head)->data; }
  const TYPE& GetHead() const { return NonEmpty(m_head)->data; }
  TYPE& GetTail() { return NonEmpty(m_tail)->data; }
  const TYPE& GetTail() const { return NonEmpty(m_tail)->data; }

  TYPE RemoveHead() {
    Node* node = NonEmpty(m_head);
    TYPE data = node->data;
    Unlink(node);
    return data;
  }
  TYPE RemoveTail() {
    Node* node = NonEmpty(m_tail);
    TYPE data = node->data;
    Unlink(node);
    return data;
  }

  POSITION AddHead(ARG_TYPE element) { return InsertBeforeNode(m_head, element); }
  POSITION AddTail(ARG_TYPE element) { return InsertAfterNode(m_tail, element); }
  void AddHead(CList* newList) {
    if (newList == nullptr) AfxThrowInvalidArgException();
    CList copy;
    copy.AddTail(newList);
    for (Node* n = copy.m_tail; n != nullptr; n = n->prev) AddHead(n->data);
  }
  void AddTail(CList* newList) {
    if (newList == nullptr) AfxThrowInvalidArgException();
    Node* last = newList->m_tail;  // stops at the old tail when a list appends itself
    for (Node* n = newList->m_head; n != nullptr; n = n->next) {
      AddTail(n->data);
      if (n == last) break;
    }
  }

  void RemoveAll() {
    while (m_head != nullptr) Unlink(m_head);
  }

  POSITION GetHeadPosition() const { return ToPosition(m_head); }
  POSITION GetTailPosition() const { return ToPosition(m_tail); }
  // The element at `position`, which moves to the next (previous) one or to null.
  TYPE& GetNext(POSITION& position) {
    Node* node = FromPosition(position);
    position = ToPosition(node->next);
    return node->data;
  }
  const TYPE& GetNext(POSITION& position) const {
    Node* node = FromPosition(position);
    position = ToPosition(node->next);
    return node->data;
  }
  TYPE& GetPrev(POSITION& position) {
    Node* node = FromPosition(position);
    position = ToPosition(node->prev);
    return node->data;
  }
  const TYPE& GetPrev(POSITION& position) const {
    Node* node = FromPosition(position);
    position = ToPosition(node->prev);
    return node->data;
  }
  TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
  const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
  void SetAt(POSITION position, ARG_TYPE element) { FromPosition(position)->data = element; }
  void RemoveAt(POSITION position) { Unlink(FromPosition(position)); }

  // A null position inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION position, ARG_TYPE element) {
    return InsertBeforeNode(position != nullptr ? FromPosition(position) : m_head, element);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE element) {
    return InsertAfterNode(position != nullptr ? FromPosition(position) : m_tail, element);
  }

  // The first node after `startAfter` (null: from the head) equal to the value.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    Node* n = startAfter != nullptr ? FromPosition(startAfter)->next : m_head;
    for (; n != nullptr; n = n->next)
      if (n->data == searchValue) return ToPosition(n);
    return nullptr;
  }
  // Null for an index out of range.
  POSITION FindIndex(INT_PTR index) const {
    if (index < 0 || index >= m_count) return nullptr;
    Node* n = m_head;
    while (index-- > 0) n = n->next;
    return ToPosition(n);
  }

 private:
  static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
  static Node* FromPosition(POSITION position) {
    if (position == nullptr || position == BEFORE_START_POSITION) AfxThrowInvalidArgException();
    return reinterpret_cast<Node*>(position);
  }
  static Node* NonEmpty(Node* node) {
    if (node == nullptr) AfxThrowInvalidArgException();
    return node;
  }

  POSITION InsertBeforeNode(Node* at, ARG_TYPE element) {
    Node* node = new Node{at, at != nullptr ? at->prev : m_tail, TYPE(element)};
    Link(node);
    return ToPosition(node);
  }
  POSITION InsertAfterNode(Node* at, ARG_TYPE element) {
    Node* node = new Node{at != nullptr ? at->next : nullptr, at, TYPE(element)};
    Link(node);
    return ToPosition(node);
  }
  void Link(Node* node) {
    if (node->prev != nullptr) node->prev->next = node;
    else m_head = node;
    if (node->next != nullptr) node->next->prev = node;
    else m_tail = node;
    ++m_count;
  }
  void Unlink(Node* node) {
    if (node->prev != nullptr) node->prev->next = node->next;
    else m_head = node->next;
    if (node->next != nullptr) node->next->prev = node->prev;
    else m_tail = node->prev;
    --m_count;
    delete node;
  }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  INT_PTR m_count = 0;
};
