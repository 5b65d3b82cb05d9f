#include "x11_clipboard.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Last: its macros would rename names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace win::display {

namespace {

// A program that has not handed over all it offers within this, however it answers,
// offers nothing.
constexpr auto kReadWait = std::chrono::seconds(2);
using Deadline = std::chrono::steady_clock::time_point;
constexpr int kServiceWaitMs = 50;

// STRING is Latin-1; what it cannot hold becomes '?'.
std::string Latin1FromUtf8(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    unsigned code = lead;
    if (length == 2 && i + 1 < utf8.size()) code = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
    out += lead < 0x80 || (length == 2 && code < 0x100) ? static_cast<char>(code) : '?';
    i += length;
  }
  return out;
}

std::string Utf8FromLatin1(const std::string& latin1) {
  std::string out;
  for (char c : latin1) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

// Errors on this bridge's connection (a requestor window gone, a request too large)
// are ignored; others go to the handler that was there before.
std::atomic<Display*> ourDisplay{nullptr};
XErrorHandler previousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  if (display == ourDisplay.load()) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

struct X11Clipboard::Connection {
  Display* x = nullptr;
  Window window = 0;
  Atom clipboard = 0, targets = 0, utf8 = 0, textPlainUtf8 = 0, rtf = 0, png = 0, incr = 0, property = 0;
  Atom offerProperty = 0;  // where the targets of another program's copy are asked into
  size_t maxOffer = 0;

  int fixesEvents = -1;  // the XFIXES event base; -1 without the extension

  std::mutex mutex;  // guards the connection and what follows
  detail::DesktopContent offered;
  bool owning = false;
  detail::DesktopContent lastSeen;
  // Another program may have copied since the last read. Without XFIXES nothing
  // tells, so every read asks.
  bool ownerChanged = true;
  // With XFIXES the targets of another program's copy are asked for as its news
  // comes, and known before the program looks: a menu never waits for them.
  enum class Offer { kUnknown, kAsked, kKnown } offerState = Offer::kUnknown;
  std::vector<Atom> offer;
  Deadline offerDeadline;
  // Reads of the desktop's selection so far.
  uint64_t reads = 0;

  std::atomic<bool> stopping{false};
  std::thread service;

  void Serve() {
    while (!stopping) {
      pollfd p{ConnectionNumber(x), POLLIN, 0};
      poll(&p, 1, kServiceWaitMs);
      std::lock_guard lock(mutex);
      while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        Dispatch(event);
      }
    }
  }

  void Dispatch(const XEvent& event) {
    if (event.type == SelectionRequest) Answer(event.xselectionrequest);
    if (event.type == SelectionClear && event.xselectionclear.selection == clipboard) owning = false;
    if (fixesEvents >= 0 && event.type == fixesEvents + XFixesSelectionNotify) {
      const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
      if (notify.selection == clipboard && notify.owner != window) {
        ownerChanged = true;
        AskOffer(notify.owner, notify.selection_timestamp);
      }
    }
    if (event.type == SelectionNotify && event.xselection.selection == clipboard &&
        event.xselection.target == targets && offerState == Offer::kAsked &&
        (event.xselection.property == offerProperty || event.xselection.property == None))
      TakeOffer(event.xselection.property != None);
  }

  void AskOffer(Window owner, Time time) {
    offer.clear();
    offerState = Offer::kKnown;
    if (owner == None) return;
    XDeleteProperty(x, window, offerProperty);
    XConvertSelection(x, clipboard, targets, offerProperty, window, time);
    XFlush(x);
    offerState = Offer::kAsked;
    offerDeadline = std::chrono::steady_clock::now() + kReadWait;
  }

  // The owner's answer; an owner that lists no targets is asked for UTF8_STRING.
  void TakeOffer(bool answered) {
    offerState = Offer::kKnown;
    offer = {utf8};
    if (!answered) return;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, offerProperty, 0, 1024, True, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_ATOM && format == 32)
      offer.assign(reinterpret_cast<const Atom*>(data), reinterpret_cast<const Atom*>(data) + count);
    if (data != nullptr) XFree(data);
  }

  // The promise of the copy whose targets were asked for, waiting for them only
  // while the owner may still answer; one that does not answer offers nothing.
  detail::DesktopContent Promise() {
    XEvent event;
    const auto answer = [&](const XEvent& e) {
      return e.type == SelectionNotify && e.xselection.target == targets &&
             (e.xselection.property == offerProperty || e.xselection.property == None);
    };
    if (offerState == Offer::kAsked && WaitEvent(event, answer, offerDeadline)) Dispatch(event);
    if (offerState != Offer::kKnown) offer.clear();
    offerState = Offer::kKnown;
    auto has = [&](Atom target) { return std::find(offer.begin(), offer.end(), target) != offer.end(); };
    detail::DesktopContent content;
    content.promised = true;
    content.offersText = has(utf8) || has(textPlainUtf8) || has(XA_STRING);
    content.offersRtf = has(rtf);
    content.offersPng = has(png);
    return content;
  }

  const std::string* Offered(Atom target, std::string& latin1) const {
    if (target == rtf && !offered.rtf.empty()) return &offered.rtf;
    if ((target == utf8 || target == textPlainUtf8) && !offered.text.empty()) return &offered.text;
    if (target == XA_STRING && !offered.text.empty()) {
      latin1 = Latin1FromUtf8(offered.text);
      return &latin1;
    }
    return nullptr;
  }

  void Answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    const Atom property = request.property != None ? request.property : request.target;
    std::string latin1;
    if (owning && request.selection == clipboard) {
      if (request.target == targets) {
        std::vector<Atom> list{targets};
        if (!offered.text.empty()) list.insert(list.end(), {utf8, textPlainUtf8, XA_STRING});
        if (!offered.rtf.empty()) list.push_back(rtf);
        XChangeProperty(x, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        reply.xselection.property = property;
      } else if (const std::string* bytes = Offered(request.target, latin1)) {
        XChangeProperty(x, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()));
        reply.xselection.property = property;
      }
    }
    XSendEvent(x, request.requestor, False, NoEventMask, &reply);
    XFlush(x);
  }

  // Waits until `end` for an event on the hidden window that `match` accepts.
  bool WaitEvent(XEvent& event, const std::function<bool(const XEvent&)>& match, Deadline end) {
    for (;;) {
      while (XPending(x) > 0) {
        XNextEvent(x, &event);
        if (event.xany.window == window && match(event)) return true;
        Dispatch(event);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{ConnectionNumber(x), POLLIN, 0};
      poll(&p, 1, static_cast<int>(left.count()));
    }
  }

  // Takes the hidden window's property: false when it is missing, of another item
  // size than `format` or larger than what is left of kMaxBytes. 32-bit items come
  // as longs, as Xlib hands them over.
  bool TakeProperty(std::string& bytes, Atom& type, int format) {
    int itemFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const long room = static_cast<long>((kMaxBytes - bytes.size()) / 4 + 1);
    if (XGetWindowProperty(x, window, property, 0, room, True, AnyPropertyType, &type, &itemFormat, &count, &after,
                           &data) != Success)
      return false;
    const size_t itemSize = format == 32 ? sizeof(long) : 1;
    const bool fits = after == 0 && (type == incr || (itemFormat == format && count <= (kMaxBytes - bytes.size()) / itemSize));
    if (fits && type != incr && count > 0) bytes.append(reinterpret_cast<const char*>(data), count * itemSize);
    if (data != nullptr) XFree(data);
    if (!fits) XDeleteProperty(x, window, property);
    return fits && type != None;
  }

  bool Read(Atom target, std::string& bytes, Deadline end, int format = 8) {
    XDeleteProperty(x, window, property);
    XConvertSelection(x, clipboard, target, property, window, CurrentTime);
    XFlush(x);
    XEvent event;
    if (!WaitEvent(
            event, [&](const XEvent& e) { return e.type == SelectionNotify && e.xselection.target == target; }, end))
      return false;
    if (event.xselection.property == None) return false;
    Atom type = None;
    if (!TakeProperty(bytes, type, format)) return false;
    if (type != incr) return true;
    // INCR: the owner puts each piece once the last one was taken; an empty one ends it.
    for (;;) {
      auto newValue = [&](const XEvent& e) {
        return e.type == PropertyNotify && e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
      };
      if (!WaitEvent(event, newValue, end)) return false;
      const size_t before = bytes.size();
      if (!TakeProperty(bytes, type, format) || type == incr) return false;
      if (bytes.size() == before) return true;
    }
  }

  // The targets the owner lists; an owner that lists none is asked for UTF8_STRING.
  std::vector<Atom> OfferedTargets(Deadline end) {
    std::string bytes;
    if (!Read(targets, bytes, end, 32)) return {utf8};
    std::vector<Atom> list(bytes.size() / sizeof(long));
    for (size_t i = 0; i < list.size(); ++i) {
      long item;
      std::memcpy(&item, bytes.data() + i * sizeof(long), sizeof item);
      list[i] = static_cast<Atom>(item);
    }
    return list;
  }

  // Text in the first target of UTF8_STRING, text/plain;charset=utf-8 and STRING offered.
  std::string ReadText(const std::vector<Atom>& offered, Deadline end) {
    auto has = [&](Atom target) { return std::find(offered.begin(), offered.end(), target) != offered.end(); };
    std::string text;
    for (Atom target : {utf8, textPlainUtf8})
      if (has(target)) return Read(target, text, end) ? text : std::string();
    if (!has(XA_STRING) || !Read(XA_STRING, text, end)) return {};
    return Utf8FromLatin1(text);
  }

  // What another program offers, read within one deadline for all of it: the
  // targets it lists (asked for here when `known` is null), then their data.
  detail::DesktopContent ReadForeign(const std::vector<Atom>* known = nullptr) {
    detail::DesktopContent content;
    const Deadline end = std::chrono::steady_clock::now() + kReadWait;
    const std::vector<Atom> offered = known != nullptr ? *known : OfferedTargets(end);
    if (std::find(offered.begin(), offered.end(), rtf) != offered.end() && !Read(rtf, content.rtf, end))
      content.rtf.clear();
    if (std::find(offered.begin(), offered.end(), png) != offered.end() && !Read(png, content.png, end))
      content.png.clear();
    content.text = ReadText(offered, end);
    return content;
  }
};

std::unique_ptr<X11Clipboard> X11Clipboard::Start(const char* displayName) {
  auto c = std::make_unique<Connection>();
  c->x = XOpenDisplay(displayName);
  if (c->x == nullptr) return nullptr;
  Display* x = c->x;
  ourDisplay = x;
  static std::once_flag handlerInstalled;
  std::call_once(handlerInstalled, [] { previousHandler = XSetErrorHandler(OnXError); });
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  c->window = XCreateWindow(x, DefaultRootWindow(x), -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                            CWEventMask, &attributes);
  c->clipboard = XInternAtom(x, "CLIPBOARD", False);
  c->targets = XInternAtom(x, "TARGETS", False);
  c->utf8 = XInternAtom(x, "UTF8_STRING", False);
  c->textPlainUtf8 = XInternAtom(x, "text/plain;charset=utf-8", False);
  c->rtf = XInternAtom(x, "text/rtf", False);
  c->png = XInternAtom(x, "image/png", False);
  c->incr = XInternAtom(x, "INCR", False);
  c->property = XInternAtom(x, "ZYL_CLIPBOARD", False);
  c->offerProperty = XInternAtom(x, "ZYL_CLIPBOARD_TARGETS", False);
  // A property change's request carries the data with a 24-byte header.
  const long maxRequest = XExtendedMaxRequestSize(x) > 0 ? XExtendedMaxRequestSize(x) : XMaxRequestSize(x);
  c->maxOffer = std::min(kMaxBytes, static_cast<size_t>(maxRequest) * 4 - 64);
  int fixesErrors = 0;
  if (XFixesQueryExtension(x, &c->fixesEvents, &fixesErrors)) {
    XFixesSelectSelectionInput(x, c->window, c->clipboard,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
  } else {
    c->fixesEvents = -1;
  }
  XFlush(x);
  Connection* raw = c.get();
  c->service = std::thread([raw] { raw->Serve(); });
  return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(c)));
}

X11Clipboard::X11Clipboard(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

X11Clipboard::~X11Clipboard() {
  Connection& c = *connection_;
  c.stopping = true;
  c.service.join();
  Display* expected = c.x;
  ourDisplay.compare_exchange_strong(expected, nullptr);
  XDestroyWindow(c.x, c.window);
  XCloseDisplay(c.x);
}

void X11Clipboard::Publish(const detail::DesktopContent& content) {
  Connection& c = *connection_;
  std::lock_guard lock(c.mutex);
  c.offered = content;
  if (c.offered.text.size() > c.maxOffer) c.offered.text.clear();
  if (c.offered.rtf.size() > c.maxOffer) c.offered.rtf.clear();
  c.lastSeen = c.offered;
  XSetSelectionOwner(c.x, c.clipboard, c.window, CurrentTime);
  c.owning = XGetSelectionOwner(c.x, c.clipboard) == c.window;
  XFlush(c.x);
}

bool X11Clipboard::TakeNew(detail::DesktopContent& content) {
  Connection& c = *connection_;
  std::lock_guard lock(c.mutex);
  // Events that came since the service thread last looked.
  while (XPending(c.x) > 0) {
    XEvent event;
    XNextEvent(c.x, &event);
    c.Dispatch(event);
  }
  if (!c.ownerChanged) return false;
  c.ownerChanged = c.fixesEvents < 0;
  const Window owner = XGetSelectionOwner(c.x, c.clipboard);
  if (owner == c.window) return false;
  if (owner != None) ++c.reads;
  if (c.fixesEvents >= 0) {
    // Each news of an owner is a copy: what it offers is promised, read on a paste.
    content = owner == None ? detail::DesktopContent{} : c.Promise();
    c.lastSeen = content;
    return true;
  }
  detail::DesktopContent now = owner == None ? detail::DesktopContent{} : c.ReadForeign();
  if (now == c.lastSeen) return false;
  c.lastSeen = now;
  content = std::move(now);
  return true;
}

bool X11Clipboard::Fetch(detail::DesktopContent& content) {
  Connection& c = *connection_;
  std::lock_guard lock(c.mutex);
  const Window owner = XGetSelectionOwner(c.x, c.clipboard);
  if (owner == None || owner == c.window || c.ownerChanged) return false;
  content = c.ReadForeign(&c.offer);
  return !content.text.empty() || !content.rtf.empty() || !content.png.empty();
}

uint64_t X11Clipboard::ReadsForTesting() const {
  std::lock_guard lock(connection_->mutex);
  return connection_->reads;
}

}  // namespace win::display
