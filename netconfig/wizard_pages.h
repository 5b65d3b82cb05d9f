// The wizard's pages. Each shows its dialogs over the caller's window, works on a
// copy of what it edits and writes the copy back as its result allows; each returns
// how it ended (wizard_dialog.h).
#pragma once

#include <string>

#include "comm_cfg.h"
#include "wizard_dialog.h"

namespace netweave {

// The default web page: its address and the name it is shown with.
struct WebPage {
  std::string address;
  std::string name;
};

struct WizardContext {
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;
  int flags = 0;
  WebPage webPage;
};

// How the wizard arrives at a page.
enum class Arrival { kForward, kBackward };

// Dialog 113: address and name. "Next" with a well-formed address writes them and
// sets the mail server.
INT_PTR runEmailPage(const WizardContext& context, CommCfgRecord& record);

// Dialog 101 and, by the chosen kind of connection, its second dialog. "Next" and
// "Back" write the page's copies back.
INT_PTR runConnectionPage(const WizardContext& context, Arrival arrival, CommCfgRecord& record,
                          ConnectionParams& params);

// The web browser by the connection type; "Next" also sets the default web page.
INT_PTR runBrowserPage(const WizardContext& context, CommCfgRecord& record, const ConnectionParams& params);

// From the settings file named like the library, with the ending ".INI", in the
// current folder: [Netweave DLL] "default URL" and "default URL name"; a value that
// is missing there comes from the library's strings 4 and 8.
WebPage defaultWebPage(HINSTANCE instance);

}  // namespace netweave
