// The document's printer: the one a project file names, attached or missing, and the
// printer changes of the system.
#include <string>

#include "ApplicationFixture.h"
#include "RAlert.h"
#include "RApplicationGlobals.h"
#include "RCalimorDocument.h"
#include "RPrintManager.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"

namespace shell_test {
namespace {

constexpr const char* kMissingPrinter = "Stampante del negozio";

class DocumentPrinterTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    Answer() = IDNO;
    RAlert::SetPresenter([](const char* text, const char*, UINT) {
      Alerts().push_back(text);
      return Answer();
    });
    MakeProgramFolder();
    ASSERT_TRUE(Start("/Sign"));
  }
  void TearDown() override {
    if (app) app->GetGlobals().m_fAuthoring = false;
    ApplicationTest::TearDown();
  }
  static int& Answer() {
    static int answer = IDNO;
    return answer;
  }
  RCalimorDocument* NewSign() {
    const RProjectParams params(0, 0, 0, GetProjectTypeList().FindByType(0));
    return app->CreateProjectDocument(params, false);
  }
  static RPrinter* DefaultPrinter() { return RPrintManager::GetPrintManager().GetDefaultPrinter(); }
  // The printer record of a file: a template, as the reader makes it.
  static RPrinter StoredPrinter(bool attached) {
    RPrinter stored = attached ? RPrinter(*DefaultPrinter()) : RPrinter(RMBCString(kMissingPrinter));
    stored.MakeTemplate(1);
    return stored;
  }
  size_t Questions() const {
    const std::string question = ResourceString(6513);
    size_t count = 0;
    for (const std::string& alert : Alerts()) count += alert == question ? 1 : 0;
    return count;
  }
};

// Catches a question asked when nobody may be asked or the printer is there, an answer
// not followed, or a kept printer that is not a template.
TEST_F(DocumentPrinterTest, AFilesPrinterIsSettledByWhetherItIsAttachedAndWhoMayBeAsked) {
  struct Case {
    const char* name;
    bool attached, authoring, interactive;
    int answer;
    size_t questions;
    bool keepsStoredPrinter, followsDefault;
  };
  const Case cases[] = {
      {"attached", true, false, true, IDNO, 0, false, false},
      {"missing, authoring", false, true, true, IDYES, 0, true, false},
      {"missing, user adapts", false, false, true, IDYES, 1, false, true},
      {"missing, user keeps", false, false, true, IDNO, 1, true, false},
      {"missing, nobody to ask", false, false, false, IDNO, 0, false, true},
  };
  ASSERT_NE(ResourceString(6513), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RCalimorDocument* document = NewSign();
    ASSERT_NE(document, nullptr);
    app->GetGlobals().m_fAuthoring = c.authoring;
    Answer() = c.answer;
    Alerts().clear();
    document->ResolveDocumentPrinter(StoredPrinter(c.attached), c.interactive);
    EXPECT_EQ(Questions(), c.questions);
    EXPECT_EQ(document->IsFollowingDefaultPrinter(), c.followsDefault);
    RPrinter* printer = document->GetPrinter();
    ASSERT_NE(printer, nullptr);
    if (c.keepsStoredPrinter) {
      EXPECT_EQ(std::string(printer->GetPrinterName().GetBuffer()), kMissingPrinter);
      EXPECT_TRUE(printer->IsTemplate());
      EXPECT_GE(RPrintManager::GetPrintManager().GetPrinterIndex(printer), 0);
    } else {
      EXPECT_EQ(printer, DefaultPrinter());
      EXPECT_FALSE(printer->IsTemplate());
    }
    document->OnCloseDocument();
  }
}

// Catches the question missing from a plain open, or asked twice.
TEST_F(DocumentPrinterTest, OpeningAFileMadeForAMissingPrinterAsksOnce) {
  RCalimorDocument* document = NewSign();
  ASSERT_NE(document, nullptr);
  RPrinter missing{RMBCString(kMissingPrinter)};
  document->SetPrinter(&missing);
  const std::string path = folder + "/negozio.zyl";
  ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
  document->SetPrinter(nullptr);
  document->OnCloseDocument();
  Answer() = IDYES;
  Alerts().clear();
  auto* opened = dynamic_cast<RCalimorDocument*>(app->OpenFile(RMBCString(path.c_str())));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(Questions(), 1u);
  EXPECT_EQ(opened->GetPrinter(), DefaultPrinter());
  ASSERT_NE(opened->GetProject(), nullptr);
}

// Catches a default-printer change that asks a document following the default, or
// does not ask one settled on its own printer.
TEST_F(DocumentPrinterTest, ADefaultPrinterChangeAsksOnlyDocumentsWithAPrinterOfTheirOwn) {
  RCalimorDocument* settled = NewSign();
  ASSERT_NE(settled, nullptr);
  settled->ResolveDocumentPrinter(StoredPrinter(true), true);
  ASSERT_FALSE(settled->IsFollowingDefaultPrinter());
  const std::vector<RCalimorDocument*> documents = app->GetProjectDocuments();
  ASSERT_EQ(documents.size(), 2u);
  Alerts().clear();
  app->PrinterChanged(DefaultPrinter()->GetPrinterName(), kDefaultPrinterChanged);
  EXPECT_EQ(Questions(), 1u);
  Alerts().clear();
  app->OnXPrinterChanged(DefaultPrinter()->GetPrinterName());
  app->OnXPreferencesChanged("intl");
  EXPECT_EQ(Questions(), 0u);
  for (RCalimorDocument* document : documents) EXPECT_EQ(document->GetPrinter(), DefaultPrinter());
}

}  // namespace
}  // namespace shell_test
