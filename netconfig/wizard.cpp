// The wizard's pages in order: 1 e-mail, 2 connection, 3 browser, 4 proxy.
//
//   page result     direction   next step
//   Next (1)        forward     the next requested page
//   Back (208)      backward    the previous requested page
//   Cancel (2)      stop        end
//   failed (-1)     abort       end with 0
//
// Pages not requested are passed over in the current direction; moving out of
// 1..4 ends the wizard, and so does a page that is the only one requested.
#include "wizard.h"

#include "win/controls.h"
#include "wizard_pages.h"

namespace netweave {
namespace {

constexpr int kFirstPage = 1;
constexpr int kLastPage = 4;
constexpr int kPageFlags = kCommCfgEmail | kCommCfgConnection | kCommCfgBrowser | kCommCfgProxy;

int flagOf(int page) { return 1 << (page - 1); }

// The proxy settings have no dialog of their own: a question, yes going on.
INT_PTR runProxyPage(const WizardContext& context) {
  return MessageBoxA(context.parent, "proxy", nullptr, MB_YESNO) == IDYES ? kPageNext : kPageBack;
}

INT_PTR runPage(const WizardContext& context, int page, Arrival arrival, CommCfgRecord& record,
                ConnectionParams& params) {
  switch (page) {
    case 1: return runEmailPage(context, record);
    case 2: return runConnectionPage(context, arrival, record, params);
    case 3: return runBrowserPage(context, record, params);
    default: return runProxyPage(context);
  }
}

}  // namespace

int runWizard(HINSTANCE instance, HWND parent, CommCfgRecord& record, ConnectionParams& params, int flags) {
  const WizardContext context{instance, parent, flags, defaultWebPage(instance)};
  Arrival arrival = Arrival::kForward;
  bool endedWithNext = false;
  for (int page = kFirstPage; page >= kFirstPage && page <= kLastPage;
       page += arrival == Arrival::kForward ? 1 : -1) {
    if (!(flags & flagOf(page))) continue;
    const INT_PTR result = runPage(context, page, arrival, record, params);
    if (result == kPageFailed) return 0;
    endedWithNext = result == kPageNext;
    if (result != kPageNext && result != kPageBack) break;
    if ((flags & kPageFlags) == flagOf(page)) break;
    arrival = endedWithNext ? Arrival::kForward : Arrival::kBackward;
  }
  return endedWithNext ? 1 : 0;
}

}  // namespace netweave
