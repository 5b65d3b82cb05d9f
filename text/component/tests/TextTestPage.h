// What the text component's tests share: a page to place blocks on, a document with
// its page, a collector for the engine's text writers and the plug-in's entries.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "RDocument.h"
#include "RPaneView.h"

namespace text_test {

class RPage : public RPaneView {
 public:
  explicit RPage(RDocument* document) : RPaneView(document, nullptr) {}
  RRealSize GetSize() const override { return RRealSize(8 * 1440, 8 * 1440); }
};

// A document with its page; the page goes first, as a window view would.
template <class Document = RDocument>
struct RSheetOf {
  Document document;
  std::unique_ptr<RPage> page = std::make_unique<RPage>(&document);
  ~RSheetOf() { page.reset(); }
};
using RSheet = RSheetOf<>;

// Appends what the engine writes to the std::string behind `context`.
inline int32_t CollectBytes(void* context, const void* bytes, int32_t length) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(bytes), static_cast<size_t>(length));
  return length;
}

// Sets `entry` to the loaded plug-in's function of the mangled `name`, null if absent.
template <class Entry>
void FindEntry(void* module, Entry& entry, const char* name) {
  entry = reinterpret_cast<std::remove_reference_t<Entry>>(dlsym(module, name));
}

}  // namespace text_test
