/*
 * Plugs the HTML export into the file format interface as a format that can be saved but not
 * opened. Save finds the current project of the attached document and passes it on with a callback
 * for the whole-project picture; the loading side answers null or false.
 */
#include "RHTMLFileFormat.h"

#include <memory>

#include "FrameworkErrors.h"
#include "RFileType.h"
#include "RHTMLExport.h"
#include "RProjectFile.h"
#include "RResourceManager.h"
#include "RStandaloneDocument.h"
#include "RWaitCursor.h"
#include "StringIds.h"

namespace {

constexpr uint32_t kHTMLTypeString = kStrHTMLType;
constexpr uint32_t kHTMLExtensionString = kStrHTMLExtension;

}  // namespace

RStandaloneDocument* RHTMLFileFormat::Load(const RMBCString&) { return nullptr; }

bool RHTMLFileFormat::Save(const RMBCString& path) {
  RWaitCursor wait;
  // The cast yields null for a null document too, so a format built without one ends in the
  // exception below and is never dereferenced.
  auto* projectDocument = dynamic_cast<RProjectFileDocument*>(m_pDocument);
  RProject* project = projectDocument != nullptr ? projectDocument->GetCurrentProject() : nullptr;
  if (project == nullptr) throw YException(kErrUnsupportedFormat);
  RStandaloneDocument& document = *m_pDocument;
  // The callback holds the document by reference, which is enough because it is used during this
  // call.
  ExportProjectAsHTML(*project, RMBCString(document.GetTitle().GetString()), path,
                      [&document](const RIntSize& size, const RSolidColor& background, int bitDepth) {
                        return document.GetPreviewBitmap(size, background, bitDepth);
                      });
  return true;
}

void RHTMLFileFormat::Revert(const RMBCString&, RStandaloneDocument*) {}

bool RHTMLFileFormat::CheckFile(const RMBCString&) { return false; }

// Returns a new object that the caller must delete, as AddFileTypes does through its unique_ptr.
RFileType* RHTMLFileFormat::GetFileType() {
  const RResourceManager& resources = RResourceManager::GetResourceManager();
  return new RFileType(resources.GetResourceString(kHTMLTypeString), resources.GetResourceString(kHTMLExtensionString));
}

void RHTMLFileFormat::AddFileTypes(RFileTypeCollection& types) {
  std::unique_ptr<RFileType> type(GetFileType());
  types.Merge(*type);
}

bool RHTMLFileFormat::IsNativeFormat() { return false; }

RBitmapImage* RHTMLFileFormat::GetThumbnail(const RMBCString&) { return nullptr; }
