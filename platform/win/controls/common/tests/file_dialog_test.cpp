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
