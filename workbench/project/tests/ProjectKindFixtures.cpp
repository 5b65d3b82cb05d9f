/*
 * These fixtures make projects by kind on a document with a fixed printer, and swap the
 * application's globals for a set whose component manager has loaded the test plug-in. The plug-in
 * object must outlive the documents that use its components.
 */
#include "ProjectKindFixtures.h"

#include "RApplication.h"
#include "RComponentDocument.h"
#include "RProjectKinds.h"
#include "RProjectTypeList.h"
#include "plugins/TestHeadlineData.h"

namespace project_test {

RKindTestDocument::RKindTestDocument() { m_Printer.PreferPaper(RPrinter::kLetter, RPrinter::kTall); }

// The project goes first, while the document's components still exist for its views to let go of.
RKindTestDocument::~RKindTestDocument() {
  m_pProject.reset();
  FreeDocumentContents();
}

RProject& RKindTestDocument::CreateProject(EProjType type, int32_t orientation, int32_t paperSize, bool loading) {
  const RProjectParams params(type, orientation, paperSize, GetProjectTypeList().FindByType(type));
  m_pProject.reset(CreateProjectOfKind(this, params, loading));
  m_pProject->Initialize(&m_Printer, loading, false);
  return *m_pProject;
}

void RKindTestDocument::UpdateForPrinter(RPrinter* printer, int reason) {
  if (m_pProject) m_pProject->PrinterChanged(printer, reason);
}

HeadlinePlugin::HeadlinePlugin() : m_pPrevious(RApplication::m_gsApplicationGlobals), m_Manager(&m_Globals) {
  m_Globals.m_pComponentManager = &m_Manager;
  RApplication::m_gsApplicationGlobals = &m_Globals;
  // Loaded means that exactly one server was found; none or several count as failure.
  m_Loaded = m_Manager.LoadComponentServers(PROJECT_TEST_PLUGINS, RComponentManager::kInitializeServers) == 1;
}

HeadlinePlugin::~HeadlinePlugin() {
  // The servers are unloaded while this object's globals are still installed; only then does the
  // previous set return.
  m_Manager.UnloadComponentServers();
  RApplication::m_gsApplicationGlobals = m_pPrevious;
}

ITestHeadlineData* HeadlineData(RComponentDocument* component) { return dynamic_cast<ITestHeadlineData*>(component); }

}  // namespace project_test
