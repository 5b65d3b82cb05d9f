// A document that holds a project for the tests, and small components that draw a
// filled rectangle of one colour.
#pragma once

#include <memory>

#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectFile.h"
#include "RSolidColor.h"

namespace project_test {

class RColorBoxDocument : public RComponentDocument {
 public:
  RColorBoxDocument(const RSolidColor& color, const RMBCString& type, uint32_t uniqueId = 0);
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
              const RRealSize& size) override;
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;

 private:
  RSolidColor m_Color;
};

class RTestProjectDocument : public RDocument, public RProjectFileDocument {
 public:
  RTestProjectDocument();
  ~RTestProjectDocument() override;

  // A project of a type from the shipped list, created and laid out on the printer.
  RProject& CreateProject(EProjType type, int32_t orientation, int32_t paperSize);
  RProject& CreateProject(const RProjectParams& params);
  RProject& GetProject() { return *m_pProject; }

  RProject* GetCurrentProject() override { return m_pProject.get(); }
  RProject& CreateProject(const RProjectParams& params, bool initialise) override;
  RPrinter* SetPrinter(RPrinter* printer) override;
  uint16_t GetMergeListKind() const override { return m_MergeListKind; }
  void CreateMergeList(uint16_t kind) override { m_MergeListKind = kind; }
  void ResolveDocumentPrinter(const RPrinter& stored, bool interactive) override;

  uint16_t m_MergeListKind = 0;
  // Projects are made by kind, as the program's document makes them, instead of plain.
  bool m_fByKind = false;
  int m_PrinterResolutions = 0;
  bool m_fLastResolutionInteractive = false;

  // A coloured box placed on a panel as one undoable step; its view.
  RComponentView* AddBox(RPanel& panel, const RSolidColor& color, const RRealRect& rect,
                         const RMBCString& type = "ColorBox", uint32_t uniqueId = 0);

  RDocument* GetRDocument() override { return this; }
  RPrinter* GetPrinter() override { return m_pPrinter; }
  void UpdateForPrinter(RPrinter* printer, int reason) override;
  RMergeData* GetMergeData(bool) override { return m_pMergeData; }
  RMergeData* m_pMergeData = nullptr;

  int m_Invalidations = 0;
  void InvalidateAllViews(bool erase) override;

 private:
  RPrinter m_Printer;
  RPrinter* m_pPrinter = &m_Printer;
  std::unique_ptr<RProject> m_pProject;
};

}  // namespace project_test
