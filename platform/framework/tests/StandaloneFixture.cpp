/*
 * Starts a complete application for each window test and takes it down again, with helpers that
 * send commands, ask for their state, add boxes and read the boxes' values. The helpers need the
 * application and main window that SetUp creates. Those that cause window messages pump them
 * before returning, so a test sees the finished result.
 */
#include "StandaloneFixture.h"

namespace standalone_test {

IMPLEMENT_DYNCREATE(RTestView, RStandaloneView)

std::vector<std::string>& StandaloneTest::Alerts() {
  // Static because the presenter set in SetUp is a plain function and cannot reach the fixture
  // object. SetUp clears the list, as it outlives each test.
  static std::vector<std::string> alerts;
  return alerts;
}

void StandaloneTest::SetUp() {
  win::headless::ClearModalAnswers();
  Alerts().clear();
  RAlert::SetPresenter([](const char* text, const char*, UINT) {
    Alerts().push_back(text);
    return IDOK;
  });
  const std::string folder = temporary.Path() + "/Components";
  std::filesystem::create_directory(folder);
  // The folder is new and holds only this plug-in, so the application loads no other component
  // servers from it.
  std::filesystem::copy_file(std::string(FRAMEWORK_TEST_PLUGINS) + "/TestBox.so", folder + "/TestBox.so");
  app = std::make_unique<RTestApplication>(folder);
  ASSERT_TRUE(app->InitInstance());
  win::headless::PumpMessages();
}

void StandaloneTest::TearDown() {
  // Queued answers keep a pointer to this fixture, so none may remain after it is gone.
  win::headless::ClearModalAnswers();
  app->CloseAllDocuments(TRUE);
  if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
  // The main window's end posts WM_QUIT: take it, or the next test's pumping stops at it.
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  app->ExitInstance();
  app.reset();
  RAlert::SetPresenter(nullptr);
}

RStandaloneDocument* StandaloneTest::NewDocument() {
  RStandaloneDocument* document = app->CreateNewDocument(0, 0, RMBCString());
  win::headless::PumpMessages();
  return document;
}

RTestView* StandaloneTest::ViewOf(RStandaloneDocument* document) {
  return dynamic_cast<RTestView*>(document->GetActiveView());
}

RComponentDocument* StandaloneTest::AddBox(RStandaloneDocument* document, uint32_t value) {
  RTestView* view = ViewOf(document);
  RComponentDocument* box = app->GetComponentManager().CreateNewComponent(
      "TestBox", document, view, MakeDefaultComponentAttributes("TestBox"),
      RRealVectorRect(RRealRect(1440, 1440, 2880, 2880)), false);
  // The value is set before the action is sent, so the box enters the document complete.
  dynamic_cast<ITestBoxData*>(box)->SetValue(value);
  EXPECT_TRUE(document->SendAction(new RNewComponentAction(box, document, &view->GetSelection(), kUndoNewComponentStringId)));
  return box;
}

void StandaloneTest::Command(UINT id) {
  app->m_pMainWnd->SendMessage(WM_COMMAND, id);
  win::headless::PumpMessages();
}

RRecordingCmdUI StandaloneTest::Update(UINT id) {
  RRecordingCmdUI ui(id);
  // Goes straight to the command routing. If no handler responds, the result keeps its initial
  // state: disabled, with checked at -1.
  app->m_pMainWnd->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
  return ui;
}

void StandaloneTest::AnswerMessageBox(int answer) {
  // The lambda runs when the box appears, not now, so the answer must be queued before the command
  // that opens it.
  win::headless::QueueModalAnswer([this, answer](const win::detail::ModalRequest& request) -> INT_PTR {
    messageBoxTexts.push_back(request.text != nullptr ? request.text : "");
    return answer;
  });
}

std::vector<uint32_t> StandaloneTest::Values(RStandaloneDocument* document) {
  std::vector<uint32_t> values;
  for (auto component = document->GetComponentCollectionStart(); component != document->GetComponentCollectionEnd();
       ++component) {
    values.push_back(dynamic_cast<ITestBoxData*>(*component)->GetValue());
  }
  return values;
}

}  // namespace standalone_test
