#include "RCalimorDocument.h"

#include "RPrintManager.h"
#include "RProject.h"
#include "RProjectParams.h"

IMPLEMENT_DYNCREATE(RCalimorDocument, RStandaloneDocument)

RCalimorDocument::RCalimorDocument() = default;

RCalimorDocument::~RCalimorDocument() = default;

RProject& RCalimorDocument::CreateProject(const RProjectParams& params, bool, bool initialize) {
  m_pProject = std::make_unique<RProject>(this, params);
  m_pProject->Initialize(GetPrinter(), !initialize, false);
  m_pProject->Activate();
  InvalidateAllViews(true);
  return *m_pProject;
}

void RCalimorDocument::DeleteContents() {
  m_pProject.reset();
  RStandaloneDocument::DeleteContents();
}

RPrinter* RCalimorDocument::GetPrinter() {
  RPrinter* own = RStandaloneDocument::GetPrinter();
  return own != nullptr ? own : RPrintManager::GetPrintManager().GetDefaultPrinter();
}

void RCalimorDocument::UpdateForPrinter(RPrinter* printer, int reason) {
  if (m_pProject != nullptr) m_pProject->PrinterChanged(printer, reason);
  InvalidateAllViews(true);
}
