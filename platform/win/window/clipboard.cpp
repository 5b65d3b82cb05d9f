// The process's clipboard. Its own mutex guards it; it is taken before the window
// manager's, never after, and released around every message sent to an owner.
#include "win/clipboard.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "ClipboardFormats.h"
#include "clipboard_bitmap.h"
#include "clipboard_synthesis.h"
#include "win/codepage.h"
#include "win/detail/desktop_clipboard.h"
#include "win/system/memory.h"
#include "wm.h"

namespace win::wm {

namespace {

struct Entry {
  UINT format = 0;
  HANDLE data = nullptr;  // null: promised, rendered on request
  bool synthesized = false;
  bool fromDesktop = false;  // promised by the desktop: fetched from it on request
};

struct Clipboard {
  std::mutex mutex;
  bool open = false;
  DWORD openThread = 0;
  HWND openWindow = nullptr;
  HWND owner = nullptr;
  std::vector<Entry> entries;  // set formats in the order set, then synthesized ones
  DWORD sequence = 1;
  bool changedWhileOpen = false;
  DWORD renderThread = 0;  // the owner's thread while it answers WM_RENDERFORMAT
  detail::DesktopClipboard* desktop = nullptr;
};

using ClipGuard = std::unique_lock<std::mutex>;

Clipboard& C() {
  static Clipboard c;
  return c;
}

bool IsGdiFormat(UINT format) {
  return format == CF_BITMAP || format == CF_PALETTE || format == CF_ENHMETAFILE || format == CF_DSPBITMAP ||
         (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
}

// Metafiles are not drawn here: a CF_ENHMETAFILE handle is the caller's to free.
void Release(const Entry& e) {
  if (!e.data || e.format == CF_ENHMETAFILE) return;
  if (IsGdiFormat(e.format)) win::clip::DeleteGdiObject(e.data);
  else GlobalFree(e.data);
}

Entry* FindEntry(UINT format) {
  for (Entry& e : C().entries)
    if (e.format == format) return &e;
  return nullptr;
}

std::vector<UINT> SetFormats() {
  std::vector<UINT> set;
  for (const Entry& e : C().entries)
    if (!e.synthesized) set.push_back(e.format);
  return set;
}

std::vector<UINT> AvailableFormats() {
  std::vector<UINT> all = SetFormats();
  for (UINT f : win::clip::SynthesizedFor(all)) all.push_back(f);
  return all;
}

bool OpenHere() { return C().open && C().openThread == ThreadId(); }

bool CheckOpen() {
  if (OpenHere()) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

void DropSynthesized() {
  auto& entries = C().entries;
  for (const Entry& e : entries)
    if (e.synthesized) Release(e);
  std::erase_if(entries, [](const Entry& e) { return e.synthesized; });
}

// A thread that ends with the clipboard open lets it go, as the system does.
struct ReleaseAtThreadEnd {
  DWORD thread;
  ~ReleaseAtThreadEnd() {
    ClipGuard g(C().mutex);
    if (!C().open || C().openThread != thread) return;
    C().open = false;
    C().openThread = 0;
    C().openWindow = nullptr;
  }
};

void ClearEntries() {
  for (const Entry& e : C().entries) Release(e);
  C().entries.clear();
}

void Notify(ClipGuard& g, HWND hwnd, UINT msg, WPARAM wParam) {
  if (!hwnd || !IsWindow(hwnd)) return;
  g.unlock();
  SendMessageA(hwnd, msg, wParam, 0);
  g.lock();
}

void FetchFromDesktop(ClipGuard& g);

// Asks the owner to render a promised format; what it set is in the entries after.
void Render(ClipGuard& g, UINT format) {
  Clipboard& c = C();
  if (!c.owner || !IsWindow(c.owner)) return;
  DWORD saved = c.renderThread;
  c.renderThread = GetWindowThreadProcessId(c.owner, nullptr);
  Notify(g, c.owner, WM_RENDERFORMAT, format);
  c.renderThread = saved;
}

HANDLE DataLocked(ClipGuard& g, UINT format) {
  if (Entry* e = FindEntry(format)) {
    if (!e->data && e->fromDesktop) FetchFromDesktop(g);
    else if (!e->data) Render(g, format);
    e = FindEntry(format);
    return e ? e->data : nullptr;
  }
  UINT source = win::clip::SourceFor(format, SetFormats());
  if (!source) return nullptr;
  HANDLE sourceData = DataLocked(g, source);
  if (Entry* e = FindEntry(format)) return e->data;  // the owner rendered it meanwhile
  if (!sourceData) return nullptr;
  HANDLE made = win::clip::Synthesize(format, source, sourceData);
  if (made) C().entries.push_back({format, made, true});
  return made;
}

void Changed() {
  ++C().sequence;
  C().changedWhileOpen = true;
}

UINT RichTextFormat() { return RegisterClipboardFormatA(kRichTextClipboardFormat); }

// The bytes of a format held as a block, up to the first NUL.
std::string BlockBytes(HANDLE data) {
  const auto* bytes = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
  if (!bytes) return {};
  std::string result(bytes, strnlen(bytes, GlobalSize(data)));
  GlobalUnlock(data);
  return result;
}

HGLOBAL BytesBlock(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
  auto* target = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!target) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  std::memcpy(target, bytes.data(), bytes.size());
  target[bytes.size()] = '\0';
  GlobalUnlock(block);
  return block;
}

void PublishToDesktop(ClipGuard& g) {
  Clipboard& c = C();
  if (!c.desktop) return;
  win::detail::DesktopContent content;
  for (UINT f : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT}) {
    if (!FindEntry(f)) continue;
    std::u16string text;
    HANDLE data = DataLocked(g, f);
    if (data && win::clip::ReadText(f, data, text)) content.text = Utf8FromUtf16(text);
    break;
  }
  const UINT rtf = RichTextFormat();
  if (FindEntry(rtf)) content.rtf = BlockBytes(DataLocked(g, rtf));
  if (!content.text.empty() || !content.rtf.empty()) c.desktop->Publish(content);
}

// Asked when the program reads the clipboard or its formats, never when it only
// opens it: what another program copied since comes in, read without the clipboard's
// lock (the desktop may take a while to answer). A copy of another program that
// offers nothing taken here still replaces what the program held.
void TakeFromDesktop(ClipGuard& g) {
  Clipboard& c = C();
  win::detail::DesktopContent content;
  win::detail::DesktopClipboard* desktop = c.desktop;
  if (!desktop) return;
  const DWORD sequence = c.sequence;
  g.unlock();
  const bool taken = desktop->TakeNew(content);
  g.lock();
  // The program set something of its own meanwhile: that is newer.
  if (!taken || c.sequence != sequence || c.desktop != desktop) return;
  HGLOBAL text = content.text.empty() ? nullptr : win::clip::TextBlock(CF_UNICODETEXT, Utf16FromUtf8(content.text));
  HGLOBAL rtf = content.rtf.empty() ? nullptr : BytesBlock(content.rtf);
  HGLOBAL png = content.png.empty() ? nullptr : BytesBlock(content.png);
  HWND previous = c.owner;
  c.owner = nullptr;
  Notify(g, previous, WM_DESTROYCLIPBOARD, 0);
  ClearEntries();
  const bool promised = content.promised;
  if (png || (promised && content.offersPng)) c.entries.push_back({win::clip::PictureFormat(), png, false, promised});
  if (rtf || (promised && content.offersRtf)) c.entries.push_back({RichTextFormat(), rtf, false, promised});
  if (text || (promised && content.offersText)) c.entries.push_back({CF_UNICODETEXT, text, false, promised});
  ++c.sequence;
}

// The data of the desktop's promise, read without the clipboard's lock; a format it
// does not give after all is no longer offered.
void FetchFromDesktop(ClipGuard& g) {
  Clipboard& c = C();
  win::detail::DesktopClipboard* desktop = c.desktop;
  if (!desktop) return;
  const DWORD sequence = c.sequence;
  win::detail::DesktopContent content;
  g.unlock();
  const bool fetched = desktop->Fetch(content);
  g.lock();
  if (c.sequence != sequence) return;  // the clipboard changed meanwhile
  for (Entry& e : c.entries) {
    if (!fetched || !e.fromDesktop || e.data) continue;
    if (e.format == CF_UNICODETEXT && !content.text.empty())
      e.data = win::clip::TextBlock(CF_UNICODETEXT, Utf16FromUtf8(content.text));
    else if (e.format == RichTextFormat() && !content.rtf.empty())
      e.data = BytesBlock(content.rtf);
    else if (e.format == win::clip::PictureFormat() && !content.png.empty())
      e.data = BytesBlock(content.png);
  }
  std::erase_if(c.entries, [](const Entry& e) { return e.fromDesktop && !e.data; });
}

}  // namespace

void ClipboardOwnerDestroying(HWND hwnd) {
  ClipGuard g(C().mutex);
  Clipboard& c = C();
  if (c.owner != hwnd) return;
  auto promised = [] {
    return std::any_of(C().entries.begin(), C().entries.end(), [](const Entry& e) { return !e.data; });
  };
  if (promised()) Notify(g, hwnd, WM_RENDERALLFORMATS, 0);
  if (c.owner == hwnd) c.owner = nullptr;
  std::erase_if(c.entries, [](const Entry& e) { return !e.data; });
}

}  // namespace win::wm

using namespace win::wm;

void win::detail::SetDesktopClipboard(DesktopClipboard* bridge) {
  ClipGuard g(C().mutex);
  C().desktop = bridge;
}

BOOL OpenClipboard(HWND newOwner) {
  ClipGuard g(C().mutex);
  Clipboard& c = C();
  if (newOwner && !IsWindow(newOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (c.open && c.openThread != ThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  static thread_local ReleaseAtThreadEnd release{ThreadId()};
  bool again = c.open;
  c.open = true;
  c.openThread = ThreadId();
  c.openWindow = newOwner;
  if (!again) c.changedWhileOpen = false;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipGuard g(C().mutex);
  if (!CheckOpen()) return FALSE;
  Clipboard& c = C();
  if (c.changedWhileOpen) PublishToDesktop(g);
  c.open = false;
  c.openThread = 0;
  c.openWindow = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipGuard g(C().mutex);
  if (!CheckOpen()) return FALSE;
  Clipboard& c = C();
  HWND previous = c.owner;
  Notify(g, previous, WM_DESTROYCLIPBOARD, 0);
  ClearEntries();
  c.owner = c.openWindow;
  Changed();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipGuard g(C().mutex);
  Clipboard& c = C();
  bool rendering = c.renderThread && c.renderThread == ThreadId();
  if (!rendering && !CheckOpen()) return nullptr;
  if (format == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (Entry* e = FindEntry(format)) {
    if (e->data != data) Release(*e);
    e->data = data;
    e->synthesized = false;
  } else {
    c.entries.push_back({format, data, false});
  }
  if (win::clip::IsSynthesisSource(format)) {
    // A promise kept leaves what was made from it valid; new text makes it stale.
    if (!rendering) DropSynthesized();
  }
  // Set formats stay ahead of synthesized ones.
  std::stable_partition(c.entries.begin(), c.entries.end(), [](const Entry& e) { return !e.synthesized; });
  if (!rendering) Changed();
  return data;
}

HANDLE GetClipboardData(UINT format) {
  ClipGuard g(C().mutex);
  if (!CheckOpen()) return nullptr;
  TakeFromDesktop(g);
  return DataLocked(g, format);
}

BOOL IsClipboardFormatAvailable(UINT format) {
  ClipGuard g(C().mutex);
  TakeFromDesktop(g);
  auto all = AvailableFormats();
  return format && std::find(all.begin(), all.end(), format) != all.end();
}

int CountClipboardFormats() {
  ClipGuard g(C().mutex);
  TakeFromDesktop(g);
  return static_cast<int>(AvailableFormats().size());
}

UINT EnumClipboardFormats(UINT format) {
  ClipGuard g(C().mutex);
  if (!CheckOpen()) return 0;
  if (format == 0) TakeFromDesktop(g);
  auto all = AvailableFormats();
  auto next = format == 0 ? all.begin() : std::find(all.begin(), all.end(), format);
  if (format != 0 && next != all.end()) ++next;
  SetLastError(NO_ERROR);
  return next == all.end() ? 0 : *next;
}

HWND GetClipboardOwner() {
  ClipGuard g(C().mutex);
  return C().owner && IsWindow(C().owner) ? C().owner : nullptr;
}

HWND GetOpenClipboardWindow() {
  ClipGuard g(C().mutex);
  return C().open ? C().openWindow : nullptr;
}

DWORD GetClipboardSequenceNumber() {
  ClipGuard g(C().mutex);
  return C().sequence;
}

UINT RegisterClipboardFormatA(LPCSTR formatName) { return RegisterWindowMessageA(formatName); }

int GetClipboardFormatNameA(UINT format, LPSTR formatName, int maxCount) {
  if (!formatName || maxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Guard g(Mutex());
  const auto& names = S().atomNames;
  if (format < 0xC000 || format - 0xC000 >= names.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string& name = names[format - 0xC000];
  size_t n = std::min(name.size(), static_cast<size_t>(maxCount - 1));
  std::memcpy(formatName, name.data(), n);
  formatName[n] = '\0';
  return static_cast<int>(n);
}
