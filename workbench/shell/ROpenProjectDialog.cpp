/*
 * Shows the system's open-file dialog with a preview pane added through a hook and a dialog
 * template. Run fills the dialog structure and blocks in GetOpenFileNameA; meanwhile HookProcedure
 * finds the object through gHookDialog and passes messages to Handle. A selection change stores
 * the path in m_Path and restarts a timer, and when it fires DrawPreview turns that path into a
 * picture. The same m_Path is the buffer in which the dialog returns its result.
 */
#include "ROpenProjectDialog.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "RBitmapImage.h"
#include "RFileFormatCollection.h"
#include "RFileType.h"
#include "RResourceManager.h"
#include "RScopedDrawing.h"
#include "StringIds.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "mfc/ModuleState.h"
#include "win/commctrl/file_dialog.h"
#include "win/gdi.h"
#include "win/window.h"

namespace {

constexpr uint32_t kTitleString = kStrOpenProjectTitle;
constexpr uint32_t kBlankPreviewBitmap = 22003;
constexpr WORD kTemplate = 1525;
constexpr uint16_t kExplorerVersion = 0x400;
constexpr int kPreviewMargin = 48;

RMBCString gTitle;
// Kept between dialogs so the next one opens with the filter last used. It changes when a file is
// accepted, not on cancel.
DWORD gFilterIndex = 0;
// The dialog the hook serves, set in WM_INITDIALOG and cleared in WM_DESTROY. As there is one
// pointer, one dialog can be hooked at a time.
ROpenProjectDialog* gHookDialog = nullptr;

bool HasExplorerDialog() {
  const DWORD version = ::GetVersion();
  // GetVersion holds the major number in the lowest byte and the minor in the next, so they are
  // swapped to compare in order: 4.0 becomes 0x400 and passes, 3.51 becomes 0x333 and does not.
  return static_cast<uint16_t>(((version & 0xFF) << 8) | ((version >> 8) & 0xFF)) >= kExplorerVersion;
}

// The framework's filter ("Name|*.ext|...||") with the NUL separators of the dialog.
std::string DialogFilter(RFileFormatCollection& formats) {
  RFileTypeCollection types;
  formats.GetLoadFileTypes(types);
  std::string filter = types.GetFileDialogFilterString().GetBuffer();
  // The string keeps its length with NULs inside, and the closing "||" becomes the double NUL that
  // ends the dialog's list.
  std::replace(filter.begin(), filter.end(), '|', '\0');
  return filter;
}

bool IsRegularFile(const char* path, bool nonEmpty) {
  struct stat info {};
  // stat follows links, so a link to a regular file counts as one here; ResolveShortcut uses lstat
  // to see the link itself.
  if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return !nonEmpty || info.st_size > 0;
}

// The target of a symbolic link, the desktop's shortcut here; false for other files.
bool ResolveShortcut(const char* path, std::string& target) {
  struct stat info {};
  if (::lstat(path, &info) != 0 || !S_ISLNK(info.st_mode)) return false;
  char resolved[PATH_MAX] = {};
  if (::realpath(path, resolved) == nullptr || std::strlen(resolved) > MAX_PATH) return false;
  target = resolved;
  return true;
}

}  // namespace

ROpenProjectDialog::ROpenProjectDialog(RFileFormatCollection& formats) : m_Formats(formats) {
  gTitle = RResourceManager::GetResourceManager().GetResourceString(kTitleString);
}

ROpenProjectDialog::~ROpenProjectDialog() = default;

BOOL ROpenProjectDialog::Run(RMBCString& path) {
  // This has to live until the dialog returns, because the structure below holds a pointer into
  // it.
  const std::string filter = DialogFilter(m_Formats);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  CWnd* main = AfxGetMainWnd();
  ofn.hwndOwner = main != nullptr ? main->GetSafeHwnd() : nullptr;
  ofn.hInstance = AfxGetResourceHandle();
  ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = gFilterIndex;
  ofn.lpstrFile = m_Path;
  ofn.nMaxFile = sizeof m_Path;
  ofn.lpstrTitle = gTitle.GetBuffer();
  ofn.lCustData = reinterpret_cast<LPARAM>(this);
  ofn.lpfnHook = HookProcedure;
  ofn.lpTemplateName = MAKEINTRESOURCEA(kTemplate);
  ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  // The template name takes effect just with OFN_ENABLETEMPLATE, so an older system shows the
  // dialog without the preview pane.
  if (HasExplorerDialog()) ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
  // Cancelling and failing to open the dialog look the same to the caller: an empty path and
  // FALSE.
  if (!::GetOpenFileNameA(&ofn)) {
    path = RMBCString();
    return FALSE;
  }
  gFilterIndex = ofn.nFilterIndex;
  path = m_Path;
  return TRUE;
}

UINT_PTR CALLBACK ROpenProjectDialog::HookProcedure(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // lParam is the structure Run filled, and its lCustData carries the object. Messages that
      // come before this one find no object and get 0.
      gHookDialog = reinterpret_cast<ROpenProjectDialog*>(reinterpret_cast<OPENFILENAMEA*>(lParam)->lCustData);
      if (CWnd* dialog = CWnd::FromHandle(::GetParent(child))) dialog->CenterWindow();
      return TRUE;
    case WM_DESTROY:
      if (HWND preview = ::GetDlgItem(child, kPreviewControl)) {
        // Setting a null image makes the control hand back its bitmap, which DrawPreview created
        // and which has to be deleted here.
        auto bitmap = reinterpret_cast<HBITMAP>(::SendMessageA(preview, STM_SETIMAGE, IMAGE_BITMAP, 0));
        if (bitmap != nullptr) ::DeleteObject(bitmap);
      }
      // The timer is stopped through the object, so this comes before the pointer is cleared.
      if (gHookDialog != nullptr) gHookDialog->StopTimer(child);
      gHookDialog = nullptr;
      return 0;
    default:
      return gHookDialog != nullptr ? gHookDialog->Handle(child, message, wParam, lParam) : 0;
  }
}

UINT_PTR ROpenProjectDialog::Handle(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      if (wParam) KeepOnDesktop(child);
      return 0;
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const NMHDR*>(lParam);
      if (note == nullptr) return 0;
      if (note->code == CDN_INITDONE) {
        // The common dialog has its final size with the preview only now.
        if (CWnd* dialog = CWnd::FromHandle(::GetParent(child))) dialog->CenterWindow();
        KeepOnDesktop(child);
      } else if (note->code == CDN_SELCHANGE) {
        // Each change restarts the delay, so running quickly through several files draws a preview
        // for the last one alone.
        StopTimer(child);
        m_Timer = ::SetTimer(child, kPreviewTimer, kPreviewDelayMs, nullptr);
        ::SendMessageA(::GetParent(child), CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(m_Path));
      } else if (note->code == CDN_FILEOK) {
        StopTimer(child);
        return 1;
      } else if (note->code == CDN_HELP) {
        return 1;
      }
      return 0;
    }
    case WM_TIMER:
      if (wParam != kPreviewTimer) return 0;
      // A window timer repeats until killed; stopping it first gives one drawing for each
      // selection.
      StopTimer(child);
      DrawPreview(child);
      return 0;
    default:
      return 0;
  }
}

void ROpenProjectDialog::StopTimer(HWND child) {
  if (m_Timer == 0) return;
  ::KillTimer(child, kPreviewTimer);
  m_Timer = 0;
}

// A dialog that does not lie wholly on the desktop is moved so that it and the
// preview beside it are centred there.
void ROpenProjectDialog::KeepOnDesktop(HWND child) {
  HWND dialog = ::GetParent(child);
  RECT desktop{}, frame{}, preview{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &desktop, 0);
  ::GetWindowRect(dialog, &frame);
  if (frame.left >= desktop.left && frame.top >= desktop.top && frame.right <= desktop.right &&
      frame.bottom <= desktop.bottom)
    return;
  if (HWND control = ::GetDlgItem(child, kPreviewControl)) ::GetClientRect(control, &preview);
  // With a 1920 by 1040 desktop at 0,0, a 600 by 400 dialog and a preview 200 wide, the width is
  // 600 + 200 + 48 = 848, giving x = 536 and y = 320. Without the preview control its share stays
  // 0.
  const LONG width = (frame.right - frame.left) + preview.right + kPreviewMargin;
  const LONG height = frame.bottom - frame.top;
  const LONG x = desktop.left + ((desktop.right - desktop.left) - width) / 2;
  const LONG y = desktop.top + ((desktop.bottom - desktop.top) - height) / 2;
  ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ROpenProjectDialog::DrawPreview(HWND child) {
  m_pPreview.reset();
  // Taken before a link is resolved, and true for empty files as well. For anything else, such as
  // a folder, the pane is just filled with the face colour.
  const bool examined = IsRegularFile(m_Path, false);
  std::string target;
  // The target replaces the link in m_Path, so the format match and the thumbnail both work on the
  // real file.
  if (IsRegularFile(m_Path, true) && ResolveShortcut(m_Path, target)) {
    std::strncpy(m_Path, target.c_str(), MAX_PATH);
  }
  HWND control = ::GetDlgItem(child, kPreviewControl);
  if (control == nullptr) return;
  RECT area{};
  ::GetClientRect(control, &area);
  if (area.right <= 0 || area.bottom <= 0) return;
  // The bitmap already in the control is drawn over again; one is created just when the control
  // has none.
  auto bitmap = reinterpret_cast<HBITMAP>(::SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
  if (bitmap == nullptr) {
    HDC screen = ::GetDC(control);
    bitmap = ::CreateCompatibleBitmap(screen, area.right, area.bottom);
    ::ReleaseDC(control, screen);
    if (bitmap == nullptr) return;
  }
  {
    // The inner block ends the drawing context before the bitmap is handed to the control.
    RBitmapDC dc(nullptr, bitmap);
    ::FillRect(dc.Get(), &area, ::GetSysColorBrush(COLOR_3DFACE));
    if (examined) {
      m_pPreview = LoadPreviewImage();
      if (m_pPreview) DrawImage(dc.Get(), area, *m_pPreview);
    }
  }
  auto old = reinterpret_cast<HBITMAP>(::SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  // When the bitmap was reused, the control returns that same handle, and deleting it would
  // destroy the picture on show.
  if (old != nullptr && old != bitmap) ::DeleteObject(old);
  ::InvalidateRect(control, nullptr, FALSE);
}

// Tries the file's own thumbnail, then the blank picture, and returns null when even that cannot
// be loaded. An uninitialised thumbnail is freed on the way to the blank one.
std::unique_ptr<RBitmapImage> ROpenProjectDialog::LoadPreviewImage() {
  RFileFormat* format = nullptr;
  try {
    format = m_Formats.GetMatchingFileFormat(RMBCString(m_Path));
  } catch (...) {
    // A file of no known format has no preview.
    format = nullptr;
  }
  if (format != nullptr) {
    std::unique_ptr<RBitmapImage> thumbnail(format->GetThumbnail(RMBCString(m_Path)));
    if (thumbnail && thumbnail->IsInitialized()) return thumbnail;
  }
  auto blank = std::make_unique<RBitmapImage>();
  try {
    blank->Initialize(kBlankPreviewBitmap);
  } catch (...) {
    // Without memory for the blank picture there is no preview.
    return nullptr;
  }
  return blank;
}

// Fitted into the area without enlarging it, proportions kept, and centred.
void ROpenProjectDialog::DrawImage(HDC dc, const RECT& area, const RBitmapImage& image) {
  const LONG width = image.GetWidthInPixels(), height = image.GetHeightInPixels();
  if (width <= 0 || height <= 0) return;
  LONG w = width, h = height;
  if (w > area.right || h > area.bottom) {
    // The smaller ratio fits both sides: a 400 by 100 image in a 200 by 150 area gets 0.5, becomes
    // 200 by 50 and lands at 0,50. The minimum of 1 below keeps a very thin image from rounding to
    // nothing.
    const double scale = std::min(static_cast<double>(area.right) / w, static_cast<double>(area.bottom) / h);
    w = std::max<LONG>(1, static_cast<LONG>(w * scale));
    h = std::max<LONG>(1, static_cast<LONG>(h * scale));
  }
  const LONG x = (area.right - w) / 2, y = (area.bottom - h) / 2;
  RBitmapDC source(dc, image.GetSystemHandle());
  ::SetStretchBltMode(dc, HALFTONE);
  ::StretchBlt(dc, x, y, w, h, source.Get(), 0, 0, width, height, SRCCOPY);
}
