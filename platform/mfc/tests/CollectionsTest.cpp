/*
 * Puts the MFC-style array, list and map classes through edits, searches and iteration, and
 * compares what they hold with plain C++ values. Array contents are copied into a std::vector by a
 * helper, while one map runs beside a std::map that receives the same operations. Calls expected
 * to fail run inside a helper that turns a thrown CInvalidArgException into a bool. The tests
 * build their own containers, so no state passes between them.
 */
#include "mfc/Collections.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

template <class Array>
std::vector<int> Items(const Array& array) {
  std::vector<int> items;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) items.push_back(static_cast<int>(array[i]));
  return items;
}

// Exceptions are thrown as pointers here, so the class is read before Delete ends the object's
// use. The result is false both when nothing is thrown and when the CException is of another
// class.
template <class F>
bool ThrowsInvalidArg(F action) {
  try {
    action();
  } catch (CException* e) {
    bool right = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
    e->Delete();
    return right;
  }
  return false;
}

// Catches array edits that shift, grow or drop elements wrongly.
TEST(CArrayTest, EditsAsTable) {
  using Edit = void (*)(CArray<int, int>&);
  struct Case {
    const char* name;
    Edit edit;
    // Expected contents start from {1, 2, 3}. Inserting 8 at index 5 grows the array to six
    // elements, and the skipped indices 3 and 4 hold 0; SetAtGrow(4, 5) fills index 3 the same
    // way.
    std::vector<int> expected;
  } cases[] = {
      {"add", [](CArray<int, int>& a) { a.Add(9); }, {1, 2, 3, 9}},
      {"insert middle", [](CArray<int, int>& a) { a.InsertAt(1, 7, 2); }, {1, 7, 7, 2, 3}},
      {"insert past end", [](CArray<int, int>& a) { a.InsertAt(5, 8); }, {1, 2, 3, 0, 0, 8}},
      {"remove", [](CArray<int, int>& a) { a.RemoveAt(0, 2); }, {3}},
      {"set at grow", [](CArray<int, int>& a) { a.SetAtGrow(4, 5); }, {1, 2, 3, 0, 5}},
      {"shrink", [](CArray<int, int>& a) { a.SetSize(1); }, {1}},
      {"append self", [](CArray<int, int>& a) { a.Append(a); }, {1, 2, 3, 1, 2, 3}},
      {"element at", [](CArray<int, int>& a) { a.ElementAt(2) = 4; }, {1, 2, 4}},
      {"remove all", [](CArray<int, int>& a) { a.RemoveAll(); }, {}},
  };
  for (const Case& c : cases) {
    CArray<int, int> array;
    for (int v : {1, 2, 3}) array.Add(v);
    c.edit(array);
    EXPECT_EQ(Items(array), c.expected) << c.name;
    // The size is cast before subtracting: for the emptied array, 0 - 1 in the unsigned type would
    // wrap instead of giving -1.
    EXPECT_EQ(array.GetUpperBound(), static_cast<INT_PTR>(c.expected.size()) - 1) << c.name;
  }
}

// Catches an index outside the array reaching memory.
TEST(CArrayTest, BadIndicesThrow) {
  CArray<int, int> array;
  array.Add(1);
  EXPECT_TRUE(ThrowsInvalidArg([&] { (void)array.GetAt(1); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { (void)array[-1]; }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetAt(5, 0); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { array.RemoveAt(0, 2); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetSize(-1); }));
  // The refused calls must leave the array as it was.
  EXPECT_EQ(Items(array), std::vector<int>{1});
}

// Catches element copies that alias the array while it grows.
TEST(CArrayTest, AddOwnElementWhileGrowing) {
  // Passing const CString& hands Add a reference into the array's own storage. When growth moves
  // that storage, the reference would dangle unless the value is copied first.
  CArray<CString, const CString&> array;
  array.Add(CString("primo"));
  for (int i = 0; i < 100; ++i) array.Add(array[0]);
  EXPECT_EQ(array.GetSize(), 101);
  EXPECT_STREQ(array[100], "primo");
}

// Catches string arrays and typed pointer arrays that lose their elements' types.
TEST(CArrayTest, StringAndTypedPointerArrays) {
  CStringArray names;
  names.Add("uno");
  names.Add(CString("due"));
  names.InsertAt(0, "zero");
  EXPECT_STREQ(names[0], "zero");
  EXPECT_STREQ(names.GetAt(2), "due");
  EXPECT_TRUE(names.IsKindOf(RUNTIME_CLASS(CStringArray)));

  struct Entry {
    int id;
  };
  Entry a{1}, b{2};
  CTypedPtrArray<CPtrArray, Entry*> entries;
  entries.Add(&a);
  entries.Add(&b);
  Entry* second = entries[1];
  EXPECT_EQ(second->id, 2);
  entries.ElementAt(0) = &b;
  EXPECT_EQ(entries.GetAt(0), &b);
}

// Catches list links broken by insertion or removal at either end.
TEST(CListTest, NavigationAndEdits) {
  CList<int, int> list;
  list.AddTail(2);
  list.AddTail(3);
  list.AddHead(1);
  // The POSITION stays bound to the node holding 3 while neighbours are added, so it serves both
  // inserts and the later RemoveAt.
  POSITION three = list.Find(3);
  ASSERT_NE(three, nullptr);
  list.InsertBefore(three, 25);
  list.InsertAfter(three, 4);
  list.InsertAfter(nullptr, 5);  // null: at the tail

  std::vector<int> forward;
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) forward.push_back(list.GetNext(p));
  EXPECT_EQ(forward, (std::vector<int>{1, 2, 25, 3, 4, 5}));
  std::vector<int> backward;
  for (POSITION p = list.GetTailPosition(); p != nullptr;) backward.push_back(list.GetPrev(p));
  EXPECT_EQ(backward, (std::vector<int>{5, 4, 3, 25, 2, 1}));

  // Removing 3, then both ends, leaves {2, 25, 4}: index 1 is 25 and index 3 is one past the last,
  // for which FindIndex gives null.
  list.RemoveAt(three);
  EXPECT_EQ(list.RemoveHead(), 1);
  EXPECT_EQ(list.RemoveTail(), 5);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetAt(list.FindIndex(1)), 25);
  EXPECT_EQ(list.FindIndex(3), nullptr);
  EXPECT_EQ(list.Find(3), nullptr);

  list.AddTail(&list);  // appending itself doubles it once
  EXPECT_EQ(list.GetCount(), 6);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(ThrowsInvalidArg([&] { (void)list.GetHead(); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveTail(); }));
}

// Catches string lists comparing pointers instead of text.
TEST(CListTest, StringListFindsByText) {
  CStringList list;
  list.AddTail("alfa");
  list.AddTail("beta");
  // The key lives in its own buffer, so a comparison of addresses with the stored text would fail.
  std::string key = "beta";
  POSITION p = list.Find(key.c_str());
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(list.GetAt(p), "beta");
}

// Catches lookups, replacement and removal that disagree with a reference map, and
// iteration that skips or repeats entries.
TEST(CMapTest, AgreesWithReferenceMap) {
  CMap<int, int, CString, LPCSTR> map;
  map.InitHashTable(17);
  std::map<int, std::string> reference;
  for (int i = 0; i < 200; ++i) {
    // 37 and 101 share no factor, so i = 0 to 100 yields 101 different keys and later steps come
    // back to them, exercising replacement.
    int key = (i * 37) % 101;
    std::string value = "v" + std::to_string(i);
    map.SetAt(key, value.c_str());
    reference[key] = value;
    if (i % 7 == 0) {
      // Removal meets both absent and present keys: i = 0 tries 1, not yet stored, while i = 35
      // gives key 83 and removes 84, stored at i = 5.
      EXPECT_EQ(map.RemoveKey(key + 1) != 0, reference.erase(key + 1) == 1);
    }
  }
  EXPECT_EQ(map.GetCount(), static_cast<INT_PTR>(reference.size()));
  for (const auto& [key, value] : reference) {
    CString found;
    ASSERT_TRUE(map.Lookup(key, found)) << key;
    EXPECT_EQ(found.Bytes(), value);
  }
  CString untouched = "same";
  EXPECT_FALSE(map.Lookup(1000, untouched));
  EXPECT_STREQ(untouched, "same");

  std::map<int, std::string> seen;
  POSITION p = map.GetStartPosition();
  while (p != nullptr) {
    int key;
    CString value;
    // GetNextAssoc fills key and value and advances p. A failed emplace exposes a repeated key;
    // the final comparison exposes a skipped one.
    map.GetNextAssoc(p, key, value);
    EXPECT_TRUE(seen.emplace(key, value.Bytes()).second) << "repeated " << key;
  }
  EXPECT_EQ(seen, reference);
}

// Catches the documented iteration order changing: buckets in order, newest first.
TEST(CMapTest, IterationOrder) {
  CMap<int, int, int, int> map;
  map.InitHashTable(3);
  // Keys hash as key >> 4: 0 and 48 share bucket 0, 16 is in bucket 1, 32 in 2.
  for (int key : {0, 32, 16, 48}) map[key] = key;
  std::vector<int> order;
  for (POSITION p = map.GetStartPosition(); p != nullptr;) {
    int key, value;
    map.GetNextAssoc(p, key, value);
    order.push_back(key);
  }
  EXPECT_EQ(order, (std::vector<int>{48, 0, 16, 32}));
  CMap<int, int, int, int> empty;
  EXPECT_EQ(empty.GetStartPosition(), nullptr);
}

// Catches string keys hashed or compared by pointer.
TEST(CMapTest, StringKeysAndTypedMap) {
  CMapStringToString names;
  std::string key = "chiave";
  names[key.c_str()] = "valore";
  CString value;
  EXPECT_TRUE(names.Lookup("chiave", value));
  EXPECT_STREQ(value, "valore");
  EXPECT_FALSE(names.Lookup("Chiave", value));

  int payload = 5;
  // The wrapper lets Lookup write straight to an int* although the base map stores untyped
  // pointers.
  CTypedPtrMap<CMapStringToPtr, CString, int*> typed;
  typed.SetAt("x", &payload);
  int* out = nullptr;
  EXPECT_TRUE(typed.Lookup("x", out));
  EXPECT_EQ(out, &payload);
  EXPECT_TRUE(typed.RemoveKey("x"));
  EXPECT_FALSE(typed.Lookup("x", out));
}

}  // namespace
