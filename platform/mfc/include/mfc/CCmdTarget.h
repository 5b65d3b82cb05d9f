// The root of everything that receives commands: its message map is searched by
// OnCmdMsg for command, update and notification entries.
#pragma once

#include "mfc/CObject.h"
#include "mfc/MessageMap.h"

// What OnCmdMsg tells a caller that asked whether a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  const AFX_MSGMAP_ENTRY* pEntry;
};

// The extra argument of WM_NOTIFY entries.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;

  // Routes command `id` with `code`: CN_COMMAND (extra unused), CN_UPDATE_COMMAND_UI
  // (extra: the CCmdUI), or MAKELONG(notification, WM_COMMAND / WM_NOTIFY, either
  // plus WM_REFLECT_BASE) for control notifications (extra: the AFX_NOTIFY of
  // WM_NOTIFY). The first entry of this class's map, then of its bases', whose
  // message, code and id range match, handles it. With `handlerInfo`, nothing is
  // called: the entry found is described and TRUE returned. TRUE when handled
  // (an _EX handler and an update handler that asked to continue routing decide).
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

  // The entry of the map chain for a message (not a command), or null.
  static const AFX_MSGMAP_ENTRY* PASCAL FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

  // Wait cursor while a long command runs; nested calls count.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

 protected:
  static const AFX_MSGMAP* PASCAL GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};
