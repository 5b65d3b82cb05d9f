// The application's one text caret (in the application globals): the view that owns
// it, where it stands in that view's local units, and how often it is hidden. It is
// drawn by the window system's caret of the owner's window, when there is one.
#pragma once

#include "RRect.h"

class RView;

class RCaret {
 public:
  RCaret() = default;
  ~RCaret();
  RCaret(const RCaret&) = delete;
  RCaret& operator=(const RCaret&) = delete;

  // A new owner (null for none) starts with the caret hidden once.
  void SetCaretOwner(RView* owner);
  RView* GetCaretOwner() const { return m_pOwner; }
  // Where the caret stands: a rectangle of the owner's local units.
  void SetCaretRect(const RRealRect& rect);
  const RRealRect& GetCaretRect() const { return m_Rect; }
  // Hides nest: the caret shows when every HideCaret has had its ShowCaret.
  void ShowCaret();
  void HideCaret();
  bool IsCaretVisible() const { return m_pOwner != nullptr && m_HideLevel == 0; }
  // Forgets a view that goes away.
  void ForgetView(const RView* view);

 private:
  void UpdateWindowCaret();

  RView* m_pOwner = nullptr;
  RRealRect m_Rect;
  int m_HideLevel = 1;
  void* m_pWindow = nullptr;
};

// Keeps the application's caret hidden while it lives.
class RAutoCaret {
 public:
  RAutoCaret();
  ~RAutoCaret();
  RAutoCaret(const RAutoCaret&) = delete;
  RAutoCaret& operator=(const RAutoCaret&) = delete;

 private:
  RCaret* m_pCaret;
};
