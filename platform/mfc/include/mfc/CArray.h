// The growable array template. Elements are constructed and destroyed as the array
// grows and shrinks. An index out of range throws CInvalidArgException rather than
// touching memory that is not the array's; a negative size or count too.
#pragma once

#include <algorithm>
#include <vector>

#include "mfc/CObject.h"
#include "mfc/Exceptions.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_items.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }

  // growBy is the number of elements added each time the array must grow; -1 keeps
  // the current setting. Storage grows at least geometrically, whatever it is.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    if (newSize < 0) AfxThrowInvalidArgException();
    if (growBy >= 0) m_growBy = growBy;
    m_items.resize(static_cast<size_t>(newSize));
  }
  void FreeExtra() { m_items.shrink_to_fit(); }
  void RemoveAll() { m_items.clear(); }

  const TYPE& GetAt(INT_PTR index) const { return m_items[Checked(index)]; }
  TYPE& GetAt(INT_PTR index) { return m_items[Checked(index)]; }
  void SetAt(INT_PTR index, ARG_TYPE element) { m_items[Checked(index)] = element; }
  TYPE& ElementAt(INT_PTR index) { return m_items[Checked(index)]; }
  const TYPE& ElementAt(INT_PTR index) const { return m_items[Checked(index)]; }
  const TYPE* GetData() const { return m_items.data(); }
  TYPE* GetData() { return m_items.data(); }
  const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
  TYPE& operator[](INT_PTR index) { return ElementAt(index); }

  // Grows the array to hold `index` first.
  void SetAtGrow(INT_PTR index, ARG_TYPE element) {
    if (index < 0) AfxThrowInvalidArgException();
    if (index >= GetSize()) {
      TYPE copy(element);  // the element may live in the array being grown
      SetSize(index + 1);
      m_items[static_cast<size_t>(index)] = std::move(copy);
      return;
    }
    m_items[static_cast<size_t>(index)] = element;
  }
  INT_PTR Add(ARG_TYPE element) {
    TYPE copy(element);
    m_items.push_back(std::move(copy));
    return GetSize() - 1;
  }
  // Returns the index of the first appended element.
  INT_PTR Append(const CArray& source) {
    INT_PTR first = GetSize();
    if (&source == this) {
      std::vector<TYPE> copy(m_items);
      m_items.insert(m_items.end(), copy.begin(), copy.end());
    } else {
      m_items.insert(m_items.end(), source.m_items.begin(), source.m_items.end());
    }
    return first;
  }
  void Copy(const CArray& source) {
    if (&source != this) m_items = source.m_items;
  }

  // An index at or past the end grows the array to it first.
  void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
    if (index < 0 || count < 0) AfxThrowInvalidArgException();
    TYPE copy(element);
    if (index >= GetSize()) SetSize(index);
    m_items.insert(m_items.begin() + index, static_cast<size_t>(count), copy);
  }
  void InsertAt(INT_PTR startIndex, CArray* newArray) {
    if (newArray == nullptr || startIndex < 0) AfxThrowInvalidArgException();
    std::vector<TYPE> copy(newArray->m_items);
    if (startIndex >= GetSize()) SetSize(startIndex);
    m_items.insert(m_items.begin() + startIndex, copy.begin(), copy.end());
  }
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || count < 0 || index > GetSize() - count) AfxThrowInvalidArgException();
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
  }

 private:
  size_t Checked(INT_PTR index) const {
    if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<size_t>(index);
  }

  std::vector<TYPE> m_items;
  INT_PTR m_growBy = 0;
};
