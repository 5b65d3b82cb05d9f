/*
 * Builds a GDI region from a stored polygon and tests points against it.
 */
#include "cDSSHotspot.h"

cDSSHotspot::cDSSHotspot(const dss::DSSHotspotRecord& record) : m_url(record.url) {
  for (int i = 0; i < record.region.count; ++i) m_vertices.push_back(POINT{record.region.x[i], record.region.y[i]});
  // A record without points leaves the region null, and contains then answers false.
  if (!m_vertices.empty()) {
    m_region = CreatePolygonRgn(m_vertices.data(), static_cast<int>(m_vertices.size()), ALTERNATE);
  }
}

cDSSHotspot::~cDSSHotspot() {
  if (m_region) DeleteObject(m_region);
}

bool cDSSHotspot::contains(int x, int y) const { return m_region && PtInRegion(m_region, x, y); }
