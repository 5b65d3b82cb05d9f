// The text view's tables from command ids to interface ids and from interface ids to
// the factories of the interfaces, and the commands that go through the interfaces.
#include <iterator>
#include <memory>

#include "CommandIds.h"
#include "RAlert.h"
#include "RColorSettingsInterface.h"
#include "RSettingsInterface.h"
#include "RTextClipBoardInterface.h"
#include "RTextFindReplaceInterface.h"
#include "RTextHTMLLinkInterface.h"
#include "RTextInterfaces.h"
#include "RTextSettingsInterfaces.h"
#include "RTextSpellCheckInterface.h"
#include "RTextView.h"

namespace {

struct CommandInterface {
  YCommandID command;
  uint32_t interfaceId;
};

// Searched from the first row.
constexpr CommandInterface kCommandInterfaces[] = {
    {kCmdPageColor, kColorSettingsInterfaceId}, {kCmdObjectColor, kColorSettingsInterfaceId},
    {kCmdFixedColorFirst, kColorSettingsInterfaceId}, {kCmdFixedColorFirst + 1, kColorSettingsInterfaceId},
    {kCmdFixedColorFirst + 2, kColorSettingsInterfaceId}, {kCmdFixedColorFirst + 3, kColorSettingsInterfaceId},
    {kCmdFixedColorFirst + 4, kColorSettingsInterfaceId}, {kCmdFixedColorFirst + 5, kColorSettingsInterfaceId},
    {kCmdFixedColorFirst + 6, kColorSettingsInterfaceId}, {kCmdFixedColorFirst + 7, kColorSettingsInterfaceId},
    {kCmdFixedColorFirst + 8, kColorSettingsInterfaceId}, {kCmdFixedColorFirst + 9, kColorSettingsInterfaceId},
    {kCmdFixedColorLast, kColorSettingsInterfaceId},
    {kCmdTextFont, kCharacterSettingsInterfaceId}, {kCmdTextFontSize, kCharacterSettingsInterfaceId},
    {kCmdTextBold, kCharacterSettingsInterfaceId}, {kCmdTextItalic, kCharacterSettingsInterfaceId},
    {kCmdTextUnderline, kCharacterSettingsInterfaceId}, {kCmdBarFontName, kCharacterSettingsInterfaceId},
    {kCmdBarFontSize, kCharacterSettingsInterfaceId},
    {kCmdTextAlignLeft, kParagraphSettingsInterfaceId}, {kCmdTextAlignCenter, kParagraphSettingsInterfaceId},
    {kCmdTextAlignRight, kParagraphSettingsInterfaceId}, {kCmdTextJustify, kParagraphSettingsInterfaceId},
    {kCmdTextBullets, kParagraphSettingsInterfaceId}, {kCmdTextDropCap, kParagraphSettingsInterfaceId},
    {kCmdTextLineSpacingSingle, kLineSpacingInterfaceId}, {kCmdTextLineSpacingMedium, kLineSpacingInterfaceId},
    {kCmdTextLineSpacingDouble, kLineSpacingInterfaceId}, {kCmdTextLineSpacingCustom, kLineSpacingInterfaceId},
    {kCmdTextTopPlacement, kTextViewSettingsInterfaceId}, {kCmdTextCenterPlacement, kTextViewSettingsInterfaceId},
    {kCmdTextBottomPlacement, kTextViewSettingsInterfaceId}, {kCmdTextFullPlacement, kTextViewSettingsInterfaceId},
    {kCmdTextBlockShape, kTextViewSettingsInterfaceId}, {kCmdTextAvoidance, kTextViewSettingsInterfaceId},
    {kCmdTextWordBalloons, kTextViewSettingsInterfaceId}, {kCmdTextWordWrap, kTextViewSettingsInterfaceId},
    {kCmdTextBlockShapes, kTextViewSettingsInterfaceId}, {kCmdTextShapeNone, kTextViewSettingsInterfaceId},
    {kCmdTextShapeNone + 1, kTextViewSettingsInterfaceId}, {kCmdTextShapeNone + 2, kTextViewSettingsInterfaceId},
    {kCmdTextShapeNone + 3, kTextViewSettingsInterfaceId}, {kCmdTextShapeNone + 4, kTextViewSettingsInterfaceId},
    {kCmdTextShapeNone + 5, kTextViewSettingsInterfaceId}, {kCmdTextShapeNone + 6, kTextViewSettingsInterfaceId},
    {kCmdTextShapeNone + 7, kTextViewSettingsInterfaceId}, {kCmdTextShapeNone + 8, kTextViewSettingsInterfaceId},
    {kCmdTextShapeNone + 9, kTextViewSettingsInterfaceId}, {kCmdTextShapeNone + 10, kTextViewSettingsInterfaceId},
    {kCmdTextShapeNone + 11, kTextViewSettingsInterfaceId}, {kCmdTextShapeLast, kTextViewSettingsInterfaceId},
};
// Adding or removing a row means changing this number as well, otherwise the build stops.
static_assert(std::size(kCommandInterfaces) == 52);

// One row of the second lookup step: it leads from an interface id to the function that makes the
// interface for a view.
struct InterfaceFactory {
  uint32_t interfaceId;
  // A plain function pointer, so the static CreateInterface functions can be named in the table
  // directly.
  RInterface* (*create)(RTextView& view);
};

// The colour interface takes the view by pointer, so this function adapts it to the reference that
// the table's signature asks for.
RInterface* CreateColorSettings(RTextView& view) { return RColorSettingsInterface::CreateInterface(&view); }

// The interfaces the component serves so far, in the order they are searched.
constexpr InterfaceFactory kInterfaceFactories[] = {
    {kColorSettingsInterfaceId, CreateColorSettings},
    {kCharacterSettingsInterfaceId, RCharacterSettingsInterfaceImp::CreateInterface},
    {kParagraphSettingsInterfaceId, RParagraphSettingsInterfaceImp::CreateInterface},
    {kTextViewSettingsInterfaceId, RTextViewSettingsInterfaceImp::CreateInterface},
    {kTextInterfaceId, RTextInterfaceImp::CreateInterface},
    {kSpellCheckInterfaceId, RTextSpellCheckInterface::CreateInterface},
    {kLineSpacingInterfaceId, RLineSpacingSettingsInterfaceImp::CreateInterface},
    {kTextDefaultsInterfaceId, RTextDefaultsInterfaceImp::CreateInterface},
    {kTextScrollInterfaceId, RTextScrollInterfaceImp::CreateInterface},
    {kTextClipBoardInterfaceId, RTextClipBoardInterfaceImp::CreateInterface},
    {kThesaurusInterfaceId, RThesaurusInterfaceImp::CreateInterface},
    {kFindInterfaceId, RTextFindReplaceInterface::CreateInterface},
    {kTextHTMLLinkInterfaceId, RTextHTMLLinkInterfaceImp::CreateInterface},
};

// The interface that serves the command, or null.
std::unique_ptr<RInterface> ServingInterface(const RTextView& view, YCommandID commandId) {
  // The lookup has two steps. For kCmdTextBold the command table gives
  // kCharacterSettingsInterfaceId, and the factory table then calls
  // RCharacterSettingsInterfaceImp::CreateInterface. The caller owns the result, which lives only
  // as long as the handling of one command.
  uint32_t interfaceId = 0;
  if (!view.GetInterfaceId(commandId, interfaceId)) return nullptr;
  return std::unique_ptr<RInterface>(view.GetInterface(interfaceId));
}

}  // namespace

// The interface is made for this single command. A settings interface first takes the command into
// its settings, and only when DoCommand returns true are they applied to the view; a colour
// interface sets its colour directly.
void RTextView::OnInterfaceCommand(YCommandID commandId) {
  try {
    std::unique_ptr<RInterface> served = ServingInterface(*this, commandId);
    // A cast of a null pointer gives null, so a command without an interface passes both tests and
    // does nothing.
    if (auto* settings = dynamic_cast<RSettingsInterface*>(served.get())) {
      if (settings->DoCommand(commandId)) settings->ApplySettings(this);
    } else if (auto* colour = dynamic_cast<RColorSettingsInterface*>(served.get())) {
      RSolidColor fixed;
      // Some commands in the colour rows may have no fixed colour; for those nothing is set here.
      if (RColorSettingsInterface::GetFixedColor(commandId, fixed)) colour->SetColor(RColor(fixed));
    }
  } catch (YException code) {
    // Only a YException is reported here; an exception of another type goes on to the caller.
    ReportException(code);
  }
}

// Mirrors OnInterfaceCommand for the state of the menu item. Each case that can be served returns
// early, so whatever reaches the end of the method is disabled.
void RTextView::OnUpdateInterfaceCommand(RMFCCommandUI& commandUI) {
  const YCommandID commandId = commandUI.GetCommandId();
  try {
    std::unique_ptr<RInterface> served = ServingInterface(*this, commandId);
    RSolidColor fixed;
    if (auto* settings = dynamic_cast<RSettingsInterface*>(served.get())) {
      // A settings interface decides the whole state of the item itself, including any check mark.
      settings->UpdateCommandUI(commandUI);
      return;
    }
    // Colour commands are only enabled, with no check mark set here, and only when the command
    // stands for a fixed colour.
    if (dynamic_cast<RColorSettingsInterface*>(served.get()) &&
        RColorSettingsInterface::GetFixedColor(commandId, fixed)) {
      commandUI.Enable();
      return;
    }
  } catch (...) {
    // A colour the settings cannot tell leaves the item unchecked.
  }
  // Reached when no interface serves the command, when the colour command has no fixed colour, and
  // after an exception of any type.
  commandUI.SetCheck(0);
  commandUI.Disable();
}

// The view's own table is searched before the base class is asked, so a row here takes precedence
// over the base class for the same command. An id of 0 counts as no interface.
bool RTextView::GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const {
  for (const CommandInterface& row : kCommandInterfaces) {
    if (row.command == commandId) {
      interfaceId = row.interfaceId;
      return interfaceId != 0;
    }
  }
  return RComponentView::GetInterfaceId(commandId, interfaceId);
}

RInterface* RTextView::GetInterface(uint32_t interfaceId) const {
  // The method is const, but the factories need a view they can change, hence the cast. Each match
  // makes a new interface, which ServingInterface takes into a unique_ptr; ids without a row go to
  // the base class.
  for (const InterfaceFactory& row : kInterfaceFactories)
    if (row.interfaceId == interfaceId) return row.create(const_cast<RTextView&>(*this));
  return RComponentView::GetInterface(interfaceId);
}
