/*
 * Keeps a list of distinct URLs, each under a numeric id. The ids are written and read along with
 * the URLs, so an id still finds its URL after loading.
 */
#include "RURLList.h"

#include "FrameworkErrors.h"
#include "RArchive.h"

RURL* RURLList::AddURL(const RMBCString& url) {
  for (const std::unique_ptr<RURL>& entry : m_URLs) {
    if (entry->GetURL() == url) return entry.get();
  }
  // Entries are held by pointer, so an RURL returned earlier stays valid when the vector grows.
  m_URLs.push_back(std::make_unique<RURL>(m_NextId++, url));
  return m_URLs.back().get();
}

RURL* RURLList::FindURL(RURL::YURLId id) const {
  for (const std::unique_ptr<RURL>& entry : m_URLs) {
    if (entry->GetID() == id) return entry.get();
  }
  return nullptr;
}

void RURLList::WriteURLList(RArchive& archive) const {
  archive << static_cast<uint32_t>(m_URLs.size());
  for (const std::unique_ptr<RURL>& entry : m_URLs) archive << entry->GetID() << entry->GetURL();
}

void RURLList::ReadURLList(RArchive& archive) {
  uint32_t count = 0;
  archive >> count;
  // Filled apart from m_URLs, so a damaged archive throws and leaves the current list as it was.
  std::vector<std::unique_ptr<RURL>> urls;
  RURL::YURLId nextId = 1;
  for (uint32_t i = 0; i < count; ++i) {
    RURL::YURLId id = 0;
    RMBCString url;
    archive >> id >> url;
    // Id 0 is never given, and an id stands for one address only.
    if (id == 0 || id == UINT32_MAX) throw YException(kErrDamagedFile);
    for (const std::unique_ptr<RURL>& entry : urls) {
      if (entry->GetID() == id) throw YException(kErrDamagedFile);
    }
    urls.push_back(std::make_unique<RURL>(id, url));
    // Ids 3, 7 and 5 leave nextId at 8, so later additions cannot collide. UINT32_MAX was refused
    // above because adding one would wrap to 0.
    if (id >= nextId) nextId = id + 1;
  }
  // Frees the old entries; pointers obtained from them end here.
  m_URLs = std::move(urls);
  m_NextId = nextId;
}
