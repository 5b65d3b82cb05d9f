// What the wizard's dialogs share: a dialog of the library's resources run modally
// over an owner, its texts, and the message dialogs shown over a page.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "win/base.h"

namespace netweave {

// How a page or one of its dialogs ended: the ids of its buttons, or -1 when the
// dialog could not be made.
enum PageResult : INT_PTR {
  kPageNext = 1,
  kPageCancel = 2,
  kPageBack = 208,
  kPageFailed = -1,
};

// Message dialogs of the library that only say something; OK closes them.
enum class Notice {
  kConnectionHelp = 102,
  kSelectionRequired = 108,
  kExecutableRequired = 109,
  kMailHelp = 114,
  kAddressError = 115,
};

// One modal dialog. Subclasses fill it in onInit and handle its buttons in onCommand;
// "Cancel" (and the close box) end it with kPageCancel unless onCommand takes it.
// The dialog is placed centred over its owner (the desktop when it has none) and
// then moved inside the desktop.
class WizardDialog {
 public:
  WizardDialog() = default;
  WizardDialog(const WizardDialog&) = delete;
  WizardDialog& operator=(const WizardDialog&) = delete;
  virtual ~WizardDialog() = default;

  // Runs template `templateId` of `instance` until a handler ends it; the result
  // given to end(), or kPageFailed when the dialog cannot be made.
  INT_PTR run(HINSTANCE instance, int templateId, HWND owner);

 protected:
  virtual void onInit() {}
  // A command from control `id` with notification `code`; false when not handled.
  virtual bool onCommand(int id, int code) = 0;

  HWND window() const { return mWindow; }
  HINSTANCE instance() const { return mInstance; }
  HWND item(int id) const;
  void end(INT_PTR result);
  // The control's text, at most `capacity` - 1 characters.
  std::string text(int id, size_t capacity = 512) const;
  void setText(int id, const std::string& text);
  // The first "%1" of the control's own text replaced by `argument`.
  void fillArgument(int id, const std::string& argument);
  // Shows `notice` over this dialog; the page stays open.
  void show(Notice notice);

 private:
  static INT_PTR CALLBACK procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND mWindow = nullptr;
  HINSTANCE mInstance = nullptr;
};

// Shows `notice` of `instance` over `owner`; `argument` fills the "%1" of the
// connection help. The dialog's result (kPageFailed when it cannot be made).
INT_PTR showNotice(HINSTANCE instance, HWND owner, Notice notice, const std::string& argument = {});

// String `id` of `instance`; empty when it is missing.
std::string loadString(HINSTANCE instance, UINT id);

// `format` with its first "%1" replaced by `argument`; the argument is never read
// as a format.
std::string withArgument(const std::string& format, const std::string& argument);

// Copies `text` into a fixed field, cut to fit with its terminating zero.
template <size_t N>
void setField(char (&field)[N], const std::string& text) {
  const size_t length = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

// A fixed field's text, up to its first zero or its size.
template <size_t N>
std::string fieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace netweave
