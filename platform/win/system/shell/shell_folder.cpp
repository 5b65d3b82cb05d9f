// The folder and enumerator objects, the Desktop and the special folders.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "shell_internal.h"
#include "win/codepage.h"
#include "win/detail/user_folders.h"

namespace win::shell {
namespace {

// Reference counting and interface lookup shared by both objects here. The count starts at 1, so
// whoever creates an object already holds a reference and must release it.
template <class Interface>
class Counted : public Interface {
 public:
  ULONG AddRef() override { return ++count_; }
  ULONG Release() override {
    const ULONG left = --count_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  HRESULT Answer(REFIID iid, REFIID own, void** object) {
    if (!object) return E_POINTER;
    *object = iid == IID_IUnknown || iid == own ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  // Virtual so that delete this in Release also destroys the derived class's members; protected so
  // that outside code must go through Release.
  virtual ~Counted() = default;

 private:
  std::atomic<ULONG> count_{1};
};

// Walks a list of items fixed at creation, so later changes on disk don't show until the folder is
// enumerated again. Next builds the id lists one by one as they are asked for.
class ItemEnumerator final : public Counted<IEnumIDList> {
 public:
  explicit ItemEnumerator(std::vector<Item> items) : items_(std::move(items)) {}
  HRESULT QueryInterface(REFIID iid, void** object) override { return Answer(iid, IID_IEnumIDList, object); }
  HRESULT Next(ULONG count, LPITEMIDLIST* lists, ULONG* fetched) override {
    if (!lists || (count > 1 && !fetched)) return E_INVALIDARG;
    ULONG done = 0;
    while (done < count && next_ < items_.size()) {
      lists[done] = NewItemList(items_[next_]);
      // When no list can be built next_ stays put, so the next call tries the same item again.
      if (!lists[done]) break;
      ++done;
      ++next_;
    }
    if (fetched) *fetched = done;
    // Asking for 5 with 3 left fills three slots, sets fetched to 3 and returns S_FALSE.
    return done == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    next_ = std::min(items_.size(), next_ + count);
    return next_ < items_.size() ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnumIDList** copy) override {
    if (!copy) return E_INVALIDARG;
    auto* twin = new ItemEnumerator(items_);
    twin->next_ = next_;
    *copy = twin;
    return S_OK;
  }

 private:
  std::vector<Item> items_;
  size_t next_ = 0;
};

int CompareNames(const std::string& a, const std::string& b) {
  const int folded = lstrcmpiA(a.c_str(), b.c_str());
  // Names that differ only in case may be separate files, so a byte comparison breaks the tie and
  // 0 means identical names.
  return folded ? folded : std::strcmp(a.c_str(), b.c_str());
}

HRESULT CompareCode(int result) {
  const short sign = result < 0 ? -1 : result > 0 ? 1 : 0;
  // The sign travels in the low 16 bits: -1 becomes 0x0000FFFF, which still counts as success.
  // Without the USHORT cast it would extend to 0xFFFFFFFF and read as a failure.
  return static_cast<HRESULT>(static_cast<USHORT>(sign));
}

class ShellFolder final : public Counted<IShellFolder> {
 public:
  explicit ShellFolder(Target target) : target_(std::move(target)) {}
  HRESULT QueryInterface(REFIID iid, void** object) override { return Answer(iid, IID_IShellFolder, object); }

  HRESULT ParseDisplayName(HWND, void*, LPWSTR, ULONG*, LPITEMIDLIST* list, ULONG*) override {
    if (list) *list = nullptr;
    return E_NOTIMPL;
  }
  HRESULT EnumObjects(HWND, DWORD flags, IEnumIDList** items) override {
    if (!items) return E_INVALIDARG;
    *items = nullptr;
    if (!IsFolder(target_)) return E_FAIL;
    *items = new ItemEnumerator(Children(target_, flags));
    return S_OK;
  }
  HRESULT BindToObject(LPCITEMIDLIST list, void*, REFIID iid, void** object) override {
    if (!object) return E_INVALIDARG;
    *object = nullptr;
    if (!(iid == IID_IShellFolder)) return E_NOINTERFACE;
    Target sub;
    // An empty list would bind the folder to itself and is refused. A list of several levels binds
    // straight to the last one.
    if (!list || !list->mkid.cb || !Resolve(target_, list, sub) || !IsFolder(sub)) return E_FAIL;
    *object = static_cast<IShellFolder*>(new ShellFolder(sub));
    return S_OK;
  }
  HRESULT BindToStorage(LPCITEMIDLIST, void*, REFIID, void** object) override {
    if (object) *object = nullptr;
    return E_NOTIMPL;
  }
  HRESULT CompareIDs(LPARAM, LPCITEMIDLIST a, LPCITEMIDLIST b) override {
    for (;;) {
      const bool aEnds = !a || !a->mkid.cb, bEnds = !b || !b->mkid.cb;
      // The shorter list sorts first, so a parent comes before its children; two that end together
      // are equal.
      if (aEnds || bEnds) return CompareCode(aEnds == bEnds ? 0 : aEnds ? -1 : 1);
      Item x, y;
      if (!ReadItem(a, x) || !ReadItem(b, y)) return E_INVALIDARG;
      // Kind outranks name: Computer is 1, Place 2 and Entry 3, so the fixed places sort ahead of
      // files and folders on disk.
      if (x.kind != y.kind) return CompareCode(static_cast<int>(x.kind) - static_cast<int>(y.kind));
      if (const int names = CompareNames(x.name, y.name)) return CompareCode(names);
      a = NextLevel(a);
      b = NextLevel(b);
    }
  }
  HRESULT CreateViewObject(HWND, REFIID, void** object) override {
    if (object) *object = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetAttributesOf(UINT count, LPCITEMIDLIST* lists, ULONG* attributes) override {
    if (!attributes || (count && !lists)) return E_INVALIDARG;
    // Starts from the bits the caller asks about and keeps those shared by all items: FOLDER and
    // FILESYSTEM asked for a folder and a file leaves FILESYSTEM.
    ULONG all = *attributes;
    // With no items the folder itself answers.
    if (count == 0) all &= AttributesOf(target_);
    for (UINT i = 0; i < count; ++i) {
      Target item;
      if (!Resolve(target_, lists[i], item)) return E_INVALIDARG;
      all &= AttributesOf(item);
    }
    *attributes = all;
    return S_OK;
  }
  HRESULT GetUIObjectOf(HWND, UINT, LPCITEMIDLIST*, REFIID, UINT*, void** object) override {
    if (object) *object = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetDisplayNameOf(LPCITEMIDLIST list, DWORD flags, STRRET* name) override {
    if (!name) return E_INVALIDARG;
    Target item;
    if (!Resolve(target_, list, item)) return E_INVALIDARG;
    const std::string text = DisplayName(item, flags);
    if (text.size() < sizeof name->cStr) {
      name->uType = STRRET_CSTR;
      std::memcpy(name->cStr, text.c_str(), text.size() + 1);
      return S_OK;
    }
    const std::u16string wide = Utf16FromUtf8(Utf8FromAnsi(text));
    // A name too long for cStr goes out as UTF-16 in a block from the shell allocator, which the
    // caller frees through SHGetMalloc.
    auto* copy = static_cast<LPWSTR>(Allocator()->Alloc((wide.size() + 1) * sizeof(WCHAR)));
    if (!copy) return E_OUTOFMEMORY;
    std::memcpy(copy, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    name->uType = STRRET_WSTR;
    name->pOleStr = copy;
    return S_OK;
  }
  HRESULT SetNameOf(HWND, LPCITEMIDLIST, LPCWSTR, DWORD, LPITEMIDLIST* renamed) override {
    if (renamed) *renamed = nullptr;
    return E_NOTIMPL;
  }

 private:
  Target target_;
};

}  // namespace

IShellFolder* NewShellFolder(const Target& target) { return new ShellFolder(target); }

IEnumIDList* NewItemEnumerator(std::vector<Item> items) { return new ItemEnumerator(std::move(items)); }

}  // namespace win::shell

using namespace win::shell;

HRESULT SHGetDesktopFolder(IShellFolder** desktop) {
  if (!desktop) return E_INVALIDARG;
  StartVolumeWatch();
  *desktop = NewShellFolder(Target{});
  return S_OK;
}

// Returns absolute lists, meant to be resolved from the Desktop: CSIDL_DESKTOP is the empty list,
// the others one level. list is set to null first, so it stays null for a folder the switch does
// not know.
HRESULT SHGetSpecialFolderLocation(HWND, int folder, LPITEMIDLIST* list) {
  if (!list) return E_INVALIDARG;
  *list = nullptr;
  switch (folder) {
    case CSIDL_DESKTOP: *list = NewEmptyList(); break;
    case CSIDL_DRIVES: *list = NewItemList({ItemKind::Computer, "Computer"}); break;
    case CSIDL_DESKTOPDIRECTORY: *list = NewItemList({ItemKind::Place, DesktopPath()}); break;
    case CSIDL_PROFILE: *list = NewItemList({ItemKind::Place, win::AnsiFromUtf8(win::detail::HomeFolder())}); break;
    case CSIDL_PERSONAL:
      *list = NewItemList({ItemKind::Place, win::AnsiFromUtf8(win::detail::XdgUserFolder("DOCUMENTS", "Documents"))});
      break;
    case CSIDL_MYPICTURES:
      *list = NewItemList({ItemKind::Place, win::AnsiFromUtf8(win::detail::XdgUserFolder("PICTURES", "Pictures"))});
      break;
    default: return E_INVALIDARG;
  }
  return *list ? S_OK : E_OUTOFMEMORY;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path) {
  if (!path) return FALSE;
  *path = '\0';
  Target target;
  if (!Resolve(Target{}, list, target)) return FALSE;
  const std::string text = DisplayName(target, SHGDN_FORPARSING);
  // path must have room for MAX_PATH characters, zero included; longer paths and places without
  // one give FALSE, with path left empty.
  if (text.empty() || text.size() >= MAX_PATH) return FALSE;
  std::memcpy(path, text.c_str(), text.size() + 1);
  return TRUE;
}
