// A clickable polygon of the splash image and the web address it opens.
#pragma once

#include <string>
#include <vector>

#include "DSSRecord.h"
#include "win/gdi.h"

class cDSSHotspot {
 public:
  explicit cDSSHotspot(const dss::DSSHotspotRecord& record);
  ~cDSSHotspot();
  cDSSHotspot(const cDSSHotspot&) = delete;
  cDSSHotspot& operator=(const cDSSHotspot&) = delete;

  // Client coordinates of the splash window, which are image pixels.
  bool contains(int x, int y) const;
  const std::string& url() const { return m_url; }

 private:
  std::string m_url;
  std::vector<POINT> m_vertices;
  HRGN m_region = nullptr;
};
