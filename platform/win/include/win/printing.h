// Printing: printer device contexts and the spool calls. A printer context is made by
// CreateDC with a printer's name as the device and a DEVMODE choosing paper and
// orientation; it draws like a memory context, on the printable part of one page at
// the printer's resolution, between StartPage and EndPage.
#pragma once

#include "win/base.h"

#define CCHDEVICENAME 32

// DEVMODE fields this subset keeps.
#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_COPIES 0x00000100
#define DM_PRINTQUALITY 0x00000400

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

#define DMPAPER_LETTER 1
#define DMPAPER_TABLOID 3
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_B5 13

#define DT_RASPRINTER 2

#define SP_ERROR (-1)

#ifndef ERROR_CANCELLED
#define ERROR_CANCELLED 1223L
#endif
#ifndef ERROR_INVALID_PRINTER_NAME
#define ERROR_INVALID_PRINTER_NAME 1801L
#endif
#ifndef ERROR_PRINT_CANCELLED
#define ERROR_PRINT_CANCELLED 63L
#endif

struct DEVMODEA {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  int16_t dmOrientation;
  int16_t dmPaperSize;
  int16_t dmPaperLength;  // tenths of a millimetre
  int16_t dmPaperWidth;
  int16_t dmScale;
  int16_t dmCopies;
  int16_t dmDefaultSource;
  int16_t dmPrintQuality;  // dots per inch when positive
};
typedef DEVMODEA* LPDEVMODEA;
#define DEVMODE DEVMODEA

struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;
  LPCSTR lpszDatatype;
  DWORD fwType;
};
#define DOCINFO DOCINFOA

// The spool. StartDoc returns a positive job id, or SP_ERROR with the last error set
// (ERROR_INVALID_HANDLE for a context that is not a printer's). A page's pixels go to
// the job at EndPage; EndDoc hands the job to the printer and fails (SP_ERROR) when
// the printer refused it; AbortDoc drops the job, leaving nothing behind. Deleting a
// context with an open job aborts it.
int StartDocA(HDC dc, const DOCINFOA* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
#define StartDoc StartDocA
