// The undoable actions of graphic components: a new colour for a one-colour graphic,
// and a graphic picked from a library file in place of the component's.
#pragma once

#include <memory>

#include "RColor.h"
#include "RGraphic.h"
#include "RUndoableAction.h"
#include "StringIds.h"

class RGraphicDocument;

inline constexpr YStringID kChangeColorUndoString = kStrChangeColorUndo;
inline constexpr YStringID kChangeColorRedoString = kStrChangeColorRedo;
inline constexpr YStringID kEditGraphicUndoString = kStrEditGraphicUndo;
inline constexpr YStringID kEditGraphicRedoString = kStrEditGraphicRedo;

class RChangeColorAction : public RUndoableAction {
 public:
  RChangeColorAction(RGraphicDocument& document, RGraphic& graphic, const RColor& color);
  ~RChangeColorAction() override;

  // Each Do and Undo swaps the graphic's colour with the kept one, while the graphic
  // is still the document's.
  bool Do() override;
  bool WriteScript(RScript& script) const override;
  void Undo() override;

 private:
  void Swap();

  RGraphicDocument& m_Document;
  RGraphic& m_Graphic;
  RColor m_Color;
};

class REditGraphicAction : public RUndoableAction {
 public:
  // Asks for a library file of the component's kind and one graphic in it; a cancel
  // or a file that is no library (or holds none) leaves the action without a graphic.
  explicit REditGraphicAction(RGraphicDocument& document);
  ~REditGraphicAction() override;

  // False, nothing changed, when no graphic was chosen.
  bool Do() override;
  bool WriteScript(RScript& script) const override;
  void Undo() override;

  // The file filter of a component type; empty for types that have none.
  static const char* FilterFor(const RMBCString& type);

 private:
  void Ask();
  void Swap();

  RGraphicDocument& m_Document;
  // The chosen graphic; after each Do, the one it replaced.
  std::unique_ptr<RGraphic> m_pGraphic;
};
