// The settings interfaces of a text view (ids 51, 52, 53, 56): each snapshots a
// settings record of the view's selection when it is made, changes it through commands
// and setters, reports the commands' states and applies the record to the text.
#pragma once

#include <cstdint>

#include "RInterface.h"
#include "RMBCString.h"
#include "RMFCCommandUI.h"
#include "RSettingsInterface.h"
#include "RTextSettings.h"

class RTextView;
class RView;

// Placement queries and changes of a text block. The queries answer 0, 1 or 2 and not a bool,
// because a placement can also be mixed. The setters have no apply argument, so a caller follows
// them with ApplySettings.
class RTextViewSettingsInterface : public RSettingsInterface {
 public:
  virtual int IsPlacedTop() = 0;
  virtual int IsPlacedCenter() = 0;
  virtual int IsPlacedBottom() = 0;
  virtual int IsPlacedFull() = 0;
  virtual bool SetPlacementTop() = 0;
  virtual bool SetPlacementCenter() = 0;
  virtual bool SetPlacementBottom() = 0;
  virtual bool SetPlacementFull() = 0;
  virtual bool SelectAll() = 0;
};

// The getter's result says whether the factor is uniform; the factor itself arrives through the
// reference. The setter has no apply argument.
class RLineSpacingSettingsInterface : public RSettingsInterface {
 public:
  virtual bool GetLineSpacing(float& factor) = 0;
  virtual bool SetLineSpacing(float factor) = 0;
};

// Fonts, sizes, colours and styles of a selection, held as one record that the setters, the
// commands and the font dialog all edit.
class RCharacterSettingsInterfaceImp : public RCharacterSettingsInterface {
 public:
  explicit RCharacterSettingsInterfaceImp(RTextView& view);
  // Returns a new object, which the caller has to delete.
  static RInterface* CreateInterface(RTextView& view) { return new RCharacterSettingsInterfaceImp(view); }

  // Points into this object, so it is valid only as long as the object is. Changes made through it
  // are part of the next ApplySettings.
  RSettings* GetSettings() override { return &m_Settings; }
  // 11050 and 11051 run the character settings dialog on the record.
  bool DoCommand(YCommandID commandId) override;
  bool ApplySettings(RView* view) override;
  void UpdateCommandUI(RMFCCommandUI& commandUI) override;
  void GetUndoRedoStringIds(uint16_t& undoId, uint16_t& redoId) override;

  bool GetFontName(RMBCString& name) override;
  bool GetFontSize(int& size) override;
  bool GetTextColor(RSolidColor& color) override;
  // The styles are returned as stored, 0, 1 or 2 for mixed, without a look at m_StyleState, so a
  // record that was never filled reads as off.
  int GetBold() override { return m_Settings.m_Bold; }
  int GetItalic() override { return m_Settings.m_Italic; }
  int GetUnderline() override { return m_Settings.m_Underline; }
  bool SetFontName(const RMBCString& name, bool apply) override;
  bool SetFontSize(int size, bool apply) override;
  bool SetTextColor(const RSolidColor& color, bool apply) override;
  bool SetBold(bool on, bool apply) override;
  bool SetItalic(bool on, bool apply) override;
  bool SetUnderline(bool on, bool apply) override;

 private:
  // The common end of the setters: applies the record to m_View when asked.
  bool Finish(bool apply);

  RCharacterSettings m_Settings;
  // A reference and not an owner, so the view must outlive this object.
  RTextView& m_View;
};

// Alignment, bullets and drop cap. The four alignments share one number, so setting one replaces
// another, while bullets and drop cap are switched separately.
class RParagraphSettingsInterfaceImp : public RParagraphSettingsInterface {
 public:
  explicit RParagraphSettingsInterfaceImp(RTextView& view);
  static RInterface* CreateInterface(RTextView& view) { return new RParagraphSettingsInterfaceImp(view); }

  RSettings* GetSettings() override { return &m_Settings; }
  bool DoCommand(YCommandID commandId) override;
  bool ApplySettings(RView* view) override;
  void UpdateCommandUI(RMFCCommandUI& commandUI) override;
  void GetUndoRedoStringIds(uint16_t& undoId, uint16_t& redoId) override;

  // The numbers 0 to 3 are the stored alignment values and also the distances of the commands from
  // the left one; both uses must stay in step.
  int IsAlignLeft() override { return IsAlign(0); }
  int IsAlignCenter() override { return IsAlign(1); }
  int IsAlignRight() override { return IsAlign(2); }
  int IsAlignJustify() override { return IsAlign(3); }
  // A mixed selection answers false, so it counts as having no bullets.
  bool HasBullets() override { return m_Settings.m_BulletsState == 1 && m_Settings.m_Bullets == 1; }
  bool SetAlignLeft(bool apply) override { return SetAlign(0, apply); }
  bool SetAlignCenter(bool apply) override { return SetAlign(1, apply); }
  bool SetAlignRight(bool apply) override { return SetAlign(2, apply); }
  bool SetAlignJustify(bool apply) override { return SetAlign(3, apply); }

 private:
  int IsAlign(int32_t alignment) const;
  // Sets the mask to the alignment alone, then applies the record or leaves it waiting.
  bool SetAlign(int32_t alignment, bool apply);

  RParagraphSettings m_Settings;
  RTextView& m_View;
};

// One factor for the selection, matched to the fixed spacings within a tolerance, because it is a
// float.
class RLineSpacingSettingsInterfaceImp : public RLineSpacingSettingsInterface {
 public:
  explicit RLineSpacingSettingsInterfaceImp(RTextView& view);
  static RInterface* CreateInterface(RTextView& view) { return new RLineSpacingSettingsInterfaceImp(view); }

  RSettings* GetSettings() override { return &m_Settings; }
  // The custom spacing (11090) asks for the factor in the line-spacing dialog.
  bool DoCommand(YCommandID commandId) override;
  bool ApplySettings(RView* view) override;
  void UpdateCommandUI(RMFCCommandUI& commandUI) override;
  void GetUndoRedoStringIds(uint16_t& undoId, uint16_t& redoId) override;

  bool GetLineSpacing(float& factor) override;
  // Changes the record only and returns true even when the factor is the same as before.
  bool SetLineSpacing(float factor) override;

 private:
  // The custom factor from the line-spacing dialog; true when it changed the record.
  bool AskForSpacing();

  RLineSpaceSettings m_Settings;
  RTextView& m_View;
};

// Settings of the text block as a whole and not of the selected characters: its record is read
// from the view, while the other three ask the document about the selection.
class RTextViewSettingsInterfaceImp : public RTextViewSettingsInterface {
 public:
  explicit RTextViewSettingsInterfaceImp(RTextView& view);
  static RInterface* CreateInterface(RTextView& view) { return new RTextViewSettingsInterfaceImp(view); }

  RSettings* GetSettings() override { return &m_Settings; }
  // The shape and balloon commands (11068, 11091) run the word balloon dialog.
  bool DoCommand(YCommandID commandId) override;
  bool ApplySettings(RView* view) override;
  void UpdateCommandUI(RMFCCommandUI& commandUI) override;
  void GetUndoRedoStringIds(uint16_t& undoId, uint16_t& redoId) override;

  // The numbers 0 to 3 follow the order of the placement commands, from top to full, as DoCommand
  // subtracts the first id to get them.
  int IsPlacedTop() override { return IsPlaced(0); }
  int IsPlacedCenter() override { return IsPlaced(1); }
  int IsPlacedBottom() override { return IsPlaced(2); }
  int IsPlacedFull() override { return IsPlaced(3); }
  bool SetPlacementTop() override { return SetPlacement(0); }
  bool SetPlacementCenter() override { return SetPlacement(1); }
  bool SetPlacementBottom() override { return SetPlacement(2); }
  bool SetPlacementFull() override { return SetPlacement(3); }
  bool SelectAll() override;

 private:
  int IsPlaced(int32_t placement) const;
  // Marks the placement uniform and narrows the mask to it; nothing reaches the view yet.
  bool SetPlacement(int32_t placement);

  RTextViewSettings m_Settings;
  RTextView& m_View;
};
