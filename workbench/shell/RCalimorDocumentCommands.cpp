// The document's command map: every command goes to the project (and through it to the
// current panel) first; then the HTML export.
#include <filesystem>
#include <string>

#include "CommandIds.h"
#include "RCalimorDocument.h"
#include "RHTMLFileFormat.h"
#include "RMFCCommandUI.h"
#include "RProject.h"
#include "RSaveAsHTMLData.h"

namespace {

constexpr int32_t kLabelCategory = 6;
constexpr int32_t kRoundLabelCategory = 16;

// The export starts from the document's file name cut at its first '.'; only the name
// is cut, so a folder with a dot in its name stays whole.
RMBCString ExportDefaultPath(const RMBCString& documentPath) {
  const std::filesystem::path path(documentPath.GetBuffer());
  const std::string name = path.filename().string();
  return RMBCString((path.parent_path() / name.substr(0, name.find('.'))).string().c_str());
}

}  // namespace

RCommandMap<RCalimorDocument, RStandaloneDocument> RCalimorDocument::m_CommandMap(RCalimorDocument::BuildCommandMap);

void RCalimorDocument::BuildCommandMap(RCommandMap<RCalimorDocument, RStandaloneDocument>& map) {
  map.AddRoute(&RCalimorDocument::GetProjectTarget);
  map.AddHandlerAndUpdater(kCmdFileExportHtml, &RCalimorDocument::OnExportAsHTMLCommand,
                           &RCalimorDocument::UpdateExportAsHTML);
}

RCommandMapBase* RCalimorDocument::GetRCommandMap() { return &m_CommandMap; }

bool RCalimorDocument::OnExportAsHTML() {
  if (m_pProject == nullptr) return false;
  RSaveAsHTMLData exportData;
  const RMBCString documentPath = GetDocumentFilename();
  if (!documentPath.IsEmpty()) exportData.m_DefaultPath = ExportDefaultPath(documentPath);
  exportData.m_FileFormats.InsertAtEnd(new RHTMLFileFormat(this));
  return OnFileSave(true, &exportData);
}

void RCalimorDocument::OnExportAsHTMLCommand() { OnExportAsHTML(); }

void RCalimorDocument::UpdateExportAsHTML(RMFCCommandUI& commandUI) {
  const int32_t category = m_pProject != nullptr ? m_pProject->GetCategory() : kLabelCategory;
  commandUI.Enable(category != kLabelCategory && category != kRoundLabelCategory);
}
