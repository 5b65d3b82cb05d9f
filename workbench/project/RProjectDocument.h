// What a project needs of the document that holds it: the framework document, the
// printer it prints on, the document's adaptation to a new printer and its merge list. The main
// program's document implements it.
#pragma once

class RDocument;
class RMergeData;
class RPrinter;

class RProjectDocument {
 public:
  virtual ~RProjectDocument() = default;
  virtual RDocument* GetRDocument() = 0;
  // The document's printer; never null.
  virtual RPrinter* GetPrinter() = 0;
  virtual void UpdateForPrinter(RPrinter* printer, int reason) = 0;
  // The document's merge list; `create` lets the user choose a kind when there is
  // none. None here.
  virtual RMergeData* GetMergeData(bool) { return nullptr; }
};
