// The seam between the process's clipboard and the desktop's (see win/clipboard.h).
#pragma once

#include <string>
#include <string_view>

namespace win::detail {

class DesktopClipboard {
 public:
  virtual ~DesktopClipboard() = default;
  // The clipboard closed after a change and offers this text.
  virtual void Publish(std::string_view utf8) = 0;
  // Text that the desktop got from another program since the last call; false when
  // there is none.
  virtual bool TakeNewText(std::string& utf8) = 0;
};

// Null (the default) keeps the clipboard in the process. The bridge must outlive its use.
void SetDesktopClipboard(DesktopClipboard* bridge);

}  // namespace win::detail
