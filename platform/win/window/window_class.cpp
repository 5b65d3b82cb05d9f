// Window classes, their longs, and the atom table they share with registered messages.
#include <algorithm>
#include <cstring>

#include "wm.h"

namespace win::wm {

namespace {

// Registers window classes, hands them back by name or atom, and reads and writes their values. A
// name first becomes an atom through a case-insensitive table in the shared State, and registered
// messages draw from the same table, so a class and a message with equal names get the same
// number. Class records are then found by atom among those still marked registered. Public calls
// take the Guard and then use the helpers ending in Locked, which expect the mutex to be held
// already. CreateWindowExA copies the procedure and the extra size out of a record and counts its
// windows there, which in turn decides whether the class may be unregistered.
constexpr ATOM kFirstAtom = 0xC000;

// Folds ASCII letters only: a byte such as 0xE8 stays as it is, so accented names match only when
// their bytes are equal.
std::string Lower(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

ATOM FindAtomLocked(const std::string& name) {
  auto it = S().atoms.find(Lower(name));
  return it == S().atoms.end() ? 0 : it->second;
}

// Returns the existing atom for a known name, so adding is idempotent. New numbers come from the
// size of atomNames: the first name gets 0xC000, the third 0xC002. Entries must therefore not be
// removed, or a number would be given out twice.
ATOM AddAtomLocked(const std::string& name) {
  State& s = S();
  if (ATOM a = FindAtomLocked(name)) return a;
  // With 0x4000 names the last atom is 0xFFFF; one more would wrap the 16-bit ATOM to 0.
  if (s.atomNames.size() >= 0x4000) return 0;
  ATOM a = static_cast<ATOM>(kFirstAtom + s.atomNames.size());
  // Keeps the spelling of the first caller; only the lookup key is folded.
  s.atomNames.push_back(name);
  s.atoms[Lower(name)] = a;
  return a;
}

WindowClass* FindClassLocked(LPCSTR nameOrAtom) {
  if (!nameOrAtom) return nullptr;
  // A pointer whose value fits in 16 bits is an atom, not an address, and must not be read as a
  // string.
  ATOM atom = IS_INTRESOURCE(nameOrAtom) ? static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom))
                                         : FindAtomLocked(nameOrAtom);
  if (!atom) return nullptr;
  for (auto& c : S().classes)
    if (c->registered && c->atom == atom) return c.get();
  return nullptr;
}

}  // namespace win::wm

using namespace win::wm;

namespace {

// Shared by both public register calls. Arguments are checked before the lock is taken, and the
// record joins the list only once it is complete, so a failure leaves no half-built class behind.
ATOM Register(const WNDCLASSEXA& wc) {
  if (!wc.lpszClassName || !wc.lpfnWndProc || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 ||
      wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000 ||
      (!IS_INTRESOURCE(wc.lpszClassName) && !*wc.lpszClassName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Guard g(Mutex());
  // The comparison is by atom, so a name differing only in case, or the bare atom of a registered
  // class, also counts as a duplicate.
  if (FindClassLocked(wc.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto cls = std::make_unique<WindowClass>();
  if (IS_INTRESOURCE(wc.lpszClassName)) {
    cls->atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(wc.lpszClassName));
    // A class registered by number has no text, so 50 is reported as "#50".
    cls->name = "#" + std::to_string(cls->atom);
  } else {
    cls->name = wc.lpszClassName;
    cls->atom = AddAtomLocked(cls->name);
    if (!cls->atom) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
  }
  cls->style = wc.style;
  cls->proc = wc.lpfnWndProc;
  cls->clsExtra = wc.cbClsExtra;
  cls->wndExtra = wc.cbWndExtra;
  cls->extra.assign(wc.cbClsExtra, 0);
  cls->instance = wc.hInstance;
  cls->icon = wc.hIcon;
  cls->iconSmall = wc.hIconSm;
  cls->cursor = wc.hCursor;
  cls->background = wc.hbrBackground;
  // The text is copied so that the caller may free its own. menuName points into the record's
  // string, which does not move because the list holds a pointer to the record. An integer
  // resource id is kept as the bare value.
  if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) {
    cls->menuNameText = wc.lpszMenuName;
    cls->menuName = cls->menuNameText.c_str();
  } else {
    cls->menuName = wc.lpszMenuName;
  }
  ATOM atom = cls->atom;
  S().classes.push_back(std::move(cls));
  return atom;
}

WindowClass* ClassOfLocked(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return w->cls;
}

// The sign is tested first because a negative index would become huge as size_t. With 8 extra
// bytes, index 4 and size 4 fits, while index 5 would end at 9 and is refused.
bool ExtraIndexOk(const std::vector<BYTE>& extra, int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= extra.size();
}

// Non-negative indexes address the extra bytes, negative ones name a field. ok is set on each
// path, so callers may pass it uninitialised; a returned 0 is an error only when ok is false.
ULONG_PTR GetClassValueLocked(WindowClass* c, int index, size_t size, bool& ok) {
  ok = true;
  if (index >= 0) {
    if (!ExtraIndexOk(c->extra, index, size)) {
      ok = false;
      return 0;
    }
    // Starts at zero so that a 2- or 4-byte read leaves the remaining bytes clear.
    ULONG_PTR v = 0;
    memcpy(&v, c->extra.data() + index, size);
    return v;
  }
  switch (index) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(c->menuName);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c->iconSmall);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c->wndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c->clsExtra);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE: return c->style;
    case GCW_ATOM: return c->atom;
    default: ok = false; return 0;
  }
}

// Reads the old value first, which also validates the index and the range before anything is
// written.
ULONG_PTR SetClassValueLocked(WindowClass* c, int index, LONG_PTR value, size_t size, bool& ok) {
  ULONG_PTR old = GetClassValueLocked(c, index, size, ok);
  if (!ok) return 0;
  if (index >= 0) {
    memcpy(c->extra.data() + index, &value, size);
    return old;
  }
  switch (index) {
    case GCLP_HBRBACKGROUND: c->background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c->cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c->icon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: c->iconSmall = reinterpret_cast<HICON>(value); break;
    case GCLP_HMODULE: c->instance = reinterpret_cast<HINSTANCE>(value); break;
    // Affects windows created later: each window took its own copy of the procedure at creation.
    case GCLP_WNDPROC: c->proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c->style = static_cast<UINT>(value); break;
    default: ok = false; return 0;  // sizes and the atom are fixed at registration
  }
  return old;
}

// The menu and class name pointers lead into the class record, not to copies, so the caller must
// not free them. cbSize is left untouched.
void FillClassInfo(const WindowClass& c, WNDCLASSEXA& wc) {
  wc.style = c.style;
  wc.lpfnWndProc = c.proc;
  wc.cbClsExtra = c.clsExtra;
  wc.cbWndExtra = c.wndExtra;
  wc.hInstance = c.instance;
  wc.hIcon = c.icon;
  wc.hIconSm = c.iconSmall;
  wc.hCursor = c.cursor;
  wc.hbrBackground = c.background;
  wc.lpszMenuName = c.menuName;
  wc.lpszClassName = c.name.c_str();
}

}  // namespace

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra,
                 wc->hInstance, wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName,
                 wc->lpszClassName, nullptr};
  return Register(ex);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Register(*wc);
}

// A class is refused while windowCount is above zero; CreateWindowExA raises that count and
// FreeWindowLocked lowers it. Registering the same name afterwards builds a new record under the
// same atom.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  Guard g(Mutex());
  WindowClass* c = FindClassLocked(className);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (c->windowCount > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  // The record stays (windows never point to freed classes); the name is free again.
  c->registered = false;
  return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, LPWNDCLASSEXA wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard g(Mutex());
  WindowClass* c = FindClassLocked(className);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  FillClassInfo(*c, *wc);
  // The atom is nonzero, so it also serves as TRUE.
  return c->atom;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  // Called without the lock, since the extended version takes it itself.
  BOOL ok = GetClassInfoExA(instance, className, &ex);
  if (!ok) return FALSE;
  *wc = WNDCLASSA{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon,
                  ex.hCursor, ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
  return ok;
}

int GetClassNameA(HWND hwnd, LPSTR name, int size) {
  Guard g(Mutex());
  WindowClass* c = ClassOfLocked(hwnd);
  if (!c || !name || size <= 0) return 0;
  // One byte is kept for the terminator: "ZylExtraClass" into 5 bytes gives "ZylE" and returns 4.
  int n = std::min<int>(static_cast<int>(c->name.size()), size - 1);
  memcpy(name, c->name.data(), n);
  name[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
  Guard g(Mutex());
  WindowClass* c = ClassOfLocked(hwnd);
  if (!c) return 0;
  bool ok;
  ULONG_PTR v = GetClassValueLocked(c, index, sizeof(LONG_PTR), ok);
  if (!ok) SetLastError(ERROR_INVALID_INDEX);
  return v;
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Guard g(Mutex());
  WindowClass* c = ClassOfLocked(hwnd);
  if (!c) return 0;
  bool ok;
  ULONG_PTR v = SetClassValueLocked(c, index, value, sizeof(LONG_PTR), ok);
  if (!ok) SetLastError(ERROR_INVALID_INDEX);
  return v;
}

DWORD GetClassLongA(HWND hwnd, int index) {
  // Positive indexes pass this test and are range-checked later against the extra bytes.
  if (index < 0 && index != GCL_STYLE && index != GCL_CBWNDEXTRA && index != GCL_CBCLSEXTRA) {
    // Pointer-sized values do not fit a 32-bit long here.
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  Guard g(Mutex());
  WindowClass* c = ClassOfLocked(hwnd);
  if (!c) return 0;
  bool ok;
  auto v = static_cast<DWORD>(GetClassValueLocked(c, index, sizeof(DWORD), ok));
  if (!ok) SetLastError(ERROR_INVALID_INDEX);
  return v;
}

// Of the named fields only the style can be written here; the two size fields are readable but
// fixed.
DWORD SetClassLongA(HWND hwnd, int index, LONG value) {
  if (index < 0 && index != GCL_STYLE) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  Guard g(Mutex());
  WindowClass* c = ClassOfLocked(hwnd);
  if (!c) return 0;
  bool ok;
  auto v = static_cast<DWORD>(SetClassValueLocked(c, index, value, sizeof(DWORD), ok));
  if (!ok) SetLastError(ERROR_INVALID_INDEX);
  return v;
}

// Reads two extra bytes, or a field such as the atom that fits in a WORD.
WORD GetClassWord(HWND hwnd, int index) {
  Guard g(Mutex());
  WindowClass* c = ClassOfLocked(hwnd);
  if (!c) return 0;
  bool ok;
  auto v = static_cast<WORD>(GetClassValueLocked(c, index, sizeof(WORD), ok));
  if (!ok) SetLastError(ERROR_INVALID_INDEX);
  return v;
}

// The same name in any ASCII case yields the same number, between 0xC000 and 0xFFFF; 0 means
// failure.
UINT RegisterWindowMessageA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Guard g(Mutex());
  ATOM a = AddAtomLocked(name);
  if (!a) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return a;
}
