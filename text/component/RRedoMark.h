// Marks an action as redoing while its base Redo runs Do again, so Do can restore
// what it kept instead of doing the work a second time. The flag is cleared however
// the scope ends.
#pragma once

class RRedoMark {
 public:
  explicit RRedoMark(bool& redoing) : m_Redoing(redoing) { m_Redoing = true; }
  ~RRedoMark() { m_Redoing = false; }
  RRedoMark(const RRedoMark&) = delete;
  RRedoMark& operator=(const RRedoMark&) = delete;

 private:
  bool& m_Redoing;
};
