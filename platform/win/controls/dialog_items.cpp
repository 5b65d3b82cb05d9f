// Calls that reach a dialog's controls by id.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls_internal.h"

using namespace win::controls;

// A missing control gives 0, which a caller cannot tell from a control that answers 0.
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessageA(control, msg, wParam, lParam) : 0;
}

// Both ends of the range count, and ids outside it are left alone. With 10 to 12 and checkId 11,
// 11 is set while 10 and 12 are cleared. If no control in the range has checkId, the range is
// still cleared and the result is FALSE.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  bool found = false;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    int id = GetDlgCtrlID(c);
    if (id < firstId || id > lastId) continue;
    SendMessageA(c, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    found = found || id == checkId;
  }
  return found ? TRUE : FALSE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = GetDlgItem(dialog, id);
  if (!button) return FALSE;
  SendMessageA(button, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SetWindowTextA(control, text ? text : "") : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size) {
  // Emptied first, so the caller has a valid string even when the control is missing.
  if (text && size > 0) text[0] = '\0';
  HWND control = GetDlgItem(dialog, id);
  if (!control || !text || size <= 0) return 0;
  int got = GetWindowTextA(control, text, size);
  return got > 0 ? static_cast<UINT>(got) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned)
    snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else
    snprintf(text, sizeof text, "%u", value);
  return SetDlgItemTextA(dialog, id, text);
}

// Every failure returns 0, so only `translated` tells it from a real zero.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND control = GetDlgItem(dialog, id);
  if (!control) return 0;
  std::string text = WindowText(control);
  size_t begin = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t");
  if (begin == std::string::npos) return 0;
  text = text.substr(begin, end - begin + 1);
  const char* p = text.c_str();
  if (!isSigned && (*p == '-' || *p == '+')) {
    if (*p == '-') return 0;
    ++p;
  }
  // strtoll would skip further white space and take an empty text as 0, so the first character is
  // checked here.
  if (!*p || ((*p < '0' || *p > '9') && *p != '-' && *p != '+')) return 0;
  char* stop = nullptr;
  // strtoll sets errno on overflow but does not clear it.
  errno = 0;
  long long value = strtoll(p, &stop, 10);
  // Trailing characters refuse the whole text, as in "12a".
  if (*stop || errno == ERANGE) return 0;
  if (isSigned ? (value < INT32_MIN || value > INT32_MAX) : (value < 0 || value > UINT32_MAX)) return 0;
  if (translated) *translated = TRUE;
  // A signed -1 comes back as 0xFFFFFFFF, which the caller casts to int.
  return static_cast<UINT>(value);
}
