/*
 * Loads the resource library and the component plug-ins before each test, makes graphic components
 * through m_Manager, fills them from the sample libraries and copies them through chunk storage.
 * MakeWith and RoundTrip both build on Make, so they need the servers that SetUp loaded. Documents
 * handed to a test must be gone before TearDown unloads those servers; a local unique_ptr in the
 * test body sees to that.
 */
#include "GraphicTestFixture.h"

#include "RApplication.h"
#include "RComponentApplication.h"
#include "RComponentView.h"
#include "RResourceManager.h"
#include "RZyl3GraphicInterface.h"
#include "win/module.h"

void GraphicTest::SetUp() {
  // The static initialiser runs once per process, so the module joins the resource manager a
  // single time however many tests run. A failed load is remembered as null too, and then each
  // test stops at the assertion below.
  static HMODULE resources = [] {
    HMODULE module = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
    if (module != nullptr) RResourceManager::GetResourceManager().AddResourceFile(module);
    return module;
  }();
  ASSERT_NE(resources, nullptr);
  m_Globals.m_pComponentManager = &m_Manager;
  const std::string folder = std::string(ZYL_TEST_APP_DIR) + "/Components";
  ASSERT_GE(m_Manager.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers |
                                                               RComponentManager::kContinueOnFailure),
            1u);
}

void GraphicTest::TearDown() {
  m_Manager.UnloadComponentServers();
  RApplication::m_gsApplicationGlobals = nullptr;
}

std::string GraphicTest::LibraryPath(const char* library) {
  return std::string(ZYL_TEST_APP_DIR) + "/Graphics/" + library;
}

std::unique_ptr<RGraphicDocument> GraphicTest::Make(const char* type, const RRealRect& bounds) {
  RComponentDocument* made = nullptr;
  if (std::string(type) == "Timepiece") {
    // The group plug-in owns the name; the graphic plug-in still makes the component.
    made = m_Manager.GetComponentServer("SquareGraphic")->CreateNewDocument(RComponentAttributes(), type, 0);
    // CreateNewDocument takes no bounds, so on this path the view is made and added by hand.
    if (made != nullptr) made->AddRView(made->CreateView(RRealVectorRect(bounds), nullptr));
  } else {
    made = m_Manager.CreateNewComponent(type, nullptr, nullptr, RComponentAttributes(), RRealVectorRect(bounds), false);
  }
  auto* graphic = dynamic_cast<RGraphicDocument*>(made);
  // A component of another class casts to null and would leak, as the returned pointer then owns
  // nothing.
  if (graphic == nullptr) delete made;
  return std::unique_ptr<RGraphicDocument>(graphic);
}

std::unique_ptr<RGraphicDocument> GraphicTest::MakeWith(const char* type, const char* library, const char* graphic,
                                                        const RRealRect& bounds) {
  std::unique_ptr<RGraphicDocument> document = Make(type, bounds);
  if (document == nullptr) return nullptr;
  std::unique_ptr<RInterface> interface(ViewOf(*document)->GetInterface(kLibraryGraphicInterfaceId));
  auto* libraryGraphic = dynamic_cast<RZyl3GraphicInterface*>(interface.get());
  if (libraryGraphic == nullptr || !libraryGraphic->OpenLibrary(LibraryPath(library).c_str()) ||
      !libraryGraphic->LoadGraphicByName(graphic))
    return nullptr;
  return document;
}

std::unique_ptr<RGraphicDocument> GraphicTest::RoundTrip(RGraphicDocument& written) {
  RChunkStorage storage;
  storage.AddChunk(MakeChunkTag("CMPN"));
  written.Write(storage, kWriteDocument);
  RChunkStorage::RChunk* componentLevel = storage.GetSelectedChunk();
  storage.AddChunk(MakeChunkTag("CVEW"));
  ViewOf(written)->Write(storage, kWriteDocument);
  storage.SetSelectedChunk(componentLevel);
  storage.SelectRootChunk();
  storage.Start(MakeChunkTag("CMPN"), false);
  RComponentView* writtenView = ViewOf(written);
  auto read = Make(written.GetComponentType().GetBuffer(), RRealRect(0, 0, 1, 1));
  read->Read(storage, kReadDocument);
  RChunkStorage::RChunk* level = storage.GetSelectedChunk();
  storage.Start(MakeChunkTag("CVEW"), false);
  // The new view was made 1 by 1, so it takes the written view's rectangle before it reads its own
  // chunk.
  ViewOf(*read)->SetBoundingRect(writtenView->GetBoundingRect());
  ViewOf(*read)->Read(storage, kReadDocument);
  storage.SetSelectedChunk(level);
  return read;
}
