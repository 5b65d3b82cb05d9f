// The group plug-in as the component manager sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RChunkStorage.h"
#include "RComponentApplication.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RPaneView.h"
#include "win/module.h"

namespace {

const RVectorRect<float> kBounds(0, 0, 2880, 1440);
const char* const kGroupTypes[] = {"Group", "Logo", "InitCap", "SmartNumber", "Seal", "Timepiece", "Signature"};

// Loads the plug-in through a component manager, as an application would. The globals are declared
// before the manager, so they are still alive when the manager is destroyed.
class RGroupApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    // The pointer is set before the servers are loaded and initialized, so that the globals
    // already name the manager by then.
    m_Globals.m_pComponentManager = &m_Manager;
    const std::string folder = std::filesystem::path(GROUP_PLUGIN).parent_path().string();
    // The whole folder is loaded, and a server that fails does not stop the others; one loaded
    // server is enough to go on.
    ASSERT_GE(m_Manager.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers |
                                                                 RComponentManager::kContinueOnFailure),
              1u);
  }
  void TearDown() override {
    m_Manager.UnloadComponentServers();
    // Cleared so that the static pointer does not outlive m_Globals, which ends with each test.
    RApplication::m_gsApplicationGlobals = nullptr;
  }

  RApplicationGlobals m_Globals;
  RComponentManager m_Manager{&m_Globals};
};

TEST_F(RGroupApplicationTest, AppendsItsTypesInOrderBehindTheOnesGiven) {
  // LoadLibrary raises the module's count and FreeLibrary at the end lowers it again, so a copy
  // the manager has loaded stays in place.
  HMODULE module = ::LoadLibraryA(GROUP_PLUGIN);
  ASSERT_NE(module, nullptr);
  auto initialize = reinterpret_cast<YInitializeComponentFunction>(::GetProcAddress(module, kInitializeComponentExport));
  ASSERT_NE(initialize, nullptr);
  RComponentApplication* application = initialize(&m_Globals);
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(initialize(&m_Globals), application);
  EXPECT_EQ(application->GetRCommandMap(), nullptr);
  RArray<RMBCString> types;
  types.InsertAtEnd("Text");
  application->AppendComponentTypes(types);
  // The given "Text" plus the plug-in's seven types makes eight, so each of the seven sits one
  // place further on.
  ASSERT_EQ(types.Count(), 8);
  EXPECT_EQ(types[0], "Text");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(types[i + 1], kGroupTypes[i]);
  RMBCString type = "unchanged";
  // A refused format must also leave the caller's string as it was.
  EXPECT_FALSE(application->CanPasteDataFormat(8, type));
  EXPECT_EQ(type, "unchanged");
  ::FreeLibrary(module);
}

TEST_F(RGroupApplicationTest, MakesAGroupForEveryNameAndKeepsItsMembersInFiles) {
  for (const char* type : kGroupTypes) {
    SCOPED_TRACE(type);
    std::unique_ptr<RComponentDocument> group(
        m_Manager.CreateNewComponent(type, nullptr, nullptr, MakeDefaultComponentAttributes(type), kBounds, false));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetComponentType(), type);
    EXPECT_NE(dynamic_cast<RComponentView*>(group->GetActiveView()), nullptr);
  }
  RComponentApplication* application = m_Manager.GetComponentServer("Group");
  ASSERT_NE(application, nullptr);
  // Asked directly, without the manager, the application takes a name that is not in its list.
  std::unique_ptr<RComponentDocument> unnamed(application->CreateNewDocument(RComponentAttributes(), "Anything", 0));
  EXPECT_NE(unnamed, nullptr);

  RDocument written;
  RComponentDocument* group = m_Manager.CreateNewComponent("Group", nullptr, nullptr, RComponentAttributes(), kBounds, false);
  // The raw pointers are passed on, the seal to the group and the group to the document; the test
  // deletes neither.
  group->AddComponent(m_Manager.CreateNewComponent("Seal", nullptr, nullptr, RComponentAttributes(), kBounds, false));
  written.AddComponent(group);
  RChunkStorage storage;
  written.Write(storage, kWriteDocument);
  storage.SelectRootChunk();
  RDocument read;
  read.Read(storage, kReadDocument);
  ASSERT_EQ(read.GetNumComponents(), 1);
  ASSERT_EQ(read.GetComponentByIndex(0)->GetNumComponents(), 1);
  EXPECT_EQ(read.GetComponentByIndex(0)->GetComponentByIndex(0)->GetComponentType(), "Seal");
}

// Catches a group that takes the editing activation of a double click for itself: its
// parent view keeps no active component.
TEST_F(RGroupApplicationTest, EditingAGroupStartsNothing) {
  class Pane : public RPaneView {
   public:
    explicit Pane(RDocument* document) : RPaneView(document, nullptr) {}
    RRealSize GetSize() const override { return RRealSize(2880, 2880); }
  };
  RDocument document;
  Pane pane(&document);
  std::unique_ptr<RComponentDocument> group(
      m_Manager.CreateNewComponent("Group", &document, &pane, RComponentAttributes(), kBounds, false));
  ASSERT_NE(group, nullptr);
  auto* view = dynamic_cast<RComponentView*>(group->GetActiveView());
  ASSERT_NE(view, nullptr);
  // Creating the group with this pane as parent may already have added the view, so it is added
  // only when the pane does not know it.
  if (pane.GetComponentViewIndex(view) < 0) pane.AddComponentView(view);
  view->OnEditComponent(kDoubleClick, RRealPoint(100, 100));
  EXPECT_EQ(pane.GetActiveComponent(), nullptr);
  EXPECT_FALSE(view->IsActive());
  // Locals go in reverse order, the group before the pane, so the view is taken off while both are
  // alive.
  pane.RemoveComponentView(view);
}

}  // namespace
