// Settings interfaces with fixed answers, handed out by a stub component view.
#pragma once

#include "CommandIds.h"
#include "RComponentView.h"
#include "RSettingsInterface.h"

// A size that becomes mixed when merged with a different one.
class StubSettings : public RSettings {
 public:
  int size = 240;
  // Goes false on a mismatch and Merge never sets it back; a stub is made uniform again through
  // SetSize.
  bool uniform = true;
  void Merge(const RSettings& other) override {
    // The cast is unchecked, so only another StubSettings may be passed in.
    const auto& record = static_cast<const StubSettings&>(other);
    // Being mixed spreads: 240 merged with 360 keeps size 240 but clears uniform, and so does
    // merging with a 240 record that is itself mixed.
    if (record.size != size || !record.uniform) uniform = false;
  }
};

// Only the size lives in the record, so a Merge through GetSettings shows in GetFontSize, while
// the bold, italic and underline answers stay as the test set them.
class StubCharacterSettings : public RCharacterSettingsInterface {
 public:
  int bold = 0, italic = 0, underline = 0;
  void SetSize(int size, bool uniform) {
    record.size = size;
    record.uniform = uniform;
  }
  // Points into this object, so it must not be deleted and is valid only as long as the interface
  // lives.
  RSettings* GetSettings() override { return &record; }
  bool DoCommand(uint32_t) override { return false; }
  bool ApplySettings(RView*) override { return true; }
  void UpdateCommandUI(RMFCCommandUI&) override {}
  void GetUndoRedoStringIds(uint16_t&, uint16_t&) override {}
  bool GetFontName(RMBCString& name) override {
    name = "DejaVu Sans";
    return true;
  }
  bool GetFontSize(int& value) override {
    // The value is written even when sizes are mixed; the false result is what tells the caller
    // so.
    value = record.size;
    return record.uniform;
  }
  bool GetTextColor(RSolidColor&) override { return false; }
  int GetBold() override { return bold; }
  int GetItalic() override { return italic; }
  int GetUnderline() override { return underline; }
  // The setters report success but store nothing, so a later read still gives the answers set up
  // by the test.
  bool SetFontName(const RMBCString&, bool) override { return true; }
  bool SetFontSize(int, bool) override { return true; }
  bool SetTextColor(const RSolidColor&, bool) override { return true; }
  bool SetBold(bool, bool) override { return true; }
  bool SetItalic(bool, bool) override { return true; }
  bool SetUnderline(bool, bool) override { return true; }

 private:
  StubSettings record;
};

class StubParagraphSettings : public RParagraphSettingsInterface {
 public:
  // One code drives the four queries below: 0 left, 1 centre, 2 right, 3 justified, so at most one
  // of them answers yes.
  int alignment = 1;  // centred
  RSettings* GetSettings() override { return &record; }
  bool DoCommand(uint32_t) override { return false; }
  bool ApplySettings(RView*) override { return true; }
  void UpdateCommandUI(RMFCCommandUI&) override {}
  void GetUndoRedoStringIds(uint16_t&, uint16_t&) override {}
  int IsAlignLeft() override { return alignment == 0; }
  int IsAlignCenter() override { return alignment == 1; }
  int IsAlignRight() override { return alignment == 2; }
  int IsAlignJustify() override { return alignment == 3; }
  bool HasBullets() override { return false; }
  bool SetAlignLeft(bool) override { return true; }
  bool SetAlignCenter(bool) override { return true; }
  bool SetAlignRight(bool) override { return true; }
  bool SetAlignJustify(bool) override { return true; }

 private:
  StubSettings record;
};

// A text-like component: character settings (51) and paragraph settings (52) when
// the flags say so, with the states given.
class StubTextView : public RComponentView {
 public:
  using RComponentView::RComponentView;
  bool character = true, paragraph = true;
  int bold = 0;
  int size = 240;
  bool sizeUniform = true;
  bool GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const override {
    // Just these two commands are answered here; any other, or either with character off, falls to
    // the base class.
    if (character && (commandId == kCmdBarFontName || commandId == kCmdBarFontSize)) {
      interfaceId = RCharacterSettingsInterface::kInterfaceId;
      return true;
    }
    return RComponentView::GetInterfaceId(commandId, interfaceId);
  }
  RInterface* GetInterface(uint32_t interfaceId) const override {
    if (character && interfaceId == RCharacterSettingsInterface::kInterfaceId) {
      // Each call makes a new object that the caller must delete. It takes a copy of the view's
      // present values, so changing bold or size afterwards does not reach an interface already
      // handed out.
      auto* settings = new StubCharacterSettings;
      settings->bold = bold;
      settings->SetSize(size, sizeUniform);
      return settings;
    }
    if (paragraph && interfaceId == RParagraphSettingsInterface::kInterfaceId) return new StubParagraphSettings;
    return RComponentView::GetInterface(interfaceId);
  }
};
