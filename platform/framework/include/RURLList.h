// The web links of a document: each address once, under an id that stays while the
// list lives.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RMBCString.h"

class RArchive;

class RURL {
 public:
  typedef uint32_t YURLId;
  RURL(YURLId id, const RMBCString& url) : m_Id(id), m_URL(url) {}
  YURLId GetID() const { return m_Id; }
  const RMBCString& GetURL() const { return m_URL; }

 private:
  YURLId m_Id;
  RMBCString m_URL;
};

class RURLList {
 public:
  // The entry for `url`: the one there already, or a new one. The list keeps it.
  RURL* AddURL(const RMBCString& url);
  // Null when no entry has the id.
  RURL* FindURL(RURL::YURLId id) const;
  uint32_t GetURLCount() const { return static_cast<uint32_t>(m_URLs.size()); }
  void Empty() { m_URLs.clear(); }

  // Stored form: uint32 count, then per entry uint32 id and the address (RMBCString).
  // A count or id that does not fit throws kErrDamagedFile and leaves the list alone.
  void WriteURLList(RArchive& archive) const;
  void ReadURLList(RArchive& archive);

 private:
  std::vector<std::unique_ptr<RURL>> m_URLs;
  RURL::YURLId m_NextId = 1;
};
