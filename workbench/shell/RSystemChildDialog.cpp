/*
 * Fills the page's lists once, when the dialog is initialized. Each group of facts is gathered by
 * its own method, turned into text by the helpers above, and added as a label and value row
 * through AddFact. Labels and sentence patterns come from string resources and numbers are written
 * in the user's locale. Rows appear in the order of the calls, and a fact that cannot be obtained
 * is left out, given a substitute or shown as a question mark.
 */
#include "RSystemChildDialog.h"

#include <cstdio>
#include <cstring>

#include "ErrorCodes.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RPrintManager.h"
#include "RPrinter.h"
#include "mfc/DataExchange.h"
#include "win/gdi.h"
#include "win/module.h"
#include "win/system/drive_roots.h"
#include "win/system/files.h"
#include "win/system/locale.h"
#include "win/system/system_info.h"

namespace {

CString Loaded(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// `format` (a string resource with one %s) around `value`.
CString Around(UINT formatId, const CString& value) {
  CString text;
  text.Format(Loaded(formatId), static_cast<const char*>(value));
  return text;
}

// Texts from Linux are UTF-8; the lists show 1252 text.
CString FromSystem(const std::string& utf8) {
  return CString(RMBCString::FromUtf8(utf8).GetBuffer());
}

// The number as the locale writes integers; the plain digits when the locale gives none.
CString LocaleNumber(uint64_t number) {
  // The largest 64-bit number has 20 digits, so 32 characters are ample.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(number));
  char grouping[16] = {}, decimal[11] = {}, thousand[11] = {};
  DWORD negative = 1;
  // Zero-initialized, so NumDigits is 0 and no decimals are written.
  NUMBERFMTA format{};
  if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, grouping, sizeof grouping) &&
      ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, sizeof decimal) &&
      ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousand, sizeof thousand) &&
      ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_INEGNUMBER | LOCALE_RETURN_NUMBER, reinterpret_cast<LPSTR>(&negative),
                       sizeof negative)) {
    // "3;0" is the group size 3, repeating.
    format.Grouping = static_cast<UINT>(grouping[0] >= '0' && grouping[0] <= '9' ? grouping[0] - '0' : 3);
    // The format only points at the local buffers, which must live until GetNumberFormatA returns.
    format.lpDecimalSep = decimal;
    format.lpThousandSep = thousand;
    format.NegativeOrder = negative;
    char out[64];
    if (::GetNumberFormatA(LOCALE_USER_DEFAULT, 0, digits, &format, out, sizeof out) > 0) return CString(out);
  }
  char out[64];
  // Reached when a locale query or the custom format failed; a null format lets the locale's own
  // defaults apply.
  if (::GetNumberFormatA(LOCALE_USER_DEFAULT, 0, digits, nullptr, out, sizeof out) > 0) {
    // The locale's defaults carry decimals; the page shows none.
    char* separator = std::strstr(out, decimal[0] ? decimal : ",");
    // With "." as the decimal separator, "1,234.00" is cut to "1,234".
    if (separator) *separator = '\0';
    return CString(out);
  }
  return CString(digits);
}

}  // namespace

CString RSystemChildDialog::FormatNumber(uint64_t number) { return LocaleNumber(number); }

void RSystemChildDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1000, m_Facts);
  // The folder list is optional in the template. Without it m_Folders never gets a window, and the
  // handle checks in AddFact and OnInitDialog pass over it.
  if (GetDlgItem(1001)) DDX_Control(dx, 1001, m_Folders);
}

void RSystemChildDialog::AddFact(CListCtrl& list, const CString& label, const CString& value) {
  if (!list.GetSafeHwnd()) return;
  // The facts list takes its row from a running counter, other lists append at their current end.
  // The value goes to the row InsertItem reports, which need not be the one asked for.
  const int row = list.InsertItem(&list == &m_Facts ? m_NextRow++ : list.GetItemCount(), label);
  list.SetItemText(row, 1, value);
}

void RSystemChildDialog::AddFact(CListCtrl& list, UINT labelId, const CString& value) {
  AddFact(list, Loaded(labelId), value);
}

BOOL RSystemChildDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  try {
    for (CListCtrl* list : {&m_Facts, &m_Folders}) {
      if (!list->GetSafeHwnd()) continue;
      // Both columns must exist before the first fact is added, because AddFact writes the value
      // into column 1.
      list->InsertColumn(0, Loaded(7925), LVCFMT_LEFT, 150);
      list->InsertColumn(1, Loaded(7926), LVCFMT_LEFT, 200);
    }
    AddSystemFacts();
    AddDisplayFacts();
    MEMORYSTATUSEX memory{};
    // GlobalMemoryStatusEx fails unless the structure's size is filled in beforehand.
    memory.dwLength = sizeof memory;
    // Shown in units of 1024 bytes: 8589934592 bytes give 8388608.
    if (::GlobalMemoryStatusEx(&memory)) AddFact(m_Facts, 7905, Around(7921, LocaleNumber(memory.ullTotalPhys / 1024)));
    AddDiskFacts();
    AddPrinterFacts();
    char path[4096] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
    // A path too long for the buffer comes back cut, with the buffer's size as its length; the
    // second test rejects it, so no partial folder is shown.
    if (length > 0 && length < sizeof path) {
      // Cuts the program's name off at the last slash: "/opt/app/program" leaves "/opt/app".
      if (char* slash = std::strrchr(path, '/')) *slash = '\0';
      AddFact(m_Folders, 7932, CString(path));
    }
  } catch (...) {
    // The only failure listing the facts can have is memory: reported, and the list stays short.
    ReportException(kErrMemory);
  }
  return TRUE;
}

void RSystemChildDialog::AddSystemFacts() {
  const win::system::OperatingSystemFacts facts = win::system::GetOperatingSystemFacts();
  // A system that reports no distribution is listed under its system name instead.
  AddFact(m_Facts, 7894, FromSystem(facts.distribution.empty() ? facts.systemName : facts.distribution));
  AddFact(m_Facts, 7895, FromSystem(facts.systemName + " " + facts.release));
  if (!facts.version.empty()) AddFact(m_Facts, 7937, FromSystem(facts.version));
  AddFact(m_Facts, 7927, FromSystem(facts.processor));
}

void RSystemChildDialog::AddDisplayFacts() {
  // A null window gives the device context of the whole screen.
  HDC screen = ::GetDC(nullptr);
  const int bits = ::GetDeviceCaps(screen, BITSPIXEL);
  const int planes = ::GetDeviceCaps(screen, PLANES);
  const int width = ::GetDeviceCaps(screen, HORZRES);
  const int height = ::GetDeviceCaps(screen, VERTRES);
  ::ReleaseDC(nullptr, screen);
  // 2 to the 32 does not fit 32 bits: counted in 64.
  const uint64_t colors = (bits >= 1 && bits < 64 ? (uint64_t{1} << bits) : 0) * static_cast<uint64_t>(planes);
  // 24 bits in one plane give 16777216 colours, 32 bits 4294967296. A depth outside 1 to 63 counts
  // as 0, which also keeps the shift defined.
  AddFact(m_Facts, 7901, LocaleNumber(colors));
  AddFact(m_Facts, 7902, Around(7903, LocaleNumber(static_cast<uint64_t>(width))));
  AddFact(m_Facts, 7917, Around(7903, LocaleNumber(static_cast<uint64_t>(height))));
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  AddFact(m_Facts, 7904, LocaleNumber(globals ? globals->m_FontCount : 0));
  // Fonts are drawn by FreeType here: the outline rasteriser is always there.
  AddFact(m_Facts, 7931, Loaded(7929));
}

void RSystemChildDialog::AddDiskFacts() {
  for (const std::string& drive : win::LogicalDriveRoots()) {
    const char* root = drive.c_str();
    // Removable, network and optical drives get no row.
    if (::GetDriveTypeA(root) != DRIVE_FIXED) continue;
    CString label;
    label.Format(Loaded(7907), root);
    ULARGE_INTEGER free{}, total{}, totalFree{};
    // The figure shown is the space available to the current user, which a quota can make smaller
    // than the drive's total free space. A drive that gives no answer keeps its row, with a
    // question mark as its value.
    if (::GetDiskFreeSpaceExA(root, &free, &total, &totalFree))
      AddFact(m_Facts, label, Around(7928, LocaleNumber(free.QuadPart / 1024)));
    else
      AddFact(m_Facts, label, CString("?"));
  }
}

void RSystemChildDialog::AddPrinterFacts() {
  RPrinter* printer = RPrintManager::GetPrintManager().GetDefaultPrinter();
  // Without a default printer the page has no printer rows at all.
  if (!printer) return;
  AddFact(m_Facts, 7912, CString(printer->GetPrinterName().GetBuffer()));
  AddFact(m_Facts, 7911, CString(printer->GetPortName().GetBuffer()));
}
