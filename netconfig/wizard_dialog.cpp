/*
 * Binds a C++ object to a modal dialog: `run` hands the object to the dialog procedure, which
 * keeps it in the window's user data, calls `onInit` and from then on offers commands to
 * `onCommand`. The result given to `end` comes back out of `run`. Notices are built on the same
 * class, and small text helpers load strings and fill the "%1" mark.
 */
#include "wizard_dialog.h"

#include <algorithm>
#include <vector>

#include "win/controls.h"
#include "win/resource.h"
#include "win/window.h"

namespace netweave {
namespace {

// Centred over the owner (the desktop when there is none), then moved inside the
// desktop so that no edge is off screen.
void placeDialog(HWND dialog) {
  HWND owner = GetWindow(dialog, GW_OWNER);
  RECT desktop{}, over{}, frame{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  if (!owner || !GetWindowRect(owner, &over)) over = desktop;
  GetWindowRect(dialog, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  int x = over.left + (over.right - over.left - width) / 2;
  int y = over.top + (over.bottom - over.top - height) / 2;
  // The left and top edges are applied last and so win: a dialog 1000 wide on a desktop from 0 to
  // 800 starts at 0, not at -200.
  x = std::max(desktop.left, std::min(x, static_cast<int>(desktop.right) - width));
  y = std::max(desktop.top, std::min(y, static_cast<int>(desktop.bottom) - height));
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class NoticeDialog : public WizardDialog {
 public:
  explicit NoticeDialog(const std::string& argument) : mArgument(argument) {}

 protected:
  void onInit() override { fillArgument(kHelpTimeoutText, mArgument); }
  bool onCommand(int id, int) override {
    if (id != IDOK) return false;
    end(IDOK);
    return true;
  }

 private:
  static constexpr int kHelpTimeoutText = 1007;
  std::string mArgument;
};

}  // namespace

INT_PTR WizardDialog::run(HINSTANCE instance, int templateId, HWND owner) {
  mInstance = instance;
  const INT_PTR result = DialogBoxParamA(instance, MAKEINTRESOURCEA(templateId), owner, procedure,
                                         reinterpret_cast<LPARAM>(this));
  // The window is gone once the modal loop has returned, so its handle must not be kept.
  mWindow = nullptr;
  return result == -1 ? kPageFailed : result;
}

INT_PTR CALLBACK WizardDialog::procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* self = reinterpret_cast<WizardDialog*>(lParam);
    SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
    // `onInit` reaches its controls through `mWindow`, so the handle has to be set first.
    self->mWindow = dialog;
    placeDialog(dialog);
    self->onInit();
    return TRUE;
  }
  auto* self = reinterpret_cast<WizardDialog*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  // Messages that arrive before WM_INITDIALOG find no object in the user data yet.
  if (!self || msg != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  // The derived dialog is asked first and can give Cancel a meaning of its own; a Cancel it does
  // not handle ends the dialog below.
  if (self->onCommand(id, HIWORD(wParam))) return TRUE;
  if (id != IDCANCEL) return FALSE;
  self->end(kPageCancel);
  return TRUE;
}

HWND WizardDialog::item(int id) const { return GetDlgItem(mWindow, id); }

void WizardDialog::end(INT_PTR result) { EndDialog(mWindow, result); }

std::string WizardDialog::text(int id, size_t capacity) const {
  std::vector<char> buffer(capacity, '\0');
  GetDlgItemTextA(mWindow, id, buffer.data(), static_cast<int>(capacity));
  return buffer.data();
}

void WizardDialog::setText(int id, const std::string& text) { SetDlgItemTextA(mWindow, id, text.c_str()); }

void WizardDialog::fillArgument(int id, const std::string& argument) {
  // A template without this control is left alone, so one notice class serves notices with and
  // without an argument.
  if (item(id)) setText(id, withArgument(text(id, 1024), argument));
}

void WizardDialog::show(Notice notice) { showNotice(mInstance, mWindow, notice); }

INT_PTR showNotice(HINSTANCE instance, HWND owner, Notice notice, const std::string& argument) {
  NoticeDialog dialog(argument);
  return dialog.run(instance, static_cast<int>(notice), owner);
}

std::string loadString(HINSTANCE instance, UINT id) {
  char buffer[512] = {};
  const int length = LoadStringA(instance, id, buffer, sizeof buffer);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

std::string withArgument(const std::string& format, const std::string& argument) {
  // Only the first mark is replaced: "%1 seconds" with "120" becomes "120 seconds", the + 2 below
  // skipping the mark's two characters.
  const size_t mark = format.find("%1");
  if (mark == std::string::npos) return format;
  return format.substr(0, mark) + argument + format.substr(mark + 2);
}

}  // namespace netweave
