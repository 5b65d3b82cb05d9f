// The open dialog on a real temporary folder: filters, the hook's notifications
// and its CDM_ questions, and the chosen path written back.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commctrl_test_support.h"
#include "win/controls.h"
#include "win/detail/headless.h"

namespace hl = win::headless;

namespace {

struct TempFolder {
  std::string path;
  TempFolder() {
    char pattern[] = "/tmp/commctrl_dialog_XXXXXX";
    path = mkdtemp(pattern);
    for (const char* name : {"alfa.bmp", "beta.txt", "gamma.BMP"}) {
      FILE* f = fopen((path + "/" + name).c_str(), "w");
      fputs("x", f);
      fclose(f);
    }
    mkdir((path + "/cartella").c_str(), 0700);
  }
  ~TempFolder() {
    for (const char* name : {"alfa.bmp", "beta.txt", "gamma.BMP"}) unlink((path + "/" + name).c_str());
    rmdir((path + "/cartella").c_str());
    rmdir(path.c_str());
  }
};

struct HookLog {
  std::vector<UINT> codes;
  std::string pathOnSelChange;
  bool initDialog = false;
  bool refuseFileOk = false;
};

HookLog* hookLog = nullptr;

UINT_PTR CALLBACK Hook(HWND hook, UINT message, WPARAM, LPARAM lp) {
  if (message == WM_INITDIALOG) {
    hookLog->initDialog = reinterpret_cast<OPENFILENAMEA*>(lp)->lCustData == 77;
    return TRUE;
  }
  if (message != WM_NOTIFY) return 0;
  auto* note = reinterpret_cast<OFNOTIFYA*>(lp);
  hookLog->codes.push_back(note->hdr.code);
  if (note->hdr.code == CDN_SELCHANGE) {
    char path[MAX_PATH] = {};
    SendMessageA(GetParent(hook), CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
    hookLog->pathOnSelChange = path;
  }
  if (note->hdr.code == CDN_FILEOK && hookLog->refuseFileOk) {
    hookLog->refuseFileOk = false;
    SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);
    return 1;
  }
  return 0;
}

// The list box's rows as shown.
std::vector<std::string> Rows(HWND dialog) {
  std::vector<std::string> rows;
  HWND list = GetDlgItem(dialog, lst1);
  LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char row[MAX_PATH] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

// Catches a filter that is ignored or case-sensitive, a hook that does not hear
// CDN_SELCHANGE or cannot ask CDM_GETFILEPATH, and a chosen path not written back.
TEST(FileDialog, OpenWithHookOnARealFolder) {
  TempFolder folder;
  HookLog log;
  hookLog = &log;
  char file[MAX_PATH] = "";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFilter = "Immagini (*.bmp)\0*.bmp\0Tutti i file (*.*)\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = folder.path.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  ofn.lpfnHook = Hook;
  ofn.lCustData = 77;
  std::vector<std::string> rows;
  hl::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    HWND dialog = request.window;
    rows = Rows(dialog);
    // Pick "gamma.BMP" as a click on the list would, then confirm twice: the
    // hook refuses the first CDN_FILEOK.
    HWND list = GetDlgItem(dialog, lst1);
    SendMessageA(list, LB_SETCURSEL, 3, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(lst1, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    log.refuseFileOk = true;
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return 0;
  });
  ASSERT_TRUE(GetOpenFileNameA(&ofn)) << CommDlgExtendedError();
  EXPECT_EQ(rows, (std::vector<std::string>{"[..]", "[cartella]", "alfa.bmp", "gamma.BMP"}));
  EXPECT_TRUE(log.initDialog);
  ASSERT_FALSE(log.codes.empty());
  EXPECT_EQ(log.codes.front(), CDN_INITDONE);
  EXPECT_EQ(log.pathOnSelChange, folder.path + "/gamma.BMP");
  EXPECT_EQ(std::count(log.codes.begin(), log.codes.end(), CDN_FILEOK), 2);
  EXPECT_EQ(std::string(file), folder.path + "/gamma.BMP");
  EXPECT_EQ(std::string(file + ofn.nFileOffset), "gamma.BMP");
  EXPECT_EQ(std::string(file + ofn.nFileExtension), "BMP");
  hl::ClearModalAnswers();
}

// Catches OFN_FILEMUSTEXIST not enforced, and a cancelled dialog reported as an error.
TEST(FileDialog, MissingFileStaysAndCancelIsNoError) {
  TempFolder folder;
  char file[MAX_PATH] = "mancante.bmp";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = folder.path.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  int boxes = 0;
  hl::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind == win::detail::ModalKind::MessageBox) {
      ++boxes;
      return IDOK;
    }
    SendMessageA(request.window, WM_COMMAND, IDOK, 0);  // refused: the file is missing
    EXPECT_TRUE(IsWindow(request.window));
    EndDialog(request.window, IDCANCEL);
    return 0;
  });
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(boxes, 1);
  hl::SetModalHandler(nullptr);
  hl::ClearModalAnswers();
  ofn.lStructSize = 8;
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
}

// Catches a dialog without a folder of its own that opens in the program's folder:
// it opens where the last one ended, and in the user's documents while that folder
// is gone.
TEST(FileDialog, StartsWhereTheLastEndedElseInTheDocuments) {
  TempFolder documents, last;
  setenv("XDG_DOCUMENTS_DIR", documents.path.c_str(), 1);
  const auto opened = [](const char* initial) {
    char file[MAX_PATH] = "alfa.bmp";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = initial;
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
    std::string folder;
    hl::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
      char path[MAX_PATH] = {};
      SendMessageA(request.window, CDM_GETFOLDERPATH, sizeof path, reinterpret_cast<LPARAM>(path));
      folder = path;
      SendMessageA(request.window, WM_COMMAND, IDOK, 0);
      return 0;
    });
    EXPECT_TRUE(GetOpenFileNameA(&ofn));
    hl::ClearModalAnswers();
    return folder;
  };
  EXPECT_EQ(opened(last.path.c_str()), last.path);
  EXPECT_EQ(opened(nullptr), last.path);
  {
    TempFolder gone;
    EXPECT_EQ(opened(gone.path.c_str()), gone.path);
  }
  EXPECT_EQ(opened(nullptr), documents.path);
  unsetenv("XDG_DOCUMENTS_DIR");
}

namespace {

// A child template in memory: a stc32 placeholder and a button to its right.
std::vector<WORD> ChildTemplate() {
  std::vector<WORD> t;
  auto dword = [&](DWORD v) { t.push_back(LOWORD(v)), t.push_back(HIWORD(v)); };
  auto align = [&] { if (t.size() % 2) t.push_back(0); };
  dword(WS_CHILD | WS_VISIBLE | DS_CONTROL);
  dword(0);
  t.push_back(2);                                     // items
  for (short v : {0, 0, 180, 170}) t.push_back(static_cast<WORD>(v));
  t.push_back(0), t.push_back(0), t.push_back(0);     // menu, class, title
  struct Item { DWORD style; short x, y, cx, cy; WORD id; WORD cls; };
  for (Item item : {Item{WS_CHILD | WS_VISIBLE, 4, 4, 108, 156, stc32, 0x0082},
                    Item{WS_CHILD | WS_VISIBLE, 120, 4, 50, 14, 500, 0x0080}}) {
    align();
    dword(item.style);
    dword(0);
    for (short v : {item.x, item.y, item.cx, item.cy}) t.push_back(static_cast<WORD>(v));
    t.push_back(item.id);
    t.push_back(0xFFFF), t.push_back(item.cls);
    t.push_back(0);  // title
    t.push_back(0);  // no creation data
  }
  return t;
}

RECT RectIn(HWND dialog, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

// Catches standard controls that ignore the child's stc32 placeholder, and child
// controls beside it that are covered instead of moved.
TEST(FileDialog, ChildTemplateWithAPlaceholder) {
  TempFolder folder;
  std::vector<WORD> child = ChildTemplate();
  char file[MAX_PATH] = "";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = folder.path.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_ENABLETEMPLATEHANDLE | OFN_HIDEREADONLY;
  ofn.hInstance = reinterpret_cast<HINSTANCE>(child.data());
  RECT list{}, ok{}, extra{}, placeholder{};
  bool placeholderVisible = true;
  hl::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    HWND dialog = request.window;
    HWND hook = nullptr;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (GetDlgItem(c, 500)) hook = c;
    EXPECT_NE(hook, nullptr);
    if (!hook) return IDCANCEL;
    list = RectIn(dialog, GetDlgItem(dialog, lst1));
    ok = RectIn(dialog, GetDlgItem(dialog, IDOK));
    extra = RectIn(dialog, GetDlgItem(hook, 500));
    placeholder = RectIn(dialog, GetDlgItem(hook, stc32));
    placeholderVisible = IsWindowVisible(GetDlgItem(hook, stc32));
    return IDCANCEL;
  });
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_EQ(list.left - 8, placeholder.left);  // the standard controls start at the placeholder
  EXPECT_GT(list.top, placeholder.top);
  EXPECT_GE(extra.left, ok.right);             // the child's button moved out of their way
  EXPECT_FALSE(placeholderVisible);
  hl::ClearModalAnswers();
}

// Catches a save dialog that adds the default extension whatever type is chosen, adds
// one to a name that has its own, or adds one without being asked; and nFilterIndex
// left behind when the type changes.
TEST(FileDialog, TypedNameGetsTheChosenTypesExtension) {
  TempFolder folder;
  struct Case {
    const char* defaultExtension;
    int type;  // 0-based in the filter below
    const char* typed;
    const char* saved;
  };
  const Case cases[] = {
      {"bmp", 1, "disegno", "disegno.jpg"},      // the type chosen in the box
      {"bmp", 0, "disegno", "disegno.bmp"},
      {"", 1, "disegno", "disegno.jpg"},          // an empty default still asks for one
      {"bmp", 2, "disegno", "disegno.bmp"},      // "*.*" has none: the default
      {"bmp", 1, "disegno.png", "disegno.png"},  // typed extensions stay
      {nullptr, 1, "disegno", "disegno"},
  };
  for (const Case& c : cases) {
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = "Bitmap\0*.bmp\0JPEG\0*.jpg\0Tutti i file\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.path.c_str();
    ofn.lpstrDefExt = c.defaultExtension;
    ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    DWORD indexAfterChange = 0;
    hl::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
      HWND dialog = request.window;
      SendDlgItemMessageA(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(c.type), 0);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, cmb1)));
      indexAfterChange = ofn.nFilterIndex;
      SetDlgItemTextA(dialog, edt1, c.typed);
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return 0;
    });
    ASSERT_TRUE(GetSaveFileNameA(&ofn)) << c.typed;
    EXPECT_EQ(std::string(file), folder.path + "/" + c.saved) << c.type;
    EXPECT_EQ(indexAfterChange, DWORD(c.type + 1));
  }
  hl::ClearModalAnswers();
}
