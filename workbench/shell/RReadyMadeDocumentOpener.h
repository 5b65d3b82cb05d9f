// Opens the ready-mades that the picker's customize page chooses as new documents of
// the application: the project read from the collection, on the chosen paper, with the
// calendar's start date, the user's return address and its title.
#pragma once

#include <memory>

#include "RReadyMadeOpener.h"

class RCalimorDocument;
class RProjectPickerDlg;

class RReadyMadeDocumentOpener : public RReadyMadeOpener {
 public:
  // `picker` gives calendars their start date; it outlives the opener.
  explicit RReadyMadeDocumentOpener(const RProjectPickerDlg& picker) : fPicker(picker) {}

  // A project that cannot be read leaves no document behind and throws its code.
  void OpenReadyMade(RChunkStorage& project, const ReadyMadeOpenRequest& request) override;

 private:
  void Apply(RCalimorDocument& document, const ReadyMadeOpenRequest& request) const;

  const RProjectPickerDlg& fPicker;
};

// Gives `picker` an opener of the application's documents; the caller keeps it while
// the picker runs.
std::unique_ptr<RReadyMadeOpener> InstallReadyMadeOpener(RProjectPickerDlg& picker);
