/*
 * Runs a project's print dialog and print jobs on behalf of the project model. Each call wraps the
 * project in an RProjectPrintSource on the stack, which the preferences or the job then use as
 * their printable project. RegisterProjectPrinting must run before the model can reach this
 * service.
 */
#include "RProjectPrintService.h"

#include "PrintDialogFactory.h"
#include "RBannerPrintJob.h"
#include "RLabelPrintJob.h"
#include "RNonPosterizablePrintJob.h"
#include "RPrintPrefs.h"
#include "RPrinter.h"
#include "RProjectDocument.h"
#include "RProjectPrintSource.h"
#include "RWaitCursor.h"

namespace {

RPrinter* DocumentPrinter(RProject& project) {
  return project.GetDocument() != nullptr ? project.GetDocument()->GetPrinter() : nullptr;
}

}  // namespace

std::unique_ptr<RPrintJob> RProjectPrintService::CreatePrintJob(RProject::EPrintJobKind kind) {
  switch (kind) {
    case RProject::kNonPosterizablePrintJob: return std::make_unique<RNonPosterizablePrintJob>();
    case RProject::kLabelPrintJob: return std::make_unique<RLabelPrintJob>();
    case RProject::kBannerPrintJob: return std::make_unique<RBannerPrintJob>();
    case RProject::kPlainPrintJob: break;
  }
  return std::make_unique<RPrintJob>();
}

bool RProjectPrintService::ShowPrintDialog(RProject& project) {
  auto* prefs = dynamic_cast<RPrintPrefs*>(project.GetPrintPrefs());
  // Also covers a project without preferences, as the cast of a null pointer gives null.
  if (prefs == nullptr) return false;
  RProjectPrintSource source(project);
  bool chosen = false;
  {
    RPreferPaperScope paper(DocumentPrinter(project), project.GetPaperSize(), project.GetOrientation());
    {
      // The inner block ends the wait cursor before the dialog opens, while the paper scope lasts
      // until it closes.
      RWaitCursor wait;
      prefs->AttachProject(&source);
    }
    chosen = prefs->RunPrintDialog();
  }
  // The settings keep no pointer to a source that lives only for this call; the
  // values the dialog chose stay for the print run.
  prefs->m_pProject = nullptr;
  return chosen;
}

bool RProjectPrintService::Print(RProject& project, RCancelPrintingSignal* cancel) {
  RProjectPrintSource source(project);
  RPreferPaperScope paper(DocumentPrinter(project), project.GetPaperSize(), project.GetOrientation());
  // The job is a temporary that is destroyed before `paper` and `source`, so the source outlives
  // it.
  return CreatePrintJob(project.GetPrintJobKind())->PrintAndReport(&source, cancel);
}

void RProjectPrintService::PrintToSurface(RProject& project, RDrawingSurface* surface, const R2dTransform& transform,
                                          RPrinter* printer, const RIntRect& printableRect, RPrinterStatus* status) {
  RProjectPrintSource source(project);
  std::unique_ptr<RPrintJob> job = CreatePrintJob(project.GetPrintJobKind());
  // The job must receive its surface and source before it prints, and failures are reported once
  // the copies are done.
  job->PrepareForSurface(&source, surface, transform, printer, printableRect, status);
  job->PrintCopies();
  job->ReportFailures();
}

void RegisterProjectPrinting() {
  // Static, so that the pointer handed to RProjectPrinting stays valid after this function
  // returns.
  static RProjectPrintService service;
  RegisterPrintPrefsKinds();
  InstallPrintDialogs();
  RProjectPrinting::Set(&service);
}
