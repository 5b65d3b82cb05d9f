// RGridCtrl<T>: the owner-drawn grid with a typed item array of its own, whose size is
// the grid base's item count (no list-box entries). Items are resource ids
// (T = unsigned int) or bitmap handles (T = HBITMAP); the cell drawing and measuring
// stay with the subclasses. Out of memory, AddItem and InitStorage answer -2 and
// change nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>

#include "RGridCtrlBase.h"
#include "mfc/CArray.h"
#include "mfc/Exceptions.h"

template <class T>
class RGridCtrl : public RGridCtrlBase {
 public:
  // The grid base's style bits (RGridCtrlBase.h).
  explicit RGridCtrl(int gridStyle) : RGridCtrlBase(static_cast<uint32_t>(gridStyle)) {}

  // `items` items, each a default T. The count, or -2 without memory or for a
  // negative count.
  int InitStorage(int items, UINT bytes) {
    if (items < 0) return RGridCtrlBase::InitStorage(items, bytes);
    try {
      m_Items.SetSize(items);
    } catch (const std::bad_alloc&) {
      return LB_ERRSPACE;
    } catch (CMemoryException* error) {
      error->Delete();
      return LB_ERRSPACE;
    }
    return RGridCtrlBase::InitStorage(items, bytes);
  }
  int GetCount() const { return static_cast<int>(m_Items.GetSize()); }

  // With the list-box sort bit in the style, after every item equal to `value` (items
  // compared as unsigned numbers); else at the end. The index, or -2 without memory.
  int AddItem(const T& value) {
    int index = GetCount();
    if (GetSafeHwnd() != nullptr && (GetStyle() & LBS_SORT) != 0) index = SortedIndex(value);
    try {
      m_Items.InsertAt(index, value);
    } catch (const std::bad_alloc&) {
      return LB_ERRSPACE;
    } catch (CMemoryException* error) {
      error->Delete();
      return LB_ERRSPACE;
    }
    RGridCtrlBase::InitStorage(GetCount(), 0);
    OnItemAdded(index);
    return index;
  }

  // The item at `index`; a default T outside the items.
  T GetItem(int index) const { return index >= 0 && index < GetCount() ? m_Items[index] : T(); }

 protected:
  CArray<T, const T&>& Items() { return m_Items; }

 private:
  static uintptr_t AsUnsigned(const T& value) {
    if constexpr (std::is_pointer_v<T>) return reinterpret_cast<uintptr_t>(value);
    else if constexpr (std::is_integral_v<T>) return static_cast<uintptr_t>(static_cast<std::make_unsigned_t<T>>(value));
    else return static_cast<uintptr_t>(value);
  }

  // The first index whose item is greater than `value`.
  int SortedIndex(const T& value) const {
    const T* first = m_Items.GetData();
    const T* last = first + m_Items.GetSize();
    return static_cast<int>(std::upper_bound(first, last, value, [](const T& a, const T& b) {
                              return AsUnsigned(a) < AsUnsigned(b);
                            }) - first);
  }

  CArray<T, const T&> m_Items;
};
