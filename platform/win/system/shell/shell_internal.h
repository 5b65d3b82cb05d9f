// The shell namespace's places and item ids.
#pragma once

#include <string>
#include <vector>

#include "win/system/shell.h"

namespace win::shell {

enum class ItemKind : BYTE { Computer = 1, Place = 2, Entry = 3 };

// One level of an id list: a kind byte and a name with its zero.
struct Item {
  ItemKind kind;
  std::string name;
};

// What an id list leads to.
struct Target {
  enum class Where { Desktop, Computer, Path } where = Where::Desktop;
  std::string path;    // 1252, without a trailing '/' except for "/"
  std::string volume;  // a volume's mount point ending in '/'; empty elsewhere
  std::string name;    // the last level's own name
};

IMalloc* Allocator();
// A one-level list for `item`, or an empty list, from the shell allocator.
LPITEMIDLIST NewItemList(const Item& item);
LPITEMIDLIST NewEmptyList();
// The first level of `list`; false for an empty list or a level that is no item.
bool ReadItem(LPCITEMIDLIST list, Item& item);
LPCITEMIDLIST NextLevel(LPCITEMIDLIST list);
// A copy of `list` with `item` appended.
LPITEMIDLIST AppendItem(LPCITEMIDLIST list, const Item& item);

std::string DesktopPath();
std::string Join(const std::string& folder, const std::string& name);

// The place `item` names inside `base`; false when there is none.
bool Step(const Target& base, const Item& item, Target& out);
// Follows every level of `list` from `base`.
bool Resolve(const Target& base, LPCITEMIDLIST list, Target& out);
bool IsFolder(const Target& target);
ULONG AttributesOf(const Target& target);
std::string DisplayName(const Target& target, DWORD flags);
// The items of a folder, in its listing order.
std::vector<Item> Children(const Target& folder, DWORD flags);

IShellFolder* NewShellFolder(const Target& target);
IEnumIDList* NewItemEnumerator(std::vector<Item> items);

// Icons of the system image lists.
int IconIndexOf(const Target& target, bool open);

// Starts the mount watch once, on the calling thread's message loop.
void StartVolumeWatch();

}  // namespace win::shell
