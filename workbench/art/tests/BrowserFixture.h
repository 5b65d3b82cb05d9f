// The backdrop, border and line browsers on the headless display, over collections
// written for the test under a collection root of its own, with the real resource
// library and the graphic and picture plug-ins; the running application keeps the last
// art category.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RArtCategoryOwner.h"
#include "RCollectionManager.h"
#include "IComponentInfo.h"
#include "RComponentManager.h"
#include "RResourceManager.h"
#include "collection_writer.h"
#include "description_reader.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "mfc/ModuleState.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/window.h"
#include "zyl_testing/temporary_folder.h"

namespace art_test {

namespace headless = win::headless;

class RTestArtApplication : public CWinApp, public RArtCategoryOwner {};

// A document's answers for a card panel of 5.5 by 8.5 inches.
class RTestPanelOwner : public IComponentInfo {
 public:
  RRealSize GetDefaultObjectSize(const RMBCString& type) override {
    if (type == "HorizontalLine") return RRealSize(5760.0f, 720.0f);
    if (type == "VerticalLine") return RRealSize(720.0f, 5760.0f);
    return RRealSize(7920.0f, 12240.0f);
  }
  RDocument* GetTopLevelDocument() override { return nullptr; }
};

class BrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    static HMODULE resources = [] {
      HMODULE module = ::LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
      if (module != nullptr) RResourceManager::GetResourceManager().AddResourceFile(module);
      return module;
    }();
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
    headless::ClearModalAnswers();
    Alerts().clear();
    RAlert::SetPresenter([](const char* text, const char*, UINT) {
      Alerts().push_back(text);
      return IDOK;
    });
    m_Globals.m_pComponentManager = &m_Manager;
    ASSERT_GE(m_Manager.LoadComponentServers((std::string(ZYL_TEST_APP_DIR) + "/Components").c_str(),
                                             RComponentManager::kInitializeServers |
                                                 RComponentManager::kContinueOnFailure),
              2u);
    RApplication::m_gsApplicationGlobals = &m_Globals;
    RCollectionManager::TheCollectionManager().SetCollectionRoots({m_Root.Path().c_str()});
  }
  void TearDown() override {
    headless::SetModalHandler(nullptr);
    headless::ClearModalAnswers();
    RCollectionManager::TheCollectionManager().SetCollectionRoots({});
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
    RAlert::SetPresenter(nullptr);
  }

  // Writes the described collection into the type's folder of the test's root.
  void AddCollection(const char* folder, const std::string& description) {
    std::istringstream in(description);
    const std::filesystem::path path = std::filesystem::path(m_Root.Path()) / "Collections" / folder;
    std::filesystem::create_directories(path);
    ASSERT_TRUE(collection_tool::WriteCollectionFile(collection_tool::ReadDescription(in),
                                                     (path / (std::to_string(m_Count++) + ".col")).string()));
  }

  // Empties the type's collection files under the open browser, as a medium that went
  // bad would.
  void CutCollections(const char* folder) {
    const std::filesystem::path path = std::filesystem::path(m_Root.Path()) / "Collections" / folder;
    for (const auto& entry : std::filesystem::directory_iterator(path))
      std::filesystem::resize_file(entry.path(), 0);
  }

  // Runs the dialog: `act` gets its window once its start has run; what `act` leaves
  // open is cancelled.
  template <class Dialog>
  INT_PTR Run(Dialog& dialog, const std::function<void(HWND)>& act) {
    headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
      if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      act(request.window);
      headless::PumpMessages();
      return ::IsWindow(request.window) && ::IsWindowVisible(request.window) ? IDCANCEL : 0;
    });
    return dialog.DoModal();
  }

  // `key` pressed on the focus, its messages handled as the modal loop handles them:
  // the windows under the focus see the key first. True when the dialog went away.
  static bool PressInModalLoop(HWND dialog, UINT key) {
    headless::Key(key);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (::IsWindow(dialog) && ::IsChild(dialog, msg.hwnd) && CWnd::WalkPreTranslateTree(dialog, &msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    return !::IsWindowVisible(dialog);
  }

  static void Click(HWND dialog, int id) {
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    headless::PumpMessages();
  }
  // A click on a radio button: it is checked, then told.
  static void ClickRadio(HWND dialog, int id) {
    ::SendDlgItemMessageA(dialog, id, BM_SETCHECK, BST_CHECKED, 0);
    Click(dialog, id);
  }
  static bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  // A label's click as its static tells the dialog.
  static void ClickLabel(HWND dialog, int id) {
    NMHDR header{::GetDlgItem(dialog, id), static_cast<UINT_PTR>(id), static_cast<UINT>(NM_CLICK)};
    ::SendMessageA(dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
    headless::PumpMessages();
  }

  template <class T>
  static T& Control(HWND dialog, int id) {
    auto* control = dynamic_cast<T*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)));
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }
  // The names a grid shows, in order.
  static std::vector<std::string> GridNames(HWND dialog, int id) {
    std::vector<std::string> names;
    char name[256];
    while (::SendDlgItemMessageA(dialog, id, LB_GETTEXT, names.size(), reinterpret_cast<LPARAM>(name)) != LB_ERR)
      names.push_back(name);
    return names;
  }
  // The texts of the tree: the root, then its children.
  static std::vector<std::string> TreeTexts(HWND dialog, int id) {
    CTreeCtrl& tree = Control<CTreeCtrl>(dialog, id);
    std::vector<std::string> texts;
    HTREEITEM root = tree.GetRootItem();
    if (root == nullptr) return texts;
    texts.push_back(tree.GetItemText(root).GetString());
    for (HTREEITEM item = tree.GetChildItem(root); item != nullptr; item = tree.GetNextSiblingItem(item))
      texts.push_back(tree.GetItemText(item).GetString());
    return texts;
  }
  // Selects the tree item whose text is `text`.
  static void SelectCategory(HWND dialog, int id, const std::string& text) {
    CTreeCtrl& tree = Control<CTreeCtrl>(dialog, id);
    HTREEITEM root = tree.GetRootItem();
    HTREEITEM found = text == tree.GetItemText(root).GetString() ? root : nullptr;
    for (HTREEITEM item = tree.GetChildItem(root); found == nullptr && item != nullptr;
         item = tree.GetNextSiblingItem(item))
      if (text == tree.GetItemText(item).GetString()) found = item;
    ASSERT_NE(found, nullptr) << text;
    tree.SelectItem(found);
    headless::PumpMessages();
  }
  static std::string SelectedCategory(HWND dialog, int id) {
    CTreeCtrl& tree = Control<CTreeCtrl>(dialog, id);
    HTREEITEM selected = tree.GetSelectedItem();
    return selected != nullptr ? tree.GetItemText(selected).GetString() : std::string();
  }
  // Saves the dialog's look as a PNG into ZYL_KEEP_PNG when set.
  static void SaveLook(HWND dialog, const char* name) {
    if (const char* keep = std::getenv("ZYL_KEEP_PNG"))
      EXPECT_TRUE(headless::SavePng(dialog, (std::string(keep) + "/" + name).c_str(), true));
  }

  static std::vector<std::string>& Alerts() {
    static std::vector<std::string> alerts;
    return alerts;
  }

  RTestArtApplication m_Application;
  RTestPanelOwner m_Owner;
  zyl::testing::TemporaryFolder m_Root;
  RApplicationGlobals m_Globals;
  RComponentManager m_Manager{&m_Globals};
  int m_Count = 0;
};

}  // namespace art_test
