/*
 * Parses command lines through CWinApp::ParseCommandLine and checks both results: the shell
 * command, file and printer stored in the info object, and the ordered arguments that its
 * ParseParam override received. The override logs an argument first and then hands it to the base,
 * which does the storing. Each table row gets a new application and info object, so no result
 * carries over to the next row.
 */
#include "mfc/CCommandLineInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CWinApp.h"

namespace {

// Sees every argument before the base, as a program's own parser does.
class CRecordingInfo : public CCommandLineInfo {
 public:
  std::vector<std::string> seen;
  void ParseParam(const char* param, BOOL flag, BOOL last) override {
    // Packs one call into one string: "/" in front marks a flag, "!" behind marks the last
    // argument. "-P biglietto.zyl" thus logs "/P" and "biglietto.zyl!".
    seen.push_back(std::string(flag ? "/" : "") + param + (last ? "!" : ""));
    CCommandLineInfo::ParseParam(param, flag, last);
  }
};

// Catches a command line read into the wrong shell command, file, printer, or
// arguments that the program's own parser does not see in order.
TEST(CCommandLineInfoTest, ArgumentsBecomeShellCommands) {
  struct Case {
    const char* line;
    int command;
    const char* file;
    const char* printer;
    std::vector<std::string> seen;
  };
  // A leading slash does not always make a flag: "/" and "/tmp/biglietto.zyl" must end up as file
  // names.
  const Case cases[] = {
      {"", CCommandLineInfo::FileNew, "", "", {}},
      {"progetto.zyl", CCommandLineInfo::FileOpen, "progetto.zyl", "", {"progetto.zyl!"}},
      {"\"/tmp/un progetto.zyl\"", CCommandLineInfo::FileOpen, "/tmp/un progetto.zyl", "", {"/tmp/un progetto.zyl!"}},
      {"/p biglietto.zyl", CCommandLineInfo::FilePrint, "biglietto.zyl", "", {"/p", "biglietto.zyl!"}},
      {"-P biglietto.zyl", CCommandLineInfo::FilePrint, "biglietto.zyl", "", {"/P", "biglietto.zyl!"}},
      {"/pt biglietto.zyl \"Stampante PDF\" driver porta", CCommandLineInfo::FilePrintTo, "biglietto.zyl",
       "Stampante PDF", {"/pt", "biglietto.zyl", "Stampante PDF", "driver", "porta!"}},
      {"/Banner /WIDE", CCommandLineInfo::FileNew, "", "", {"/Banner", "/WIDE!"}},
      {"/dde", CCommandLineInfo::FileDDE, "", "", {"/dde!"}},
      {"/", CCommandLineInfo::FileOpen, "/", "", {"/!"}},
      {"/p /tmp/biglietto.zyl", CCommandLineInfo::FilePrint, "/tmp/biglietto.zyl", "", {"/p", "/tmp/biglietto.zyl!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CWinApp app("Prova");
    std::string line = c.line;
    app.m_lpCmdLine = line.data();
    CRecordingInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_EQ(info.m_strFileName, c.file);
    EXPECT_EQ(info.m_strPrinterName, c.printer);
    EXPECT_EQ(info.seen, c.seen);
  }
}

}  // namespace
