// The collection classes: the templates, the classes made of them for pointers,
// objects, strings and numbers, and the typed-pointer wrappers over those.
#pragma once

#include "mfc/CArray.h"
#include "mfc/CList.h"
#include "mfc/CMap.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"

class CPtrArray : public CArray<void*, void*> {
  // Gives the class run-time type information for IsKindOf; a matching IMPLEMENT_DYNAMIC must
  // stand in one source file. The DYNAMIC form does not let CRuntimeClass create an instance.
  DECLARE_DYNAMIC(CPtrArray)
};
class CObArray : public CArray<CObject*, CObject*> {
  DECLARE_DYNAMIC(CObArray)
};
// Elements are held as CString but passed as LPCSTR, so the array keeps its own text and the
// caller's buffer may change after the call.
class CStringArray : public CArray<CString, LPCSTR> {
  DECLARE_DYNAMIC(CStringArray)
 public:
  using CArray<CString, LPCSTR>::Add;
  // Only the character pointer is passed on, so text after an embedded null character is not
  // stored.
  INT_PTR Add(const CString& element) { return CArray<CString, LPCSTR>::Add(element.GetString()); }
};
class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_DYNAMIC(CByteArray)
};
class CWordArray : public CArray<WORD, WORD> {
  DECLARE_DYNAMIC(CWordArray)
};
class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_DYNAMIC(CDWordArray)
};
class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)
};

class CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
 public:
  // Constructors are not inherited, so the block size is passed on here; explicit keeps a plain
  // number from converting into a list.
  explicit CPtrList(INT_PTR blockSize = 10) : CList(blockSize) {}
};
class CObList : public CList<CObject*, CObject*> {
  DECLARE_DYNAMIC(CObList)
 public:
  explicit CObList(INT_PTR blockSize = 10) : CList(blockSize) {}
};
class CStringList : public CList<CString, LPCSTR> {
  DECLARE_DYNAMIC(CStringList)
 public:
  explicit CStringList(INT_PTR blockSize = 10) : CList(blockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
  DECLARE_DYNAMIC(CMapPtrToPtr)
 public:
  explicit CMapPtrToPtr(INT_PTR blockSize = 10) : CMap(blockSize) {}
};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
  DECLARE_DYNAMIC(CMapWordToPtr)
 public:
  explicit CMapWordToPtr(INT_PTR blockSize = 10) : CMap(blockSize) {}
};
class CMapStringToPtr : public CMap<CString, LPCSTR, void*, void*> {
  DECLARE_DYNAMIC(CMapStringToPtr)
 public:
  explicit CMapStringToPtr(INT_PTR blockSize = 10) : CMap(blockSize) {}
};
class CMapStringToOb : public CMap<CString, LPCSTR, CObject*, CObject*> {
  DECLARE_DYNAMIC(CMapStringToOb)
 public:
  explicit CMapStringToOb(INT_PTR blockSize = 10) : CMap(blockSize) {}
};
class CMapStringToString : public CMap<CString, LPCSTR, CString, LPCSTR> {
  DECLARE_DYNAMIC(CMapStringToString)
 public:
  explicit CMapStringToString(INT_PTR blockSize = 10) : CMap(blockSize) {}
};

// Arrays and lists of pointers to one type over CPtrArray / CObArray (CPtrList /
// CObList): the same storage, with the element type restored on the way out.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
 public:
  // The cast is unchecked: an element stored through the base class as another type comes back as
  // a wrong TYPE without any error.
  TYPE GetAt(INT_PTR index) const { return static_cast<TYPE>(BASE_CLASS::GetAt(index)); }
  // Reinterprets the slot itself, so no pointer adjustment takes place. Over CObArray, TYPE must
  // therefore have its CObject part at offset zero.
  TYPE& ElementAt(INT_PTR index) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(index)); }
  void SetAt(INT_PTR index, TYPE element) { BASE_CLASS::SetAt(index, element); }
  void SetAtGrow(INT_PTR index, TYPE element) { BASE_CLASS::SetAtGrow(index, element); }
  INT_PTR Add(TYPE element) { return BASE_CLASS::Add(element); }
  INT_PTR Append(const CTypedPtrArray& source) { return BASE_CLASS::Append(source); }
  void Copy(const CTypedPtrArray& source) { BASE_CLASS::Copy(source); }
  // Repeats one pointer, not the object: InsertAt(2, p, 3) puts p at 2, 3 and 4, so deleting the
  // object of each slot would delete it three times.
  void InsertAt(INT_PTR index, TYPE element, INT_PTR count = 1) { BASE_CLASS::InsertAt(index, element, count); }
  TYPE operator[](INT_PTR index) const { return GetAt(index); }
  // Returns the slot, so that a[i] = p stores; the const form above returns a copy of the pointer.
  TYPE& operator[](INT_PTR index) { return ElementAt(index); }
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
 public:
  // BASE_CLASS must have a constructor that takes the block size, as CPtrList and CObList do.
  explicit CTypedPtrList(INT_PTR blockSize = 10) : BASE_CLASS(blockSize) {}

  TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
  TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
  // Unlinks the element without deleting the object it points to. The list must not be empty.
  TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
  TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
  POSITION AddHead(TYPE element) { return BASE_CLASS::AddHead(element); }
  POSITION AddTail(TYPE element) { return BASE_CLASS::AddTail(element); }
  // Returns the element at position and moves position on, to null after the last; test it before
  // each call.
  TYPE GetNext(POSITION& position) const { return static_cast<TYPE>(BASE_CLASS::GetNext(position)); }
  TYPE GetPrev(POSITION& position) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(position)); }
  TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
  void SetAt(POSITION position, TYPE element) { BASE_CLASS::SetAt(position, element); }
  POSITION InsertBefore(POSITION position, TYPE element) { return BASE_CLASS::InsertBefore(position, element); }
  POSITION InsertAfter(POSITION position, TYPE element) { return BASE_CLASS::InsertAfter(position, element); }
  // Compares pointers, not the objects' contents. The search begins after startAfter, so passing
  // the last result finds the next duplicate.
  POSITION Find(TYPE value, POSITION startAfter = nullptr) const { return BASE_CLASS::Find(value, startAfter); }
};

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
 public:
  explicit CTypedPtrMap(INT_PTR blockSize = 10) : BASE_CLASS(blockSize) {}

  BOOL Lookup(KEY key, VALUE& value) const {
    // The base fills a reference to its own value type, which a VALUE& cannot stand in for.
    // Starting from nullptr limits this template to maps with pointer values.
    typename BASE_CLASS::ValueType raw = nullptr;
    // On a miss the caller's value keeps what it held before.
    if (!BASE_CLASS::Lookup(key, raw)) return FALSE;
    value = static_cast<VALUE>(raw);
    return TRUE;
  }
  // An existing key gets the new pointer; the object of the old one is not deleted.
  void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
  BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
  void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
    typename BASE_CLASS::KeyType rawKey{};
    typename BASE_CLASS::ValueType raw = nullptr;
    BASE_CLASS::GetNextAssoc(position, rawKey, raw);
    // rawKey ends with this call, so KEY must hold its own copy and not point into it.
    key = static_cast<KEY>(rawKey);
    value = static_cast<VALUE>(raw);
  }
};
