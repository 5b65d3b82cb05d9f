// The open and save dialogs: a folder box, a list of the folder's sub-folders and
// matching files, a file-name field and a type box, over the Linux file system.
// The dialog is built from an empty template and lays out its controls itself;
// an explorer-style hook is a child dialog below them.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common_internal.h"
#include "win/detail/mount_table.h"
#include "win/controls.h"
#include "win/printers.h"

namespace win::commctrl {
namespace {

// Kept per thread, reset when Run starts. A plain cancel leaves it 0, which is how a caller tells
// a cancel from a failure.
thread_local DWORD lastError = 0;

// Client width, list height and row step in pixels. CreateHook uses kWidth too, to make room for
// the standard controls.
constexpr int kWidth = 430, kListHeight = 180, kRow = 24;

struct Filter {
  std::string name;
  std::vector<std::string> patterns;
};

// Lives on Run's stack while the modal dialog is up; the window reaches it through GWLP_USERDATA.
// Row n of the list box is entries[n], so the two must be rebuilt together, as Fill does.
struct FileDialog {
  OPENFILENAMEA* ofn = nullptr;
  bool save = false;
  HWND hwnd = nullptr, hook = nullptr;
  std::string folder;  // Windows-1252, no trailing slash except for "/"
  std::vector<Filter> filters;
  std::vector<std::pair<std::string, bool>> entries;  // list rows: name, is folder
  bool hasDefaultExtension = false;  // lpstrDefExt or CDM_SETDEFEXT gave one (maybe empty)
  std::string defaultExtension;
};

// An absolute name replaces the folder. The root is a special case so that "/" and "a" give "/a"
// and not "//a".
std::string Join(const std::string& folder, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool IsFolder(const std::string& ansiPath) {
  struct stat st {};
  return stat(Utf8FromAnsi(ansiPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& ansiPath) {
  struct stat st {};
  return stat(Utf8FromAnsi(ansiPath).c_str(), &st) == 0;
}

// "/a/b" gives "/a", and "/a" gives "/". The result for "/" is "/" again, so climbing with
// repeated calls comes to an end there.
std::string Parent(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

// The text is pairs of NUL-terminated strings, name then patterns, ended by an empty name.
// "Text\0*.txt; *.log\0\0" gives one filter "Text" with "*.txt" and "*.log"; the space after the
// semicolon is dropped.
std::vector<Filter> ParseFilters(LPCSTR text) {
  std::vector<Filter> filters;
  while (text && *text) {
    Filter f;
    f.name = text;
    text += f.name.size() + 1;
    std::string patterns = text;
    text += patterns.size() + 1;
    size_t start = 0;
    while (start <= patterns.size()) {
      size_t end = patterns.find(';', start);
      std::string one = patterns.substr(start, end == std::string::npos ? std::string::npos : end - start);
      while (!one.empty() && one.front() == ' ') one.erase(0, 1);
      // fnmatch would demand a dot for "*.*", while Windows callers mean every file by it.
      if (!one.empty()) f.patterns.push_back(one == "*.*" ? "*" : one);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    filters.push_back(f);
  }
  // At least one filter exists from here on; Matches, TypeExtension and Accept index the list
  // without testing for empty.
  if (filters.empty()) filters.push_back({"", {"*"}});
  return filters;
}

int CurrentFilter(const FileDialog& d) {
  LRESULT sel = SendDlgItemMessageA(d.hwnd, cmb1, CB_GETCURSEL, 0, 0);
  return sel < 0 ? 0 : static_cast<int>(sel);
}

bool Matches(const FileDialog& d, const std::string& name) {
  const Filter& f = d.filters[static_cast<size_t>(std::min<int>(CurrentFilter(d), static_cast<int>(d.filters.size()) - 1))];
  for (const std::string& p : f.patterns)
    if (fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
  return false;
}

// A dialog procedure gives its result through DWLP_MSGRESULT. It is cleared first, so a hook that
// sets nothing counts as 0 and not as its answer to an earlier message. Without a hook the answer
// is 0 as well.
LRESULT NotifyHook(FileDialog& d, UINT code, LPSTR file = nullptr) {
  if (!d.hook) return 0;
  OFNOTIFYA note{};
  note.hdr = {d.hwnd, 0, code};
  note.lpOFN = d.ofn;
  note.pszFile = file;
  SetWindowLongPtrA(d.hook, DWLP_MSGRESULT, 0);
  SendMessageA(d.hook, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
  return GetWindowLongPtrA(d.hook, DWLP_MSGRESULT);
}

// Reads the folder again and rebuilds the entries, the list box and the folder box. A folder that
// cannot be opened shows no files or sub-folders, but ".." is still there as a way out.
void Fill(FileDialog& d) {
  d.entries.clear();
  std::vector<std::pair<std::string, bool>> folders, files;
  if (DIR* dir = opendir(Utf8FromAnsi(d.folder).c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string name = AnsiFromUtf8(e->d_name);
      if (name == "." || name == ".." || name.empty() || name[0] == '.') continue;  // hidden files stay hidden
      // Folders skip the filter, otherwise "*.txt" would hide the way to the files below them. The
      // test follows symbolic links, so a link to a folder is listed as one.
      if (IsFolder(Join(d.folder, name))) folders.push_back({name, true});
      else if (Matches(d, name)) files.push_back({name, false});
    }
    closedir(dir);
  }
  auto byName = [](const auto& a, const auto& b) { return lstrcmpiA(a.first.c_str(), b.first.c_str()) < 0; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  if (d.folder != "/") d.entries.push_back({"..", true});
  d.entries.insert(d.entries.end(), folders.begin(), folders.end());
  d.entries.insert(d.entries.end(), files.begin(), files.end());
  HWND list = GetDlgItem(d.hwnd, lst1);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const auto& [name, folder] : d.entries) {
    // The brackets are for display; `entries` keeps the bare name, which Join needs.
    std::string row = folder ? "[" + name + "]" : name;
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  HWND box = GetDlgItem(d.hwnd, cmb2);
  SendMessageA(box, CB_RESETCONTENT, 0, 0);
  // The folder box lists the folder and the folders above it.
  for (std::string p = d.folder;; p = Parent(p)) {
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.c_str()));
    if (p == "/") break;
  }
  // Then the mounted removable and network volumes.
  for (const win::detail::MountEntry& mount : win::detail::ReadMountTable()) {
    std::string where = AnsiFromUtf8(mount.point.c_str());
    // rfind with position 0 is a starts-with test.
    bool volume = where.rfind("/media/", 0) == 0 || where.rfind("/mnt/", 0) == 0 || where.rfind("/run/media/", 0) == 0;
    if (volume && where != d.folder) SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(where.c_str()));
  }
  // Row 0 is the current folder, since the climb above starts with it. For "/home/a" the rows are
  // "/home/a", "/home" and "/", then the volumes.
  SendMessageA(box, CB_SETCURSEL, 0, 0);
}

void ChangeFolder(FileDialog& d, const std::string& folder) {
  std::string next = folder;
  while (next.size() > 1 && next.back() == '/') next.pop_back();
  // A path that is not a folder is ignored: the dialog stays where it was and the hook hears
  // nothing.
  if (!IsFolder(next)) return;
  d.folder = next;
  Fill(d);
  // Told after Fill, so a hook that asks for the folder or looks at the list sees the new one.
  NotifyHook(d, CDN_FOLDERCHANGE);
}

std::string ItemText(HWND dialog, int id) {
  char buffer[MAX_PATH * 2] = {};
  GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
  return buffer;
}

// The path the dialog would give now: the folder and the name field.
std::string CurrentPath(const FileDialog& d) {
  std::string name = ItemText(d.hwnd, edt1);
  return name.empty() ? d.folder : Join(d.folder, name);
}

// The extension of the chosen type's first pattern when it is a plain "*.ext"; empty
// for others ("*", "*.t?f").
std::string TypeExtension(const FileDialog& d) {
  const Filter& f = d.filters[static_cast<size_t>(std::min<int>(CurrentFilter(d), static_cast<int>(d.filters.size()) - 1))];
  // "*.txt" gives "txt". "*.tar.gz" gives nothing, because what follows "*." has another dot in
  // it.
  if (f.patterns.empty() || f.patterns[0].rfind("*.", 0) != 0) return std::string();
  std::string extension = f.patterns[0].substr(2);
  return extension.find_first_of("*?.") == std::string::npos ? extension : std::string();
}

// A name typed without an extension gets the chosen type's, else the default one;
// neither is added without a default extension.
std::string WithDefaultExtension(const FileDialog& d, std::string path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // A dot counts only after the last slash: "/a.b/file" still gets an extension, "/a.b/file.txt"
  // does not.
  if (!d.hasDefaultExtension || (dot != std::string::npos && (slash == std::string::npos || dot > slash))) return path;
  std::string extension = TypeExtension(d);
  if (extension.empty()) extension = d.defaultExtension;
  if (!extension.empty()) path += "." + extension;
  return path;
}

// OK: a folder opens; a file is checked against the flags, offered to the hook,
// and written back.
// The folder of the file the last dialog of the process was ended with.
std::string& LastFolder() {
  static std::string folder;
  return folder;
}

// The order matters: folders and patterns are handled first as they do not end the dialog, then
// the extension is added so that the checks below see the final path. The hook is asked after the
// user's own prompts, and the remaining fields are filled once it agrees.
void Accept(FileDialog& d) {
  std::string name = ItemText(d.hwnd, edt1);
  if (name.empty()) return;
  std::string path = Join(d.folder, name);
  if (IsFolder(path)) {
    // Cleared before the folder changes, so a hook that asks for the path during CDN_FOLDERCHANGE
    // does not get the folder's name joined to itself.
    SetDlgItemTextA(d.hwnd, edt1, "");
    ChangeFolder(d, path);
    return;
  }
  if (name.find_first_of("*?") != std::string::npos) {
    // A pattern typed in the name field becomes the filter of the list.
    d.filters[static_cast<size_t>(CurrentFilter(d))].patterns = {name};
    Fill(d);
    return;
  }
  path = WithDefaultExtension(d, path);
  DWORD flags = d.ofn->Flags;
  std::string caption = d.save ? "Salva con nome" : "Apri";
  // OFN_FILEMUSTEXIST implies the path test, so a missing folder gets its own message before the
  // one for a missing file.
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(Parent(path))) {
    MessageBoxA(d.hwnd, (path + "\nIl percorso non esiste.").c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if ((flags & OFN_FILEMUSTEXIST) && !Exists(path)) {
    MessageBoxA(d.hwnd, (path + "\nFile non trovato. Controllare il nome del file.").c_str(), caption.c_str(),
                MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (d.save && (flags & OFN_OVERWRITEPROMPT) && Exists(path) &&
      MessageBoxA(d.hwnd, (path + " esiste già.\nSostituire il file?").c_str(), caption.c_str(),
                  MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  // Written before CDN_FILEOK because the hook reads the name from the caller's structure. It may
  // be cut here; the size is tested after the hook has answered.
  if (d.ofn->lpstrFile && d.ofn->nMaxFile > 0) CopyOut(path, d.ofn->lpstrFile, static_cast<int>(d.ofn->nMaxFile));
  if (NotifyHook(d, CDN_FILEOK)) return;  // the hook keeps the dialog open
  // The extra 1 is the NUL: a path of 259 characters needs nMaxFile of 260.
  if (!d.ofn->lpstrFile || path.size() + 1 > d.ofn->nMaxFile) {
    lastError = FNERR_BUFFERTOOSMALL;
    if (d.ofn->lpstrFile && d.ofn->nMaxFile >= 2) {
      // The first two bytes give the size the name needs.
      WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
      std::memcpy(d.ofn->lpstrFile, &needed, sizeof needed);
    }
    // Any result but IDOK makes Run return FALSE, and the error set above tells this from a
    // cancel.
    EndDialog(d.hwnd, IDABORT);
    return;
  }
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // "/home/a.txt" has its last slash at 5 and its dot at 7, so the name starts at 6 and the
  // extension at 8. Join puts a slash in each path, so `slash` is valid here. Without an extension
  // the offset is that of the NUL.
  d.ofn->nFileOffset = static_cast<WORD>(slash + 1);
  d.ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot > slash ? dot + 1 : path.size());
  if (d.ofn->lpstrFileTitle) CopyOut(path.substr(slash + 1), d.ofn->lpstrFileTitle, static_cast<int>(d.ofn->nMaxFileTitle));
  // The type box counts from 0, nFilterIndex from 1.
  d.ofn->nFilterIndex = static_cast<DWORD>(CurrentFilter(d) + 1);
  // With the check box left out by OFN_HIDEREADONLY, the caller's flag stays as it was.
  if (GetDlgItem(d.hwnd, chx1)) {
    if (IsDlgButtonChecked(d.hwnd, chx1) == BST_CHECKED) d.ofn->Flags |= OFN_READONLY;
    else d.ofn->Flags &= ~static_cast<DWORD>(OFN_READONLY);
  }
  LastFolder() = Parent(path);
  EndDialog(d.hwnd, IDOK);
}

HWND Control(HWND dialog, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
  HWND hwnd = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return hwnd;
}

// An empty dialog template: style, no menu, default class, the title.
std::vector<WORD> EmptyTemplate(DWORD style, const std::string& title) {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / 2, 0);
  DLGTEMPLATE head{};
  head.style = style;
  // A placeholder size; Init and CreateHook set the real one once the controls are laid out.
  head.cx = 10;
  head.cy = 10;
  std::memcpy(words.data(), &head, sizeof head);
  words.push_back(0);  // menu
  words.push_back(0);  // class
  for (char16_t c : Utf16FromAnsi(title)) words.push_back(static_cast<WORD>(c));
  // Ends the title. Nothing follows it, since the template has no items and its callers pass no
  // DS_SETFONT, which would call for font data.
  words.push_back(0);
  return words;
}

// Used for a template without a hook: FALSE leaves each message to the default dialog handling.
INT_PTR CALLBACK EmptyChildProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The hook is an LPOFNHOOKPROC (UINT_PTR result) and a dialog calls a DLGPROC
// (INT_PTR result): calling one through the other's type is undefined, so the
// child dialog's procedure forwards to the hook, kept in a window property.
constexpr char kHookProperty[] = "ZylFileDialogHook";
// Carries the hook to HookForwarder during creation: messages arrive before the create call
// returns a window, so the property cannot be set from outside in time.
thread_local LPOFNHOOKPROC creatingHook = nullptr;

INT_PTR CALLBACK HookForwarder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto hook = reinterpret_cast<LPOFNHOOKPROC>(GetPropA(hwnd, kHookProperty));
  // The first message stores the hook with the window; later ones find it there, after
  // creatingHook has been cleared.
  if (!hook && creatingHook) {
    hook = creatingHook;
    SetPropA(hwnd, kHookProperty, reinterpret_cast<HANDLE>(hook));
  }
  if (!hook) return FALSE;
  // Last message of the window. The hook is already in a local variable, so it still gets this
  // one.
  if (msg == WM_NCDESTROY) RemovePropA(hwnd, kHookProperty);
  return static_cast<INT_PTR>(hook(hwnd, msg, wParam, lParam));
}

void CreateHook(FileDialog& d, int top) {
  OPENFILENAMEA& ofn = *d.ofn;
  if (!(ofn.Flags & OFN_ENABLEHOOK) && !(ofn.Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE))) return;
  creatingHook = ofn.Flags & OFN_ENABLEHOOK ? ofn.lpfnHook : nullptr;
  DLGPROC proc = creatingHook ? HookForwarder : EmptyChildProc;
  LPARAM param = reinterpret_cast<LPARAM>(d.ofn);
  if (ofn.Flags & OFN_ENABLETEMPLATEHANDLE) {
    // With this flag hInstance is not a module but points to the template itself.
    d.hook = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(ofn.hInstance), d.hwnd, proc, param);
  } else if (ofn.Flags & OFN_ENABLETEMPLATE) {
    d.hook = CreateDialogParamA(ofn.hInstance, ofn.lpTemplateName, d.hwnd, proc, param);
    if (!d.hook) lastError = CDERR_FINDRESFAILURE;
  } else {
    std::vector<WORD> empty = EmptyTemplate(WS_CHILD | DS_CONTROL, "");
    d.hook = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(empty.data()), d.hwnd, proc, param);
  }
  creatingHook = nullptr;
  if (!d.hook) return;
  // A caller's template may be a popup; it has to be a child to move and clip with the dialog.
  SetWindowLongA(d.hook, GWL_STYLE, static_cast<LONG>((GetWindowLongA(d.hook, GWL_STYLE) & ~WS_POPUP) | WS_CHILD));
  RECT child;
  GetClientRect(d.hook, &child);
  int w = child.right, h = child.bottom;
  int offsetX = 0, offsetY = top;  // where the standard controls go
  HWND place = GetDlgItem(d.hook, stc32);
  if (place) {
    // The child's stc32 marks the standard controls' place: they go there, the
    // child's controls right of and below it move out of their way.
    RECT s;
    GetWindowRect(place, &s);
    MapWindowPoints(nullptr, d.hook, reinterpret_cast<POINT*>(&s), 2);
    // How much the marked place must grow. A 300-pixel stc32 under a kWidth of 430 gives dx = 130;
    // one that is already large enough gives 0.
    int dx = std::max<int>(0, kWidth - (s.right - s.left)), dy = std::max<int>(0, top - (s.bottom - s.top));
    for (HWND c = GetWindow(d.hook, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (c == place) continue;
      RECT r;
      GetWindowRect(c, &r);
      MapWindowPoints(nullptr, d.hook, reinterpret_cast<POINT*>(&r), 2);
      int mx = r.left >= s.right ? dx : 0, my = r.top >= s.bottom ? dy : 0;
      if (mx || my) SetWindowPos(c, nullptr, r.left + mx, r.top + my, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(place, SW_HIDE);
    offsetX = s.left;
    offsetY = s.top;
    // The child grows by the same amounts as its controls moved, and is at least large enough to
    // hold the standard controls.
    w = std::max<int>(w + dx, s.left + kWidth);
    h = std::max<int>(h + dy, s.top + top);
    // The standard controls were laid out from the dialog's origin, so each moves by the position
    // of stc32.
    for (HWND c = GetWindow(d.hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (c == d.hook) continue;
      RECT r;
      GetWindowRect(c, &r);
      MapWindowPoints(nullptr, d.hwnd, reinterpret_cast<POINT*>(&r), 2);
      SetWindowPos(c, nullptr, r.left + offsetX, r.top + offsetY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Placed at the bottom of the z-order because it covers the whole client area, and the
    // standard controls must stay above it.
    SetWindowPos(d.hook, HWND_BOTTOM, 0, 0, w, h, SWP_NOACTIVATE);
  } else {
    // Without stc32 the child sits below the standard controls.
    w = std::max(kWidth, w);
    SetWindowPos(d.hook, HWND_BOTTOM, 0, top, w, h, SWP_NOACTIVATE);
    h += top;
  }
  RECT frame{0, 0, w, h};
  // w and h are client sizes; the caption and borders are added here.
  AdjustWindowRectEx(&frame, GetWindowLongA(d.hwnd, GWL_STYLE), FALSE, 0);
  SetWindowPos(d.hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
  // Shown once the dialog has its size: the hook's WM_SHOWWINDOW sees where it ends up.
  ShowWindow(d.hook, SW_SHOW);
}

// Builds from the top down, with `y` as the next free row. The controls come first because the
// later steps talk to them: the type box must be filled and selected before Fill, as Matches reads
// it, and CreateHook moves the finished controls.
void Init(FileDialog& d) {
  OPENFILENAMEA& ofn = *d.ofn;
  int y = 8;
  Control(d.hwnd, "Static", d.save ? "Salva &in:" : "Cerca &in:", 0, 8, y + 3, 70, 18, stc4);
  Control(d.hwnd, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 80, y, kWidth - 88, 200, cmb2);
  y += kRow + 4;
  Control(d.hwnd, "ListBox", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 8, y, kWidth - 16, kListHeight, lst1);
  y += kListHeight + 8;
  Control(d.hwnd, "Static", "&Nome file:", 0, 8, y + 3, 70, 18, stc3);
  Control(d.hwnd, "Edit", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 80, y, kWidth - 180, 22, edt1);
  Control(d.hwnd, "Button", d.save ? "&Salva" : "&Apri", BS_DEFPUSHBUTTON | WS_TABSTOP, kWidth - 92, y, 84, 24, IDOK);
  y += kRow + 4;
  Control(d.hwnd, "Static", "&Tipo file:", 0, 8, y + 3, 70, 18, stc2);
  Control(d.hwnd, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 80, y, kWidth - 180, 200, cmb1);
  Control(d.hwnd, "Button", "Annulla", WS_TABSTOP, kWidth - 92, y, 84, 24, IDCANCEL);
  y += kRow + 4;
  if (!(ofn.Flags & OFN_HIDEREADONLY))
    Control(d.hwnd, "Button", "Apri in sola &lettura", BS_AUTOCHECKBOX | WS_TABSTOP, 80, y, 200, 20, chx1);
  if (ofn.Flags & OFN_SHOWHELP) Control(d.hwnd, "Button", "&Guida", WS_TABSTOP, kWidth - 92, y, 84, 24, pshHelp);
  // The read-only box and the help button share one row. `y` goes 8, 36, 224, 252, 280, and 308 if
  // that row is there.
  if (!(ofn.Flags & OFN_HIDEREADONLY) || (ofn.Flags & OFN_SHOWHELP)) y += kRow + 4;
  if (ofn.Flags & OFN_READONLY) CheckDlgButton(d.hwnd, chx1, BST_CHECKED);

  d.filters = ParseFilters(ofn.lpstrFilter);
  for (const Filter& f : d.filters)
    SendDlgItemMessageA(d.hwnd, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
  // nFilterIndex counts from 1, with 0 taken as the first type. A number past the end selects the
  // last.
  int index = ofn.nFilterIndex > 0 ? static_cast<int>(ofn.nFilterIndex) - 1 : 0;
  SendDlgItemMessageA(d.hwnd, cmb1, CB_SETCURSEL, std::min<int>(index, static_cast<int>(d.filters.size()) - 1), 0);
  d.hasDefaultExtension = ofn.lpstrDefExt != nullptr;
  if (ofn.lpstrDefExt) d.defaultExtension = ofn.lpstrDefExt;

  // The first folder: the initial one, else the file's, else the one the last dialog
  // ended in, else the user's documents, else the current one.
  std::string file = ofn.lpstrFile ? std::string(ofn.lpstrFile) : std::string();
  std::string folder = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
  // "/home/a.txt" starts in "/home" with "a.txt" in the name field. A relative name gives no
  // folder here and loses its folder part below.
  if (folder.empty() && !file.empty() && file[0] == '/') folder = Parent(file);
  if (!file.empty() && file.find('/') != std::string::npos) file = file.substr(file.find_last_of('/') + 1);
  // Each fallback is tried also when the folder before it no longer exists, not just when it was
  // not given.
  if (folder.empty() || !IsFolder(folder)) folder = LastFolder();
  if (folder.empty() || !IsFolder(folder)) folder = AnsiFromUtf8(win::printers::DocumentsFolder());
  if (!IsFolder(folder)) {
    char cwd[4096] = {};
    folder = getcwd(cwd, sizeof cwd) ? AnsiFromUtf8(cwd) : "/";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  d.folder = folder;
  SetDlgItemTextA(d.hwnd, edt1, file.c_str());
  Fill(d);
  SetWindowTextA(d.hwnd, ofn.lpstrTitle ? ofn.lpstrTitle : d.save ? "Salva con nome" : "Apri");
  RECT frame{0, 0, kWidth, y};
  AdjustWindowRectEx(&frame, GetWindowLongA(d.hwnd, GWL_STYLE), FALSE, 0);
  SetWindowPos(d.hwnd, nullptr, 80, 60, frame.right - frame.left, frame.bottom - frame.top, SWP_NOZORDER);
  CreateHook(d, y);
  // Sent once the hook child exists and the dialog has its size, so the hook can adjust the
  // finished layout.
  NotifyHook(d, CDN_INITDONE);
  SetFocus(GetDlgItem(d.hwnd, edt1));
}

// Returns the size the whole text needs with its NUL, even when it was cut or there is no buffer,
// so a caller can ask for the size first.
LRESULT CopyAnswer(const std::string& text, WPARAM size, LPARAM buffer) {
  if (buffer && size > 0) CopyOut(text, reinterpret_cast<LPSTR>(buffer), static_cast<int>(size));
  return static_cast<LRESULT>(text.size() + 1);
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  auto* d = reinterpret_cast<FileDialog*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (message == WM_INITDIALOG) {
    d = reinterpret_cast<FileDialog*>(lp);
    d->hwnd = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, lp);
    Init(*d);
    // FALSE keeps the focus that Init gave to the name field.
    return FALSE;
  }
  // Messages sent before WM_INITDIALOG have no state yet.
  if (!d) return FALSE;
  // A dialog procedure's return value says just that the message was handled; the answer itself
  // goes into DWLP_MSGRESULT.
  auto answer = [&](LRESULT value) {
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, value);
    return TRUE;
  };
  switch (message) {
    case CDM_GETSPEC: return answer(CopyAnswer(ItemText(hwnd, edt1), wp, lp));
    case CDM_GETFILEPATH: return answer(CopyAnswer(CurrentPath(*d), wp, lp));
    case CDM_GETFOLDERPATH: return answer(CopyAnswer(d->folder, wp, lp));
    case CDM_GETFOLDERIDLIST: return answer(0);
    case CDM_SETCONTROLTEXT: SetDlgItemTextA(hwnd, static_cast<int>(wp), reinterpret_cast<LPCSTR>(lp)); return answer(0);
    case CDM_HIDECONTROL: ShowWindow(GetDlgItem(hwnd, static_cast<int>(wp)), SW_HIDE); return answer(0);
    case CDM_SETDEFEXT:
      // Null turns added extensions off altogether, while an empty string still lets the chosen
      // type's extension be added.
      d->hasDefaultExtension = lp != 0;
      d->defaultExtension = lp ? reinterpret_cast<LPCSTR>(lp) : "";
      return answer(0);
    case WM_COMMAND: {
      int id = LOWORD(wp), code = HIWORD(wp);
      if (id == IDOK) Accept(*d);
      else if (id == IDCANCEL) EndDialog(hwnd, IDCANCEL);
      else if (id == pshHelp) NotifyHook(*d, CDN_HELP);
      else if (id == cmb1 && code == CBN_SELCHANGE) {
        // Updated before the hook is told, so it reads the new type from the caller's structure.
        d->ofn->nFilterIndex = static_cast<DWORD>(CurrentFilter(*d) + 1);
        Fill(*d);
        NotifyHook(*d, CDN_TYPECHANGE);
      } else if (id == cmb2 && code == CBN_SELCHANGE) {
        char folder[MAX_PATH * 2] = {};
        LRESULT sel = SendDlgItemMessageA(hwnd, cmb2, CB_GETCURSEL, 0, 0);
        // CB_GETLBTEXT takes no buffer size, so the length is tested first; the strict comparison
        // leaves room for the NUL.
        if (sel >= 0 && SendDlgItemMessageA(hwnd, cmb2, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0) < static_cast<LRESULT>(sizeof folder)) {
          SendDlgItemMessageA(hwnd, cmb2, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(folder));
          ChangeFolder(*d, folder);
        }
      } else if (id == lst1 && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        LRESULT sel = SendDlgItemMessageA(hwnd, lst1, LB_GETCURSEL, 0, 0);
        if (sel < 0 || static_cast<size_t>(sel) >= d->entries.size()) return TRUE;
        // These refer into `entries`, which Fill clears, so they must not be used after
        // ChangeFolder or Accept. Join and Parent return new strings, so the path passed on stays
        // valid.
        const auto& [name, folder] = d->entries[static_cast<size_t>(sel)];
        if (!folder) {
          SetDlgItemTextA(hwnd, edt1, name.c_str());
          if (code == LBN_SELCHANGE) NotifyHook(*d, CDN_SELCHANGE);
          else Accept(*d);
        } else if (code == LBN_DBLCLK) {
          ChangeFolder(*d, name == ".." ? Parent(d->folder) : Join(d->folder, name));
        }
      }
      return TRUE;
    }
  }
  return FALSE;
}

BOOL Run(LPOPENFILENAMEA ofn, bool save) {
  lastError = 0;
  // A smaller structure may lack fields that are read and written later, so it is refused before a
  // window is made.
  if (!ofn || ofn->lStructSize < sizeof(OPENFILENAMEA)) {
    lastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  FileDialog d;
  d.ofn = ofn;
  d.save = save;
  std::vector<WORD> dialog = EmptyTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, save ? "Salva con nome" : "Apri");
  // Returns when the dialog has ended, so the local `d` and the template outlive their use by the
  // window.
  INT_PTR result = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(dialog.data()), ofn->hwndOwner,
                                           DialogProc, reinterpret_cast<LPARAM>(&d));
  // -1 means the dialog could not be made; a more exact error set on the way is kept.
  if (result == -1 && !lastError) lastError = CDERR_INITIALIZATION;
  return result == IDOK;
}

}  // namespace
}  // namespace win::commctrl

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return win::commctrl::Run(ofn, false); }
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return win::commctrl::Run(ofn, true); }
// Must be called on the thread that ran the dialog, as the error is kept per thread.
DWORD CommDlgExtendedError() { return win::commctrl::lastError; }
