/*
 * Routes commands, control notifications and update requests to handlers through message maps
 * chained from derived class to base. OnCmdMsg splits the code into message and notification code,
 * walks the maps and either calls the first fitting entry or only reports it. CCmdUI::DoUpdate
 * builds on this: it asks the target to update an item, then may probe for a command handler to
 * decide whether the item is greyed.
 */
#include "mfc/CCmdTarget.h"

#include "mfc/CCmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

// The list holds just the end mark, which stops the entry loops; each map needs one.
const AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, {.cmd_v = nullptr}}};
const AFX_MSGMAP kRootMap = {nullptr, kNoEntries};

bool Matches(const AFX_MSGMAP_ENTRY& entry, UINT message, UINT code, UINT id) {
  // A registered message gets its number at run time, so the entry holds a pointer that is read at
  // each match.
  UINT entryMessage = entry.pRegisteredMessage != nullptr ? *entry.pRegisteredMessage : entry.nMessage;
  return entryMessage == message && entry.nCode == code && id >= entry.nID && id <= entry.nLastID;
}

// A range test: the command and notify signatures must stay together between these two values.
bool IsCommandSignature(UINT sig) { return sig >= AfxSig_cmd_v && sig <= AfxSig_notify_b_u; }

// Calls the entry's handler as its signature says. Command entries only.
BOOL DispatchCommand(CCmdTarget* target, UINT id, int code, const AFX_MSGMAP_ENTRY& entry, void* extra) {
  const zyl::mfc::MessageMapFunction& f = entry.pfn;
  AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(extra);
  const bool isNotify = entry.nSig >= AfxSig_notify_v;
  if (isNotify && notify == nullptr) return FALSE;  // a WM_NOTIFY entry needs its record
  switch (entry.nSig) {
    case AfxSig_cmd_v:
      (target->*f.cmd_v)();
      return TRUE;
    case AfxSig_cmd_b:
      return (target->*f.cmd_b)();
    case AfxSig_cmd_v_u:
      (target->*f.cmd_v_u)(id);
      return TRUE;
    case AfxSig_cmd_b_u:
      return (target->*f.cmd_b_u)(id);
    case AfxSig_cmd_ui: {
      CCmdUI* ui = static_cast<CCmdUI*>(extra);
      if (ui == nullptr || code != CN_UPDATE_COMMAND_UI) return FALSE;
      // Cleared before the call, so that it is set afterwards only if the handler asked for
      // routing to go on; the result is then FALSE.
      ui->m_bContinueRouting = FALSE;
      (target->*f.cmd_ui)(ui);
      return !ui->m_bContinueRouting;
    }
    case AfxSig_notify_v:
      (target->*f.notify_v)(notify->pNMHDR, notify->pResult);
      return TRUE;
    case AfxSig_notify_b:
      return (target->*f.notify_b)(notify->pNMHDR, notify->pResult);
    case AfxSig_notify_v_u:
      (target->*f.notify_v_u)(id, notify->pNMHDR, notify->pResult);
      return TRUE;
    case AfxSig_notify_b_u:
      return (target->*f.notify_b_u)(id, notify->pNMHDR, notify->pResult);
    default:
      return FALSE;
  }
}

}  // namespace

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() { return &kRootMap; }

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code,
                                                            UINT id) {
  // Derived maps come first, so their entries hide equal ones of the base classes.
  for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry)
      if (Matches(*entry, message, code, id)) return entry;
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  UINT message = WM_COMMAND;
  UINT entryCode = static_cast<UINT>(code);
  if (code != CN_UPDATE_COMMAND_UI) {
    // A notification carries its message in the high word: 0x004E0005 is WM_NOTIFY (0x004E) with
    // code 5. A high word of 0 leaves WM_COMMAND. An update code is compared whole.
    if (HIWORD(code) != 0) message = HIWORD(code);
    entryCode = LOWORD(code);
  }
  // Entries of other kinds (window messages) never take a command, even when their
  // message and code happen to match.
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry) {
      if (!IsCommandSignature(entry->nSig) || !Matches(*entry, message, entryCode, id)) continue;
      // With handlerInfo given, this is only a question: the entry is reported and the handler
      // does not run.
      if (handlerInfo != nullptr) {
        handlerInfo->pTarget = this;
        handlerInfo->pEntry = entry;
        return TRUE;
      }
      // The first fitting entry decides, even when it answers FALSE; base maps are not tried after
      // it.
      return DispatchCommand(this, id, code, *entry, extra);
    }
  }
  return FALSE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  // Items without a usable id are left alone and count as handled.
  if (target == nullptr || m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;
  m_bEnableChanged = FALSE;
  BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  // An item that no update handler enabled or disabled is greyed if its command has no handler
  // either. The probe passes info, so the command itself is not carried out.
  if (disableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    if (!target->OnCmdMsg(m_nID, CN_COMMAND, this, &info)) Enable(FALSE);
  }
  return handled;
}
