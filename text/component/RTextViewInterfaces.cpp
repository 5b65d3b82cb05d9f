// The text view's tables from command ids to interface ids and from interface ids to
// the factories of the interfaces, and the commands that go through the interfaces.
#include <iterator>
#include <memory>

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
    {11013, kColorSettingsInterfaceId}, {11014, kColorSettingsInterfaceId}, {11019, kColorSettingsInterfaceId},
    {11020, kColorSettingsInterfaceId}, {11021, kColorSettingsInterfaceId}, {11022, kColorSettingsInterfaceId},
    {11023, kColorSettingsInterfaceId}, {11024, kColorSettingsInterfaceId}, {11025, kColorSettingsInterfaceId},
    {11026, kColorSettingsInterfaceId}, {11027, kColorSettingsInterfaceId}, {11028, kColorSettingsInterfaceId},
    {11029, kColorSettingsInterfaceId},
    {11050, kCharacterSettingsInterfaceId}, {11051, kCharacterSettingsInterfaceId},
    {11052, kCharacterSettingsInterfaceId}, {11053, kCharacterSettingsInterfaceId},
    {11054, kCharacterSettingsInterfaceId}, {16060, kCharacterSettingsInterfaceId},
    {16062, kCharacterSettingsInterfaceId},
    {11056, kParagraphSettingsInterfaceId}, {11057, kParagraphSettingsInterfaceId},
    {11058, kParagraphSettingsInterfaceId}, {11059, kParagraphSettingsInterfaceId},
    {11060, kParagraphSettingsInterfaceId}, {11061, kParagraphSettingsInterfaceId},
    {11087, kLineSpacingInterfaceId}, {11088, kLineSpacingInterfaceId}, {11089, kLineSpacingInterfaceId},
    {11090, kLineSpacingInterfaceId},
    {11064, kTextViewSettingsInterfaceId}, {11065, kTextViewSettingsInterfaceId},
    {11066, kTextViewSettingsInterfaceId}, {11067, kTextViewSettingsInterfaceId},
    {11068, kTextViewSettingsInterfaceId}, {11069, kTextViewSettingsInterfaceId},
    {11091, kTextViewSettingsInterfaceId}, {11062, kTextViewSettingsInterfaceId},
    {11073, kTextViewSettingsInterfaceId}, {11074, kTextViewSettingsInterfaceId},
    {11075, kTextViewSettingsInterfaceId}, {11076, kTextViewSettingsInterfaceId},
    {11077, kTextViewSettingsInterfaceId}, {11078, kTextViewSettingsInterfaceId},
    {11079, kTextViewSettingsInterfaceId}, {11080, kTextViewSettingsInterfaceId},
    {11081, kTextViewSettingsInterfaceId}, {11082, kTextViewSettingsInterfaceId},
    {11083, kTextViewSettingsInterfaceId}, {11084, kTextViewSettingsInterfaceId},
    {11085, kTextViewSettingsInterfaceId}, {11086, kTextViewSettingsInterfaceId},
};
static_assert(std::size(kCommandInterfaces) == 52);

struct InterfaceFactory {
  uint32_t interfaceId;
  RInterface* (*create)(RTextView& view);
};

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
  uint32_t interfaceId = 0;
  if (!view.GetInterfaceId(commandId, interfaceId)) return nullptr;
  return std::unique_ptr<RInterface>(view.GetInterface(interfaceId));
}

}  // namespace

void RTextView::OnInterfaceCommand(YCommandID commandId) {
  try {
    std::unique_ptr<RInterface> served = ServingInterface(*this, commandId);
    if (auto* settings = dynamic_cast<RSettingsInterface*>(served.get())) {
      if (settings->DoCommand(commandId)) settings->ApplySettings(this);
    } else if (auto* colour = dynamic_cast<RColorSettingsInterface*>(served.get())) {
      RSolidColor fixed;
      if (RColorSettingsInterface::GetFixedColor(commandId, fixed)) colour->SetColor(RColor(fixed));
    }
  } catch (YException code) {
    ReportException(code);
  }
}

void RTextView::OnUpdateInterfaceCommand(RMFCCommandUI& commandUI) {
  const YCommandID commandId = commandUI.GetCommandId();
  try {
    std::unique_ptr<RInterface> served = ServingInterface(*this, commandId);
    RSolidColor fixed;
    if (auto* settings = dynamic_cast<RSettingsInterface*>(served.get())) {
      settings->UpdateCommandUI(commandUI);
      return;
    }
    if (dynamic_cast<RColorSettingsInterface*>(served.get()) &&
        RColorSettingsInterface::GetFixedColor(commandId, fixed)) {
      commandUI.Enable();
      return;
    }
  } catch (...) {
  }
  commandUI.SetCheck(0);
  commandUI.Disable();
}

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
  for (const InterfaceFactory& row : kInterfaceFactories)
    if (row.interfaceId == interfaceId) return row.create(const_cast<RTextView&>(*this));
  return RComponentView::GetInterface(interfaceId);
}
