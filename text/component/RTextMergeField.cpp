/*
 * Produces the text that a merge field shows in a given view. GetFieldText checks the host context
 * against the set of registered views, creates a field object for the one call, copies its
 * characters and releases it. A view must therefore be registered before its fields give text, and
 * unregistered before it goes away.
 */
#include "RTextMergeField.h"

#include <new>
#include <set>

#include "RComponentDocument.h"
#include "RMergeData.h"
#include "RMergeEntry.h"
#include "RTextView.h"
#include "win/codepage.h"

namespace {

std::set<const void*>& FieldViews() {
  static std::set<const void*> views;
  return views;
}

// The content as engine characters (the text is Windows-1252).
std::u16string Characters(const RMBCString& text) {
  const char* bytes = text;
  const int length = static_cast<int>(text.GetStringLength());
  std::u16string out(static_cast<size_t>(length), u'\0');
  if (length == 0) return out;
  // Windows-1252 has one byte per character, so length units are enough. A failed conversion
  // returns 0 and gives an empty string.
  const int made = MultiByteToWideChar(1252, 0, bytes, length, out.data(), length);
  out.resize(made > 0 ? static_cast<size_t>(made) : 0);
  return out;
}

}  // namespace

clFieldImp::~clFieldImp() { delete[] m_pText; }

void clFieldImp::Release() { delete this; }

void clFieldImp::GetContent(const uint16_t*& characters, int32_t& count, RTextView& view, void*) {
  // Pointers handed out by an earlier call end here.
  delete[] m_pText;
  m_pText = nullptr;
  m_Length = 0;
  const RMBCString* content = nullptr;
  RMergeEntry* entry = view.GetMergeEntry();
  // A preview without an entry falls through to the caption.
  if (view.IsMergePreview() && entry) {
    content = &entry->GetField(m_Id);
  } else if (RComponentDocument* document = view.GetComponentDocument()) {
    if (RDocument* top = document->GetTopLevelDocument())
      if (RMergeData* data = top->GetMergeData(false)) content = &data->GetFieldCaption(m_Id);
  }
  if (content) {
    const std::u16string text = Characters(*content);
    m_Length = static_cast<int32_t>(text.size());
    m_pText = new (std::nothrow) uint16_t[text.size() + 1];
    if (m_pText)
      for (size_t i = 0; i < text.size(); ++i) m_pText[i] = text[i];
  }
  characters = m_pText;
  count = m_Length;
}

clField* HostNewField(void*, uint8_t id) { return new (std::nothrow) clFieldImp(id); }

void RegisterFieldView(RTextView* view) { FieldViews().insert(static_cast<void*>(view)); }

void UnregisterFieldView(RTextView* view) { FieldViews().erase(static_cast<void*>(view)); }

bool GetFieldText(void* hostContext, uint8_t id, std::u16string& text) {
  text.clear();
  // The lookup compares addresses only, so an unknown pointer is rejected before it is cast or
  // read.
  if (!hostContext || FieldViews().count(hostContext) == 0) return false;
  clField* field = HostNewField(nullptr, id);
  if (!field) return false;
  const uint16_t* characters = nullptr;
  int32_t count = 0;
  field->GetContent(characters, count, *static_cast<RTextView*>(hostContext), nullptr);
  // After a failed allocation the pointer is null although the count may not be 0, so the pointer
  // decides.
  if (characters)
    for (int32_t i = 0; i < count; ++i) text.push_back(static_cast<char16_t>(characters[i]));
  field->Release();
  return !text.empty();
}
