// The text of a text document as the framework's persistent data: the engine column
// that shows it (the view's) and the spec manager that styles it (owned).
#pragma once

#include <memory>

#include "RPersistantObject.h"
#include "TextEngine.h"

class RTextDocument;
class scColumn;

class RTextPersistantObject : public RPersistantObject {
 public:
  explicit RTextPersistantObject(RTextDocument* document);
  ~RTextPersistantObject() override;

  RTextDocument* GetDocument() const { return fDocument; }
  scColumn* GetColumn() const { return fColumn; }
  void SetColumn(scColumn* column) { fColumn = column; }
  stSpecMgr* GetSpecManager() const { return fSpecs.get(); }

  // Deletes the text and collapses the specs.
  virtual void ClearText();
  void ReleaseData() override { ClearText(); }
  // The engine stream and the six selection values, without the font and URL lists.
  void ReadData(RArchive& archive) override;
  void WriteData(RArchive& archive) override;

 private:
  RTextDocument* fDocument;
  scColumn* fColumn = nullptr;
  std::unique_ptr<stSpecMgr> fSpecs;
};
