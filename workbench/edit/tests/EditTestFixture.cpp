/*
 * Builds the world that the edit tests run in: two component plug-ins, application globals
 * pointing at the fixture's own objects, a host window and a crop view over one of its controls.
 * SetUp brings in the plug-ins and globals for each test, while windows and views appear only when
 * a test calls MakeCropView. The picture and click helpers work on that view and its document, so
 * they must come after it. TearDown takes everything apart from the document down to the globals.
 */
#include "EditTestFixture.h"
#include "InterfaceIds.h"

#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "RAlert.h"
#include "RApplication.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RImageInterface.h"
#include "RResourceManager.h"
#include "win/detail/headless.h"
#include "mfc/ModuleState.h"
#include "win/module.h"

namespace edit_test {

namespace {

constexpr char kHostClass[] = "EditTestHost";

// A class name can be registered only once in a process, so the static keeps the first result for
// later tests.
void RegisterHostClass() {
  static const bool registered = [] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = kHostClass;
    return RegisterClassA(&windowClass) != 0;
  }();
  ASSERT_TRUE(registered);
}

}  // namespace

void EditTest::SetUp() {
  // Loaded and added to the resource manager once per process; later tests reuse the handle, which
  // TearDown does not release.
  static HMODULE resources = [] {
    HMODULE module = LoadLibraryA((std::string(TEST_APP_DIR) + "/Resource.so").c_str());
    if (module != nullptr) RResourceManager::GetResourceManager().AddResourceFile(module);
    return module;
  }();
  ASSERT_NE(resources, nullptr);
  const std::string plugins = m_Folder.Path() + "/Components";
  std::filesystem::create_directories(plugins);
  // The folder holds links to just these two plug-ins, which the count of 2 below relies on.
  // Creating a link throws if its name is already taken.
  std::filesystem::create_symlink(IMAGE_PLUGIN, plugins + "/Pictorve.so");
  std::filesystem::create_symlink(HEADLINE_PLUGIN, plugins + "/Bannoral.so");
  // An unexpected alert fails the test instead of waiting for an answer. A test that expects one
  // sets its own presenter afterwards.
  RAlert::SetPresenter([](const char* text, const char*, UINT) {
    ADD_FAILURE() << "alert: " << text;
    return IDOK;
  });
  m_pPrevious = RApplication::m_gsApplicationGlobals;
  m_Globals.m_pComponentManager = &m_Manager;
  m_Globals.m_pCursor = &m_Cursor;
  RApplication::m_gsApplicationGlobals = &m_Globals;
  ASSERT_EQ(m_Manager.LoadComponentServers(plugins.c_str(), RComponentManager::kInitializeServers), 2u);
}

// Takes a further reference to the library, which TearDown gives back. Call it once per test: a
// second call would save the library's own handle as the previous one.
void EditTest::UseResourceLibrary() {
  m_PreviousResources = AfxGetResourceHandle();
  AfxSetResourceHandle(LoadLibraryA((std::string(TEST_APP_DIR) + "/Resource.so").c_str()));
  m_fResourcesSet = true;
}

void EditTest::TearDown() {
  // The document goes first, while the plug-ins that made its components are still loaded and the
  // globals still point here.
  m_pDocument.reset();
  if (m_fResourcesSet) {
    FreeLibrary(AfxGetResourceHandle());
    AfxSetResourceHandle(m_PreviousResources);
  }
  if (m_Host != nullptr) DestroyWindow(m_Host);
  win::headless::PumpMessages();
  m_Manager.UnloadComponentServers();
  RApplication::m_gsApplicationGlobals = m_pPrevious;
  RAlert::SetPresenter(nullptr);
}

HWND EditTest::MakeHost(int width, int height) {
  RegisterHostClass();
  m_Host = CreateWindowExA(0, kHostClass, "Ritagli", WS_POPUP | WS_VISIBLE, 0, 0, std::max(width + 20, 600),
                           std::max(height + 20, 600), nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(m_Host, nullptr);
  // Without SS_NOTIFY a static control lets mouse input through to its parent. A child window
  // takes its id in the menu argument.
  HWND control = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 10, width, height, m_Host,
                                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(kControlId)), nullptr, nullptr);
  EXPECT_NE(control, nullptr);
  return control;
}

HWND EditTest::AddControl(UINT id, int x, int y, int width, int height) {
  HWND control = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, y, width, height, m_Host,
                                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
  EXPECT_NE(control, nullptr);
  return control;
}

void EditTest::MakeCropView(int width, int height) {
  MakeHost(width, height);
  m_pDocument = std::make_unique<REditCropDocument>(&m_Page);
  m_pView = dynamic_cast<REditCropView*>(m_pDocument->CreateControlView(CWnd::FromHandle(m_Host), kControlId));
  ASSERT_NE(m_pView, nullptr);
  m_pDocument->AddRView(m_pView);
  win::headless::PumpMessages();
}

RBitmapImage EditTest::MakeBitmap(int32_t width, int32_t height,
                                  const std::function<RSolidColor(int32_t, int32_t)>& color) {
  RBitmapImage bitmap;
  bitmap.Initialize(width, height, 24);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) bitmap.SetPixelColor(x, y, color(x, y));
  return bitmap;
}

// Places the picture at its natural size with its corner at the origin: at 15 units a pixel, 200 x
// 150 pixels cover 3000 x 2250. Returns null if the component cannot be created.
RComponentView* EditTest::AddPicture(const RBitmapImage& picture) {
  const RRealSize size = picture.GetSizeInLogicalUnits();
  RComponentDocument* component =
      m_Manager.CreateNewComponent("Image", m_pDocument.get(), m_pView, MakeDefaultComponentAttributes("Image"),
                                   RRealVectorRect(RRealRect(0, 0, size.width, size.height)), false);
  EXPECT_NE(component, nullptr);
  if (component == nullptr) return nullptr;
  auto* view = dynamic_cast<RComponentView*>(component->GetActiveView());
  std::unique_ptr<RInterface> found{view->GetInterface(kImageInterfaceId)};
  auto* image = dynamic_cast<RImageInterface*>(found.get());
  EXPECT_NE(image, nullptr);
  if (image != nullptr) image->SetImage(picture, true, false);
  m_pDocument->AddComponent(component);
  return view;
}

RPathDocument* EditTest::AddPath(const RPath& path, const RRealRect& bounds, RView* parent, RDocument* owner) {
  RComponentAttributes attributes = MakeDefaultComponentAttributes("Path");
  auto* document = new RPathDocument(nullptr, attributes, "Path", 0);
  document->AddRView(document->CreateView(RRealVectorRect(bounds), parent));
  document->SetPath(path, R2dTransform(), false);
  owner->AddComponent(document);
  return document;
}

POINT EditTest::DevicePoint(const RRealPoint& local) const {
  R2dTransform transform;
  m_pView->GetViewTransform(transform, true);
  const RRealPoint device = local * transform;
  // Rounds to the nearest pixel; a plain cast would cut towards zero, turning 149.8 into 149.
  return POINT{static_cast<LONG>(std::lround(device.x)), static_cast<LONG>(std::lround(device.y))};
}

void EditTest::Click(const RRealPoint& local) {
  const POINT at = DevicePoint(local);
  // Moves the clock on so that two clicks on the same spot stay separate and do not become a
  // double click.
  win::headless::AdvanceInputClock(2000);
  win::headless::Click(m_pView->GetSafeHwnd(), at.x, at.y);
  win::headless::PumpMessages();
}

// Does nothing unless EDIT_TEST_PNG_DIR is set, so ordinary runs write no pictures.
void EditTest::KeepPicture(HWND window, const std::string& name) {
  if (const char* keep = std::getenv("EDIT_TEST_PNG_DIR")) {
    win::headless::SavePng(window, (std::string(keep) + "/" + name + ".png").c_str(), true);
  }
}

}  // namespace edit_test
