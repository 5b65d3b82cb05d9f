// Creating and destroying windows, their relations, longs, properties and text.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <unordered_set>
#include <unistd.h>

#include "wm.h"

using namespace win::wm;

namespace {

// Creates, links, searches and destroys windows, and serves their longs, properties and text. Each
// record lives in the shared windows table under its handle, and each parent lists its children's
// handles in z-order, topmost first. Nearly all access happens under the Guard, but messages go
// out through SendUnlocked, and a window procedure may destroy any window meanwhile. A Window
// pointer therefore must not be used after a send until Find has returned it again. Creation links
// the record before its first message; destruction sends WM_DESTROY down the tree, then
// WM_NCDESTROY from the leaves up, freeing each record after its last message.
HWND NewHandleLocked() {
  State& s = S();
  HWND h = reinterpret_cast<HWND>(s.nextHandle);
  s.nextHandle += 4;  // never reused: a stale handle stays invalid
  return h;
}

// The window must already be in the table with its parent field set, since CheckChildrenLocked
// verifies both. A new top-level window goes to the top of its group: into [T1, T2, A] with T1 and
// T2 topmost, a normal B gives [T1, T2, B, A], while a topmost T3 goes to the very front.
void InsertChildLocked(Window* parent, Window* w) {
  auto& list = parent->children;
  if (!IsTopLevel(w)) {
    list.push_back(w->handle);  // new children go to the bottom: creation order is tab order
    CheckChildrenLocked(parent);
    return;
  }
  auto it = list.begin();
  if (!(w->exStyle & WS_EX_TOPMOST))
    while (it != list.end()) {
      Window* o = Find(*it);
      if (!o || !(o->exStyle & WS_EX_TOPMOST)) break;
      ++it;
    }
  list.insert(it, w->handle);
  CheckChildrenLocked(parent);
}

// FindAny is used because the parent may be the desktop or the message root. The window's own
// parent field keeps its old value, so the caller must set a new one or free the window.
void UnlinkLocked(Window* w) {
  if (Window* p = FindAny(w->parent)) {
    auto& list = p->children;
    list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
    CheckChildrenLocked(p);
  }
}

// Drops every reference to w once its last message has been sent.
void FreeWindowLocked(Window* w) {
  State& s = S();
  HWND h = w->handle;
  // Must come before the record is erased: the parent's list may hold only live windows.
  UnlinkLocked(w);
  RemoveTimersOfLocked(h);
  if (w->queue) {
    auto& posted = w->queue->posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(), [h](const MSG& m) { return m.hwnd == h; }),
                 posted.end());
  }
  // All queues are searched, not just the window's own, so that no thread keeps the handle as
  // focus, active window or input target.
  for (auto& [tid, q] : s.queues) {
    if (q->focus == h) q->focus = nullptr;
    if (q->active == h) q->active = nullptr;
    auto& in = q->input;
    in.erase(std::remove_if(in.begin(), in.end(), [h](const InputEvent& e) { return e.target == h; }),
             in.end());
  }
  if (s.foreground == h) s.foreground = nullptr;
  if (s.capture == h) s.capture = nullptr;
  if (s.lastClick.hwnd == h) s.lastClick.hwnd = nullptr;
  // Windows that were owned by this one become unowned, and a last active popup falls back to the
  // window itself, the value it had at creation.
  for (auto& [other, o] : s.windows) {
    if (o->owner == h) o->owner = nullptr;
    if (o->lastActivePopup == h) o->lastActivePopup = other;
  }
  if (IsTopLevel(w) && !w->messageOnly) Backend().WindowDestroyed(h);
  // The last use of w: erasing the table entry below destroys the record, which is why h was
  // copied at the start.
  w->cls->windowCount--;
  s.windows.erase(h);
}

// Parents hear WM_DESTROY before their children. For a parent with children a and b, and a1 inside
// a, the order is parent, a, a1, b.
void SendDestroyTree(Guard& g, HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  w->destroying = true;
  SendUnlocked(g, hwnd, WM_DESTROY, 0, 0);
  w = Find(hwnd);
  if (!w) return;
  // A copy, because handlers may add or remove children while the loop runs. Handles that died
  // meanwhile are skipped by the Find at the top.
  std::vector<HWND> children = w->children;
  for (HWND c : children) SendDestroyTree(g, c);
}

// The second pass runs children first: a1, a, b, parent. A parent's record thus outlives those of
// its children, which still unlink themselves from it.
void NcDestroyTree(Guard& g, HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  // Set again because a child created by a WM_DESTROY handler was not seen by the first pass.
  w->destroying = true;
  std::vector<HWND> children = w->children;
  for (HWND c : children) NcDestroyTree(g, c);
  SendUnlocked(g, hwnd, WM_NCDESTROY, 0, 0);
  if ((w = Find(hwnd))) FreeWindowLocked(w);
}

// True for root itself and anything below it; a handle that is not found counts as outside.
bool InSubtreeLocked(Window* root, HWND h) {
  Window* w = Find(h);
  return w && (w == root || IsDescendant(root, w));
}

std::string Lower(const char* s) {
  std::string out = s ? s : "";
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// An integer atom 5 becomes the key "#5", so it cannot be mistaken for a pointer to text. Names
// are folded in ASCII case, which lets "Chiave" and "CHIAVE" meet in one entry.
std::string PropKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return Lower(name);
}

// For calls that must report a bad handle; callers that should stay silent use Find directly.
Window* CheckedLocked(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// Tells each ancestor in turn about hwnd. The climb ends after the first window that is not a
// child or that carries WS_EX_NOPARENTNOTIFY: for a1 inside a inside a top-level window, a hears
// first, then the top-level window, and no one beyond.
void ParentNotify(Guard& g, HWND hwnd, UINT event) {
  Window* w = Find(hwnd);
  while (w && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    Window* p = Find(w->parent);
    if (!p) return;
    HWND ph = p->handle;
    SendUnlocked(g, ph, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<WORD>(w->id)),
                 reinterpret_cast<LPARAM>(hwnd));
    // Looked up by handle because the parent may have destroyed itself while handling the message.
    w = Find(ph);
  }
}

}  // namespace

namespace win::wm {

// States the rules of a children list and is called after each edit here. It needs the mutex held,
// and does nothing when NDEBUG is defined, which is why the parameter may go unused.
void CheckChildrenLocked([[maybe_unused]] const Window* parent) {
#ifndef NDEBUG
  assert(Mutex().HeldByCaller());
  std::unordered_set<HWND> seen;
  for (HWND c : parent->children) {
    const Window* child = FindAny(c);
    assert(child && "a child in the z-order is a live window");
    assert(child->parent == parent->handle && "a child names the window that lists it");
    assert(seen.insert(c).second && "a child is listed once");
  }
#endif
}

}  // namespace win::wm

// Resolves class, parent and owner, links a hidden window, then sends WM_NCCREATE, WM_NCCALCSIZE,
// WM_CREATE, WM_SIZE and WM_MOVE in that order, notifies the parents and shows the window last.
// Null is returned when an argument is bad, when the window refuses, or when a handler destroys it
// on the way.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  Guard g(Mutex());
  State& s = S();
  WindowClass* cls = FindClassLocked(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  bool messageOnly = parent == HWND_MESSAGE;
  Window* parentWindow = nullptr;
  Window* ownerWindow = nullptr;
  if (style & WS_CHILD) {
    if (messageOnly || !parent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    if (!(parentWindow = Find(parent))) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
  } else if (parent && !messageOnly && parent != s.desktop) {
    Window* p = Find(parent);
    if (!p) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // Ownership exists between top-level windows, so passing a child as parent makes the top-level
    // window above it the owner.
    ownerWindow = TopLevelOf(p);
  }
  ThreadQueue& q = Queue();
  auto w = std::make_unique<Window>();
  w->handle = NewHandleLocked();
  w->cls = cls;
  w->proc = cls->proc;
  // The window starts hidden whatever was asked; the ShowWindow call at the end makes it visible
  // after all creation messages.
  w->style = style & ~WS_VISIBLE;
  if (!(style & (WS_CHILD | WS_POPUP))) w->style |= WS_CLIPSIBLINGS | WS_CAPTION;
  w->exStyle = exStyle;
  w->messageOnly = messageOnly;
  // Message-only windows hang below their own root, children below the given parent, and all
  // others below the desktop even when they have an owner.
  w->parent = messageOnly ? s.messageRoot : parentWindow ? parentWindow->handle : s.desktop;
  w->owner = ownerWindow ? ownerWindow->handle : nullptr;
  // For a child window the menu argument carries its control id, which GetDlgItem and GetDlgCtrlID
  // read back.
  w->id = reinterpret_cast<LONG_PTR>(menu);
  w->instance = instance;
  w->extra.assign(cls->wndExtra, 0);
  w->queue = &q;
  w->threadId = q.threadId;
  w->lastActivePopup = w->handle;

  bool overlapped = !(style & (WS_CHILD | WS_POPUP));
  SIZE screen = Backend().ScreenSize();
  if (x == CW_USEDEFAULT) {
    if (overlapped) {
      static int cascade = 0;
      // Both coordinates come from the cascade and the given y is ignored. The steps run 20, 44,
      // 68 up to 188, and the ninth window starts at 20 again.
      x = y = 20 + 24 * (cascade++ % 8);
    } else {
      x = y = 0;
    }
  }
  // A default width also replaces the height: on a 1920 by 1080 screen an overlapped window gets
  // 1440 by 810, while other kinds get zero size.
  if (width == CW_USEDEFAULT) {
    width = overlapped ? screen.cx * 3 / 4 : 0;
    height = overlapped ? screen.cy * 3 / 4 : 0;
  }
  w->window = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  RECT insets = FrameInsets(w->style, exStyle, false);
  // A provisional client area from the frame sizes, used until WM_NCCALCSIZE has answered. The max
  // calls keep it from turning inside out: a window 5 wide with insets of 8 gets a width of 0, not
  // a negative one.
  w->client = RECT{w->window.left + insets.left, w->window.top + insets.top,
                   std::max(w->window.left + insets.left, w->window.right - insets.right),
                   std::max(w->window.top + insets.top, w->window.bottom - insets.bottom)};
  w->normalRect = w->window;
  Window* raw = w.get();
  HWND hwnd = raw->handle;
  // Entered in the table before linking, since the list check looks each child up. raw stays valid
  // because only ownership moves, not the object.
  s.windows[hwnd] = std::move(w);
  InsertChildLocked(FindAny(raw->parent), raw);
  cls->windowCount++;
  if (!messageOnly && IsTopLevel(raw)) Backend().WindowCreated(hwnd, SIZE{width, height});

  if (overlapped || (style & WS_THICKFRAME)) {
    MINMAXINFO info{};
    MinMaxInfoLocked(g, hwnd, info);
    // The size query may run the window's own code, so the window could be gone by now.
    if (!(raw = Find(hwnd))) return nullptr;
    // Caps the size at the maximum track size while left and top stay: 3000 wide with a maximum of
    // 1936 gives right = left + 1936.
    int cx = std::clamp<int>(raw->window.right - raw->window.left, 0, info.ptMaxTrackSize.x);
    int cy = std::clamp<int>(raw->window.bottom - raw->window.top, 0, info.ptMaxTrackSize.y);
    raw->window.right = raw->window.left + cx;
    raw->window.bottom = raw->window.top + cy;
  }

  // The structure lists height before width and y before x. The style is the one the caller
  // passed, so WS_VISIBLE is still seen here although the record lacks it.
  CREATESTRUCTA cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                   windowName, className, exStyle};
  // Handlers must see the final size, after defaults, the clamp at zero and the track limit.
  cs.cx = raw->window.right - raw->window.left;
  cs.cy = raw->window.bottom - raw->window.top;
  // Zero means refusal. WM_CREATE was not sent, so there is no WM_DESTROY either, just
  // WM_NCDESTROY before the record is freed.
  if (!SendUnlocked(g, hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if ((raw = Find(hwnd))) {
      SendUnlocked(g, hwnd, WM_NCDESTROY, 0, 0);
      if ((raw = Find(hwnd))) FreeWindowLocked(raw);
    }
    return nullptr;
  }
  if (!(raw = Find(hwnd))) return nullptr;
  // With wParam FALSE, lParam is a plain RECT: it goes in as the window rectangle and comes back
  // as the client area.
  RECT calc = raw->window;
  SendUnlocked(g, hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calc));
  if (!(raw = Find(hwnd))) return nullptr;
  raw->client = calc;
  if (SendUnlocked(g, hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    // After WM_NCCREATE has succeeded, a -1 from WM_CREATE takes the full destruction path. The
    // lock is released first because DestroyWindow takes it itself.
    g.unlock();
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!(raw = Find(hwnd))) return nullptr;
  // Copied by value, so both messages below can use it even if a handler changes or frees the
  // window.
  RECT c = raw->client;
  SendUnlocked(g, hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right - c.left, c.bottom - c.top));
  SendUnlocked(g, hwnd, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
  ParentNotify(g, hwnd, WM_CREATE);
  if (!Find(hwnd)) return nullptr;
  g.unlock();
  if (style & WS_VISIBLE) ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  // Showing sends messages as well, so the window is checked a last time before its handle is
  // handed out.
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// Only the owning thread may destroy a window. Owned windows go first, then the window is hidden
// and gives up activation, focus, capture and caret, and finally both tree passes run. If a
// handler finishes the job early the result is still TRUE, as the window is gone.
BOOL DestroyWindow(HWND hwnd) {
  Guard g(Mutex());
  Window* w = CheckedLocked(hwnd);
  if (!w) return FALSE;
  if (w->threadId != ThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A handler that calls DestroyWindow again on the same window gets FALSE instead of starting a
  // second teardown.
  if (w->destroying) return FALSE;
  w->destroying = true;

  // Collected before destroying any, because each destruction erases entries from the table being
  // walked. Owned windows of other threads are left alive, and FreeWindowLocked clears their
  // owner.
  std::vector<HWND> owned;
  for (auto& [h, o] : S().windows)
    if (o->owner == hwnd && o->threadId == w->threadId) owned.push_back(h);
  for (HWND o : owned) {
    g.unlock();
    DestroyWindow(o);
    g.lock();
  }
  g.unlock();
  ClipboardOwnerDestroying(hwnd);
  g.lock();
  if (!Find(hwnd)) return TRUE;
  ParentNotify(g, hwnd, WM_DESTROY);
  if (!(w = Find(hwnd))) return TRUE;
  if (w->style & WS_VISIBLE)
    SetWindowPosLocked(g, hwnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!(w = Find(hwnd))) return TRUE;
  if (w->queue && w->queue->active == hwnd) ActivateOtherLocked(g, w);
  if (!(w = Find(hwnd))) return TRUE;
  // Focus on the window or anything inside it moves to the parent, or to nothing when the parent
  // is missing or is itself being destroyed.
  if (w->queue && InSubtreeLocked(w, w->queue->focus)) {
    Window* p = Find(w->parent);
    SetFocusLocked(g, p && !p->destroying ? p->handle : nullptr);
  }
  if (!(w = Find(hwnd))) return TRUE;
  if (InSubtreeLocked(w, S().capture)) ReleaseCaptureLocked(g);
  if (!(w = Find(hwnd))) return TRUE;
  DestroyCaretOfLocked(w);
  SendDestroyTree(g, hwnd);
  NcDestroyTree(g, hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  Guard g(Mutex());
  return Find(hwnd) != nullptr;
}

// The comparison starts with hwnd's parent, so a window is not a child of itself. A grandchild
// matches on the second step.
BOOL IsChild(HWND parent, HWND hwnd) {
  Guard g(Mutex());
  Window* p = Find(parent);
  Window* w = Find(hwnd);
  if (!p || !w) return FALSE;
  // Only a chain of child windows counts; ownership does not.
  for (Window* c = w; c && (c->style & WS_CHILD); c = Find(c->parent))
    if (c->parent == parent) return TRUE;
  return FALSE;
}

// For a popup the answer is its owner, for a child its real parent, and for an overlapped window
// null even if it has an owner. GetAncestor with GA_PARENT gives the tree parent instead, such as
// the desktop.
HWND GetParent(HWND hwnd) {
  Guard g(Mutex());
  Window* w = CheckedLocked(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  if (w->style & WS_POPUP) return w->owner;
  return nullptr;
}

// Null means the desktop. The style bits are left alone, so GetParent still answers according to
// the WS_CHILD flag the window already has.
HWND SetParent(HWND child, HWND newParent) {
  Guard g(Mutex());
  State& s = S();
  Window* w = CheckedLocked(child);
  if (!w) return nullptr;
  Window* np = newParent ? Find(newParent) : FindAny(s.desktop);
  if (newParent == s.desktop) np = FindAny(s.desktop);
  // Moving a window below itself or one of its descendants would cut a loop off from the desktop,
  // and walks up the parents would not end.
  if (!np || np == w || IsDescendant(w, np)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HWND old = w->parent;
  bool wasTop = IsTopLevel(w);
  bool visible = (w->style & WS_VISIBLE) != 0;
  // Done while the window is still linked to its old parent, whose area needs repainting.
  if (visible) InvalidateParentAreaLocked(w);
  UnlinkLocked(w);
  w->parent = np->handle;
  InsertChildLocked(np, w);
  bool isTop = IsTopLevel(w);
  // The backend knows only top-level windows, so a change of level is reported to it as a
  // destruction or a creation.
  if (wasTop && !isTop && !w->messageOnly) Backend().WindowDestroyed(child);
  if (!wasTop && isTop)
    Backend().WindowCreated(child, SIZE{w->window.right - w->window.left, w->window.bottom - w->window.top});
  if (visible) InvalidateWholeLocked(w, true);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Guard g(Mutex());
  Window* w = CheckedLocked(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: return TopLevelOf(w)->handle;
    // Climbs to the top-level window, then follows owners until one has none.
    case GA_ROOTOWNER: {
      Window* r = TopLevelOf(w);
      while (Window* o = Find(r->owner)) r = o;
      return r->handle;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

// FindAny lets the desktop be queried too, which GetTopWindow relies on when it is given null.
HWND GetWindow(HWND hwnd, UINT relation) {
  Guard g(Mutex());
  Window* w = FindAny(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  switch (relation) {
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
    case GW_OWNER: return w->owner;
    case GW_ENABLEDPOPUP:
      for (auto& [h, o] : S().windows)
        if (o->owner == hwnd && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return h;
      return nullptr;
    // Siblings are read from the parent's list: next is one step towards the bottom, previous one
    // towards the top, and stepping off either end gives null.
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
      Window* p = FindAny(w->parent);
      if (!p) return nullptr;
      auto& list = p->children;
      auto it = std::find(list.begin(), list.end(), hwnd);
      if (it == list.end()) return nullptr;
      if (relation == GW_HWNDFIRST) return list.front();
      if (relation == GW_HWNDLAST) return list.back();
      if (relation == GW_HWNDNEXT) return ++it == list.end() ? nullptr : *it;
      return it == list.begin() ? nullptr : *--it;
    }
    default: SetLastError(ERROR_INVALID_GW_COMMAND); return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }

HWND GetDesktopWindow() {
  Guard g(Mutex());
  return S().desktop;
}

// Looks at direct children only and returns the topmost one in z-order when several share an id.
HWND GetDlgItem(HWND dialog, int id) {
  Guard g(Mutex());
  Window* d = CheckedLocked(dialog);
  if (!d) return nullptr;
  for (HWND c : d->children) {
    Window* cw = Find(c);
    if (cw && static_cast<int>(cw->id) == id) return c;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Guard g(Mutex());
  Window* w = CheckedLocked(hwnd);
  // Only a child has a control id; for other windows the same field holds the menu handle given at
  // creation.
  return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

namespace {

// Copies the handles under the lock and releases it on return, so enumeration callbacks run
// unlocked and may create or destroy windows. The recursive walk lists each child followed by its
// own descendants, for example c1, then c2 inside it.
std::vector<HWND> ChildrenSnapshot(HWND parent, bool recursive) {
  Guard g(Mutex());
  std::vector<HWND> out;
  std::function<void(Window*)> walk = [&](Window* w) {
    for (HWND c : w->children) {
      out.push_back(c);
      if (recursive)
        if (Window* cw = Find(c)) walk(cw);
    }
  };
  if (Window* p = FindAny(parent)) walk(p);
  return out;
}

}  // namespace

// Windows destroyed since the snapshot are skipped by IsWindow; as handles are not reused, a stale
// one cannot name a newer window. FALSE means there was no callback or that it stopped the walk.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  for (HWND h : ChildrenSnapshot(GetDesktopWindow(), false))
    if (IsWindow(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  for (HWND h : ChildrenSnapshot(parent ? parent : GetDesktopWindow(), true))
    if (IsWindow(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  std::vector<HWND> list;
  {
    Guard g(Mutex());
    // Covers the thread's top-level windows only. The inner scope drops the lock before the first
    // callback.
    for (HWND h : FindAny(S().desktop)->children)
      if (Window* w = Find(h); w && w->threadId == threadId) list.push_back(h);
  }
  for (HWND h : list)
    if (IsWindow(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

// Returns the first match in z-order among direct children. A null class or title matches
// anything, whereas an empty title matches only windows without text. Titles are compared in
// folded ASCII case, straight from the record, so no message is sent while the lock is held.
HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
  Guard g(Mutex());
  State& s = S();
  Window* p = parent ? FindAny(parent) : FindAny(s.desktop);
  if (!p) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  WindowClass* cls = nullptr;
  if (className) {
    cls = FindClassLocked(className);
    if (!cls) return nullptr;
  }
  std::string title = windowName ? Lower(windowName) : "";
  bool started = childAfter == nullptr;
  for (HWND h : p->children) {
    // Skips up to and including childAfter. If it is not in this list the search never starts and
    // the result is null.
    if (!started) {
      started = h == childAfter;
      continue;
    }
    Window* w = Find(h);
    if (!w || w->destroying) continue;
    if (cls && w->cls != cls) continue;
    if (windowName && Lower(w->text.c_str()) != title) continue;
    return h;
  }
  return nullptr;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  return FindWindowExA(nullptr, nullptr, className, windowName);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  Guard g(Mutex());
  Window* w = CheckedLocked(hwnd);
  if (!w) return 0;
  // Windows live in this process's own table, so the process id is that of the caller.
  if (processId) *processId = static_cast<DWORD>(getpid());
  return w->threadId;
}

// Window longs ---------------------------------------------------------------

namespace {

// With 16 extra bytes, index 8 and size 8 ends exactly at 16 and fits; index 9 would end at 17 and
// is refused. Negative indexes fail before the cast could make them huge.
bool ExtraOk(const Window* w, int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= w->extra.size();
}

// Non-negative indexes read the window's extra bytes, negative ones its fields. ok separates a
// stored 0 from a bad index.
LONG_PTR GetLongLocked(Window* w, int index, size_t size, bool& ok) {
  ok = true;
  if (index >= 0) {
    if (!ExtraOk(w, index, size)) {
      ok = false;
      return 0;
    }
    LONG_PTR v = 0;
    // A 32-bit value is read through a LONG so that its sign carries over: stored bytes of
    // 0xFFFFFFFF come back as -1, not as 4294967295.
    if (size == sizeof(LONG)) {
      LONG l;
      memcpy(&l, w->extra.data() + index, size);
      v = l;
    } else {
      memcpy(&v, w->extra.data() + index, size);
    }
    return v;
  }
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    default: ok = false; return 0;
  }
}

// The caller must have checked hwnd under the same lock, as the first Find is not tested here.
// Returns the previous value, which for GWLP_WNDPROC is what a subclass passes to CallWindowProcA.
LONG_PTR SetLongLocked(Guard& g, HWND hwnd, int index, LONG_PTR value, size_t size, bool& ok) {
  Window* w = Find(hwnd);
  LONG_PTR old = GetLongLocked(w, index, size, ok);
  if (!ok) return 0;
  if (index >= 0) {
    if (size == sizeof(LONG)) {
      LONG l = static_cast<LONG>(value);
      memcpy(w->extra.data() + index, &l, size);
    } else {
      memcpy(w->extra.data() + index, &value, size);
    }
    return old;
  }
  switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_HWNDPARENT:
      if (!(w->style & WS_CHILD)) w->owner = reinterpret_cast<HWND>(value);
      break;
    case GWLP_ID: w->id = value; break;
    case GWLP_USERDATA: w->userData = value; break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      // The WM_STYLECHANGING handler may edit styleNew, so the stored style is taken from the
      // structure afterwards and not from value.
      STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
      SendUnlocked(g, hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      if (!(w = Find(hwnd))) return old;
      (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
      SendUnlocked(g, hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      break;
    }
  }
  return old;
}

// GWLP_ID and GWLP_USERDATA are not listed, so the 32-bit calls still serve them, cut to the size
// of a LONG.
bool PointerIndex(int index) {
  return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT;
}

}  // namespace

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  Guard g(Mutex());
  Window* w = CheckedLocked(hwnd);
  if (!w) return 0;
  bool ok;
  LONG_PTR v = GetLongLocked(w, index, sizeof(LONG_PTR), ok);
  if (!ok) SetLastError(ERROR_INVALID_INDEX);
  return v;
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Guard g(Mutex());
  if (!CheckedLocked(hwnd)) return 0;
  bool ok;
  // The previous value may rightly be 0, so the error is cleared first to let the caller tell that
  // from a failure.
  SetLastError(ERROR_SUCCESS);
  LONG_PTR v = SetLongLocked(g, hwnd, index, value, sizeof(LONG_PTR), ok);
  if (!ok) SetLastError(ERROR_INVALID_INDEX);
  return v;
}

// The 32-bit calls refuse pointer-sized values, which a LONG cannot carry here.
LONG GetWindowLongA(HWND hwnd, int index) {
  if (PointerIndex(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  Guard g(Mutex());
  Window* w = CheckedLocked(hwnd);
  if (!w) return 0;
  bool ok;
  LONG_PTR v = GetLongLocked(w, index, sizeof(LONG), ok);
  if (!ok) SetLastError(ERROR_INVALID_INDEX);
  return static_cast<LONG>(v);
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  if (PointerIndex(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  Guard g(Mutex());
  if (!CheckedLocked(hwnd)) return 0;
  bool ok;
  SetLastError(ERROR_SUCCESS);
  LONG_PTR v = SetLongLocked(g, hwnd, index, value, sizeof(LONG), ok);
  if (!ok) SetLastError(ERROR_INVALID_INDEX);
  return static_cast<LONG>(v);
}

// Reaches the extra bytes only, since ExtraOk refuses negative indexes. memcpy is used because the
// offset may be odd.
WORD GetWindowWord(HWND hwnd, int index) {
  Guard g(Mutex());
  Window* w = CheckedLocked(hwnd);
  if (!w) return 0;
  if (!ExtraOk(w, index, sizeof(WORD))) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  WORD v;
  memcpy(&v, w->extra.data() + index, sizeof v);
  return v;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  Guard g(Mutex());
  Window* w = CheckedLocked(hwnd);
  if (!w) return 0;
  if (!ExtraOk(w, index, sizeof(WORD))) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  WORD old;
  memcpy(&old, w->extra.data() + index, sizeof old);
  memcpy(w->extra.data() + index, &value, sizeof value);
  return old;
}

// Properties ------------------------------------------------------------------

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
  // The integer test comes first: a small number passed as a name is no address and must not be
  // dereferenced.
  if (!name || (!IS_INTRESOURCE(name) && !*name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard g(Mutex());
  Window* w = CheckedLocked(hwnd);
  if (!w) return FALSE;
  // Setting a name again replaces its handle. Only the handle is stored.
  w->props[PropKey(name)] = data;
  return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name) {
  if (!name) return nullptr;
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  auto it = w->props.find(PropKey(name));
  return it == w->props.end() ? nullptr : it->second;
}

// Returns the removed handle without releasing what it refers to, which remains the caller's task.
HANDLE RemovePropA(HWND hwnd, LPCSTR name) {
  if (!name) return nullptr;
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  auto it = w->props.find(PropKey(name));
  if (it == w->props.end()) return nullptr;
  HANDLE h = it->second;
  w->props.erase(it);
  return h;
}

// Text --------------------------------------------------------------------------

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Goes through the window procedure, so a subclass can see or change the text. The lock is not
  // held here, since IsWindow released it on return.
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowTextA(HWND hwnd, LPSTR text, int size) {
  if (!text || size <= 0) return 0;
  // Terminated at once, so the buffer holds an empty string even if the handle is bad.
  text[0] = 0;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The size includes the terminator: a 5-byte buffer receives "Citt" of a longer title, and 4 is
  // returned.
  return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size),
                                       reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Each window here uses the ANSI calls, so the handle does not matter.
BOOL IsWindowUnicode(HWND) { return FALSE; }
