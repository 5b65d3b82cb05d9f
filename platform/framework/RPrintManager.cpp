/*
 * Keeps the program's one list of printers in step with the system's. fCollection orders the raw
 * pointers that searches and indexes walk, while fOwned holds the objects themselves and is not
 * trimmed here, so a printer dropped from the list stays valid for whoever still points at it. The
 * constructor fills the list; later AttachedPrintersChanged compares it with a fresh enumeration,
 * updates it in place and reports the differences as flag bits.
 */
#include "RPrintManager.h"

#include <strings.h>

#include <algorithm>

#include "PrinterDevice.h"
#include "RPrinterStatus.h"

RPrintManager& RPrintManager::GetPrintManager() {
  static RPrintManager* manager = new RPrintManager;  // lives until exit: documents keep its printers
  return *manager;
}

RPrintManager::RPrintManager() { LoadAttachedPrinters(); }

RPrintManager::~RPrintManager() = default;

void RPrintManager::LoadAttachedPrinters() {
  for (const win::printers::PrinterInfo& info : win::printers::EnumeratePrinters()) {
    auto printer = std::make_unique<RPrinter>();
    framework::DescribeFromDevice(*printer, info);
    printer->PreferPaper(printer->fDefaultPaper, RPrinter::kTall);
    UpdatePrinterFromDatabase(printer.get());
    fCollection.InsertAtEnd(printer.get());
    if (info.isDefault) fDefault = printer.get();
    fOwned.push_back(std::move(printer));
  }
  // With no printer marked as default the first in the list serves; with an empty list nothing is
  // assigned.
  if (!fDefault && fCollection.Count() > 0) fDefault = *fCollection.Start();
}

int RPrintManager::GetPrinterIndex(const RPrinter* printer) const {
  int index = 0;
  for (RPrinter* p : fCollection) {
    if (p == printer) return index;
    ++index;
  }
  return -1;
}

// An index outside the list matches no printer and leaves the default as it was.
void RPrintManager::SetDefaultPrinter(int index) {
  int i = 0;
  for (RPrinter* p : fCollection) {
    if (i++ == index) fDefault = p;
  }
}

RPrinter* RPrintManager::FindPrinter(const RMBCString& name, uint32_t) const {
  for (RPrinter* p : fCollection) {
    if (strcasecmp(p->GetPrinterName(), name) == 0) return p;
  }
  return nullptr;
}

RPrinter* RPrintManager::FindPrinter(const RPrinter* printer, uint32_t mask) const {
  if (!printer) return nullptr;
  for (RPrinter* p : fCollection) {
    if (p->IsSimilar(printer, mask)) return p;
  }
  return nullptr;
}

// Takes ownership, so the printer must come from new and the caller must not delete it. One
// already in the list is returned as it is, without a second owner.
RPrinter* RPrintManager::AddPrinter(RPrinter* printer) {
  if (!printer || GetPrinterIndex(printer) >= 0) return printer;
  fCollection.InsertAtEnd(printer);
  fOwned.emplace_back(printer);
  return printer;
}

uint32_t RPrintManager::AttachedPrintersChanged(const RMBCString&) {
  uint32_t changes = 0;
  const std::vector<win::printers::PrinterInfo> infos = win::printers::EnumeratePrinters();
  // Printers that are gone leave the collection as templates.
  for (auto it = fCollection.Start(); it != fCollection.End();) {
    RPrinter* p = *it;
    const bool attached = std::any_of(infos.begin(), infos.end(), [&](const win::printers::PrinterInfo& info) {
      return strcasecmp(info.name.c_str(), p->GetPrinterName()) == 0;
    });
    // The following position is fetched first, because RemoveAt takes the current one out of the
    // list.
    auto next = it;
    ++next;
    if (!p->IsTemplate() && !attached) {
      p->MakeTemplate(1);
      fCollection.RemoveAt(it);
      changes |= kPrintersAddedOrRemoved;
    }
    it = next;
  }
  RPrinter* newDefault = nullptr;
  for (const win::printers::PrinterInfo& info : infos) {
    RPrinter* p = FindPrinter(RMBCString(info.name.c_str()), kPrinterSameName);
    if (p && !p->IsTemplate()) {
      // DescribeFromDevice overwrites the printer in place, so pointers to it keep working; the
      // copy holds the old description for IsSimilar to compare port, printable areas and
      // resolution.
      RPrinter before(*p);
      framework::DescribeFromDevice(*p, info);
      if (!p->IsSimilar(&before, kPrinterSamePort | kPrinterSamePrintableAreas | kPrinterSameResolution)) {
        changes |= kPrinterSettingsChanged;
      }
    } else {
      auto added = std::make_unique<RPrinter>();
      framework::DescribeFromDevice(*added, info);
      added->PreferPaper(added->fDefaultPaper, RPrinter::kTall);
      UpdatePrinterFromDatabase(added.get());
      p = added.get();
      fCollection.InsertAtEnd(p);
      fOwned.push_back(std::move(added));
      changes |= kPrintersAddedOrRemoved;
    }
    if (info.isDefault) newDefault = p;
  }
  // When the system marks no printer as default, the current one is kept and no change is
  // reported.
  if (newDefault && newDefault != fDefault) {
    fDefault = newDefault;
    changes |= kDefaultPrinterChanged;
  }
  return changes;
}

bool RPrintManager::CanTestDefaultPrinter() const {
  return fDefault && !fDefault->IsTemplate() && fDefault->IsPaperSupported(fDefault->GetPaperSize());
}

RPrinterStatus* RPrintManager::GetStatus() {
  if (!fStatus) fStatus = std::make_unique<RPrinterStatus>();
  return fStatus.get();
}
