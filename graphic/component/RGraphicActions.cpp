/*
 * Implements two undoable edits that work by exchange: Swap puts the kept value into the document
 * and keeps the one it displaced, so one step serves Do, redo and Undo. The colour action keeps a
 * colour and refers to a graphic it does not own, while the edit action owns a whole graphic. That
 * graphic is chosen during construction, through two dialogs, and Do merely installs it.
 */
#include "RGraphicActions.h"

#include <stdexcept>

#include "ComponentTypes.h"
#include "CSelectGraphicDialog.h"
#include "LibraryGraphics.h"
#include "RComponentView.h"
#include "RFileStream.h"
#include "RGraphicDocument.h"
#include "RResourceManager.h"
#include "RScript.h"
#include "RZyl3GraphicLibrary.h"
#include "mfc/CFileDialog.h"

namespace {

// Hide read-only, path must exist, overwrite prompt.
constexpr DWORD kOpenFlags = 0x806;

// Invalidating the views is not enough for the active one, whose cached rendering would still hold
// the old look.
void Refresh(RGraphicDocument& document) {
  document.InvalidateAllViews(true);
  if (auto* active = dynamic_cast<RComponentView*>(document.GetActiveView())) active->InvalidateRenderCache();
}

}  // namespace

RChangeColorAction::RChangeColorAction(RGraphicDocument& document, RGraphic& graphic, const RColor& color)
    : RUndoableAction("RChangeColorAction", kChangeColorUndoString, kChangeColorRedoString),
      m_Document(document),
      m_Graphic(graphic),
      m_Color(color) {}

RChangeColorAction::~RChangeColorAction() = default;

void RChangeColorAction::Swap() {
  // A graphic replaced outside the history since (a browser, a pasted snapshot) is gone.
  if (m_Document.GetGraphic() != &m_Graphic) return;
  // With a black graphic and red kept, Do leaves the graphic red and keeps black; Undo runs the
  // same exchange and restores black.
  const RColor previous = m_Graphic.GetMonochromeColor();
  m_Graphic.SetMonochromeColor(m_Color);
  m_Color = previous;
  Refresh(m_Document);
}

bool RChangeColorAction::Do() {
  // The base class is asked first, so a refusal leaves the graphic untouched.
  if (!RUndoableAction::Do()) return false;
  Swap();
  return true;
}

bool RChangeColorAction::WriteScript(RScript& script) const {
  if (!RUndoableAction::WriteScript(script)) return false;
  m_Color.Write(script);
  return true;
}

void RChangeColorAction::Undo() {
  RUndoableAction::Undo();
  Swap();
}

REditGraphicAction::REditGraphicAction(RGraphicDocument& document)
    : RUndoableAction("REditGraphicAction", kEditGraphicUndoString, kEditGraphicRedoString), m_Document(document) {
  try {
    Ask();
  } catch (...) {
    // A file that is no library, holds no graphics or cannot be read ends the edit
    // without a word.
    m_pGraphic.reset();
  }
}

REditGraphicAction::~REditGraphicAction() = default;

// Labels and patterns alternate, separated by a bar, and two bars end the list, which is the form
// CFileDialog expects.
const char* REditGraphicAction::FilterFor(const RMBCString& type) {
  if (type == kSquareGraphicComponent) return "Square Graphics|*.ksg|All Files|*.*||";
  if (type == kRowGraphicComponent) return "Row Graphics|*.krg|All Files|*.*||";
  if (type == kColumnGraphicComponent) return "Column Graphics|*.kcg|All Files|*.*||";
  if (type == kBackdropComponent) return "Backdrops|*.kbk|All Files|*.*||";
  if (type == kBorderComponent) return "Borders|*.kbr||";
  if (type == kMiniBorderComponent) return "Miniborders|*.kbr||";
  if (type == kHorizontalLineComponent || type == kVerticalLineComponent) return "Ruled Lines|*.krl||";
  if (type == kTimepieceComponent) return "Timepieces|*.kct||";
  return "";
}

// Runs the file dialog, then the list dialog, then loads the choice. Every early return, and every
// throw, which the constructor catches, leaves m_pGraphic null, and a new action then refuses its
// Do.
void REditGraphicAction::Ask() {
  CFileDialog files(TRUE, nullptr, nullptr, kOpenFlags, FilterFor(m_Document.GetComponentType()));
  if (files.DoModal() != IDOK) return;
  RFileStream stream;
  stream.Open(RMBCString(files.GetPathName().GetString()), RFileStream::kRead);
  RZyl3GraphicLibrary library;
  if (!library.Open(stream)) throw std::runtime_error("Bad Library");
  if (library.GetCount() <= 0) throw std::runtime_error("No Graphics");
  const std::vector<std::string>& names = library.GetNames();
  const std::vector<uint32_t>& ids = library.GetIds();
  CSelectGraphicDialog dialog(names, library.GetCount());
  const void* dialogTemplate = RResourceManager::GetResourceManager().GetResourceDialogTemplate(
      CSelectGraphicDialog::kTemplateId);
  if (dialogTemplate == nullptr) return;
  dialog.InitModalIndirect(static_cast<LPCDLGTEMPLATE>(dialogTemplate));
  if (dialog.DoModal() != IDOK) return;
  const int index = dialog.GetSelectedIndex();
  // The position in the list of names is used as an index into the ids, so it is checked against
  // that second list before use.
  if (index < 0 || size_t(index) >= ids.size()) return;
  m_pGraphic = library_graphics::Drawable(library.LoadById(stream, ids[size_t(index)]));
}

void REditGraphicAction::Swap() {
  // The document may have had no graphic; null is then kept, and Undo puts that empty state back.
  m_pGraphic = m_Document.SetGraphic(std::move(m_pGraphic));
  Refresh(m_Document);
  // SetGraphic drops the outline path of the active view alone, so the document's other component
  // views are handled here.
  for (auto it = m_Document.GetViewCollectionStart(); it != m_Document.GetViewCollectionEnd(); ++it)
    if (auto* view = dynamic_cast<RComponentView*>(*it)) view->UndefineOutlinePath();
  // The parent's views show this component too and have to be told that its contents changed.
  if (RDocument* parent = m_Document.GetParentDocument()) parent->XUpdateAllViews(RDocument::kUpdateContents, nullptr);
}

bool REditGraphicAction::Do() {
  // The test is limited to a new action because null has another meaning later: after Do it stands
  // for a document that had no graphic before.
  if (GetState() == kActionNew && m_pGraphic == nullptr) return false;
  if (!RUndoableAction::Do()) return false;
  Swap();
  return true;
}

bool REditGraphicAction::WriteScript(RScript&) const { return true; }

void REditGraphicAction::Undo() {
  RUndoableAction::Undo();
  Swap();
}
