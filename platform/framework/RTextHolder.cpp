/*
 * Puts RTF into a data transfer under the registered rich text format and fetches it back out as a
 * string.
 */
#include <string>

#include "ClipboardFormats.h"
#include "RBuffer.h"
#include "RMemoryDataTransfer.h"
#include "RTextInterface.h"
#include "win/clipboard.h"

YDataFormat GetRichTextDataFormat() {
  // Registered once, on first use; Windows gives the same id to every program that registers this
  // name.
  static const YDataFormat format = RegisterClipboardFormatA(kRichTextClipboardFormat);
  return format;
}

RRTFTextHolder::RRTFTextHolder(const void* rtf, size_t length) : m_pDataTransfer(std::make_unique<RMemoryDataTransfer>()) {
  m_pDataTransfer->SetData(GetRichTextDataFormat(), rtf, static_cast<YDataLength>(length));
}

RRTFTextHolder::~RRTFTextHolder() = default;

std::string GetHolderRTF(const RComponentDataHolder* holder) {
  const auto* text = dynamic_cast<const RTextHolder*>(holder);
  // No holder, another kind of holder and missing RTF all give an empty string, so callers cannot
  // tell them apart.
  if (text == nullptr || text->GetDataTransfer() == nullptr) return std::string();
  const RBuffer* rtf = text->GetDataTransfer()->GetDataInPlace(GetRichTextDataFormat());
  if (rtf == nullptr || rtf->GetBufferSize() == 0) return std::string();
  // The size is passed along because the bytes need not end in a zero.
  return std::string(reinterpret_cast<const char*>(rtf->GetBuffer()), rtf->GetBufferSize());
}
