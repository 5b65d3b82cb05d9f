/*
 * A test document owns one project and a printer, and stands in for the program's document when a
 * project asks for its printer, its panels' components or a repaint. Creating a project replaces
 * the one held and initialises it on the current printer; boxes can then be added to its panels
 * through undoable actions. Counters and flags record the calls a test wants to check.
 */
#include "ProjectFixtures.h"

#include "RComponentActions.h"
#include "RDrawingSurface.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProjectKinds.h"
#include "RProjectTypeList.h"

namespace project_test {
namespace {

// The base class takes finished attributes in the initialiser list, so the id is set in a helper
// beforehand.
RComponentAttributes AttributesWithId(uint32_t uniqueId) {
  RComponentAttributes attributes;
  attributes.SetUniqueId(uniqueId);
  return attributes;
}

}  // namespace

RColorBoxDocument::RColorBoxDocument(const RSolidColor& color, const RMBCString& type, uint32_t uniqueId)
    : RComponentDocument(nullptr, AttributesWithId(uniqueId), type, 0), m_Color(color) {}

// The rectangle starts at the origin in the box's own units; only the transform places it on the
// surface.
void RColorBoxDocument::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
                               const RRealSize& size) {
  surface.SetFillColor(RColor(m_Color));
  surface.FillRectangle(RRealRect(0, 0, size.width, size.height), transform);
}

RComponentView* RColorBoxDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return new RComponentView(bounds, this, parent);
}

RTestProjectDocument::RTestProjectDocument() { m_Printer.PreferPaper(RPrinter::kLetter, RPrinter::kTall); }

RTestProjectDocument::~RTestProjectDocument() {
  // The panels' views give their components back before the components go.
  m_pProject.reset();
  FreeDocumentContents();
}

RProject& RTestProjectDocument::CreateProject(EProjType type, int32_t orientation, int32_t paperSize) {
  return CreateProject(RProjectParams(type, orientation, paperSize, GetProjectTypeList().FindByType(type)));
}

RProject& RTestProjectDocument::CreateProject(const RProjectParams& params) {
  // The new project is built before reset deletes the old one, so during construction
  // GetCurrentProject still returns the old one, or null the first time.
  m_pProject.reset(m_fByKind ? CreateProjectOfKind(this, params, false) : new RProject(this, params));
  m_pProject->Initialize(m_pPrinter, false, false);
  return *m_pProject;
}

// This overload takes the loading path: it passes true to Initialize where the others pass false.
// The flag's value has no influence.
RProject& RTestProjectDocument::CreateProject(const RProjectParams& params, bool) {
  m_pProject.reset(m_fByKind ? CreateProjectOfKind(this, params, true) : new RProject(this, params));
  m_pProject->Initialize(m_pPrinter, true, false);
  return *m_pProject;
}

// Hands back the printer used so far so that a caller can restore it. The document does not own
// the one passed in, which must outlive its use here; the project is not told of the change.
RPrinter* RTestProjectDocument::SetPrinter(RPrinter* printer) {
  RPrinter* previous = m_pPrinter;
  m_pPrinter = printer;
  return previous;
}

// Only records the call; the printer stays as it is.
void RTestProjectDocument::ResolveDocumentPrinter(const RPrinter&, bool interactive) {
  ++m_PrinterResolutions;
  m_fLastResolutionInteractive = interactive;
}

RComponentView* RTestProjectDocument::AddBox(RPanel& panel, const RSolidColor& color, const RRealRect& rect,
                                             const RMBCString& type, uint32_t uniqueId) {
  auto* box = new RColorBoxDocument(color, type, uniqueId);
  // The view is created under the panel's view and added to the box first, so the action receives
  // a component that already has its view.
  RComponentView* view = box->CreateView(RRealVectorRect(rect), panel.GetPanelView());
  box->AddRView(view);
  SendAction(new RNewComponentAction(box, this, &panel.GetPanelView()->GetSelection(), kUndoNewComponentStringId));
  return view;
}

// May be called before a project exists, and then does nothing.
void RTestProjectDocument::UpdateForPrinter(RPrinter* printer, int reason) {
  if (m_pProject) m_pProject->PrinterChanged(printer, reason);
}

void RTestProjectDocument::InvalidateAllViews(bool erase) {
  ++m_Invalidations;
  RDocument::InvalidateAllViews(erase);
}

}  // namespace project_test
