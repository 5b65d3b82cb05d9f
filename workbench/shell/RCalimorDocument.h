// The program's document: one project on the document's printer.
#pragma once

#include <memory>

#include "RProjectDocument.h"
#include "RStandaloneDocument.h"

class RProject;
class RProjectParams;

class RCalimorDocument : public RStandaloneDocument, public RProjectDocument {
  DECLARE_DYNCREATE(RCalimorDocument)

 public:
  RCalimorDocument();
  ~RCalimorDocument() override;

  // Makes the project of the record and lays it out on the document's printer.
  // `keepOrientation` false takes the record's orientation as the type's default
  // when the type has only one; `initialize` fills the new panels.
  RProject& CreateProject(const RProjectParams& params, bool keepOrientation, bool initialize);
  RProject* GetProject() const { return m_pProject.get(); }

  void DeleteContents() override;

  RDocument* GetRDocument() override { return this; }
  // The document's printer, else the default printer.
  RPrinter* GetPrinter() override;
  void UpdateForPrinter(RPrinter* printer, int reason) override;

 private:
  std::unique_ptr<RProject> m_pProject;
};
