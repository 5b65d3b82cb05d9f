/*
 * Runs the application inside a test process, against a temporary program folder and a headless
 * screen. SetUp creates the empty folder and sends alerts to a shared list; a test then fills the
 * folder, calls Start, drives the program through Command and looks at the result through View or
 * Documents. The folder has to be filled before Start, and MakeProgramFolder has to precede the
 * plug-in helpers, which copy into the Components directory it creates.
 */
#include "ApplicationFixture.h"

#include <cstdlib>
#include <filesystem>

#include "RAlert.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CWnd.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/resource.h"
#include "zyl_testing/user_data_environment.h"

namespace shell_test {

namespace {

namespace fs = std::filesystem;

// The variable exists only for its initializer, which registers the environment before main runs
// the tests. GoogleTest takes ownership of the object.
[[maybe_unused]] const auto* const gUserData =
    ::testing::AddGlobalTestEnvironment(new zyl::testing::UserDataEnvironment);

// Discards messages without dispatching them, so no window procedure runs. PeekMessage also
// removes WM_QUIT and still returns nonzero for it.
void DrainQueue() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace

// A function-local static lets the captureless presenter reach the list without a fixture object.
// It outlives each test, hence the clearing in SetUp.
std::vector<std::string>& ApplicationTest::Alerts() {
  static std::vector<std::string> alerts;
  return alerts;
}

void ApplicationTest::SetUp() {
  win::headless::ClearModalAnswers();
  win::headless::SetScreen(1024, 768, 32);
  Alerts().clear();
  RAlert::SetPresenter([](const char* text, const char*, UINT) {
    Alerts().push_back(text);
    return IDOK;
  });
  // mkdtemp replaces the six X characters in place, so the string must be writable and is the
  // folder's real path only afterwards.
  std::string pattern = (fs::temp_directory_path() / "shell-app-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  folder = pattern;
}

void ApplicationTest::TearDown() {
  // A test's answers capture its own objects: none outlives it.
  win::headless::SetModalHandler(nullptr);
  // The application ends while its program folder and the alert presenter are still in place.
  Stop();
  win::headless::SetScreen(1024, 768, 32);
  zyl::win::set_program_folder_for_testing(nullptr);
  RAlert::SetPresenter(nullptr);
  // With an error code, remove_all reports a failed deletion here instead of throwing out of the
  // teardown.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

void ApplicationTest::MakeProgramFolder(bool withPicker) {
  const fs::path app(TEST_APP_DIR);
  fs::copy_file(app / "Resource.so", fs::path(folder) / "Resource.so");
  // Any library stands in for the picker's: start-up only loads it.
  const fs::path picker = fs::exists(app / "Picker.so") ? app / "Picker.so" : app / "Resource.so";
  if (withPicker) fs::copy_file(picker, fs::path(folder) / "Picker.so");
  fs::copy_file(app / "QVTAProjects.dat", fs::path(folder) / "QVTAProjects.dat");
  fs::create_directory(fs::path(folder) / "Components");
  fs::copy(app / "Fonts", fs::path(folder) / "Fonts", fs::copy_options::copy_symlinks | fs::copy_options::recursive);
  zyl::win::set_program_folder_for_testing(folder.c_str());
}

void ApplicationTest::AddHeadlinePlugin() {
  const fs::path plugin(TEST_HEADLINE_PLUGIN);
  fs::copy_file(plugin, fs::path(folder) / "Components" / plugin.filename());
}

void ApplicationTest::AddPlugins(const std::vector<const char*>& plugins) {
  for (const char* plugin : plugins)
    fs::copy_file(fs::path(TEST_APP_DIR) / "Components" / plugin, fs::path(folder) / "Components" / plugin);
}

std::string ApplicationTest::MakeDocumentsFolder() {
  const std::string documents = folder + "/Documenti";
  fs::create_directories(documents);
  ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  return documents;
}

std::unique_ptr<RCalimorApplication> ApplicationTest::MakeApplication() {
  return std::make_unique<RCalimorApplication>();
}

// The command line's pointer is stored, so the text must outlive its use by the application. After
// a failed start `app` stays set, and Stop still ends it.
bool ApplicationTest::Start(const char* commandLine) {
  app = MakeApplication();
  app->m_lpCmdLine = const_cast<LPSTR>(commandLine);
  app->GetGlobals().m_fAuthoring = authoring;
  started = app->InitInstance() != FALSE;
  win::headless::PumpMessages();
  return started;
}

// Resetting `app` makes a second call do nothing, so a test may stop the program itself before
// TearDown does.
void ApplicationTest::Stop() {
  if (!app) return;
  app->CloseAllDocuments(TRUE);
  if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
  // The main window's end posts WM_QUIT: take it, or the next test's pumping stops at it.
  DrainQueue();
  app->ExitInstance();
  app.reset();
}

// SendMessage returns only after the handler has finished, so the answer to a modal dialog must be
// queued before this call.
void ApplicationTest::Command(UINT id) {
  app->m_pMainWnd->SendMessage(WM_COMMAND, id);
  win::headless::PumpMessages();
}

RCalimorView* ApplicationTest::View() {
  auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd);
  CFrameWnd* child = frame != nullptr ? frame->GetActiveFrame() : nullptr;
  return child != nullptr ? dynamic_cast<RCalimorView*>(child->GetActiveView()) : nullptr;
}

RCalimorDocument* ApplicationTest::SavedAndReopened(RCalimorDocument* document, const std::string& path) {
  if (!document->OnSaveDocument(path.c_str())) return nullptr;
  // In MFC closing normally deletes the document, so callers must drop `document` and its views;
  // after a failed save it is still open.
  document->OnCloseDocument();
  win::headless::PumpMessages();
  auto* opened = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString(path.c_str())));
  win::headless::PumpMessages();
  return opened;
}

// Goes template by template, so documents are grouped by template; one of another class gives a
// null entry.
std::vector<RCalimorDocument*> ApplicationTest::Documents() {
  std::vector<RCalimorDocument*> documents;
  POSITION templates = app->GetFirstDocTemplatePosition();
  while (templates != nullptr) {
    CDocTemplate* docTemplate = app->GetNextDocTemplate(templates);
    POSITION position = docTemplate->GetFirstDocPosition();
    while (position != nullptr) documents.push_back(dynamic_cast<RCalimorDocument*>(docTemplate->GetNextDoc(position)));
  }
  return documents;
}

std::string ApplicationTest::ResourceString(UINT id) {
  HMODULE resources = ::LoadLibraryA((std::string(TEST_APP_DIR) + "/Resource.so").c_str());
  // Zero-filled, so an id without a string yields an empty result; longer strings are cut to 1023
  // characters.
  char text[1024] = {};
  ::LoadStringA(resources, id, text, sizeof text);
  ::FreeLibrary(resources);
  return text;
}

}  // namespace shell_test
