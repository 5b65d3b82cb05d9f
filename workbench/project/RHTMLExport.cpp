/*
 * Exports a project as one HTML page with its panel pictures beside it. The project's category
 * decides which panels are drawn and which page template from the resources is used. Each picture
 * is sized, drawn and written first, and hands back the strings that its place in the template
 * needs. The filled page is saved last, so a picture that fails throws before the page is touched.
 * Picture names are derived from the page path alone, which lets the cleanup before and after a
 * failed export find them without any record.
 */
#include "RHTMLExport.h"

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkErrors.h"
#include "HTMLEscape.h"
#include "RBitmapImage.h"
#include "RColor.h"
#include "RImageLibrary.h"
#include "RPanel.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "RResourceManager.h"
#include "RSolidColor.h"
#include "StringIds.h"
#include "win/detail/safe_save.h"
#include "win/system/files.h"

namespace {

constexpr int32_t kPictureBox = 400;
constexpr int kPictureDepth = 24;
// This category differs twice: its picture comes from the whole-project callback, and its size box
// grows with the tile count.
constexpr int32_t kBannerCategory = 11;
constexpr uint32_t kPictureExtensionString = kStrPictureExtension;
constexpr uint32_t kOnePanelPage = kStrOnePanelPage;
constexpr uint32_t kTwoPanelPage = kStrTwoPanelPage;
constexpr uint32_t kThreePanelPage = kStrThreePanelPage;
constexpr uint32_t kThreePanelPageEnd = kStrThreePanelPageEnd;

RMBCString ResourceString(uint32_t id) { return RResourceManager::GetResourceManager().GetResourceString(id); }

// The string ids do not run in panel order: panel 1 takes 7829 and panel 2 takes 7828. Any other
// index adds no suffix.
RMBCString PanelSuffix(int32_t panelIndex) {
  switch (panelIndex) {
    case 0: return ResourceString(7827);
    case 1: return ResourceString(7829);
    case 2: return ResourceString(7828);
    default: return RMBCString();
  }
}

// A picture's name as a URL path of one segment: only unreserved characters stay.
std::string EncodeSource(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // The bytes are read as unsigned, since a negative char would index before kHex once shifted.
  for (unsigned char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      // The high half of the byte comes first: a space, 0x20, gives 2 and 0 and so becomes "%20".
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

// Each "%s" of the template takes the next argument, in order.
std::string FillTemplate(const RMBCString& pattern, const std::vector<std::string>& arguments) {
  const std::string& text = pattern.GetStdString();
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
      // A placeholder without an argument vanishes and surplus arguments are dropped. Inserted
      // text is not scanned again, so a title that contains "%s" stays as typed.
      if (next < arguments.size()) out += arguments[next++];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Writes one panel's picture beside the page; the arguments the page gives it (its
// source and its text).
// `wholeProject`, when given, draws the picture of the whole project instead of the panel.
std::vector<std::string> ExportPanelPicture(RProject& project, int32_t panelIndex, const RMBCString& pagePath,
                                            const RProjectPictureMaker* wholeProject) {
  RPanel* panel = project.GetPanel(panelIndex);
  if (panel == nullptr) throw YException(kErrDamagedFile);
  const RIntSize size = ComputePictureSize(project, RIntSize(kPictureBox, kPictureBox), panelIndex);
  RMBCString folder, name;
  MakePictureNames(panelIndex, pagePath, folder, name);
  const RSolidColor background(kWhite);
  // The pointer owns the bitmap from either source, so it is freed when a later step throws.
  std::unique_ptr<RBitmapImage> bitmap(
      wholeProject != nullptr
          ? (*wholeProject)(size, background, kPictureDepth)
          : panel->CreateBitmap(RRealSize(static_cast<float>(size.width), static_cast<float>(size.height)),
                                RColor(background), kPictureDepth));
  if (bitmap == nullptr) throw YException(kErrMemory);
  const RMBCString path = folder + name;
  if (!RImageLibrary::ExportImage(*bitmap, path, kImageFormatJPEG)) throw YException(RImageLibrary::GetLastException());
  // The order matters, because the template takes the source first and the text second. The source
  // is percent-encoded for a URL, the text escaped for HTML.
  return {EncodeSource(name.GetStdString()), framework::EscapeHTML(name).GetStdString()};
}

}  // namespace

// For "/home/a/card.v2.html" the folder is "/home/a/" and the name starts with "card", followed by
// the panel's suffix, a dot and the extension from the resources. A name without a dot is used
// whole.
void MakePictureNames(int32_t panelIndex, const RMBCString& pagePath, RMBCString& folder, RMBCString& name) {
  const std::string& path = pagePath.GetStdString();
  const size_t slash = path.find_last_of('/');
  // On Linux the name as stored is the path's own last part.
  const std::string stored = slash == std::string::npos ? path : path.substr(slash + 1);
  folder = RMBCString(slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1));
  name = RMBCString(stored.substr(0, stored.find('.'))) + PanelSuffix(panelIndex) + "." +
         ResourceString(kPictureExtensionString);
}

RIntSize ComputePictureSize(RProject& project, const RIntSize& box, int32_t panelIndex) {
  // The scope object lives until the return, so the printable rectangle below is read while it is
  // in force.
  RPreferPaperScope prefer(project.GetDocument()->GetPrinter(), project.GetPaperSize(),
                           project.GetOrientation() != 0 ? 1 : 0);
  RPanel* panel = project.GetPanel(panelIndex);
  if (panel == nullptr) return RIntSize(0, 0);
  RIntRect rect = panel->GetPrintableRect();
  RIntRect target(0, 0, box.width, box.height);
  if (project.GetCategory() == kBannerCategory) {
    const RIntSize tiles = project.GetTileCount();
    // With 3 tiles across and 2 down, a box of 400 by 400 becomes 1200 by 800.
    target = RIntRect(0, 0, box.width * tiles.width, box.height * tiles.height);
  }
  // An empty rectangle is not scaled and its size is returned as it is.
  if (rect.Width() > 0 && rect.Height() > 0) rect.ShrinkToFit(target);
  return RIntSize(rect.Width(), rect.Height());
}

namespace {

// Tries all three panel names whatever the category; the result is ignored, as a picture that does
// not exist is no error here.
void RemovePictures(const RMBCString& pagePath) {
  for (int32_t index = 0; index < 3; ++index) {
    RMBCString folder, name;
    MakePictureNames(index, pagePath, folder, name);
    DeleteFileA(folder + name);
  }
}

void WritePageAndPictures(RProject& project, const RMBCString& title, const RMBCString& pagePath,
                          const RProjectPictureMaker& wholeProject) {
  const std::string escapedTitle = framework::EscapeHTML(title).GetStdString();
  std::string page;
  // The title fills the first placeholder of a page, so it goes in front of the picture arguments:
  // title, source, text.
  auto withTitle = [&escapedTitle](std::vector<std::string> pictures) {
    pictures.insert(pictures.begin(), escapedTitle);
    return pictures;
  };
  // Joins the arguments of two pictures; with the title in front, a two-picture template receives
  // five.
  auto twice = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  switch (project.GetCategory()) {
    case 0: case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 14: case 15: case 16: case 17:
      page = FillTemplate(ResourceString(kOnePanelPage), withTitle(ExportPanelPicture(project, 0, pagePath, nullptr)));
      break;
    case kBannerCategory:
      page = FillTemplate(ResourceString(kOnePanelPage),
                          withTitle(ExportPanelPicture(project, 0, pagePath, &wholeProject)));
      break;
    case 10: {
      const std::vector<std::string> front = ExportPanelPicture(project, 0, pagePath, nullptr);
      const std::vector<std::string> back = ExportPanelPicture(project, 1, pagePath, nullptr);
      page = FillTemplate(ResourceString(kTwoPanelPage), withTitle(twice(front, back)));
      break;
    }
    case 4: case 12: {
      const std::vector<std::string> front = ExportPanelPicture(project, 0, pagePath, nullptr);
      // Panel 2 is placed before panel 1 on the page. The third picture fills a separate closing
      // template, which gets no title.
      const std::vector<std::string> insideTop = ExportPanelPicture(project, 2, pagePath, nullptr);
      const std::vector<std::string> insideBottom = ExportPanelPicture(project, 1, pagePath, nullptr);
      page = FillTemplate(ResourceString(kThreePanelPage), withTitle(twice(front, insideTop))) +
             FillTemplate(ResourceString(kThreePanelPageEnd), insideBottom);
      break;
    }
    default:
      break;
  }
  // SafeSave returns 0 on success and an errno value otherwise. A full disk has its own code;
  // other failures are reported as a file that could not be opened.
  if (const int error = win::detail::SafeSave(pagePath.ToUtf8(), page))
    throw YException(error == ENOSPC ? kErrDiskFull : kErrFileOpen);
}

}  // namespace

void ExportProjectAsHTML(RProject& project, const RMBCString& title, const RMBCString& pagePath,
                         const RProjectPictureMaker& wholeProject) {
  // Clears pictures of an earlier export to the same path, which may have had more panels: a
  // former three-panel page would otherwise leave two stale pictures beside a one-panel one.
  RemovePictures(pagePath);
  // Nothing of an export that failed is left: its pictures go with it.
  try {
    WritePageAndPictures(project, title, pagePath, wholeProject);
  } catch (...) {
    RemovePictures(pagePath);
    // The bare throw passes on the original exception with its type, after the pictures are
    // removed.
    throw;
  }
}
