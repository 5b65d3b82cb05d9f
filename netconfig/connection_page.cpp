// The connection page in two steps:
//
//   step        shown                      Next            Back            Cancel
//   choice      dialog 101                 detail          leave (Back)    leave (Cancel)
//   detail      105, 106, 107 or nothing   leave (Next)    choice          leave (Cancel)
//
// Arriving forward starts at the choice, arriving backward at the detail; a detail
// without a dialog is passed over backward. A dialog that cannot be made leaves the
// page with kPageFailed.
#include "wizard_pages.h"

#include "comm.h"
#include "connection_detail.h"
#include "connection_timeout.h"
#include "program_file.h"
#include "win/controls.h"
#include "win/window.h"

namespace netweave {
namespace {

constexpr int kChoiceDialog = 101;
constexpr int kTimeout = 206;
constexpr int kHelp = 207;
constexpr int kTimeoutDigits = 4;
constexpr UINT kDefaultTimeoutString = 1;
constexpr char kShimLibrary[] = "tarnwell.dll";

// The button that shows the parameters' type.
ConnectionChoice choiceFor(const CommCfgRecord& record, const ConnectionParams& params) {
  switch (params.IPConnectionType) {
    case netcore::kDirect: return fieldText(record.weSetAutoDial) == "1" ? kChooseDialUp : kChooseDirect;
    case netcore::kDialUpNetworking:
    case netcore::kOtherDialerNeverSet: return kChooseDialUp;
    case netcore::kAmericaOnline: return kChooseAmericaOnline;
    case netcore::kCompuServe16: return kChooseCompuServe;
    case netcore::kOtherDialer: return kChooseOtherDialer;
    default: return kChooseDirect;
  }
}

bool dialerFound(int32_t kind) {
  char text[4096] = {};
  int32_t size = sizeof text;
  return commDetectDialer(kind, text, &size, nullptr, nullptr) == 0;
}

// Dialog 101: the kind of connection and the time-out.
class ChoiceDialog : public WizardDialog {
 public:
  ChoiceDialog(ConnectionChoice choice, int32_t timeout, bool backShown)
      : mChoice(choice), mTimeout(timeout), mBackShown(backShown) {}
  ConnectionChoice choice() const { return mChoice; }
  int32_t timeout() const { return mTimeout; }

 protected:
  void onInit() override {
    EnableWindow(item(kChooseDialUp), dialerFound(2));
    EnableWindow(item(kChooseAmericaOnline), dialerFound(3));
    EnableWindow(item(kChooseCompuServe), dialerFound(4));
    CheckRadioButton(window(), kChooseDirect, kChooseCompuServe, mChoice);
    SetDlgItemInt(window(), kTimeout, static_cast<UINT>(mTimeout), FALSE);
    SendDlgItemMessageA(window(), kTimeout, EM_LIMITTEXT, kTimeoutDigits, 0);
    if (!mBackShown) ShowWindow(item(kPageBack), SW_HIDE);
  }

  bool onCommand(int id, int) override {
    if (id == kHelp) {
      showNotice(instance(), window(), Notice::kConnectionHelp, loadString(instance(), kDefaultTimeoutString));
      return true;
    }
    if (id != kPageNext && id != kPageBack) return false;
    for (int button = kChooseDirect; button <= kChooseCompuServe; ++button)
      if (IsDlgButtonChecked(window(), button) == BST_CHECKED) mChoice = static_cast<ConnectionChoice>(button);
    BOOL read = FALSE;
    const UINT timeout = GetDlgItemInt(window(), kTimeout, &read, FALSE);
    if (read) mTimeout = static_cast<int32_t>(timeout);  // an empty field keeps the time-out
    end(id);
    return true;
  }

 private:
  ConnectionChoice mChoice;
  int32_t mTimeout;
  bool mBackShown;
};

INT_PTR runSteps(const WizardContext& context, Arrival arrival, CommCfgRecord& record, ConnectionParams& params) {
  ConnectionChoice choice = choiceFor(record, params);
  bool atChoice = arrival == Arrival::kForward || !hasDetailDialog(choice);
  for (;;) {
    if (atChoice) {
      ChoiceDialog dialog(choice, params.IPConnectionTimeout, (context.flags & kCommCfgEmail) != 0);
      const INT_PTR result = dialog.run(context.instance, kChoiceDialog, context.parent);
      if (result == kPageNext || result == kPageBack) {
        choice = dialog.choice();
        params.IPConnectionTimeout = dialog.timeout();
      }
      if (result != kPageNext) return result;
      atChoice = false;
    }
    const INT_PTR result = runConnectionDetail(context, choice, record, params);
    if (result != kPageBack) return result;
    atChoice = true;
  }
}

// The shim carries a sockets library that is not a 32-bit one.
void chooseShim(ConnectionParams& params) {
  const std::string winsock = fieldText(params.winsockName);
  setField(params.winsockThunkLayer, !winsock.empty() && !isWin32ProgramFile(winsock) ? kShimLibrary : "");
}

}  // namespace

INT_PTR runConnectionPage(const WizardContext& context, Arrival arrival, CommCfgRecord& record,
                          ConnectionParams& params) {
  proposeDefaultTimeout(context.instance, record, params);
  CommCfgRecord recordCopy = record;
  ConnectionParams paramsCopy = params;
  const INT_PTR result = runSteps(context, arrival, recordCopy, paramsCopy);
  if (result != kPageNext && result != kPageBack) return result;
  if (result == kPageNext) {
    noteOverriddenTimeout(recordCopy, paramsCopy);
    chooseShim(paramsCopy);
  }
  record = recordCopy;
  params = paramsCopy;
  return result;
}

}  // namespace netweave
