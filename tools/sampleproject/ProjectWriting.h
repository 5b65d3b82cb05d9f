// Making a project's components as a user does, for the tools and benchmarks that
// write projects through the program itself.
#pragma once

#include <memory>
#include <string>

#include "RComponentView.h"

class RCalimorDocument;
class RComponentManager;
class RPanelView;

namespace project_writing {

// A component of the type filling `area` of the panel, as one undoable step; its view.
RComponentView* AddComponent(RComponentManager& components, RCalimorDocument& document, RPanelView& view,
                             const char* type, const RRealRect& area);

// The view's interface of that id as its own class, or null.
template <typename T>
std::unique_ptr<T> InterfaceOf(RComponentView& view, uint32_t id) {
  std::unique_ptr<RInterface> found(view.GetInterface(id));
  T* typed = dynamic_cast<T*>(found.get());
  if (typed != nullptr) found.release();
  return std::unique_ptr<T>(typed);
}

// The picture's bytes kept in the component, with no path to where they came from.
bool LoadPhoto(RComponentView& view, const std::string& pictureFile);

// Types the text (Windows-1252) into the component as a user does: in place of the first
// text, in `size` twentieths of a point when it is not 0.
void TypeText(RComponentView& view, const std::string& text, int size = 0);

}  // namespace project_writing
