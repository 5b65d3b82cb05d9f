// Messages to the user, shown as message boxes, and ReportException, which shows the
// message of a thrown error code.
#pragma once

#include <cstdint>

#include "FrameworkErrors.h"
#include "RMBCString.h"
#include "win/base.h"

// Answers of the alerts.
enum EAlertValues { kAlertOk = 1, kAlertCancel = 2, kAlertYes = 3, kAlertNo = 4, kAlertRetry = 5 };

class RAlert {
 public:
  // Shows a message box (text, caption, MB_* style) and answers an ID* value. Tests put
  // in one that answers by script.
  using YPresenter = int (*)(const char* text, const char* caption, UINT style);

  // Texts are Windows-1252; a string id is looked up through the resource manager.
  int AlertUser(const RMBCString& text);     // an error, OK only: kAlertOk
  int AlertUser(uint32_t stringId);
  int InformUser(const RMBCString& text);    // a notice, OK only: kAlertOk
  int InformUser(uint32_t stringId);
  int QueryUser(const RMBCString& text);     // yes or no: kAlertYes or kAlertNo
  int QueryUser(uint32_t stringId);
  int AskUser(const RMBCString& text);       // OK or cancel: kAlertOk or kAlertCancel
  int AskUser(uint32_t stringId);
  // Asks for the disc that holds `discName`: kAlertRetry to look again, kAlertCancel.
  int AskUserForCdSwap(const RMBCString& discName);

  // The string (or string id) with its %s replaced by `argument`.
  static RMBCString FormatAlertString(const RMBCString& format, const RMBCString& argument);
  static RMBCString FormatAlertString(uint32_t stringId, const RMBCString& argument);

  // Null puts the default back: MessageBoxA, owned by the active window (with the
  // headless display it is answered through the modal-loop seam).
  static void SetPresenter(YPresenter presenter);

 private:
  static int Present(const RMBCString& text, UINT style);
};

// Shows the message of `code` with RAlert::AlertUser; 61465 (a failure that shows no
// alert) and 61470 (printing cancelled) show nothing.
void ReportException(YException code);
// The message ReportException shows for `code`; empty for the codes that show nothing.
RMBCString GetExceptionMessage(YException code);
