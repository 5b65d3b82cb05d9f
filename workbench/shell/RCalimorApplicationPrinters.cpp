// The application's answer to printer changes in the system: every open project
// document adapts.
#include <strings.h>

#include <vector>

#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RPrintManager.h"
#include "RPrinter.h"
#include "mfc/CDocTemplate.h"

namespace {

// The system's printer sections; a Windows-style profile compares section names
// without regard to case.
constexpr const char* kDevicesSection = "devices";
constexpr const char* kPrintersSection = "windows";
constexpr uint32_t kFindPrinterMask = kPrinterSameName | kPrinterSamePort | kPrinterSamePapers | kPrinterSamePreference;

}  // namespace

std::vector<RCalimorDocument*> RCalimorApplication::GetProjectDocuments() {
  std::vector<RCalimorDocument*> documents;
  // GetNextDocTemplate and GetNextDoc both advance the position passed to them, which ends each
  // loop at null. Documents of other classes fail the cast and are left out.
  POSITION templates = GetFirstDocTemplatePosition();
  while (templates != nullptr) {
    CDocTemplate* docTemplate = GetNextDocTemplate(templates);
    POSITION position = docTemplate->GetFirstDocPosition();
    while (position != nullptr) {
      if (auto* document = dynamic_cast<RCalimorDocument*>(docTemplate->GetNextDoc(position)))
        documents.push_back(document);
    }
  }
  return documents;
}

void RCalimorApplication::OnXPreferencesChanged(const RMBCString& sectionName) {
  const char* section = sectionName.GetBuffer();
  // Case is ignored, so "Devices" passes; a change in another section returns before the printers
  // are read again.
  if (::strcasecmp(section, kDevicesSection) != 0 && ::strcasecmp(section, kPrintersSection) != 0) return;
  RPrintManager& printers = RPrintManager::GetPrintManager();
  // The attached printers are read again before the default printer is asked for, so the name
  // passed on belongs to the new list. Without a default printer the name is empty.
  const uint32_t changes = printers.AttachedPrintersChanged(sectionName);
  const RPrinter* defaultPrinter = printers.GetDefaultPrinter();
  PrinterChanged(defaultPrinter != nullptr ? defaultPrinter->GetPrinterName() : RMBCString(),
                 static_cast<int>(changes));
}

void RCalimorApplication::OnXPrinterChanged(const RMBCString& printerName) {
  // Only the settings of a known printer changed, so the printer list is not read again.
  PrinterChanged(printerName, kPrinterSettingsChanged);
}

void RCalimorApplication::PrinterChanged(const RMBCString& printerName, int changes) {
  RPrinter* printer = RPrintManager::GetPrintManager().FindPrinter(printerName, kFindPrinterMask);
  // The documents are gathered into a list before the first update, so the updates do not run
  // inside the walk over the templates.
  for (RCalimorDocument* document : GetProjectDocuments()) document->UpdateForPrinter(printer, changes);
}
