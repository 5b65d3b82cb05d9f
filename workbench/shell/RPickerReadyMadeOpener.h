// The application's side of the customize page: a ready-made the user chose in the
// project picker becomes a new document of the program.
#pragma once

#include "RReadyMadeOpener.h"

class RProjectPickerDlg;

class RPickerReadyMadeOpener : public RReadyMadeOpener {
 public:
  // `picker` gives a calendar its start date; it outlives the opener.
  explicit RPickerReadyMadeOpener(const RProjectPickerDlg& picker) : m_Picker(picker) {}

  // The document is made through the application; when the project cannot be read the
  // new document is closed again and the code passed on.
  void OpenReadyMade(RChunkStorage& project, const ReadyMadeOpenRequest& request) override;

 private:
  const RProjectPickerDlg& m_Picker;
};
