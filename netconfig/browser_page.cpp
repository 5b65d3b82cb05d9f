/*
 * Runs the wizard's browser page and stores the chosen program and web address in the
 * configuration record. The connection type picks one of three ways: a notice followed by dialer
 * detection, a silent lookup of a bundled browser, or a dialog offering the browsers found. Each
 * way works on a copy of the record, which replaces the caller's only when the page ends with Next
 * or Back. Cancelling or failing therefore leaves the caller's record as it was.
 */
#include "wizard_pages.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "browser_list.h"
#include "comm.h"
#include "program_choice.h"
#include "win/controls.h"
#include "win/gdi.h"
#include "win/system.h"

namespace netweave {
namespace {

constexpr int kChooseBrowserDialog = 10;
constexpr int kLocateBrowserDialog = 111;
constexpr int kAmericaOnlineDialog = 112;
constexpr int kBrowse = 210;
constexpr int kPathText = 211;
constexpr int kAddressText = 1008;
constexpr int kNameText = 1009;
constexpr int kBrowserList = 1010;
constexpr int kProgramIcon = 1011;
constexpr UINT kBrowserTitleString = 9;
constexpr int32_t kAmericaOnlineDialer = 3;

// Dialog 10 (browsers found) or 111 (none found, no list): the browser program.
class BrowserChoice : public WizardDialog {
 public:
  explicit BrowserChoice(BrowserList browsers) : mBrowsers(std::move(browsers)) {}
  const std::string& chosen() const { return mBrowsers.selected; }

 protected:
  void onInit() override {
    // Must be read before showSelection, which may overwrite the control's text.
    mPlaceholder = text(kPathText);
    // Rows are added in the order of mBrowsers.paths because rowOf uses a row number as an index
    // into it. A list box that sorted its rows would select the wrong program.
    for (const std::string& path : mBrowsers.paths)
      SendDlgItemMessageA(window(), kBrowserList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
    showSelection();
  }

  bool onCommand(int id, int code) override {
    switch (id) {
      case kBrowserList:
        // Other list notifications, such as focus changes, are left unhandled.
        if (code != LBN_SELCHANGE) return false;
        select(rowOf(SendDlgItemMessageA(window(), kBrowserList, LB_GETCURSEL, 0, 0)));
        return true;
      case kBrowse:
        // Whatever comes back becomes the selection, even a program not yet listed; an empty
        // result clears it.
        select(chooseProgram(window(), loadString(instance(), kBrowserTitleString), mBrowsers.selected));
        return true;
      // Back leaves without the checks that Next makes, so an unfinished choice does not hold the
      // user here.
      case kPageBack:
        end(kPageBack);
        return true;
      case kPageNext:
        // The empty case comes first so that it gets its own notice. Either notice leaves the
        // dialog open for another choice.
        if (mBrowsers.selected.empty()) {
          show(Notice::kSelectionRequired);
        } else if (!isProgram(mBrowsers.selected)) {
          show(Notice::kExecutableRequired);
        } else {
          end(kPageNext);
        }
        return true;
      default:
        return false;
    }
  }

 private:
  std::string rowOf(LRESULT row) const {
    // With no row selected LB_GETCURSEL gives LB_ERR, which is -1; that becomes an empty path.
    if (row < 0 || static_cast<size_t>(row) >= mBrowsers.paths.size()) return {};
    return mBrowsers.paths[static_cast<size_t>(row)];
  }

  // `path` becomes the selection, added to the list when new; empty clears it.
  void select(const std::string& path) {
    // The comparison is exact, so the same path in another letter case is added as a new row.
    if (!path.empty() && std::find(mBrowsers.paths.begin(), mBrowsers.paths.end(), path) == mBrowsers.paths.end()) {
      mBrowsers.paths.push_back(path);
      // The path goes to the end of both the vector and the list box, which keeps their numbering
      // equal.
      SendDlgItemMessageA(window(), kBrowserList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
    }
    mBrowsers.selected = path;
    showSelection();
  }

  void showSelection() {
    const auto row = std::find(mBrowsers.paths.begin(), mBrowsers.paths.end(), mBrowsers.selected);
    const WPARAM index = mBrowsers.selected.empty() || row == mBrowsers.paths.end()
                             ? static_cast<WPARAM>(-1)
                             : static_cast<WPARAM>(row - mBrowsers.paths.begin());
    // Index -1 removes the highlight. LB_SETCURSEL sends no LBN_SELCHANGE, so this does not lead
    // back into select.
    SendDlgItemMessageA(window(), kBrowserList, LB_SETCURSEL, index, 0);
    setText(kPathText, mBrowsers.selected.empty() ? mPlaceholder : mBrowsers.selected);
    // Programs here carry no icon of their own: the system's generic one stands for them.
    HICON icon = mBrowsers.selected.empty() ? nullptr : LoadIconA(nullptr, IDI_APPLICATION);
    // A null icon empties the picture when nothing is chosen.
    SendDlgItemMessageA(window(), kProgramIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  }

  BrowserList mBrowsers;
  std::string mPlaceholder;  // the template's path text, shown while nothing is chosen
};

// Dialog 112: how to reach the default page from inside the online service.
class AmericaOnlineNotice : public WizardDialog {
 public:
  explicit AmericaOnlineNotice(const WebPage& page) : mPage(page) {}

 protected:
  void onInit() override {
    fillArgument(kNameText, mPage.name);
    // The text already reads "http://" before the address.
    const std::string scheme = "http://";
    // An address shorter than the scheme simply does not match. The test is case-sensitive and
    // drops only this one scheme, so any other address is shown whole.
    const bool hasScheme = mPage.address.compare(0, scheme.size(), scheme) == 0;
    fillArgument(kAddressText, hasScheme ? mPage.address.substr(scheme.size()) : mPage.address);
  }
  bool onCommand(int id, int) override {
    if (id != kPageNext && id != kPageBack) return false;
    // Next and Back both close the notice, and the button's id is the dialog's result.
    end(id);
    return true;
  }

 private:
  WebPage mPage;
};

INT_PTR runAmericaOnline(const WizardContext& context, CommCfgRecord& record) {
  AmericaOnlineNotice notice(context.webPage);
  const INT_PTR result = notice.run(context.instance, kAmericaOnlineDialog, context.parent);
  // Any result other than Next or Back passes straight through, before the dialer is looked for.
  if (result != kPageNext && result != kPageBack) return result;
  char program[MAX_PATH] = {};
  int32_t size = sizeof program;
  // Detection runs after Back as well, so a missing dialer turns either button into kPageFailed.
  // Zero means the dialer was found.
  if (commDetectDialer(kAmericaOnlineDialer, program, &size, nullptr, nullptr) != 0) return kPageFailed;
  setField(record.browserApplication, program);
  return result;
}

// CompuServe 2.x brings its own browser: "MOSAIC/AIRMOS.EXE" in the folder that
// "CSERVE.INI" of the Windows folder names.
INT_PTR runCompuServe(CommCfgRecord& record) {
  // No dialog is shown, so the result is either kPageNext or kPageFailed. The record is written
  // only after every step has succeeded.
  char windows[MAX_PATH] = {};
  if (!GetWindowsDirectoryA(windows, sizeof windows)) return kPageFailed;
  const std::string settings = std::string(windows) + "/CSERVE.INI";
  if (GetFileAttributesA(settings.c_str()) == INVALID_FILE_ATTRIBUTES) return kPageFailed;
  char folder[MAX_PATH] = {};
  GetPrivateProfileStringA("General", "CServe", "", folder, sizeof folder, settings.c_str());
  // An empty folder entry must stop here, since back() below needs at least one character.
  if (!folder[0]) return kPageFailed;
  std::string browser = folder;
  if (browser.back() != '/') browser += '/';
  browser += "MOSAIC/AIRMOS.EXE";
  if (!isProgram(browser)) return kPageFailed;
  setField(record.browserApplication, browser);
  return kPageNext;
}

INT_PTR runBrowserChoice(const WizardContext& context, CommCfgRecord& record) {
  BrowserList browsers = findBrowsers(fieldText(record.browserApplication));
  // Has to be worked out before the list is moved into the dialog object on the next line.
  const int templateId = browsers.paths.empty() ? kLocateBrowserDialog : kChooseBrowserDialog;
  BrowserChoice choice(std::move(browsers));
  const INT_PTR result = choice.run(context.instance, templateId, context.parent);
  // Back stores the choice too, so it is selected again when the page is reopened with this
  // record; after Back it may be empty.
  if (result == kPageNext || result == kPageBack) setField(record.browserApplication, choice.chosen());
  return result;
}

}  // namespace

INT_PTR runBrowserPage(const WizardContext& context, CommCfgRecord& record, const ConnectionParams& params) {
  CommCfgRecord copy = record;
  INT_PTR result = kPageFailed;
  switch (params.IPConnectionType) {
    case netcore::kAmericaOnline: result = runAmericaOnline(context, copy); break;
    case netcore::kCompuServe16: result = runCompuServe(copy); break;
    default: result = runBrowserChoice(context, copy); break;
  }
  if (result != kPageNext && result != kPageBack) return result;
  // The web address is written only when moving on; Back keeps the one already in the record.
  if (result == kPageNext) setField(copy.browserURL, context.webPage.address);
  record = copy;
  return result;
}

}  // namespace netweave
