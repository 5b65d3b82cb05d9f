/*
 * Keeps a list of components, either borrowed or its own. The copying constructor clones each
 * usable component through an in-memory copy and paste and sets m_fOwned, which makes the
 * destructor delete the list. TakeAt takes one entry out, so the destructor no longer reaches it.
 */
#include "RComponentCollection.h"

#include <memory>

#include "RComponentDocument.h"
#include "RComponentTransfer.h"
#include "RComponentView.h"
#include "RMemoryDataTransfer.h"

RComponentCollection::RComponentCollection(const std::vector<RComponentDocument*>& components)
    : m_Components(components) {}

RComponentCollection::RComponentCollection(const RComponentCollection& other, RDocument* parentDocument,
                                           RView* parentView)
    : m_fOwned(true) {
  // If a later copy throws, this vector deletes the copies made so far; the destructor does not
  // run for a half-built object.
  std::vector<std::unique_ptr<RComponentDocument>> made;
  for (RComponentDocument* component : other.m_Components) {
    auto* view = component != nullptr ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
    // Null entries and components without an active component view are skipped, so the copy can be
    // shorter than its source.
    if (view == nullptr) continue;
    RArray<RComponentView*> views;
    views.InsertAtEnd(view);
    RMemoryDataTransfer transfer;
    framework::CopyComponents(views, transfer);
    std::vector<std::unique_ptr<RComponentDocument>> copies = framework::PasteComponents(transfer, parentView);
    if (copies.empty()) continue;
    copies.front()->SetParentDocument(parentDocument);
    // The special edge's mask is not part of the stored view: the copy shares it.
    if (auto* copied = dynamic_cast<RComponentView*>(copies.front()->GetActiveView()))
      copied->SetSpecialEdge(view->GetSpecialEdgeSettings(), view->GetSpecialEdgeMask());
    made.push_back(std::move(copies.front()));
  }
  for (std::unique_ptr<RComponentDocument>& copy : made) m_Components.push_back(copy.release());
}

RComponentCollection::~RComponentCollection() {
  if (!m_fOwned) return;
  for (auto it = m_Components.rbegin(); it != m_Components.rend(); ++it) delete *it;
}

// The index is not checked and must lie within the list; for an owned list the caller now has to
// delete the result.
RComponentDocument* RComponentCollection::TakeAt(int32_t index) {
  RComponentDocument* taken = m_Components[static_cast<size_t>(index)];
  m_Components.erase(m_Components.begin() + index);
  return taken;
}
