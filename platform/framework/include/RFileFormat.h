// A way of opening, saving and previewing documents. The program supplies its formats;
// the framework asks them whether a file is theirs and which types they offer. Its
// virtual table is a contract with the program's formats: keep the order.
#pragma once

#include "RFileType.h"
#include "RObject.h"

class RBitmapImage;
class RFileTypeCollection;
class RStandaloneDocument;

class RFileFormat : public RObject {
 public:
  explicit RFileFormat(RStandaloneDocument* document = nullptr) : m_pDocument(document) {}
  ~RFileFormat() override;

  // The document read from the file, or null (this base reads nothing).
  virtual RStandaloneDocument* Load(const RMBCString& path);
  // False when nothing was saved (this base saves nothing).
  virtual bool Save(const RMBCString& path);
  // Reads the document again from its file; nothing here.
  virtual void Revert(const RMBCString& path, RStandaloneDocument* document);
  // Whether the file is of this format; never throws. False here.
  virtual bool CheckFile(const RMBCString& path);
  // A new type the caller deletes, or null.
  virtual RFileType* GetFileType();
  // Merges the types this format opens or saves.
  virtual void AddFileTypes(RFileTypeCollection& types);
  virtual bool IsNativeFormat();
  // A picture of the file's document the caller deletes, or null.
  virtual RBitmapImage* GetThumbnail(const RMBCString& path);

  RStandaloneDocument* GetDocument() const { return m_pDocument; }
  void SetDocument(RStandaloneDocument* document) { m_pDocument = document; }

 protected:
  RStandaloneDocument* m_pDocument;
};
