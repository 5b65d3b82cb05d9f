/*
 * Decides whether the parts of a configuration picked by bit flags are filled in.
 * verifyConfiguration runs the check of each requested part and stops at the first failure. The
 * checks look at the record and the parameters, and the connection check may also consult
 * autoDialInForce.
 */
#include "config_verify.h"

#include <cstring>
#include <string_view>

#include "auto_dial.h"

namespace netweave {

namespace {

template <size_t N>
bool isEmpty(const char (&field)[N]) {
  return field[0] == '\0';
}

bool emailComplete(const CommCfgRecord* record) {
  return record && isWellFormedAddress(record->emailAddress, sizeof record->emailAddress) &&
         !isEmpty(record->mailServer);
}

bool connectionComplete(const CommCfgRecord* record, const ConnectionParams* params) {
  if (!params) return false;
  if (params->IPConnectionType < netcore::kDirect || params->IPConnectionType > netcore::kOtherDialer) return false;
  // Parameters that start a dialer must say which one; without a dialer the string may be empty.
  if (params->startDialer != 0 && isEmpty(params->IPConnectionString)) return false;
  if (params->IPConnectionType == netcore::kDirect) {
    if (!record) return false;
    // Only the exact text "1" counts. Direct is then complete only while auto-dial is still in
    // force.
    const std::string_view weSetAutoDial(record->weSetAutoDial, strnlen(record->weSetAutoDial, 8));
    if (weSetAutoDial == "1" && !autoDialInForce(nullptr)) return false;
  }
  return true;
}

bool browserComplete(const CommCfgRecord* record) {
  return record && !isEmpty(record->browserApplication) && !isEmpty(record->browserURL);
}

}  // namespace

bool isWellFormedAddress(const char* address, size_t size) {
  if (!address) return false;
  const std::string_view text(address, strnlen(address, size));
  const size_t at = text.find('@');
  if (text.size() <= 4 || at == std::string_view::npos || at == 0) return false;
  const size_t dot = text.find('.', at + 1);
  return dot != std::string_view::npos && dot != at + 1 && dot + 1 < text.size();
}

int verifyConfiguration(const CommCfgRecord* record, const ConnectionParams* params, int flags) {
  // The cast drops the upper bits, so 0x10001 counts as 1. Because 9 and above are refused, the
  // proxy flag 8 is accepted only by itself.
  const uint16_t parts = static_cast<uint16_t>(flags);
  if (parts == 0 || parts >= 9) return 0;
  if ((parts & kCommCfgEmail) && !emailComplete(record)) return 0;
  if ((parts & kCommCfgConnection) && !connectionComplete(record, params)) return 0;
  if ((parts & kCommCfgBrowser) && !browserComplete(record)) return 0;
  return 1;
}

}  // namespace netweave
