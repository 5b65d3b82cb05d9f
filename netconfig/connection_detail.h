// The second step of the connection page: what the chosen kind of connection needs.
#pragma once

#include "wizard_pages.h"

namespace netweave {

// The radio buttons of dialog 101.
enum ConnectionChoice : int {
  kChooseDirect = 201,
  kChooseDialUp = 202,
  kChooseOtherDialer = 203,
  kChooseAmericaOnline = 204,
  kChooseCompuServe = 205,
};

// Whether the second step of `choice` shows a dialog (dial-up and other dialer).
bool hasDetailDialog(ConnectionChoice choice);

// Runs the second step of `choice` and, when it ends with "Next", writes the kind of
// connection into the parameters (and the record's remembered choices). Kinds
// without a dialog end with "Next" at once, or kPageFailed when their online
// service cannot be found.
INT_PTR runConnectionDetail(const WizardContext& context, ConnectionChoice choice, CommCfgRecord& record,
                            ConnectionParams& params);

}  // namespace netweave
