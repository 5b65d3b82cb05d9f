// The settings interfaces that text component views hand out (ids 51 and 52) and the
// main program reads and applies. The slot order is a contract between separately
// built modules: add nothing in between.
#pragma once

#include <cstdint>

#include "RInterface.h"
#include "RMBCString.h"
#include "RSolidColor.h"

class RMFCCommandUI;
class RView;

// A settings record; Merge folds another record of the same class into this one and
// marks each value that disagrees as mixed.
class RSettings {
 public:
  virtual ~RSettings() = default;
  virtual void Merge(const RSettings& other) = 0;
};

class RSettingsInterface : public RInterface {
 public:
  virtual RSettings* GetSettings() = 0;
  // True when the command changed the record.
  virtual bool DoCommand(uint32_t commandId) = 0;
  virtual bool ApplySettings(RView* view) = 0;
  virtual void UpdateCommandUI(RMFCCommandUI& commandUI) = 0;
  virtual void GetUndoRedoStringIds(uint16_t& undoId, uint16_t& redoId) = 0;
};

// The Get operations answer true when the value is the same over the whole selection;
// the states are 0 off, 1 on, 2 mixed.
class RCharacterSettingsInterface : public RSettingsInterface {
 public:
  static constexpr uint32_t kInterfaceId = 51;
  virtual bool GetFontName(RMBCString& name) = 0;
  // In 1/1440 inch.
  virtual bool GetFontSize(int& size) = 0;
  virtual bool GetTextColor(RSolidColor& color) = 0;
  virtual int GetBold() = 0;
  virtual int GetItalic() = 0;
  virtual int GetUnderline() = 0;
  virtual bool SetFontName(const RMBCString& name, bool apply) = 0;
  virtual bool SetFontSize(int size, bool apply) = 0;
  virtual bool SetTextColor(const RSolidColor& color, bool apply) = 0;
  virtual bool SetBold(bool on, bool apply) = 0;
  virtual bool SetItalic(bool on, bool apply) = 0;
  virtual bool SetUnderline(bool on, bool apply) = 0;
};

class RParagraphSettingsInterface : public RSettingsInterface {
 public:
  static constexpr uint32_t kInterfaceId = 52;
  virtual int IsAlignLeft() = 0;
  virtual int IsAlignCenter() = 0;
  virtual int IsAlignRight() = 0;
  virtual int IsAlignJustify() = 0;
  virtual bool HasBullets() = 0;
  virtual bool SetAlignLeft(bool apply) = 0;
  virtual bool SetAlignCenter(bool apply) = 0;
  virtual bool SetAlignRight(bool apply) = 0;
  virtual bool SetAlignJustify(bool apply) = 0;
};
