// The program's colour dialog as the framework and the plug-ins reach it through the
// application globals' factory: the framework's behaviour, except that a request
// with flag 4 is answered by the program's own palette dialog (RColorDialog).
#pragma once

#include <cstdint>

#include "RColorDialogInterface.h"

class IColorDialogImp : public RColorDialogInterfaceImp {
 public:
  IColorDialogImp() = default;
  // 1 when a colour was chosen, 2 when cancelled (the own dialog); the framework's
  // answer for requests without flag 4.
  int DoModal(CWnd* parent, uint32_t flags) override;
  ~IColorDialogImp() override = default;
};

// The factory stored in the globals' first field: a new interface for `interfaceId`
// in `result` (the caller owns one reference), false when the id is not served.
bool CreateColorDialogInterface(uint32_t interfaceId, void** result);
