// An ordered list of component documents. A list made from components placed elsewhere
// only names them; a copy (made through the component data in memory, as the clipboard
// carries it) owns its new components until they are taken out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class RComponentDocument;
class RDocument;
class RView;

class RComponentCollection {
 public:
  RComponentCollection() = default;
  // Names `components`; never deletes them.
  explicit RComponentCollection(const std::vector<RComponentDocument*>& components);
  // New copies of the components of `other`, each with the look of its active view:
  // their parent document is `parentDocument` and their views' parent `parentView`
  // (either may be null). Thrown error codes pass on, nothing made is kept.
  RComponentCollection(const RComponentCollection& other, RDocument* parentDocument, RView* parentView = nullptr);
  ~RComponentCollection();
  RComponentCollection(const RComponentCollection&) = delete;
  RComponentCollection& operator=(const RComponentCollection&) = delete;

  int32_t Count() const { return static_cast<int32_t>(m_Components.size()); }
  RComponentDocument* operator[](int32_t index) const { return m_Components[static_cast<size_t>(index)]; }
  // The component at `index`, out of the collection: the caller owns a copied one.
  RComponentDocument* TakeAt(int32_t index);

 private:
  std::vector<RComponentDocument*> m_Components;
  bool m_fOwned = false;
};
