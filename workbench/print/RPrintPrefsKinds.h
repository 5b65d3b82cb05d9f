// The thirteen kinds of print preferences: each opens its own print dialog (by its
// dialog template), the test page prints without one, and the banner's sets the
// banner flag.
#pragma once

#include "RPrintPrefs.h"
#include "win/base.h"

// Derives the kinds of print preferences from RPrintPrefs, which keeps all the settings and the
// dialog sequence. A kind that asks the user overrides only CreatePrintDialog and supplies the
// template number it uses. CreatePrintPrefsFor decides which kind a project gets.
class RLabelPrintPrefs : public RPrintPrefs {
 public:
  ~RLabelPrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  static constexpr UINT kDialogTemplate = 1510;
};

// Replaces RunPrintDialog rather than CreatePrintDialog, because the base version returns false
// when there is no dialog, which would stop the print.
class RTestPagePrefs : public RPrintPrefs {
 public:
  ~RTestPagePrefs() override = default;
  // Prints at once.
  bool RunPrintDialog() override { return true; }
};

class RSignPrintPrefs : public RPrintPrefs {
 public:
  ~RSignPrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  static constexpr UINT kDialogTemplate = 1509;
};

// Shares categories 1, 4 and 12 with RHalfPageCardPrintPrefs; the project type decides between
// them.
class RCertificatePrintPrefs : public RPrintPrefs {
 public:
  ~RCertificatePrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  static constexpr UINT kDialogTemplate = 1511;
};

class RCalendarPrintPrefs : public RPrintPrefs {
 public:
  ~RCalendarPrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  static constexpr UINT kDialogTemplate = 1512;
};

class RLetterheadPrintPrefs : public RPrintPrefs {
 public:
  ~RLetterheadPrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  static constexpr UINT kDialogTemplate = 1513;
};

class RHalfPageCardPrintPrefs : public RPrintPrefs {
 public:
  ~RHalfPageCardPrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  static constexpr UINT kDialogTemplate = 1514;
};

class RBusinessCardPrintPrefs : public RPrintPrefs {
 public:
  ~RBusinessCardPrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  static constexpr UINT kDialogTemplate = 1515;
};

class RPostCardPrintPrefs : public RPrintPrefs {
 public:
  ~RPostCardPrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  static constexpr UINT kDialogTemplate = 1516;
};

class RPhotoPrintPrefs : public RPrintPrefs {
 public:
  ~RPhotoPrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  static constexpr UINT kDialogTemplate = 1519;
};

// For project type 27 the factory changes the feed position from the default 2 to 6.
class REnvelopePrintPrefs : public RPrintPrefs {
 public:
  ~REnvelopePrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  static constexpr UINT kDialogTemplate = 1517;
};

class RStatementPrintPrefs : public RPrintPrefs {
 public:
  ~RStatementPrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  // Lies outside the run 1509 to 1519 that the other templates fill, so the numbers cannot be
  // derived by counting.
  static constexpr UINT kDialogTemplate = 11422;
};

class RBannerPrintPrefs : public RPrintPrefs {
 public:
  // Set in the body because a constructor's initialiser list cannot name a base class's member.
  // Read later replaces it with the stored flag.
  RBannerPrintPrefs() { m_fBannerFlag = true; }
  ~RBannerPrintPrefs() override = default;
  RPrintDialogInterface* CreatePrintDialog() override;
  static constexpr UINT kDialogTemplate = 1518;
};
