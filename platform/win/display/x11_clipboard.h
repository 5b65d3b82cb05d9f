// The desktop's CLIPBOARD selection under X11, on a connection and hidden window of
// its own: it offers what the process's clipboard published (text as UTF8_STRING,
// text/plain;charset=utf-8 and STRING, RTF as text/rtf) and reads the text, RTF and
// pictures (image/png) that another program offers. A thread of its own answers other programs' requests.
// Data is offered whole in one property, up to what the X server takes in one
// request; it is read whole or in INCR steps, up to kMaxBytes.
#pragma once

#include <cstddef>
#include <memory>

#include "win/detail/desktop_clipboard.h"

namespace win::display {

class X11Clipboard final : public detail::DesktopClipboard {
 public:
  static constexpr size_t kMaxBytes = size_t{16} << 20;

  // Null when the display cannot be opened.
  static std::unique_ptr<X11Clipboard> Start(const char* displayName);
  ~X11Clipboard() override;

  void Publish(const detail::DesktopContent& content) override;
  bool TakeNew(detail::DesktopContent& content) override;

 private:
  struct Connection;

  explicit X11Clipboard(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

}  // namespace win::display
