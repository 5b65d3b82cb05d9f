/*
 * Checks the shell namespace from outside, through its exported functions and COM interfaces,
 * against a real folder tree. Each test declares its ShellTree first, creates the files it needs
 * under the tree's paths and only then asks the namespace. List gathers the names and attributes
 * of a folder's items, and Open walks down from the Desktop by display name, so a test reaches a
 * folder the way a folder tree control would. Id lists go back to the shell allocator and folders
 * are released by the test that opened them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell_tree.h"
#include "win/system/shell.h"

namespace {

using shelltest::ShellTree;
namespace fs = std::filesystem;

struct Listed {
  std::string name;     // display name
  std::string parsing;  // parsing name
  ULONG attributes;
};

// A null item asks for the name of the folder itself. Only the STRRET_CSTR form is read, so the
// names must fit in cStr.
std::string Text(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags) {
  STRRET name{};
  if (FAILED(folder->GetDisplayNameOf(item, flags, &name))) return "<failed>";
  EXPECT_EQ(name.uType, static_cast<UINT>(STRRET_CSTR));
  return name.cStr;
}

std::vector<Listed> List(IShellFolder* folder, DWORD flags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS) {
  IMalloc* allocator = nullptr;
  EXPECT_EQ(SHGetMalloc(&allocator), S_OK);
  IEnumIDList* items = nullptr;
  std::vector<Listed> listed;
  if (FAILED(folder->EnumObjects(nullptr, flags, &items))) return listed;
  LPITEMIDLIST item = nullptr;
  while (items->Next(1, &item, nullptr) == S_OK) {
    // GetAttributesOf only clears bits, so a bit missing from this mask, such as SFGAO_REMOVABLE,
    // can't show up in the results.
    ULONG attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM;
    // GetAttributesOf wants an array of pointers to const lists, and the address of item does not
    // convert to that.
    LPCITEMIDLIST one = item;
    EXPECT_EQ(folder->GetAttributesOf(1, &one, &attributes), S_OK);
    listed.push_back({Text(folder, item, SHGDN_NORMAL), Text(folder, item, SHGDN_FORPARSING), attributes});
    allocator->Free(item);
  }
  items->Release();
  allocator->Release();
  return listed;
}

// Binds each name of `path` in turn, from the Desktop; null when a level is missing.
IShellFolder* Open(const std::vector<std::string>& path) {
  IShellFolder* folder = nullptr;
  SHGetDesktopFolder(&folder);
  IMalloc* allocator = nullptr;
  SHGetMalloc(&allocator);
  for (const std::string& name : path) {
    IEnumIDList* items = nullptr;
    IShellFolder* next = nullptr;
    if (SUCCEEDED(folder->EnumObjects(nullptr, SHCONTF_FOLDERS, &items))) {
      LPITEMIDLIST item = nullptr;
      // Next hands over a new list each turn, so it is freed whether or not it matched; the bound
      // folder keeps its own Target and does not need it.
      while (!next && items->Next(1, &item, nullptr) == S_OK) {
        if (Text(folder, item, SHGDN_NORMAL) == name) {
          folder->BindToObject(item, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&next));
        }
        allocator->Free(item);
      }
      items->Release();
    }
    // A child folder holds its whole place itself, so the parent can go first. When nothing
    // matched, next is null and ends the walk.
    folder->Release();
    folder = next;
    if (!folder) break;
  }
  allocator->Release();
  return folder;
}

std::vector<std::string> Names(const std::vector<Listed>& listed) {
  std::vector<std::string> names;
  for (const auto& item : listed) names.push_back(item.name);
  return names;
}

// The Desktop lists Computer, home and pictures first, then the desktop folder's own
// entries in listing order; Computer lists the volumes of the mount table.
TEST(ShellNamespace, DesktopListsComputerPlacesThenItsEntries) {
  ShellTree tree;
  fs::create_directories(tree.Desktop() + "/Lavori/Vecchi");
  std::ofstream(tree.Desktop() + "/biglietto.bmp") << "x";
  std::ofstream(tree.Desktop() + "/.nascosto") << "x";

  IShellFolder* desktop = nullptr;
  ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
  EXPECT_EQ(Text(desktop, nullptr, SHGDN_FORPARSING), tree.Desktop());
  const auto listed = List(desktop);
  // "casa" and "Immagini" are the last parts of the home and pictures paths. The file stands
  // before the folder "Lavori", as entries are not grouped by kind.
  ASSERT_EQ(Names(listed), (std::vector<std::string>{"Computer", "casa", "Immagini", "biglietto.bmp", "Lavori"}));
  EXPECT_EQ(listed[0].parsing, "");
  EXPECT_EQ(listed[0].attributes, SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
  EXPECT_EQ(listed[1].parsing, tree.Home());
  EXPECT_EQ(listed[2].parsing, tree.Pictures());
  EXPECT_EQ(listed[3].parsing, tree.Desktop() + "/biglietto.bmp");
  EXPECT_EQ(listed[3].attributes, SFGAO_FILESYSTEM);
  // "Vecchi" inside "Lavori" is what sets SFGAO_HASSUBFOLDER.
  EXPECT_EQ(listed[4].attributes, SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM);
  // Without SHCONTF_FOLDERS the places drop out together with "Lavori", and the dot file appears.
  EXPECT_EQ(Names(List(desktop, SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN)),
            (std::vector<std::string>{".nascosto", "biglietto.bmp"}));

  IShellFolder* computer = Open({"Computer"});
  ASSERT_TRUE(computer);
  const auto volumes = List(computer);
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0].name, "disco");
  EXPECT_EQ(volumes[0].parsing, tree.Volume() + "/");
  computer->Release();
  desktop->Release();
}

// A folder of files alone has no sub-folders; its files keep their names, case and
// 1252 letters included; a file cannot be bound as a folder.
TEST(ShellNamespace, FilesOnlyFolder) {
  ShellTree tree;
  const std::string folder = tree.Volume() + "/Foto";
  fs::create_directories(folder);
  std::ofstream(folder + "/MARE.BMP") << "x";
  // On disk the letter is the two UTF-8 bytes C3 A0; the namespace must return it as the single
  // 1252 byte E0.
  std::ofstream(folder + "/citt\xC3\xA0.png") << "x";

  IShellFolder* volume = Open({"Computer", "disco"});
  ASSERT_TRUE(volume);
  const auto top = List(volume);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].attributes, SFGAO_FOLDER | SFGAO_FILESYSTEM);
  volume->Release();

  IShellFolder* photos = Open({"Computer", "disco", "Foto"});
  ASSERT_TRUE(photos);
  const auto files = List(photos);
  // Plain byte order would put the capital M (4D) before the small c (63), so this also checks
  // that the listing ignores case.
  EXPECT_EQ(Names(files), (std::vector<std::string>{"citt\xE0.png", "MARE.BMP"}));
  EXPECT_EQ(files[1].parsing, folder + "/MARE.BMP");
  EXPECT_EQ(files[1].attributes, SFGAO_FILESYSTEM);
  EXPECT_TRUE(List(photos, SHCONTF_FOLDERS).empty());
  photos->Release();
  // Open enumerates with SHCONTF_FOLDERS, so the file is not among the items it compares and the
  // walk ends with null.
  EXPECT_EQ(Open({"Computer", "disco", "Foto", "MARE.BMP"}), nullptr);
}

// Absolute lists: the special folders, a path two levels below a volume, the
// comparison the folder tree sorts and recognises items by.
TEST(ShellNamespace, AbsoluteListsPathsAndComparison) {
  ShellTree tree;
  fs::create_directories(tree.Volume() + "/A/B");
  IMalloc* allocator = nullptr;
  ASSERT_EQ(SHGetMalloc(&allocator), S_OK);
  IShellFolder* desktop = nullptr;
  ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);

  LPITEMIDLIST self = nullptr, drives = nullptr, pictures = nullptr, network = nullptr;
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &self), S_OK);
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives), S_OK);
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_MYPICTURES, &pictures), S_OK);
  EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, 0x0012, &network), E_INVALIDARG);
  EXPECT_EQ(network, nullptr);
  EXPECT_EQ(self->mkid.cb, 0);
  EXPECT_EQ(HRESULT_CODE(desktop->CompareIDs(0, self, self)), 0);
  // The Desktop's empty list ends at once while drives has a level, so the comparison gives 1.
  EXPECT_NE(HRESULT_CODE(desktop->CompareIDs(0, drives, self)), 0);
  EXPECT_EQ(HRESULT_CODE(desktop->CompareIDs(0, drives, drives)), 0);
  char path[MAX_PATH];
  ASSERT_TRUE(SHGetPathFromIDListA(pictures, path));
  EXPECT_EQ(std::string(path), tree.Pictures());
  // Computer's parsing name is empty, so there is no path to copy.
  EXPECT_FALSE(SHGetPathFromIDListA(drives, path));

  IShellFolder* b = Open({"Computer", "disco", "A", "B"});
  ASSERT_TRUE(b);
  EXPECT_EQ(Text(b, nullptr, SHGDN_FORPARSING), tree.Volume() + "/A/B");
  EXPECT_EQ(Text(b, nullptr, SHGDN_NORMAL), "B");
  b->Release();

  for (LPITEMIDLIST list : {self, drives, pictures}) allocator->Free(list);
  desktop->Release();
  allocator->Release();
}

// The small system list: folders open and closed, files, the volume and the places
// each have a cell of their own.
TEST(ShellNamespace, SmallSystemIcons) {
  ShellTree tree;
  fs::create_directories(tree.Volume() + "/A");
  std::ofstream(tree.Volume() + "/nota.txt") << "x";
  SHFILEINFOA info{};
  auto cell = [&](LPCSTR path, UINT more) {
    const DWORD_PTR list = SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | more);
    EXPECT_NE(list, 0u);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(list), &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_GT(ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(list)), info.iIcon);
    return info.iIcon;
  };
  const int folder = cell((tree.Volume() + "/A").c_str(), 0);
  EXPECT_NE(cell((tree.Volume() + "/A").c_str(), SHGFI_OPENICON), folder);
  EXPECT_NE(cell((tree.Volume() + "/nota.txt").c_str(), 0), folder);
  // The volume path comes without its slash; TargetOfPath has to add it to see a volume and not a
  // plain folder.
  EXPECT_NE(cell(tree.Volume().c_str(), 0), folder);
  EXPECT_NE(cell(tree.Home().c_str(), 0), folder);
  EXPECT_NE(cell(tree.Pictures().c_str(), 0), folder);
  LPITEMIDLIST drives = nullptr;
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &drives), S_OK);
  EXPECT_NE(cell(reinterpret_cast<LPCSTR>(drives), SHGFI_PIDL), folder);
  // Without SHGFI_SYSICONINDEX the result is a plain 1 instead of a list handle.
  EXPECT_EQ(SHGetFileInfoA(reinterpret_cast<LPCSTR>(drives), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME), 1u);
  EXPECT_STREQ(info.szDisplayName, "Computer");
  IMalloc* allocator = nullptr;
  SHGetMalloc(&allocator);
  allocator->Free(drives);
  allocator->Release();
}

}  // namespace
