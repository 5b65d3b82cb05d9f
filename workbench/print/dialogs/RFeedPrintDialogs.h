// The print dialogs of envelopes and half sheets: the plain preview with a picture of
// how the sheet is fed and "Modifica posizione..." to change it.
#pragma once

#include <cstdint>

#include "RBitmapButton.h"
#include "RBitmapStatic.h"
#include "RPreviewPrintDialogs.h"

// What the two dialogs share: the feed values, their picture, the button.
class RFeedPrintDialog : public RStandardPreviewPrintDialog {
 public:
  using RStandardPreviewPrintDialog::UpdatePreview;

  // Feed position, side and feed variant from the settings.
  void SetPrintPrefs(RPrintPrefs* prefs) override;
  void StorePrintPrefs(RPrintPrefs& prefs) override;
  // The feed picture again, the preview after the document adapted to the default
  // printer, and "Annulla" reads "Chiudi".
  void UpdatePreview() override;
  // The picture of the dialog's feed; 0 for none.
  virtual uint32_t GetFeedPicture() const = 0;
  int32_t GetFeedPosition() const { return m_FeedPosition; }
  int32_t GetFeedVariant() const { return m_FeedVariant; }

 protected:
  struct RControls {
    int picture, frame, change, label;
  };
  RFeedPrintDialog(UINT templateId, RProject& project, RPrintPrefs& prefs, int32_t feedPosition,
                   const RControls& controls);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Runs the kind's feed dialog on the dialog's values; true on OK.
  virtual bool RunFeedDialog() = 0;
  void ShowFeedPicture();

  int32_t m_FeedPosition;
  int32_t m_Side = 0;
  int32_t m_FeedVariant = 1;

 private:
  RControls m_Controls;
  RBitmapButton m_ChangeButton;
  RBitmapStatic m_Label;
};

class REnvelopePrintDialog : public RFeedPrintDialog {
 public:
  static constexpr UINT kTemplate = 1517;
  static constexpr int kChangeId = 1017;

  REnvelopePrintDialog(RProject& project, RPrintPrefs& prefs);
  uint32_t GetFeedPicture() const override;
  bool KeepsFeedPositionWhenCancelled() const override { return true; }

 protected:
  bool RunFeedDialog() override;
};

class RStatementPrintDialog : public RFeedPrintDialog {
 public:
  static constexpr UINT kTemplate = 11422;
  static constexpr int kChangeId = 1249;

  RStatementPrintDialog(RProject& project, RPrintPrefs& prefs);
  // The settings' feed position unless they still hold their initial one.
  void SetPrintPrefs(RPrintPrefs* prefs) override;
  uint32_t GetFeedPicture() const override;

 protected:
  bool RunFeedDialog() override;
};
