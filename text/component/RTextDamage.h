// An engine damage list for the scope.
#pragma once

#include "ConvertEngineStatus.h"
#include "TextEngine.h"

class RTextDamage {
 public:
  RTextDamage() { ConvertEngineStatus(SCRedispListNew(m_pList)); }
  ~RTextDamage() { SCRedispListDelete(m_pList); }
  // Not copyable, because two owners would delete the same engine list twice.
  RTextDamage(const RTextDamage&) = delete;
  RTextDamage& operator=(const RTextDamage&) = delete;
  scRedispList* Get() const { return m_pList; }

 private:
  scRedispList* m_pList = nullptr;
};
