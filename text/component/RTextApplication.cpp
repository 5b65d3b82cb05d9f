/*
 * Runs the text engine for the life of one global application object and answers the framework's
 * requests for documents, clipboard format ids and the scroll arrow. The constructor starts the
 * engine under the engine lock and keeps its status; Initialize later turns that status into a
 * result and fills the global sentence-end table. The arrow and the scratch document are made on
 * first request, held by raw owning pointers and deleted by the destructor before the engine
 * stops.
 */
#include "RTextApplication.h"

#include <algorithm>
#include <new>

#include "TextEngine.h"
#include "ClipboardFormats.h"
#include "PathResources.h"
#include "FrameworkErrors.h"
#include "RComponentAttributes.h"
#include "RComponentView.h"
#include "RPath.h"
#include "RResourceManager.h"
#include "RReturnAddressDocument.h"
#include "RTextDocument.h"
#include "RTextHost.h"
#include "TextGlobals.h"
#include "win/clipboard.h"

// Construction order within this file: the lock, the face names, the host, then the
// application that starts the engine; destruction runs the other way.
RCriticalSection gEngineLock;
std::vector<uint16_t> gSentenceEndCharacters;
std::set<std::string> gFaceNames;

namespace {

RTextHost gHost;
RTextApplication gApplication;

}  // namespace

// The function-local static registers the name on the first call; later calls return the same id.
// RichTextFormat works the same way.
YDataFormat TextComponentFormat() {
  static const YDataFormat format = RegisterClipboardFormatA(kTextComponentClipboardFormat);
  return format;
}

YDataFormat RichTextFormat() {
  static const YDataFormat format = RegisterClipboardFormatA(kRichTextClipboardFormat);
  return format;
}

RTextApplication& RTextApplication::GetApplication() { return gApplication; }

RTextApplication::RTextApplication() {
  RLock lock(gEngineLock);
  // The callbacks go in before SCEngineInit so that they are in place while the engine starts; the
  // destructor takes them out after SCEngineFini.
  gHost.Install();
  // A failure here must not escape a static constructor: Initialize reports it.
  m_EngineStatus = SCEngineInit(0);
}

RTextApplication::~RTextApplication() {
  RLock lock(gEngineLock);
  // The scratch document is a text document of the engine, so it has to go while the engine still
  // runs.
  if (m_pScratchDocument) {
    m_pScratchDocument->FreeDocumentContents();
    delete m_pScratchDocument;
  }
  gSentenceEndCharacters.clear();
  delete m_pArrowPath;
  gHost.Release();
  // An engine that did not start is not shut down, but the host is released and uninstalled either
  // way.
  if (m_EngineStatus == 0) SCEngineFini();
  gHost.Uninstall();
}

RCommandMapBase* RTextApplication::GetRCommandMap() { return nullptr; }

bool RTextApplication::Initialize(RApplicationGlobals* globals) {
  if (!RApplication::Initialize(globals)) return false;
  if (m_EngineStatus != 0) return false;
  LoadSentenceEndCharacters();
  return true;
}

void RTextApplication::LoadSentenceEndCharacters() {
  gSentenceEndCharacters.clear();
  RResourceManager& resources = RResourceManager::GetResourceManager();
  const auto* data = static_cast<const uint8_t*>(resources.GetResource("TSEC", kSentenceEndResourceId));
  // Without the resource the table falls back to three marks; a resource shorter than two bytes
  // leaves it empty.
  if (!data) {
    gSentenceEndCharacters = {u'.', u'?', u'!'};
    return;
  }
  const uint32_t size = resources.GetResourceSize("TSEC", kSentenceEndResourceId);
  if (size >= 2) {
    const uint32_t count = data[0] | (data[1] << 8);
    // A count the resource cannot hold takes only the codes that are there.
    const uint32_t present = std::min<uint32_t>(count, (size - 2) / 2);
    // The layout is a 16-bit count and then 16-bit codes, low byte first. With size 7 and count 5,
    // present is min(5, (7 - 2) / 2) = 2, and the odd last byte is not read.
    for (uint32_t i = 0; i < present; ++i)
      gSentenceEndCharacters.push_back(static_cast<uint16_t>(data[2 + 2 * i] | (data[3 + 2 * i] << 8)));
  }
  resources.FreeResource(data);
}

void RTextApplication::AppendComponentTypes(RArray<RMBCString>& types) {
  types.InsertAtEnd(kTextComponent);
  types.InsertAtEnd(kReturnAddressComponent);
}

bool RTextApplication::CanPasteDataFormat(YDataFormat format, RMBCString& type) const {
  if (format != TextComponentFormat() && format != RichTextFormat() && format != kPlainTextFormat) return false;
  type = kTextComponent;
  return true;
}

RComponentDocument* RTextApplication::CreateNewDocument(const RComponentAttributes& attributes,
                                                        const RMBCString& type, uint8_t flag) {
  // The caller's attributes are const, so the change is made on a copy. A type other than
  // kTextComponent makes a return address document. Running out of memory gives null; other
  // exceptions reach the caller.
  RComponentAttributes copy = attributes;
  copy.SetVignetteable(false);
  try {
    if (type == RMBCString(kTextComponent)) return new RTextDocument(this, copy, type, flag);
    return new RReturnAddressDocument(this, copy, type, flag);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

RPath* RTextApplication::GetScrollArrowPath() {
  if (m_pArrowPath) return m_pArrowPath;
  RArray<RPoint<int32_t>> points;
  RArray<EPathOperator> operators;
  if (!LoadWarpPathData(kScrollArrowPathId, &points, &operators)) return nullptr;
  auto path = std::make_unique<RPath>();
  std::vector<EPathOperator> ops(operators.Start(), operators.End());
  std::vector<RIntPoint> pts;
  for (const RPoint<int32_t>& p : points) pts.push_back(RIntPoint(p.x, p.y));
  // The member is set after Define succeeds, so a failed path is deleted here and never cached.
  if (!path->Define(ops, pts)) return nullptr;
  m_pArrowPath = path.release();
  return m_pArrowPath;
}

RTextDocument* RTextApplication::GetScratchDocument() {
  if (m_pScratchDocument) return m_pScratchDocument;
  RLock lock(gEngineLock);
  auto document = std::make_unique<RTextDocument>(this, RComponentAttributes(), RMBCString(kTextComponent), 0);
  RComponentView* view = document->CreateView(RRealVectorRect(RRealRect(0, 0, 20000, 20000)), nullptr);
  if (!view) throw YException(kErrMemory);
  document->AddRView(view);
  // Set last: if making the view fails, the unique_ptr deletes the document and the next call
  // starts afresh.
  m_pScratchDocument = document.release();
  return m_pScratchDocument;
}
