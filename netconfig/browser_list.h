// The web browsers the browser page offers.
#pragma once

#include <string>
#include <vector>

namespace netweave {

struct BrowserList {
  std::vector<std::string> paths;  // full paths, each once
  std::string selected;            // one of `paths`, or empty
};

// The programs registered under the HKEY_LOCAL_MACHINE keys "App Paths" (of
// "Software\Microsoft\Windows\CurrentVersion") for "Netscape.exe" and
// "IEXPLORE.EXE", and the program the system opens web pages with (found through a
// file "tempoid.htm" in the temporary folder, made empty for the question when
// missing and then removed), listed once when it is one of the other two in another
// case. The selection is
// `recordBrowser` when set (added when missing), else the system's web-page program.
BrowserList findBrowsers(const std::string& recordBrowser);

}  // namespace netweave
