/*
 * Turns the program's command line into a shell command and carries it out.
 * CWinApp::ParseCommandLine splits the line and feeds the arguments one by one to
 * CCommandLineInfo, which collects flags and names. ProcessShellCommand acts on the result
 * afterwards, so parsing has to be finished first. FALSE from it covers both a failed start and a
 * job, such as printing, after which the program should not go on.
 */
#include "mfc/CCommandLineInfo.h"

#include <string>
#include <vector>

#include "mfc/CDocument.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "mfc/FrameIds.h"

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last) {
  if (flag) ParseParamFlag(param);
  else ParseParamNotFlag(param);
  // Called for each parameter, but acts only on the last, when all flags are known.
  ParseLast(last);
}

void CCommandLineInfo::ParseParamFlag(const char* param) {
  const CString name = param;
  if (name.CompareNoCase("pt") == 0) m_nShellCommand = FilePrintTo;
  else if (name.CompareNoCase("p") == 0) m_nShellCommand = FilePrint;
  else if (name.CompareNoCase("unregister") == 0 || name.CompareNoCase("unregserver") == 0)
    m_nShellCommand = AppUnregister;
  else if (name.CompareNoCase("dde") == 0) m_nShellCommand = FileDDE;
  else if (name.CompareNoCase("embedding") == 0) {
    m_bShowSplash = FALSE;
    m_bRunEmbedded = TRUE;
  } else if (name.CompareNoCase("automation") == 0) {
    m_bShowSplash = FALSE;
    m_bRunAutomated = TRUE;
  }
}

void CCommandLineInfo::ParseParamNotFlag(const char* param) {
  // Plain arguments fill the fields in order: after "/pt", the line "a.txt lp drv port" gives
  // file, printer, driver and port. Without a preceding "pt" flag, those after the file name are
  // dropped.
  if (m_strFileName.IsEmpty()) m_strFileName = param;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) m_strPrinterName = param;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) m_strDriverName = param;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) m_strPortName = param;
}

void CCommandLineInfo::ParseLast(BOOL last) {
  // A file name turns the command into opening only if no flag chose another: "a.txt /p" stays a
  // print job.
  if (last && m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
}

namespace {

// The arguments of a command line with the usual quoting: blanks separate, double
// quotes group, a backslash before a quote makes it literal.
std::vector<std::string> SplitArguments(const char* line) {
  std::vector<std::string> arguments;
  if (line == nullptr) return arguments;
  std::string current;
  bool inArgument = false, quoted = false;
  for (const char* p = line; *p != '\0'; ++p) {
    // Only a backslash right before a quote is special; others are kept as they are, so a\b stays
    // a\b.
    if (*p == '\\' && p[1] == '"') {
      current += '"';
      inArgument = true;
      ++p;
    } else if (*p == '"') {
      quoted = !quoted;
      // A quote starts an argument even if nothing follows, so "" gives an empty one, and a "b c"
      // gives two: a and b c.
      inArgument = true;
    } else if ((*p == ' ' || *p == '\t') && !quoted) {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += *p;
      inArgument = true;
    }
  }
  // The last argument has no blank after it; an unclosed quote also ends here.
  if (inArgument) arguments.push_back(current);
  return arguments;
}

}  // namespace

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  const std::vector<std::string> arguments = SplitArguments(m_lpCmdLine);
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const BOOL last = i + 1 == arguments.size();
    // A Linux path starts with '/' too: an argument with a second '/' is a path.
    const bool flag = argument.size() > 1 &&
                      (argument[0] == '-' || (argument[0] == '/' && argument.find('/', 1) == std::string::npos));
    // A flag loses its first character: "-p" and "/p" both pass "p". "/home/a.txt" passes whole as
    // a name, and so does a lone "-".
    info.ParseParam(flag ? argument.c_str() + 1 : argument.c_str(), flag, last);
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // The command is routed first, so a handler in a message map comes before the direct call.
      // Success is judged by whether a main window exists.
      if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
      // Printing runs hidden and the program ends afterwards.
      m_nCmdShow = SW_HIDE;
      CDocument* document = OpenDocumentFile(info.m_strFileName);
      if (document == nullptr) return FALSE;
      // Print code can find the printer names here only during the SendMessage, which returns
      // after the command is handled; the pointer is to the caller's object and is cleared right
      // after.
      m_pCmdInfo = &info;
      if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
      m_pCmdInfo = nullptr;
      // The printed document goes with its frame before the program ends.
      document->OnCloseDocument();
      return FALSE;
    }
    case CCommandLineInfo::AppUnregister:
      return FALSE;  // nothing is registered with the desktop, so nothing to remove
    default:
      return TRUE;
  }
}
