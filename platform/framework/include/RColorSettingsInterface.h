// The colour settings interface (id 2): a component's colour, read and changed through
// an undoable action. Plug-in views list CreateInterface in their interface tables;
// the commands 11019-11029 set the eleven fixed colours.
#pragma once

#include <cstdint>

#include "InterfaceIds.h"
#include "RColor.h"
#include "RInterface.h"

class RComponentView;


class RColorSettingsInterface : public RInterface {
 public:
  explicit RColorSettingsInterface(const RComponentView& view) : m_View(view) {}
  // A new interface for the view (the caller deletes it); null without a view.
  static RInterface* CreateInterface(const RComponentView* view);

  RColor GetColor() const;
  // Sends a colour action to the component's document; false when it changed nothing.
  bool SetColor(const RColor& color);

  // The fixed colour of commands 11019-11029: black, white, yellow, magenta, red,
  // cyan, green, blue, light grey, grey, dark grey; false for another command.
  static bool GetFixedColor(uint32_t commandId, RSolidColor& color);

 private:
  const RComponentView& m_View;
};
