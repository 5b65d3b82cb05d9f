#include "zyl_testing/display_changes.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

namespace zyl_testing {

namespace {

// A window may go before it is asked about: no error ends the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

constexpr long kTopLevelEvents = PropertyChangeMask | StructureNotifyMask;

}  // namespace

struct DisplayChanges::Connection {
  Display* x = nullptr;
  Damage damage = 0;
  int damageEvent = 0;
  int fixesEvent = 0;
  bool fixes = false;
  Atom netName = 0;
  ~Connection() {
    if (damage != 0) XDamageDestroy(x, damage);
    XCloseDisplay(x);
  }
};

std::unique_ptr<DisplayChanges> DisplayChanges::Open(const std::string& display) {
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return nullptr;
  auto connection = std::make_unique<Connection>();
  connection->x = x;
  XSetErrorHandler(IgnoreError);
  const Window root = DefaultRootWindow(x);
  XSelectInput(x, root, SubstructureNotifyMask | PropertyChangeMask);
  // Names are properties of each top-level window: the ones there now, and the new
  // ones as they are made.
  Window parent = 0, *children = nullptr;
  unsigned int count = 0;
  Window unused = 0;
  if (XQueryTree(x, root, &unused, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count; ++i) XSelectInput(x, children[i], kTopLevelEvents);
    if (children != nullptr) XFree(children);
  }
  int error = 0;
  if (XDamageQueryExtension(x, &connection->damageEvent, &error))
    connection->damage = XDamageCreate(x, root, XDamageReportNonEmpty);
  connection->netName = XInternAtom(x, "_NET_WM_NAME", False);
  connection->fixes = XFixesQueryExtension(x, &connection->fixesEvent, &error);
  if (connection->fixes)
    XFixesSelectSelectionInput(x, root, XInternAtom(x, "CLIPBOARD", False), XFixesSetSelectionOwnerNotifyMask);
  XSync(x, False);
  return std::unique_ptr<DisplayChanges>(new DisplayChanges(std::move(connection)));
}

DisplayChanges::DisplayChanges(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

DisplayChanges::~DisplayChanges() = default;

WakeSource DisplayChanges::Source() {
  return WakeSource{ConnectionNumber(connection_->x), [this] { return Drain(); }, [this] { return Pending(); }};
}

bool DisplayChanges::Pending() { return XEventsQueued(connection_->x, QueuedAfterFlush) > 0; }

// Windows that are made and gone unseen (a clipboard tool's own) are no news: a wait
// that runs such a tool would wake itself.
bool DisplayChanges::Drain() {
  Connection& c = *connection_;
  bool news = false, damaged = false;
  while (XPending(c.x) > 0) {
    XEvent event;
    XNextEvent(c.x, &event);
    switch (event.type) {
      case CreateNotify: XSelectInput(c.x, event.xcreatewindow.window, kTopLevelEvents); break;
      case MapNotify:
      case UnmapNotify:
      case ConfigureNotify: news = true; break;
      case PropertyNotify:
        news = news || event.xproperty.atom == XA_WM_NAME || event.xproperty.atom == c.netName;
        break;
      default:
        if (c.damage != 0 && event.type == c.damageEvent + XDamageNotify) damaged = true;
        else if (c.fixes && event.type == c.fixesEvent + XFixesSelectionNotify) news = true;
        break;
    }
  }
  // Taken as news: the next drawing reports again.
  if (damaged) XDamageSubtract(c.x, c.damage, None, None);
  XFlush(c.x);
  return news || damaged;
}

}  // namespace zyl_testing
