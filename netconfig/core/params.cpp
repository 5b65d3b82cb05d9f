/*
 * Prepares the connection and proxy records: defaults, terminated texts, values in range, and
 * copying between records. The records are plain memory, so they are cleared and copied bytewise.
 */
#include "comm_params.h"

#include <cstring>

namespace netcore {

void setDefaultParams(ConnectionParams& params) {
  // The pointer to the caller's proxy record has to survive the clearing below.
  CommProxyRecord* const proxies = params.proxySettings;
  std::memset(&params, 0, sizeof params);
  params.IPConnectionTimeout = 60;
  params.proxySettings = proxies;
}

void setDefaultProxies(CommProxyRecord& proxies) {
  std::memset(&proxies, 0, sizeof proxies);
  proxies.proxyType = -1;
  proxies.FTPProxyPort = 65535;
  proxies.HTTPProxyPort = 65535;
}

void applyParamInvariants(ConnectionParams& params) {
  // A caller's record may come without terminators; texts never run past their field.
  params.IPConnectionString[sizeof params.IPConnectionString - 1] = '\0';
  params.winsockName[sizeof params.winsockName - 1] = '\0';
  params.knownHostName[sizeof params.knownHostName - 1] = '\0';
  params.winsockThunkLayer[sizeof params.winsockThunkLayer - 1] = '\0';
  if (params.IPConnectionType < kNotConfigured || params.IPConnectionType > kOtherDialer) {
    params.IPConnectionType = kNotConfigured;
  }
  // Timeouts from 1 to 4 become 5; 0 is left as it is.
  if (params.IPConnectionTimeout > 0 && params.IPConnectionTimeout < 5) params.IPConnectionTimeout = 5;
}

void terminateProxyTexts(CommProxyRecord& proxies) {
  proxies.FTPProxy[sizeof proxies.FTPProxy - 1] = '\0';
  proxies.HTTPProxy[sizeof proxies.HTTPProxy - 1] = '\0';
  proxies.otherProxies[sizeof proxies.otherProxies - 1] = '\0';
  proxies.noProxyList[sizeof proxies.noProxyList - 1] = '\0';
}

void copyParamData(ConnectionParams& to, const ConnectionParams& from) {
  if (&to == &from) return;
  // Copies only the leading kConnectionParamsDataSize bytes; whatever lies beyond them in `to`
  // keeps its value. Source and destination must not overlap, hence the test above.
  std::memcpy(&to, &from, kConnectionParamsDataSize);
}

}  // namespace netcore
