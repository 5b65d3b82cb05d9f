// Item ids and the shell allocator.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "shell_internal.h"

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IEnumIDList = {0x000214F2, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace win::shell {
namespace {

// One allocator for the process; its count only keeps the COM rules.
class ShellAllocator final : public IMalloc {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = iid == IID_IUnknown || iid == IID_IMalloc ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++count_; }
  // Nothing is deleted when the count reaches its floor of 1, so the pointer from Allocator()
  // stays valid however callers balance their calls.
  ULONG Release() override { return count_ > 1 ? --count_ : 1; }
  // A size of 0 asks for one byte, because malloc(0) may return null and callers here read null as
  // out of memory.
  void* Alloc(SIZE_T size) override { return std::malloc(size ? size : 1); }
  void* Realloc(void* block, SIZE_T size) override { return std::realloc(block, size ? size : 1); }
  void Free(void* block) override { std::free(block); }
  SIZE_T GetSize(void* block) override { return block ? malloc_usable_size(block) : static_cast<SIZE_T>(-1); }
  int DidAlloc(void* block) override { return block ? -1 : 0; }
  void HeapMinimize() override {}

 private:
  std::atomic<ULONG> count_{1};
};

USHORT SizeOf(LPCITEMIDLIST list) {
  USHORT total = 0;
  for (LPCITEMIDLIST at = list; at && at->mkid.cb; at = NextLevel(at)) total += at->mkid.cb;
  return total;
}

}  // namespace

IMalloc* Allocator() {
  static ShellAllocator* allocator = new ShellAllocator;  // lives for the process
  return allocator;
}

LPITEMIDLIST NewEmptyList() {
  auto* list = static_cast<LPITEMIDLIST>(Allocator()->Alloc(sizeof(USHORT)));
  if (list) list->mkid.cb = 0;
  return list;
}

LPITEMIDLIST AppendItem(LPCITEMIDLIST list, const Item& item) {
  // One level is its two-byte cb, the kind byte, the name and a zero: "Computer" takes 2 + 1 + 8 +
  // 1 = 12 bytes.
  const size_t own = sizeof(USHORT) + 1 + item.name.size() + 1;
  const USHORT before = SizeOf(list);
  // cb is a 16-bit field, and with the terminator counted in, the result also stays within what
  // SizeOf can add up.
  if (own + before + sizeof(USHORT) > 0xFFFF) return nullptr;
  auto* bytes = static_cast<BYTE*>(Allocator()->Alloc(before + own + sizeof(USHORT)));
  if (!bytes) return nullptr;
  if (before) std::memcpy(bytes, list, before);
  BYTE* at = bytes + before;
  const USHORT cb = static_cast<USHORT>(own);
  // A level may start at an odd address, after one of 13 bytes for instance, so cb is copied
  // bytewise.
  std::memcpy(at, &cb, sizeof cb);
  at[2] = static_cast<BYTE>(item.kind);
  std::memcpy(at + 3, item.name.c_str(), item.name.size() + 1);
  std::memset(at + own, 0, sizeof(USHORT));
  return reinterpret_cast<LPITEMIDLIST>(bytes);
}

LPITEMIDLIST NewItemList(const Item& item) { return AppendItem(nullptr, item); }

bool ReadItem(LPCITEMIDLIST list, Item& item) {
  if (!list) return false;
  USHORT cb;
  std::memcpy(&cb, list, sizeof cb);
  // The shortest level is 4 bytes: cb, kind and a lone zero. This test comes before bytes[2] and
  // bytes[cb - 1] are read.
  if (cb < 4) return false;
  const BYTE* bytes = reinterpret_cast<const BYTE*>(list);
  const BYTE kind = bytes[2];
  // The zero in the last byte bounds the name, as assign below reads up to the first zero it
  // meets.
  if (kind < 1 || kind > 3 || bytes[cb - 1] != 0) return false;
  item.kind = static_cast<ItemKind>(kind);
  item.name.assign(reinterpret_cast<const char*>(bytes + 3));
  return true;
}

// After the last level this returns the terminator, not null, so loops must test cb as well as the
// pointer.
LPCITEMIDLIST NextLevel(LPCITEMIDLIST list) {
  if (!list || list->mkid.cb == 0) return nullptr;
  return reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(list) + list->mkid.cb);
}

}  // namespace win::shell

HRESULT SHGetMalloc(IMalloc** allocator) {
  if (!allocator) return E_INVALIDARG;
  *allocator = win::shell::Allocator();
  (*allocator)->AddRef();
  return S_OK;
}
