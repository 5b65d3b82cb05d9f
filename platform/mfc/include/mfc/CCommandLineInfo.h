// The program's command line as the shell commands it asks for. ParseParam sees
// each argument in order: a flag (an argument starting with '-', or with '/' and
// holding no other '/', as a path would; passed without it) or a parameter. "/p" prints the file named next, "/pt" prints it to
// the printer, driver and port named after it, "/dde" waits for shell requests;
// a first parameter names a file to open. Anything else is left to derived
// classes, which see every argument before the base does.
#pragma once

#include "mfc/CObject.h"
#include "mfc/CString.h"

class CCommandLineInfo : public CObject {
 public:
  enum {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppUnregister,
    FileNothing = -1,
  };

  CCommandLineInfo() = default;
  ~CCommandLineInfo() override = default;

  virtual void ParseParam(const char* param, BOOL flag, BOOL last);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  int m_nShellCommand = FileNew;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;

 private:
  void ParseParamFlag(const char* param);
  void ParseParamNotFlag(const char* param);
  void ParseLast(BOOL last);
};
