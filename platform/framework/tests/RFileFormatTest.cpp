// File types and formats: merged types, the dialogs' filter, the matching format, and
// the revert command reading the saved file again.
#include <fstream>

#include "CommandIds.h"
#include "RFileFormatCollection.h"
#include "RNativeFileFormat.h"
#include "StandaloneFixture.h"
#include "win/commctrl/file_dialog.h"

namespace standalone_test {
namespace {

class RTypedFormat : public RFileFormat {
 public:
  RTypedFormat(const char* description, const char* extension) : m_Type(description, extension) {}
  RFileType* GetFileType() override { return new RFileType(m_Type); }

 private:
  RFileType m_Type;
};

// Catches duplicate types (any case) in the dialogs' filter, or a filter in another form.
TEST(RFileTypeTest, MergedTypesMakeTheDialogFilter) {
  RFileFormatCollection formats;
  formats.InsertAtEnd(new RTypedFormat("Progetti", "zyl"));
  formats.InsertAtEnd(new RTypedFormat("Progetti di nuovo", "ZYL"));
  formats.InsertAtEnd(new RTypedFormat("Tutti i file", "*"));
  formats.InsertAtEnd(nullptr);
  EXPECT_EQ(formats.GetCount(), 3);
  EXPECT_EQ(formats.GetAt(3), nullptr);
  RFileTypeCollection types;
  formats.GetLoadFileTypes(types);
  EXPECT_EQ(types.GetCount(), 2);
  EXPECT_EQ(types.GetFileDialogFilterString(), RMBCString("Progetti (*.zyl)|*.zyl|Tutti i file (*.*)|*.*||"));
  EXPECT_EQ(RFileTypeCollection().GetFileDialogFilterString(), RMBCString());
  EXPECT_EQ(formats.GetNativeFormat(), nullptr);
}

// Catches a native format that claims files it cannot read.
TEST_F(StandaloneTest, TheNativeFormatClaimsOnlyItsFiles) {
  RStandaloneDocument* document = NewDocument();
  AddBox(document, 2);
  const std::string saved = temporary.File("suo.dis");
  ASSERT_TRUE(document->DoSave(saved.c_str()));
  const std::string other = temporary.File("altro.dis");
  std::ofstream(other, std::ios::binary) << "ZYL5 ma non davvero";
  RNativeFileFormat format;
  EXPECT_TRUE(format.CheckFile(saved.c_str()));
  EXPECT_FALSE(format.CheckFile(other.c_str()));
  EXPECT_FALSE(format.CheckFile(temporary.File("manca.dis").c_str()));
  EXPECT_EQ(app->GetFileFormats().GetMatchingFileFormat(saved.c_str()), app->GetFileFormats().GetAt(0));
  EXPECT_EQ(app->GetFileFormats().GetMatchingFileFormat(other.c_str()), nullptr);
}

// Catches a revert that keeps the changes, or that is offered with nothing to revert.
TEST_F(StandaloneTest, RevertReadsTheSavedFileAgain) {
  RStandaloneDocument* document = NewDocument();
  EXPECT_FALSE(Update(kCmdFileRevert).enabled);
  AddBox(document, 1);
  ASSERT_TRUE(document->DoSave(temporary.File("torna.dis").c_str()));
  EXPECT_FALSE(Update(kCmdFileRevert).enabled);
  AddBox(document, 2);
  EXPECT_TRUE(Update(kCmdFileRevert).enabled);
  Command(kCmdFileRevert);
  EXPECT_EQ(Values(document), std::vector<uint32_t>{1});
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(Update(kCmdEditUndo).enabled);
}

}  // namespace
}  // namespace standalone_test

namespace standalone_test {
namespace {

// Catches a save-as that does not ask for a name, write the file or take its name.
TEST_F(StandaloneTest, SaveAsAsksForTheNameAndTakesIt) {
  RStandaloneDocument* document = NewDocument();
  AddBox(document, 3);
  const std::string path = temporary.File("nuovo nome.dis");
  win::headless::QueueModalAnswer([path](const win::detail::ModalRequest& request) -> INT_PTR {
    if (request.kind != win::detail::ModalKind::Dialog) return IDOK;
    ::SetDlgItemTextA(request.window, edt1, path.c_str());
    ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  });
  Command(kCmdFileSaveAs);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(document->GetDocumentFilename(), RMBCString(path.c_str()));
  EXPECT_EQ(document->GetTitle(), "nuovo nome.dis");
  EXPECT_FALSE(document->IsModified());
}

// Catches a save dialog that proposes only the part of the title after a "/" (the
// rest taken for folders) or a name a file cannot have.
TEST_F(StandaloneTest, SaveAsProposesTheWholeTitleAsAFileName) {
  RStandaloneDocument* document = NewDocument();
  ASSERT_NE(document, nullptr);
  document->SetTitle("Biglietti/Cartoline: \"Auguri\"");
  std::string proposed;
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    char name[MAX_PATH] = {};
    ::GetDlgItemTextA(request.window, edt1, name, sizeof name);
    proposed = name;
    return IDCANCEL;
  });
  Command(kCmdFileSaveAs);
  EXPECT_EQ(proposed, "Biglietti-Cartoline- -Auguri-");
  EXPECT_TRUE(document->GetDocumentFilename().IsEmpty());
}

}  // namespace
}  // namespace standalone_test
