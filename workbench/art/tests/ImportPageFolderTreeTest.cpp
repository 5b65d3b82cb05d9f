// The picture import page's folder tree over a home, desktop, pictures folder and
// mount table of the test's own, on the headless display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CWebImportTabDlg.h"
#include "shell_tree.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace {

namespace fs = std::filesystem;
using shelltest::ShellTree;

class TestImportPage : public CWebImportTabDlg {
 public:
  TestImportPage() : CWebImportTabDlg(300, nullptr) {}
  void GetFileTypeText(int index, CString& text) override { text = index == 1 ? ".txt" : ".bmp,.png"; }
  void NotifyOwner(int index, CStringArray* files) override {
    notified.push_back({});
    for (INT_PTR i = 0; i < files->GetSize(); ++i) notified.back().push_back((*files)[i].GetString());
    lastIndex = index;
  }
  std::vector<std::vector<std::string>> notified;
  int lastIndex = -1;
};

std::vector<std::string> gHeard;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DEVICECHANGE) {
    gHeard.push_back(reinterpret_cast<const DEV_BROADCAST_VOLUME*>(lParam)->dbcv_root);
    return TRUE;
  }
  if (message == WM_COMMAND) gHeard.push_back("command " + std::to_string(LOWORD(wParam)));
  return DefWindowProcA(window, message, wParam, lParam);
}

class ImportPageTest : public testing::Test {
 protected:
  void SetUp() override {
    gHeard.clear();
    fs::create_directories(tree.Desktop() + "/Progetti");
    std::ofstream(tree.Desktop() + "/sole.BMP") << "x";
    std::ofstream(tree.Desktop() + "/nota.txt") << "x";
    fs::create_directories(tree.Volume() + "/A/B");
    fs::create_directories(tree.Volume() + "/A/solo");
    for (const char* name : {"x.bmp", "y.BMP", "z.txt"}) std::ofstream(tree.Volume() + "/A/B/" + name) << "x";
    std::ofstream(tree.Volume() + "/A/solo/a.png") << "x";
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "importPageHost";
    RegisterClassA(&wc);
    host = CreateWindowExA(0, wc.lpszClassName, "Sfoglia", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 420, 360, nullptr,
                           nullptr, nullptr, nullptr);
    ASSERT_TRUE(host);
    SetActiveWindow(host);
    ASSERT_TRUE(page.Create(300, CWnd::FromHandle(host)));
    page.m_fileTypeBox.AddString("Immagini");
    page.m_fileTypeBox.AddString("Testi");
  }
  void TearDown() override {
    page.DestroyWindow();
    DestroyWindow(host);
  }

  CTreeCtrl& Tree() { return page.m_folderTree; }
  std::vector<std::string> Children(HTREEITEM item) {
    std::vector<std::string> names;
    for (HTREEITEM c = Tree().GetChildItem(item); c; c = Tree().GetNextSiblingItem(c)) {
      names.push_back(Tree().GetItemText(c).GetString());
    }
    return names;
  }
  HTREEITEM Child(HTREEITEM item, const std::string& name) {
    for (HTREEITEM c = Tree().GetChildItem(item); c; c = Tree().GetNextSiblingItem(c)) {
      if (Tree().GetItemText(c).GetString() == name) return c;
    }
    return nullptr;
  }
  // Expands each level of `names` below the Desktop as a click would.
  HTREEITEM Walk(const std::vector<std::string>& names) {
    HTREEITEM item = Tree().GetRootItem();
    for (const auto& name : names) {
      item = Child(item, name);
      if (!item) return nullptr;
      Tree().Expand(item, TVE_EXPAND);
    }
    return item;
  }
  std::string CurrentPath() {
    for (INT_PTR i = 0; i < page.m_folders.GetSize(); ++i) {
      if (page.m_folders[i].item.hItem == page.m_hCurrentFolder) return page.m_folders[i].path.GetString();
    }
    return "";
  }
  std::vector<std::string> Files() {
    std::vector<std::string> files;
    for (INT_PTR i = 0; i < page.m_fileList.GetSize(); ++i) files.push_back(page.m_fileList[i].GetString());
    return files;
  }
  int Records(const std::string& path) {
    int n = 0;
    for (INT_PTR i = 0; i < page.m_folders.GetSize(); ++i) n += page.m_folders[i].path.GetString() == path;
    return n;
  }
  bool HasButton(HTREEITEM item) {
    TVITEM probe{};
    probe.mask = TVIF_CHILDREN;
    probe.hItem = item;
    Tree().GetItem(&probe);
    return probe.cChildren != 0;
  }

  ShellTree tree;
  HWND host = nullptr;
  TestImportPage page;
};

// The first showing builds one root, the Desktop, expanded over its folders in
// listing order with its pictures as the file list (".BMP" found by a case-blind
// match); a second showing keeps the tree; a folder reached twice is shown once.
TEST_F(ImportPageTest, DesktopFirstThenKeptAndEachFolderOnce) {
  EXPECT_EQ(page.ShowFolders(), 0);
  const HTREEITEM root = Tree().GetRootItem();
  ASSERT_TRUE(root);
  EXPECT_EQ(Tree().GetNextSiblingItem(root), nullptr);
  EXPECT_EQ(Tree().GetItemText(root).GetString(), std::string("Desktop"));
  EXPECT_TRUE(Tree().GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_EQ(Children(root), (std::vector<std::string>{"Computer", "casa", "Immagini", "Progetti"}));
  EXPECT_EQ(Files(), (std::vector<std::string>{tree.Desktop() + "/sole.BMP"}));
  const INT_PTR records = page.m_folders.GetSize();
  EXPECT_EQ(page.ShowFolders(), 0);
  EXPECT_EQ(Tree().GetRootItem(), root);
  EXPECT_EQ(page.m_folders.GetSize(), records);

  // Home holds the desktop and pictures folders, both already on the Desktop.
  const HTREEITEM home = Walk({"casa"});
  ASSERT_TRUE(home);
  EXPECT_TRUE(Children(home).empty());
  EXPECT_FALSE(HasButton(home));
  EXPECT_EQ(Records(tree.Desktop()), 1);
  EXPECT_EQ(Records(tree.Pictures()), 1);
}

// A folder of files alone loses its expand button when opened and its pictures go to
// the owner; a file-type change scans the current folder again and tells the owner.
TEST_F(ImportPageTest, FilesOnlyFolderAndFileTypeChange) {
  page.ShowFolders();
  const HTREEITEM a = Walk({"Computer", "disco", "A"});
  ASSERT_TRUE(a);
  EXPECT_EQ(Children(a), (std::vector<std::string>{"B", "solo"}));
  const HTREEITEM solo = Child(a, "solo");
  ASSERT_TRUE(solo);
  Tree().SelectItem(solo);
  EXPECT_FALSE(HasButton(solo));
  ASSERT_FALSE(page.notified.empty());
  EXPECT_EQ(page.notified.back(), (std::vector<std::string>{tree.Volume() + "/A/solo/a.png"}));

  Tree().SelectItem(Child(a, "B"));
  EXPECT_EQ(page.notified.back(), (std::vector<std::string>{tree.Volume() + "/A/B/x.bmp", tree.Volume() + "/A/B/y.BMP"}));
  page.m_fileTypeBox.SetCurSel(1);
  ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(1152, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(page.m_fileTypeBox.GetSafeHwnd()));
  EXPECT_EQ(page.notified.back(), (std::vector<std::string>{tree.Volume() + "/A/B/z.txt"}));
}

// A remembered path opens Computer, its volume and its folders, also when the tree
// already holds them; a missing level ends the walk at its parent.
TEST_F(ImportPageTest, RememberedPathsReopenTheirFolders) {
  struct Case {
    std::string remembered, current;
    int index;
  };
  const std::vector<Case> cases = {
      {tree.Volume() + "/A/B/y.BMP", tree.Volume() + "/A/B", 1},
      {tree.Volume() + "/A/B/y.BMP", tree.Volume() + "/A/B", 1},  // the tree is built now
      {tree.Volume() + "/A/B/manca.bmp", tree.Volume() + "/A/B", 0},
      {tree.Volume() + "/A/sparita/f.bmp", tree.Volume() + "/A", 0},
      {tree.Volume() + "/A/solo/a.png", tree.Volume() + "/A/solo", 0},
      {"Computer/", "//Computer", 0},
  };
  for (const Case& c : cases) {
    page.m_rememberedPath = c.remembered.c_str();
    EXPECT_EQ(page.ShowFolders(), c.index) << c.remembered;
    EXPECT_EQ(CurrentPath(), c.current) << c.remembered;
    EXPECT_EQ(Tree().GetSelectedItem(), page.m_hCurrentFolder) << c.remembered;
  }
  EXPECT_EQ(Files(), std::vector<std::string>{});
  EXPECT_EQ(Records(tree.Volume() + "/A/B"), 1);
}

// Return and Escape in the tree act on the enclosing dialog.
TEST_F(ImportPageTest, ReturnAndEscapeGoToTheParent) {
  page.ShowFolders();
  for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    MSG msg{Tree().m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
    EXPECT_TRUE(page.PreTranslateMessage(&msg));
  }
  win::headless::PumpMessages();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"command 1", "command 2"}));
}

// A volume mounted joins Computer and leaves with its unmounting, the current folder
// with it when it was there; the other volume's branch is not read again.
TEST_F(ImportPageTest, MountedVolumeComesAndGoesAlone) {
  page.ShowFolders();
  // Every change of the table so far has been heard once this one is.
  const std::string sync = tree.Root() + "/media/prova";
  tree.Mount(sync);
  win::headless::PumpMessagesUntil([&] { return std::count(gHeard.begin(), gHeard.end(), sync + "/") == 1; });
  const HTREEITEM computer = Walk({"Computer"});
  ASSERT_TRUE(computer);
  const HTREEITEM disk = Walk({"Computer", "disco"});
  ASSERT_TRUE(disk);
  const HTREEITEM a = Child(disk, "A");
  ASSERT_TRUE(a);
  Tree().SelectItem(Child(Walk({"Computer", "disco", "A"}), "B"));
  const std::vector<std::string> files = Files();

  const std::string stick = tree.Root() + "/media/chiavetta";
  fs::create_directories(stick + "/Foto");
  tree.Mount(stick);
  win::headless::PumpMessagesUntil([&] { return Child(computer, "chiavetta") != nullptr; });
  EXPECT_EQ(Child(disk, "A"), a);
  EXPECT_EQ(Files(), files);
  // Expanding the new volume makes it the current folder.
  EXPECT_EQ(Children(Walk({"Computer", "chiavetta"})), std::vector<std::string>{"Foto"});
  EXPECT_EQ(CurrentPath(), stick);

  tree.Unmount(stick);
  win::headless::PumpMessagesUntil([&] { return Child(computer, "chiavetta") == nullptr; });
  EXPECT_EQ(Child(disk, "A"), a);
  EXPECT_EQ(Records(stick), 0);
  EXPECT_EQ(Records(stick + "/Foto"), 0);
  EXPECT_EQ(CurrentPath(), "");
}

}  // namespace
