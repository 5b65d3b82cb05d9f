// The desktop's CLIPBOARD selection under X11, on a connection and hidden window of
// its own: it offers what the process's clipboard published (text as UTF8_STRING,
// text/plain;charset=utf-8 and STRING, RTF as text/rtf) and reads the text, RTF and
// pictures (image/png) that another program offers. A thread of its own answers other programs' requests.
// Data is offered whole in one property, up to what the X server takes in one
// request; it is read whole or in INCR steps, up to kMaxBytes, within one deadline
// for all of a read. Another program's offer is read only when the program reads the
// clipboard, and with the XFIXES extension only once for each copy: its targets as
// the news of the copy comes, its data when the program first asks for it (a paste).
#pragma once

#include <cstddef>
#include <cstdint>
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
  bool Fetch(detail::DesktopContent& content) override;

  // How often another program's copy was taken in.
  uint64_t ReadsForTesting() const;

 private:
  struct Connection;

  explicit X11Clipboard(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

}  // namespace win::display
