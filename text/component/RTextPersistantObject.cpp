/*
 * Loads, saves and empties a document's text together with the spec manager it owns. Reading and
 * writing both need a column and an archive that is an RStorage, and throw otherwise. Both handle
 * the engine stream first and the selection values second, an order the two must keep in common.
 */
#include "RTextPersistantObject.h"

#include "TextEngine.h"
#include "ConvertEngineStatus.h"
#include "FrameworkErrors.h"
#include "RTextDocument.h"
#include "TextGlobals.h"

RTextPersistantObject::RTextPersistantObject(RTextDocument* document)
    : fDocument(document), fSpecs(stSpecMgr::create()) {}

RTextPersistantObject::~RTextPersistantObject() = default;

void RTextPersistantObject::ClearText() {
  RLock lock(gEngineLock);
  scContUnit* stream = nullptr;
  // Without a column or stream there is no text to delete, and only the specs are collapsed.
  if (fColumn && SCColumnGetStream(fColumn, stream) == 0 && stream) {
    ConvertEngineStatus(SCColumnUpdate(fColumn, nullptr));
    scSelection* selection = fDocument->GetSelection();
    if (selection) {
      ConvertEngineStatus(SCSelectionMove(selection, 26));
      ConvertEngineStatus(SCSelectionExtend(selection, 27));
      scTextLocation mark, point;
      ConvertEngineStatus(SCSelectionGetLocations(selection, mark, point));
      // In an empty text both ends coincide, and the deletion is skipped.
      if (mark.paraNumber != point.paraNumber || mark.offset != point.offset)
        ConvertEngineStatus(SCSelectionDelete(selection, nullptr));
    }
    ConvertEngineStatus(SCColumnUpdate(fColumn, nullptr));
  }
  fSpecs->Collapse();
}

void RTextPersistantObject::ReadData(RArchive& archive) {
  auto* storage = dynamic_cast<RStorage*>(&archive);
  if (!storage || !fColumn) throw YException(kErrUnknownException);
  RLock lock(gEngineLock);
  // The new stream is handed to the document, not placed in the column here.
  fDocument->SetStoredStream(
      RTextDocument::ReadEngineStream(*storage, *fSpecs, fDocument->GetFontList(), fDocument->GetURLList()));
  fDocument->ReadSelectionValues(archive);
}

void RTextPersistantObject::WriteData(RArchive& archive) {
  auto* storage = dynamic_cast<RStorage*>(&archive);
  if (!storage || !fColumn) throw YException(kErrUnknownException);
  RLock lock(gEngineLock);
  scContUnit* stream = nullptr;
  ConvertEngineStatus(SCColumnGetStream(fColumn, stream));
  RTextDocument::WriteEngineStream(*storage, *fSpecs, fDocument->GetFontList(), fDocument->GetURLList(), stream);
  fDocument->WriteSelectionValues(archive);
}
