/*
 * Runs the dialog page for the mail address and user name. The fields are filled from the caller's
 * record, and only a Next with a well-formed address writes them back; until then the record stays
 * unchanged.
 */
#include "wizard_pages.h"

#include "config_verify.h"
#include "win/controls.h"
#include "win/window.h"

namespace netweave {
namespace {

constexpr int kEmailDialog = 113;
constexpr int kAddress = 213;
constexpr int kName = 214;
constexpr int kHelp = 215;
constexpr UINT kUnknownNameString = 6;
constexpr UINT kMailServerString = 7;

class EmailPage : public WizardDialog {
 public:
  explicit EmailPage(CommCfgRecord& record) : mRecord(record) {}

 protected:
  void onInit() override {
    setText(kAddress, fieldText(mRecord.emailAddress));
    setText(kName, fieldText(mRecord.userName));
    // The limit leaves one byte of the field for the terminating null.
    SendDlgItemMessageA(window(), kAddress, EM_LIMITTEXT, sizeof mRecord.emailAddress - 1, 0);
    SendDlgItemMessageA(window(), kName, EM_LIMITTEXT, sizeof mRecord.userName - 1, 0);
    ShowWindow(item(kPageBack), SW_HIDE);  // always the first page
  }

  bool onCommand(int id, int) override {
    if (id == kHelp) {
      show(Notice::kMailHelp);
      return true;
    }
    if (id != kPageNext) return false;
    const std::string address = text(kAddress, sizeof mRecord.emailAddress);
    std::string name = text(kName, sizeof mRecord.userName);
    // A refused address keeps the page open: the notice is shown, the focus returns to the field
    // and end() isn't reached.
    if (!isWellFormedAddress(address.c_str(), address.size())) {
      show(Notice::kAddressError);
      SetFocus(item(kAddress));
      return true;
    }
    // A missing name is no error; a text from the resources is stored in its place.
    if (name.empty()) name = loadString(instance(), kUnknownNameString);
    setField(mRecord.emailAddress, address);
    setField(mRecord.userName, name);
    // The machine's own mail agent, unless the settings file names another server.
    if (mRecord.mailServer[0] == '\0') setField(mRecord.mailServer, loadString(instance(), kMailServerString));
    end(kPageNext);
    return true;
  }

 private:
  // Not owned. The record must outlive the page, which holds in runEmailPage because the page is a
  // local there.
  CommCfgRecord& mRecord;
};

}  // namespace

INT_PTR runEmailPage(const WizardContext& context, CommCfgRecord& record) {
  EmailPage page(record);
  return page.run(context.instance, kEmailDialog, context.parent);
}

}  // namespace netweave
