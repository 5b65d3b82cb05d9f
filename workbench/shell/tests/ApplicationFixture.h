// The program's application started in a folder of its own: the resource library,
// a picker library, the project-type list and the plug-ins copied from the
// application folder. Alerts are recorded, not shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RCalimorApplication.h"

class RCalimorDocument;
class RCalimorView;

namespace shell_test {

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the program's folder; `withPicker` false leaves the picker library out.
  void MakeProgramFolder(bool withPicker = true);
  // Puts a plug-in of the special headlines into the program's folder: the banner
  // commands need one.
  void AddHeadlinePlugin();
  // Copies these plug-ins of the application folder into the program's folder.
  void AddPlugins(const std::vector<const char*>& plugins);
  // Makes the folder the PDF printer writes into (XDG_DOCUMENTS_DIR); its path.
  std::string MakeDocumentsFolder();
  // Runs the application's start with that command line; its result.
  bool Start(const char* commandLine = "");
  // The application object Start runs.
  virtual std::unique_ptr<RCalimorApplication> MakeApplication();
  // Ends it as the framework does.
  void Stop();
  // The command as the menu sends it to the main frame.
  void Command(UINT id);
  // The main view of the active document window, or null.
  RCalimorView* View();
  // Saves `document` to `path`, closes it and opens the file again: the opened
  // document, or null when saving or opening fails.
  RCalimorDocument* SavedAndReopened(RCalimorDocument* document, const std::string& path);
  // The application's documents, oldest first.
  std::vector<RCalimorDocument*> Documents();
  // The resource library's string.
  static std::string ResourceString(UINT id);

  std::string folder;
  // The framework's authoring flag the next start runs with.
  bool authoring = false;
  std::unique_ptr<RCalimorApplication> app;
  bool started = false;
  static std::vector<std::string>& Alerts();
};

}  // namespace shell_test
