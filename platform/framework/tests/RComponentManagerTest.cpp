// The component manager with test plug-ins in a temporary components folder, and the
// storage of components inside documents, also when a plug-in is missing.
#include "RComponentManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "FrameworkErrors.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RChunkStorage.h"
#include "RComponentApplication.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RScript.h"
#include "plugins/TestBoxData.h"
#include "win/module.h"
#include "zyl_testing/temporary_folder.h"

namespace {

const RVectorRect<float> kBounds(0, 0, 1440, 720);

// Casts across to the interface that the test plug-ins implement. Throwing on a mismatch ends the
// test with a clear message instead of a null dereference. The reference is borrowed from the
// component and dies with it.
ITestBoxData& DataOf(RComponentDocument* component) {
  ITestBoxData* data = dynamic_cast<ITestBoxData*>(component);
  if (data == nullptr) throw std::runtime_error("not a test box");
  return *data;
}

// Member order matters: m_Manager is built with the address of m_Globals, so it is declared after
// it and destroyed before it. m_Temporary comes first and therefore outlives both.
class RComponentManagerTest : public testing::Test {
 protected:
  // Gives each test its own folder with four copied plug-ins, a .so that is no library and a text
  // file. Nothing is loaded here, so a test can choose the load flags itself.
  void SetUp() override {
    m_Folder = m_Temporary.Path() + "/Components";
    std::filesystem::create_directory(m_Folder);
    for (const char* plugin : {"TestBox.so", "TestBoxTwin.so", "TestBoxFailing.so", "TestBoxNoExport.so"})
      std::filesystem::copy_file(std::string(FRAMEWORK_TEST_PLUGINS) + "/" + plugin, m_Folder + "/" + plugin);
    std::ofstream(m_Folder + "/Broken.so") << "not a library";
    std::ofstream(m_Folder + "/notes.txt") << "not a plug-in";
    // The link runs both ways: the manager was given the globals when it was built, and the
    // globals now point back to it. The static pointer makes them reachable through RApplication.
    m_Globals.m_pComponentManager = &m_Manager;
    RApplication::m_gsApplicationGlobals = &m_Globals;
  }
  // A test's locals are gone by now, so the components they own were destroyed while the plug-in
  // code was still loaded. Unloading comes before the static pointer is cleared, so the globals
  // are still in place while plug-ins shut down. Some tests have unloaded already, so a second
  // call must do no harm.
  void TearDown() override {
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
  }

  // Two of the five .so files work. TestBoxTwin.so sorts after the failing ones, so it is reached
  // only with kContinueOnFailure. A failed assertion here leaves just this helper, not the calling
  // test.
  void LoadAll() {
    ASSERT_EQ(m_Manager.LoadComponentServers(m_Folder.c_str(), RComponentManager::kInitializeServers |
                                                                   RComponentManager::kContinueOnFailure),
              2u);
  }

  // The component has no parent document or view. The caller owns it until it is handed to
  // AddComponent.
  RComponentDocument* NewBox(const char* type, uint32_t value, const char* label = "") {
    RComponentDocument* component =
        m_Manager.CreateNewComponent(type, nullptr, nullptr, MakeDefaultComponentAttributes(type), kBounds, false);
    if (component == nullptr) throw std::runtime_error("no component");
    DataOf(component).SetValue(value);
    DataOf(component).SetLabel(label);
    return component;
  }

  // A top-level document with two boxes, the second holding a circle.
  void FillDocument(RDocument& document) {
    RComponentDocument* first = NewBox("TestBox", 17, "primo è");
    // This is a copy, so the changes below reach the component only through
    // SetComponentAttributes.
    RComponentAttributes attributes = first->GetComponentAttributes();
    attributes.SetUniqueId(2000);
    attributes.SetLocked(true);
    attributes.SetZLayer(-3);
    first->SetComponentAttributes(attributes);
    first->SetTint(40, false);
    // The explicit uint32_t fixes the width that is streamed, and the reading side must take out
    // the same type.
    first->GetUIContextData() << uint32_t{0xBEEF};
    RComponentDocument* second = NewBox("TestBox", 99);
    // The circle joins its box before the box joins the document, which gives the stored tree a
    // second level.
    second->AddComponent(NewBox("TestCircle", 5, "€"));
    document.AddComponent(first);
    document.AddComponent(second);
  }

  zyl::testing::TemporaryFolder m_Temporary;
  std::string m_Folder;
  RApplicationGlobals m_Globals;
  RComponentManager m_Manager{&m_Globals};
};

TEST_F(RComponentManagerTest, LoadsThePluginsAndSkipsWhatIsNoWorkingPlugin) {
  LoadAll();
  // Failures are listed in name order. notes.txt must not appear, because a file that is not a .so
  // is passed over rather than counted as a failed plug-in.
  const std::vector<std::string> failed = {m_Folder + "/Broken.so", m_Folder + "/TestBoxFailing.so",
                                           m_Folder + "/TestBoxNoExport.so"};
  EXPECT_EQ(m_Manager.GetFailedComponentServers(), failed);
  for (const char* type : {"TestBox", "TestCircle", "TestTwin"}) EXPECT_TRUE(m_Manager.IsComponentAvailable(type)) << type;
  EXPECT_FALSE(m_Manager.IsComponentAvailable("Group"));
  // An unknown type is answered with null, not with an exception.
  EXPECT_EQ(m_Manager.CreateNewComponent("Group", nullptr, nullptr, RComponentAttributes(), kBounds, false), nullptr);
  EXPECT_EQ(RApplication::GetApplicationGlobals(), &m_Globals);
}

TEST_F(RComponentManagerTest, UnloadingShutsThePluginsDownLastLoadedFirst) {
  // The plug-ins write their names here as they shut down, and reading returns them in the order
  // written. TestBox loads before TestBoxTwin, so the twin's name must come out first.
  RScript shutdowns;
  m_Globals.m_pScript = &shutdowns;
  LoadAll();
  m_Manager.UnloadComponentServers();
  // Cleared before the local script is destroyed, because TearDown unloads once more with these
  // globals.
  m_Globals.m_pScript = nullptr;
  RMBCString first, second;
  shutdowns >> first >> second;
  EXPECT_EQ(first, "TestBoxTwin");
  EXPECT_EQ(second, "TestBox");
  EXPECT_FALSE(m_Manager.IsComponentAvailable("TestBox"));
  EXPECT_EQ(m_Manager.GetComponentServerCount(), 0u);
}

TEST_F(RComponentManagerTest, WithoutGoingOnPastAFailureLoadingStopsThere) {
  // Broken.so sorts first and fails, so loading stops with a count of 0 before TestBox.so is
  // reached.
  EXPECT_EQ(m_Manager.LoadComponentServers(m_Folder.c_str(), RComponentManager::kInitializeServers), 0u);
  EXPECT_FALSE(m_Manager.IsComponentAvailable("TestBox"));
}

TEST_F(RComponentManagerTest, InitializeComponentAnswersTheSameApplicationEveryTime) {
  HMODULE module = ::LoadLibraryA((m_Folder + "/TestBox.so").c_str());
  ASSERT_NE(module, nullptr);
  auto initialize = reinterpret_cast<YInitializeComponentFunction>(::GetProcAddress(module, kInitializeComponentExport));
  ASSERT_NE(initialize, nullptr);
  // The application object belongs to the plug-in module: the test does not delete it and uses it
  // only before FreeLibrary. A second call must return the same pointer instead of building
  // another one.
  RComponentApplication* first = initialize(&m_Globals);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(initialize(&m_Globals), first);
  RArray<RMBCString> types;
  // A type already in the array shows that the plug-in appends rather than replaces: one earlier
  // entry plus two of its own makes three, with the earlier one still at index 0.
  types.InsertAtEnd("Earlier");
  first->AppendComponentTypes(types);
  ASSERT_EQ(types.Count(), 3);
  EXPECT_EQ(types[0], "Earlier");
  EXPECT_EQ(types[1], "TestBox");
  EXPECT_EQ(types[2], "TestCircle");
  ::FreeLibrary(module);
}

TEST_F(RComponentManagerTest, TheFirstPluginThatAppendsANameOwnsIt) {
  LoadAll();
  // No document takes these two, so the unique_ptrs destroy them before TearDown unloads the code
  // they run on.
  std::unique_ptr<RComponentDocument> box(NewBox("TestBox", 1));
  std::unique_ptr<RComponentDocument> twin(NewBox("TestTwin", 2));
  EXPECT_EQ(DataOf(box.get()).GetServerName(), "TestBox");
  EXPECT_EQ(DataOf(twin.get()).GetServerName(), "TestBoxTwin");
  // Both take the format; the one loaded first answers.
  RMBCString type = "unchanged";
  EXPECT_TRUE(m_Manager.CanPasteDataFormat(kTestBoxFormat, type));
  EXPECT_EQ(type, "TestCircle");
  // Reset so that a refused format that still wrote to the output would show.
  type = "unchanged";
  EXPECT_FALSE(m_Manager.CanPasteDataFormat(kTestBoxFormat + 1, type));
  EXPECT_EQ(type, "unchanged");
}

TEST_F(RComponentManagerTest, ANewComponentHasItsViewAndJoinsNothingYet) {
  LoadAll();
  RDocument parent;
  RComponentView parentView(kBounds, nullptr, nullptr);
  RComponentAttributes attributes;
  attributes.SetUniqueId(1000);
  std::unique_ptr<RComponentDocument> component(
      m_Manager.CreateNewComponent("TestBox", &parent, &parentView, attributes, kBounds, false));
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetComponentType(), "TestBox");
  EXPECT_EQ(component->GetComponentAttributes().GetUniqueId(), 1000u);
  // A newly created component has flag 0, while one read from storage has flag 1, as the read-back
  // test checks.
  EXPECT_EQ(component->GetCreationFlag(), 0);
  // Knowing the parent is not the same as being in it: the parent's count stays 0 until
  // AddComponent is called.
  EXPECT_EQ(component->GetParentDocument(), &parent);
  EXPECT_EQ(parent.GetNumComponents(), 0);
  ASSERT_EQ(component->GetNumViews(), 1);
  const auto* view = dynamic_cast<RComponentView*>(component->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetParentView(), &parentView);
  EXPECT_EQ(view->GetComponentDocument(), component.get());

  // Ownership passes to the document, hence release(). From here the component can be found by its
  // unique id.
  parent.AddComponent(component.release());
  EXPECT_EQ(parent.GetComponentWithUniqueId(1000), parent.GetComponentByIndex(0));
}

// Catches a chooser's unplaced result deleted as its view alone, which leaks the
// component, or deleted out of a document that never held it.
TEST_F(RComponentManagerTest, AnUnplacedComponentGoesWithItsView) {
  LoadAll();
  RDocument parent;
  RComponentView parentView(kBounds, nullptr, nullptr);
  RComponentDocument* component = m_Manager.CreateNewComponent("TestBox", &parent, &parentView,
                                                               MakeDefaultComponentAttributes("TestBox"), kBounds, false);
  ASSERT_NE(component, nullptr);
  // Both the view and its component are gone after this call, so the component pointer must not be
  // used again.
  DeleteUnplacedComponent(dynamic_cast<RComponentView*>(component->GetActiveView()));
  EXPECT_EQ(parent.GetNumComponents(), 0);
  DeleteUnplacedComponent(nullptr);
}

RBuffer StoredImage(RDocument& document) {
  // Writes into a storage in memory. The root is selected before the buffer is taken so that the
  // image covers the whole chunk tree and not just the chunk that happens to be current.
  RChunkStorage storage;
  document.Write(storage, kWriteDocument);
  storage.SelectRootChunk();
  return storage.GetCurrentChunkBuffer();
}

TEST_F(RComponentManagerTest, ComponentsAreReadBackAsTheyWereWritten) {
  LoadAll();
  RDocument written;
  FillDocument(written);
  const RBuffer image = StoredImage(written);

  RDocument read;
  RChunkStorage storage(image.GetBuffer(), image.GetBufferSize());
  read.Read(storage, kReadDocument);
  ASSERT_EQ(read.GetNumComponents(), 2);
  RComponentDocument* first = read.GetComponentByIndex(0);
  EXPECT_EQ(first->GetParentDocument(), &read);
  EXPECT_EQ(first->GetCreationFlag(), 1);
  EXPECT_EQ(first->GetComponentAttributes(), written.GetComponentByIndex(0)->GetComponentAttributes());
  EXPECT_EQ(first->GetTint(), 40u);
  uint32_t context = 0;
  first->GetUIContextData() >> context;
  EXPECT_EQ(context, 0xBEEFu);
  EXPECT_EQ(DataOf(first).GetValue(), 17u);
  EXPECT_EQ(DataOf(first).GetLabel(), "primo è");
  RComponentDocument* second = read.GetComponentByIndex(1);
  ASSERT_EQ(second->GetNumComponents(), 1);
  EXPECT_EQ(second->GetComponentByIndex(0)->GetComponentType(), "TestCircle");
  EXPECT_EQ(DataOf(second->GetComponentByIndex(0)).GetLabel(), "€");
  // The circle's parent is the second box, so this tells the top-level document apart from the
  // direct parent.
  EXPECT_EQ(second->GetComponentByIndex(0)->GetTopLevelDocument(), &read);

  // Writing the read document again must give identical bytes, which also covers stored data that
  // has no check of its own above.
  EXPECT_TRUE(StoredImage(read) == image);
}

TEST_F(RComponentManagerTest, AComponentWithoutItsPluginIsWrittenBackUnchanged) {
  LoadAll();
  RBuffer image;
  {
    // The inner scope destroys the document before the plug-ins are unloaded, since its components
    // still need the plug-in code for their destruction.
    RDocument written;
    FillDocument(written);
    image = StoredImage(written);
  }
  m_Manager.UnloadComponentServers();

  RDocument read;
  RChunkStorage storage(image.GetBuffer(), image.GetBufferSize());
  read.Read(storage, kReadDocument);
  ASSERT_EQ(read.GetNumComponents(), 2);
  EXPECT_EQ(read.GetComponentByIndex(0)->GetComponentType(), "TestBox");
  EXPECT_EQ(dynamic_cast<ITestBoxData*>(read.GetComponentByIndex(0)), nullptr);
  EXPECT_TRUE(StoredImage(read) == image);

  // And with the plug-in back, the data is all there.
  LoadAll();
  RDocument again;
  RChunkStorage resaved(StoredImage(read).GetBuffer(), image.GetBufferSize());
  again.Read(resaved, kReadDocument);
  // The value 5 sits in the circle inside the second box, so it has survived being read and
  // rewritten without its plug-in at both levels.
  EXPECT_EQ(DataOf(again.GetComponentByIndex(1)->GetComponentByIndex(0)).GetValue(), 5u);
}

// A components chunk with a stored count and some component chunks.
RBuffer ComponentsImage(uint32_t count, int components, YChunkTag childTag) {
  RChunkStorage storage;
  storage.AddChunk(MakeChunkTag("CMPS"));
  // The count is written as given, independent of the number of children that follow, so that the
  // two can disagree.
  storage << count;
  for (int i = 0; i < components; ++i) {
    storage.AddChunk(childTag);
    storage << RMBCString("Missing");
    // Goes back up to the components chunk so that the next child becomes a sibling. Without this
    // the second child would be nested in the first.
    storage.SelectParentChunk();
  }
  storage.SelectRootChunk();
  return storage.GetCurrentChunkBuffer();
}

// No plug-ins are loaded here. The type "Missing" is therefore read as a component without its
// plug-in, and the result depends on the chunk structure alone.
TEST_F(RComponentManagerTest, StoredCountsThatDoNotFitAreRefused) {
  struct Case {
    const char* fault;
    uint32_t count;
    int components;
    YChunkTag childTag;
    uint32_t error;  // 0: read
  };
  // The stored count must equal the number of component chunks, so 3 and 1 are both refused for
  // two children. 0xFFFFFFFF would be -1 as a signed number and slip under a signed upper limit.
  const Case cases[] = {
      {"a fitting count is refused", 2, 2, MakeChunkTag("CMPN"), 0},
      {"a count above the chunks is read", 3, 2, MakeChunkTag("CMPN"), kErrDamagedFile},
      {"a count below the chunks is read", 1, 2, MakeChunkTag("CMPN"), kErrDamagedFile},
      {"a huge count is read", 0xFFFFFFFF, 1, MakeChunkTag("CMPN"), kErrDamagedFile},
      {"a foreign child is read", 1, 1, MakeChunkTag("XXXX"), kErrDamagedFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const RBuffer image = ComponentsImage(c.count, c.components, c.childTag);
    RChunkStorage storage(image.GetBuffer(), image.GetBufferSize());
    RDocument document;
    uint32_t error = 0;
    try {
      document.Read(storage, kReadDocument);
    } catch (YException code) {
      error = code;
    }
    EXPECT_EQ(error, c.error);
    // A refused file must leave the document empty: a count of 1 with two chunks has to end with 0
    // components, not with the one that would fit.
    EXPECT_EQ(document.GetNumComponents(), c.error == 0 ? c.components : 0);
    // Indexes that stored views give are checked against what was read.
    const uint32_t read = static_cast<uint32_t>(document.GetNumComponents());
    // With nothing read, read - 1 would wrap round to the largest unsigned value.
    if (read > 0) {
      EXPECT_NE(document.GetComponentByStoredIndex(read - 1), nullptr);
    }
    // This index is one past the last: with two components, 1 is valid and 2 must throw. After a
    // refused read, even 0 must throw.
    EXPECT_THROW(document.GetComponentByStoredIndex(read), YException);
  }
  // A storage without a components chunk is an error, not a document with no components.
  RChunkStorage empty;
  RDocument document;
  EXPECT_THROW(document.Read(empty, kReadDocument), YException);
}

}  // namespace
