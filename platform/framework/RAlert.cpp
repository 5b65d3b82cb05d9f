/*
 * Shows the program's message boxes and turns error codes into Italian texts. The alerts end in
 * Present, which looks up the caption and calls the presenter held in gPresenter, shared by all
 * RAlert objects; overloads that take a string id look the text up and forward it. ReportException
 * joins the two halves: it fetches the message for a code and shows it unless it is empty.
 */
#include "RAlert.h"

#include "RResourceManager.h"
#include "win/constants.h"
#include "win/controls.h"
#include "win/window.h"

namespace {

// Owned by the active window, so that the program's windows wait for the answer.
int DefaultPresenter(const char* text, const char* caption, UINT style) {
  return MessageBoxA(GetActiveWindow(), text, caption, style);
}

// Not null as long as it is changed through SetPresenter, which turns a null argument back into
// the default; Present relies on this and calls it unchecked.
RAlert::YPresenter gPresenter = DefaultPresenter;

RMBCString Lookup(uint32_t stringId) { return RResourceManager::GetResourceManager().GetResourceString(stringId); }

}  // namespace

void RAlert::SetPresenter(YPresenter presenter) { gPresenter = presenter ? presenter : DefaultPresenter; }

int RAlert::Present(const RMBCString& text, UINT style) {
  // The caption is the program's title (string 200) when the resources have one.
  const RMBCString caption = Lookup(200);
  return gPresenter(text, caption, style);
}

// With a single button there is nothing to decide, so the presenter's result is dropped and
// kAlertOk returned even if the box could not be shown.
int RAlert::AlertUser(const RMBCString& text) {
  Present(text, MB_OK | MB_ICONEXCLAMATION);
  return kAlertOk;
}

int RAlert::AlertUser(uint32_t stringId) { return AlertUser(Lookup(stringId)); }

int RAlert::InformUser(const RMBCString& text) {
  Present(text, MB_OK | MB_ICONINFORMATION);
  return kAlertOk;
}

int RAlert::InformUser(uint32_t stringId) { return InformUser(Lookup(stringId)); }

// Only IDYES counts as yes. Any other result, including the 0 that MessageBoxA returns on failure,
// becomes kAlertNo.
int RAlert::QueryUser(const RMBCString& text) {
  return Present(text, MB_YESNO | MB_ICONQUESTION) == IDYES ? kAlertYes : kAlertNo;
}

int RAlert::QueryUser(uint32_t stringId) { return QueryUser(Lookup(stringId)); }

// Closing the box or pressing Escape yields IDCANCEL, so it takes the same path as the Cancel
// button.
int RAlert::AskUser(const RMBCString& text) {
  return Present(text, MB_OKCANCEL | MB_ICONQUESTION) == IDOK ? kAlertOk : kAlertCancel;
}

int RAlert::AskUser(uint32_t stringId) { return AskUser(Lookup(stringId)); }

int RAlert::AskUserForCdSwap(const RMBCString& discName) {
  const RMBCString text = FormatAlertString("Inserisci il CD \"%s\" e clicca su Riprova.", discName);
  return Present(text, MB_RETRYCANCEL | MB_ICONEXCLAMATION) == IDRETRY ? kAlertRetry : kAlertCancel;
}

RMBCString RAlert::FormatAlertString(const RMBCString& format, const RMBCString& argument) {
  // Only %s is replaced, once, so that a format from resources cannot read arguments
  // that are not there.
  RMBCString text(format);
  const int32_t at = text.Find("%s");
  // For "a%sb" and the argument "X", at is 1: Left(1) gives "a", Mid(3) gives "b", and the result
  // is "aXb". A format without %s comes back unchanged and the argument is dropped.
  if (at >= 0) text = text.Left(static_cast<uint32_t>(at)) + argument + text.Mid(static_cast<uint32_t>(at) + 2);
  return text;
}

RMBCString RAlert::FormatAlertString(uint32_t stringId, const RMBCString& argument) {
  return FormatAlertString(Lookup(stringId), argument);
}

// An empty result means that the user is to be told nothing, as for a silent failure or a
// cancelled print job. \xE8 is the single byte for e with a grave accent in the Western Windows
// code page. Keep a character that is not a hexadecimal digit after it, or the compiler reads that
// digit as part of the escape.
RMBCString GetExceptionMessage(YException code) {
  switch (code) {
    case kErrSilentFailure:
    case kErrPrintingCancelled: return RMBCString();
    case kErrChunkNotFound: return "Il file \xE8 danneggiato o non \xE8 un documento di questo programma.";
    case kErrPathInvalid:
    case kErrPathNotFound: return "Percorso specificato non valido o non trovato.";
    case kErrEndOfData: return "Il file \xE8 danneggiato: i dati finiscono prima del previsto.";
    case kErrFileOpen:
    case kErrFileRead: return "Impossibile accedere al file.";
    case kErrDiskFull: return "Impossibile completare: disco pieno.";
    case kErrDamagedFile: return "Il file sembra danneggiato.";
    case kErrResourceNotFound: return "Una risorsa necessaria manca o \xE8 danneggiata.";
    case kErrUnsupportedFormat: return "Il file \xE8 in un formato non supportato.";
    case kErrDataVersionTooOld: return "Il file \xE8 stato creato da una versione non supportata del programma.";
    case kErrMemory: return "Memoria insufficiente per completare l'operazione.";
    case kErrGraphicDataInvalid: return "I dati incollati non contengono un'illustrazione valida.";
    case kErrPasteFailed:
    case kErrPasteTargetFailed: return "Impossibile incollare i dati.";
    case kErrUnsupportedCompression: return "L'immagine TIF usa uno schema di compressione non supportato.";
    case kErrOnlineStepFailed: return "Impossibile completare l'operazione in linea.";
    // Codes without a text of their own still show their number, so that the user can report it.
    default: {
      RMBCString text;
      text.Format("Si \xE8 verificato un errore imprevisto (codice %u).", static_cast<unsigned>(code));
      return text;
    }
  }
}

void ReportException(YException code) {
  const RMBCString message = GetExceptionMessage(code);
  if (!message.IsEmpty()) RAlert().AlertUser(message);
}
