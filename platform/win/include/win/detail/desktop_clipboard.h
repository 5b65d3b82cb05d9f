// The seam between the process's clipboard and the desktop's (see win/clipboard.h).
#pragma once

#include <string>

namespace win::detail {

// What crosses: UTF-8 text and the bytes of the "Rich Text Format" clipboard format
// (without its terminating NUL). Either may be empty.
struct DesktopContent {
  std::string text;
  std::string rtf;
  std::string png;  // a picture file (image/png), filed as the registered "PNG" format
  // A promise: the data is not here, only what the copy offers; Fetch reads it.
  bool promised = false;
  bool offersText = false, offersRtf = false, offersPng = false;
  bool operator==(const DesktopContent&) const = default;
};

class DesktopClipboard {
 public:
  virtual ~DesktopClipboard() = default;
  // The clipboard closed after a change and offers this.
  virtual void Publish(const DesktopContent& content) = 0;
  // What the desktop got from another program since the last call; false when
  // there is nothing new. True with empty content when another program copied
  // something that does not cross. A bridge that carries text only leaves `rtf`
  // empty. Asked only when the program reads the clipboard, from any thread, without
  // the clipboard's lock; it answers within a bounded time. A bridge that knows what
  // another program offers without reading it gives a promise.
  virtual bool TakeNew(DesktopContent& content) = 0;
  // The data of the copy TakeNew last promised, read when the program first asks for
  // one of its formats (a paste); false when it cannot be read any more.
  virtual bool Fetch(DesktopContent&) { return false; }
};

// Null (the default) keeps the clipboard in the process. The bridge must outlive its use.
void SetDesktopClipboard(DesktopClipboard* bridge);

}  // namespace win::detail
