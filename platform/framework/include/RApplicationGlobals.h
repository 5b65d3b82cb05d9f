// What the framework shares with every module of the process: the main program fills
// one record at start-up and hands it to each plug-in's InitializeComponent. The first
// field is fixed (plug-ins reach the colour dialog through it); the rest is ours.
#pragma once

#include <cstdint>

#include "RMBCString.h"

class RApplication;
class RCaret;
class RComponentManager;
class RCursor;
class RResourceManager;
class RScript;

// Makes the program's colour-dialog interface for `interfaceId` into `result`; false
// when it cannot (the caller then owns nothing).
typedef bool (*YColorDialogFactory)(uint32_t interfaceId, void** result);

struct RApplicationGlobals {
  YColorDialogFactory m_pColorDialogFactory = nullptr;
  RResourceManager* m_pResourceManager = nullptr;
  RComponentManager* m_pComponentManager = nullptr;
  // Font names separated by "|", and how many there are.
  RMBCString m_FontList;
  uint32_t m_FontCount = 0;
  // 1: US. Bit 0: US paper sizes; bit 1: the picker starts on A4.
  uint32_t m_PaperRegion = 1;
  bool m_fAuthoring = false;
  bool m_fBusy = false;
  bool m_f32BitEditing = true;
  RCaret* m_pCaret = nullptr;
  RCursor* m_pCursor = nullptr;
  // Null unless scripting is on.
  RScript* m_pScript = nullptr;
  // The largest side, in device pixels, that a component is rendered at in one piece.
  uint32_t m_LargestRenderingSize = 4096;
  // Non-zero keeps the missing-collection alert from showing.
  uint8_t m_SilenceMissingCollectionAlert = 0;
  RApplication* m_pApplication = nullptr;

  // Fills the font list with the installed font families: each face name once,
  // sorted without regard to case, vertical faces ("@...") left out.
  void BuildFontList();
};
