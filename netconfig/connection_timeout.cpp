/*
 * Replaces the time-out with the default and later notes whether it was overridden. Both steps
 * share one process-wide value, so proposeDefaultTimeout must run before noteOverriddenTimeout can
 * record anything.
 */
#include "connection_timeout.h"

#include <cstdlib>
#include <optional>

#include "wizard_dialog.h"

namespace netweave {
namespace {

constexpr UINT kDefaultTimeoutString = 1;

// The caller's time-out when the default was first proposed in this process.
std::optional<int32_t> rememberedTimeout;

bool overridden(const CommCfgRecord& record) { return fieldText(record.overrideDefaultTimeout) == "1"; }

}  // namespace

void proposeDefaultTimeout(HINSTANCE instance, const CommCfgRecord& record, ConnectionParams& params) {
  if (overridden(record)) return;
  // Only the first call stores a value; on later calls the parameters may already hold the
  // proposed default.
  if (!rememberedTimeout) rememberedTimeout = params.IPConnectionTimeout;
  // Text that does not begin with a number gives 0.
  params.IPConnectionTimeout = std::atoi(loadString(instance, kDefaultTimeoutString).c_str());
}

void noteOverriddenTimeout(CommCfgRecord& record, const ConnectionParams& params) {
  if (overridden(record) || !rememberedTimeout) return;
  if (params.IPConnectionTimeout != *rememberedTimeout) setField(record.overrideDefaultTimeout, "1");
}

void forgetRememberedTimeout() { rememberedTimeout.reset(); }

}  // namespace netweave
