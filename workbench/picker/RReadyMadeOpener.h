// How the customize page has the application open a ready-made as a new document.
#pragma once

#include <cstdint>

#include "mfc/CString.h"

class RChunkStorage;

struct ReadyMadeOpenRequest {
  int32_t paperSize = 0;
  // Calendars take the start date of the calendar type page.
  bool applyCalendarStart = false;
  // Stationery, trading cards and envelopes take the user's current return address.
  bool refreshReturnAddress = false;
  // A kit member's title; empty for the document's default title.
  CString title;
};

class RReadyMadeOpener {
 public:
  virtual ~RReadyMadeOpener() = default;
  // Loads a document from `project` (the native format with the ready-made read option)
  // and applies `request`; throws the framework's codes when it cannot.
  virtual void OpenReadyMade(RChunkStorage& project, const ReadyMadeOpenRequest& request) = 0;
};
