// Searches many collection files of one type at once: one reader (a search collection or
// a category reader) per file, walked together so that the matches of all files come out
// merged: items by name, or newest collection first when sorting by date; categories by
// order number. Readers on equal names (or order numbers) go in array order.
//
// Damage (61449 or any other code while a reader is made or opened) is told with string
// 6511 and that file is left out; during the walk it ends the walk with the results found
// so far. A code from a match test or the progress handler goes to ReportException.
#pragma once

#include <algorithm>
#include <limits>
#include <type_traits>
#include <vector>

#include "ComparePrimarySortKeys.h"
#include "FrameworkErrors.h"
#include "RAlert.h"
#include "RArray.h"
#include "RChunkStorage.h"
#include "RObject.h"
#include "RSearchCollection.h"
#include "SearchResult.h"
#include "StringIds.h"
#include "mfc/CWnd.h"
#include "win/system/locale.h"

// Sent to the progress window for every match and every 50th record scanned:
// wParam the matches found, lParam the records scanned.
inline constexpr UINT kSearchProgressMessage = WM_USER + 100;
inline constexpr uint32_t kDamagedCollectionMessage = kStrDamagedCollectionMessage;

template <class T>
class RCollectionSearcher : public RObject {
 public:
  // One reader per storage, in array order; the array must outlive the searcher.
  explicit RCollectionSearcher(RArray<RChunkStorage*>& collections);
  // The same, as the project picker passes its copy of the array.
  explicit RCollectionSearcher(RArray<RChunkStorage*>* collections) : RCollectionSearcher(*collections) {}
  ~RCollectionSearcher() override;
  RCollectionSearcher(const RCollectionSearcher&) = delete;
  RCollectionSearcher& operator=(const RCollectionSearcher&) = delete;
  void Validate() const {}

  void SetCriteria(const RSearchCriteria* criteria);
  // Empties the results and, unless `skip`, fills them by the merged walk. The array is
  // the searcher's, valid until the next Search.
  RArray<SearchResult>* Search(bool skip = false);
  // The sum of the readers' counts; a reader that fails is told and counts 0.
  uint32_t GetTotalItemCount();
  // Search collections only: newest collection first.
  void SetSortOrder(bool byDate);

  // The window told of the progress (null for none; not owned).
  void SetProgressWindow(CWnd* window) { m_pProgressWindow = window; }
  // Ends a running search at its next advance; a search clears it when it starts.
  void StopSearch() { m_fStop = 1; }
  bool IsStopped() const { return m_fStop != 0; }

 private:
  static constexpr bool kItems = std::is_base_of_v<RSearchCollection, T>;
  static constexpr uint32_t kProgressInterval = 50;
  static constexpr int32_t kResultsGrowBy = 64;

  // A reader in the walk, with its place in the array that breaks ties.
  struct RWalkEntry {
    T* object;
    size_t index;
  };

  // Below 0 when `a` goes first.
  static int Compare(const T* a, const T* b);
  static bool Before(const RWalkEntry& a, const RWalkEntry& b) {
    const int order = Compare(a.object, b.object);
    return order < 0 || (order == 0 && a.index < b.index);
  }
  // Moves the first reader past those that now go before it.
  static void SortFirst(std::vector<RWalkEntry>& walk);
  static void TellDamaged() { RAlert().AlertUser(kDamagedCollectionMessage); }
  void Walk();
  // Doubles a full result array's room, so that a few matches take little memory and
  // many take few copies.
  void MakeRoomForResult();

  RArray<RChunkStorage*>& m_Collections;
  RArray<SearchResult> m_Results{kResultsGrowBy};
  RArray<T*> m_Objects{64};
  uint32_t m_fStop = 0;
  CWnd* m_pProgressWindow = nullptr;
};

template <class T>
RCollectionSearcher<T>::RCollectionSearcher(RArray<RChunkStorage*>& collections) : m_Collections(collections) {
  for (RChunkStorage* storage : m_Collections) {
    T* object = nullptr;
    try {
      object = new T(storage);
    } catch (YException) {
      TellDamaged();
      break;
    }
    m_Objects.InsertAtEnd(object);
  }
}

template <class T>
RCollectionSearcher<T>::~RCollectionSearcher() {
  for (T* object : m_Objects) delete object;
}

template <class T>
void RCollectionSearcher<T>::SetCriteria(const RSearchCriteria* criteria) {
  for (T* object : m_Objects) object->SetCriteria(criteria);
}

template <class T>
void RCollectionSearcher<T>::SetSortOrder(bool byDate) {
  if constexpr (kItems) {
    for (T* object : m_Objects) object->SetSortByDate(byDate);
  }
}

template <class T>
uint32_t RCollectionSearcher<T>::GetTotalItemCount() {
  uint32_t total = 0;
  for (T* object : m_Objects) {
    try {
      total += object->GetItemCount();
    } catch (YException) {
      TellDamaged();
    }
  }
  return total;
}

template <class T>
int RCollectionSearcher<T>::Compare(const T* a, const T* b) {
  if (a->IsDone() || b->IsDone()) return static_cast<int>(a->IsDone()) - static_cast<int>(b->IsDone());
  if constexpr (kItems) {
    if (a->GetSortByDate() && !(a->GetCollectionDate() == b->GetCollectionDate())) {
      return b->GetCollectionDate() < a->GetCollectionDate() ? -1 : 1;
    }
    switch (ComparePrimarySortKeys(LOCALE_USER_DEFAULT, NORM_IGNORECASE | SORT_STRINGSORT, a->GetName(), -1,
                                   b->GetName(), -1)) {
      case CSTR_LESS_THAN: return -1;
      case CSTR_GREATER_THAN: return 1;
      default: return 0;
    }
  } else {
    return static_cast<int>(a->GetOrderNumber()) - static_cast<int>(b->GetOrderNumber());
  }
}

template <class T>
void RCollectionSearcher<T>::SortFirst(std::vector<RWalkEntry>& walk) {
  for (size_t i = 0; i + 1 < walk.size() && Before(walk[i + 1], walk[i]); ++i) std::swap(walk[i], walk[i + 1]);
}

template <class T>
RArray<SearchResult>* RCollectionSearcher<T>::Search(bool skip) {
  m_Results.Empty();
  if (skip || m_Objects.Count() == 0) return &m_Results;
  // The results grow as they are found: the progress window may show them meanwhile.
  try {
    Walk();
  } catch (YException code) {
    ReportException(code);
  }
  return &m_Results;
}

template <class T>
void RCollectionSearcher<T>::MakeRoomForResult() {
  const int32_t count = m_Results.Count();
  if (count < kResultsGrowBy || count < m_Results.Capacity()) return;
  // The array grows by its fixed step: it takes copies of itself to grow to twice its
  // size at once, and drops them again.
  m_Results.AppendRange(m_Results.Start(), m_Results.End());
  while (m_Results.Count() > count) m_Results.RemoveAt(m_Results.End() - 1);
}

template <class T>
void RCollectionSearcher<T>::Walk() {
  uint32_t scanned = 0;
  m_fStop = 0;
  std::vector<RWalkEntry> walk;
  for (T* object : m_Objects) {
    try {
      object->Open();
      object->NextItem();
      walk.push_back(RWalkEntry{object, walk.size()});
    } catch (YException) {
      TellDamaged();
    }
  }
  std::sort(walk.begin(), walk.end(), Before);
  while (!walk.empty() && !walk.front().object->IsDone()) {
    T* current = walk.front().object;
    ++scanned;
    const bool match = current->Matches();
    if (match) {
      MakeRoomForResult();
      m_Results.InsertAtEnd(SearchResult{current->GetCollectionStorage(), current->GetDataPosition(),
                                         current->GetName(), current->GetItemId()});
    }
    if (m_pProgressWindow && (match || scanned % kProgressInterval == 0)) {
      m_pProgressWindow->SendMessage(kSearchProgressMessage, static_cast<WPARAM>(m_Results.Count()),
                                     static_cast<LPARAM>(scanned));
    }
    if (m_fStop) return;
    try {
      if constexpr (kItems) {
        // Records that cannot match are passed in place, short of the next one the
        // progress window is told of.
        const uint32_t most = m_pProgressWindow ? kProgressInterval - 1 - scanned % kProgressInterval : std::numeric_limits<uint32_t>::max();
        scanned += current->NextCandidate(most);
      } else {
        current->NextItem();
      }
    } catch (YException) {
      TellDamaged();
      return;
    }
    SortFirst(walk);
  }
}
