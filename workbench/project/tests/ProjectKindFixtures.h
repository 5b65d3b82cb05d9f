// A document that holds a project of the kind its category asks for, and the test
// headline plug-in loaded into a component manager of the test's own.
#pragma once

#include <memory>

#include "RApplicationGlobals.h"
#include "RComponentManager.h"
#include "RDocument.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectDocument.h"

class RComponentDocument;
class ITestHeadlineData;

namespace project_test {

class RKindTestDocument : public RDocument, public RProjectDocument {
 public:
  RKindTestDocument();
  ~RKindTestDocument() override;

  // A project of a listed type, made by kind, created and laid out on the printer.
  RProject& CreateProject(EProjType type, int32_t orientation, int32_t paperSize, bool loading = false);
  RProject& GetProject() { return *m_pProject; }
  using RDocument::ReadComponents;
  using RDocument::WriteComponents;

  RDocument* GetRDocument() override { return this; }
  RPrinter* GetPrinter() override { return &m_Printer; }
  void UpdateForPrinter(RPrinter* printer, int reason) override;

 private:
  RPrinter m_Printer;
  std::unique_ptr<RProject> m_pProject;
};

// While it lives, the application's component manager serves the headline types.
class HeadlinePlugin {
 public:
  HeadlinePlugin();
  ~HeadlinePlugin();
  HeadlinePlugin(const HeadlinePlugin&) = delete;
  HeadlinePlugin& operator=(const HeadlinePlugin&) = delete;
  bool IsLoaded() const { return m_Loaded; }

 private:
  RApplicationGlobals m_Globals;
  RApplicationGlobals* m_pPrevious;
  RComponentManager m_Manager;
  bool m_Loaded = false;
};

// The test headline's own data; null for any other component.
ITestHeadlineData* HeadlineData(RComponentDocument* component);

}  // namespace project_test
