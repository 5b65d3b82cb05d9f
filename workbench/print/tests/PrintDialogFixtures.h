// Projects of every kind for the print dialogs: a document that prints on the print
// manager's default printer and follows it as the program's document does, and
// running a dialog modally with a scripted answer.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "RDocument.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "win/base.h"

class RPrintPrefs;

namespace print_test {

class RDialogTestDocument : public RDocument, public RProjectDocument {
 public:
  RDialogTestDocument();
  ~RDialogTestDocument() override;

  // A project of a listed type, made by kind and laid out on the document's printer.
  RProject& CreateProject(int32_t type, int32_t orientation = 0, int32_t paperSize = 0);
  RProject& GetProject() { return *m_pProject; }
  RPrintPrefs& GetPrintPrefs();

  RDocument* GetRDocument() override { return this; }
  RPrinter* GetPrinter() override { return m_pPrinter; }
  // A change of the default printer (bit 0x08) moves the document to it.
  void UpdateForPrinter(RPrinter* printer, int reason) override;
  int m_Adaptations = 0;

 private:
  RPrinter* m_pPrinter;
  std::unique_ptr<RProject> m_pProject;
};

// Answers the next modal dialog: `act` gets the dialog window after its
// initialisation, with its messages pumped, and ends it (clicks); a dialog left open
// ends as cancelled.
void AnswerDialog(std::function<void(HWND)> act);
// Clicks a control of a dialog in its middle and pumps the messages.
void ClickControl(HWND dialog, int id);
// Saves a dialog's picture as `name`.png where PRINT_TEST_PNG_DIR names a folder.
void KeepPicture(HWND dialog, const std::string& name);

}  // namespace print_test
