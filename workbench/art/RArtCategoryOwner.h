// The application's last art category: one number the art, frame, backdrop, border and
// line browsers share, 0 when the program starts and never saved. The program's
// application object carries it; browsers reach it through the running application.
#pragma once

#include <cstdint>

class RArtCategoryOwner {
 public:
  virtual ~RArtCategoryOwner() = default;

  int32_t GetLastArtCategory() const { return m_LastArtCategory; }
  void SetLastArtCategory(int32_t category) { m_LastArtCategory = category; }

  // The running application's, or null when it keeps none.
  static RArtCategoryOwner* GetRunning();

 private:
  int32_t m_LastArtCategory = 0;
};
