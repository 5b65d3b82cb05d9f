// The main view's command map. Its first entries route to the current panel's view, so
// the selected components and the panel's own edit commands come before the view's.
#include "RCalimorView.h"

#include "CommandIds.h"
#include "RPanelView.h"

// Fills the map that all main views share, since m_CommandMap is static. Entries therefore hold
// member function pointers and never a particular view or panel; whatever depends on the selection
// or current panel has to be looked up when a command arrives. The order of entries counts around
// the route: an entry above it is met before the panel view, one below it after.
void RCalimorView::BuildCommandMap(RCommandMap<RCalimorView, RStandaloneView>& map) {
  // The edit-object text is the view's: the panel view only knows whether one component
  // is selected, so this updater comes before the route.
  map.AddUpdater(kCmdEditObject, &RCalimorView::OnUpdateEditObject);
  // The target is named by a function, not a pointer, because the current panel differs between
  // views and can change while the map stays the same. Moving this below the insert or colour
  // entries would let the view answer before an edited text or calendar could.
  map.AddRoute(&RCalimorView::GetActivePanelViewForRoute);
  map.AddHandler(kCmdViewFitPageToWindow, &RCalimorView::OnFitPageToWindow);
  map.AddHandlerAndUpdater(kCmdSpecialEffect, &RCalimorView::OnSpecialEffect, &RCalimorView::OnUpdateSpecialEffect);
  // This range and the component range further down share one handler, which tells the commands
  // apart by the id it is passed.
  map.AddRange(kCmdDebugPlaceholderFirst, kCmdDebugPlaceholderLast, &RCalimorView::OnInsertComponent,
               &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdInsertArt, &RCalimorView::OnInsertArt, &RCalimorView::OnUpdateInsertArt);
  // Three commands run OnImportArt, which takes no id and so isn't told which one was chosen. Only
  // their updaters differ: kCmdImportArt uses the insert commands' updater.
  map.AddHandlerAndUpdater(kCmdImportPhoto, &RCalimorView::OnImportArt, &RCalimorView::OnUpdateImportImage);
  map.AddHandlerAndUpdater(kCmdPictureSource3, &RCalimorView::OnNothing, &RCalimorView::AlwaysEnableCommand);
  // "Non standard" has no work of its own: shown, never offered.
  map.AddUpdater(kCmdInsertCustom, &RCalimorView::DisableCommand);
  // A range takes in every id between its ends, so a new id numbered between these two would also
  // go to OnInsertGraphic.
  map.AddRange(kCmdInsertSquareGraphic, kCmdInsertPhotoGraphic, &RCalimorView::OnInsertGraphic,
               &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdImportArt, &RCalimorView::OnImportArt, &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdInsertFineArt, &RCalimorView::OnInsertFineArt, &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdInsertLine, &RCalimorView::OnInsertLine, &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdInsertPhotoFrame, &RCalimorView::OnInsertPhotoFrame,
                           &RCalimorView::AlwaysEnableCommand);
  map.AddHandlerAndUpdater(kCmdDebugUseOldUI, &RCalimorView::OnUseOldUI, &RCalimorView::OnUpdateUseOldUI);
  map.AddHandlerAndUpdater(kCmdImportImage, &RCalimorView::OnImportArt, &RCalimorView::OnUpdateImportImage);
  map.AddHandlerAndUpdater(kCmdInsertHeadline, &RCalimorView::OnInsertHeadline,
                           &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdHeadlineDialog, &RCalimorView::OnHeadlineDialog, &RCalimorView::OnUpdateInsertComponent);
  map.AddRange(kCmdInsertComponentFirst, kCmdInsertComponentLast, &RCalimorView::OnInsertComponent,
               &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdDropShadow, &RCalimorView::OnDropShadow, &RCalimorView::OnUpdateDropShadow);
  map.AddHandlerAndUpdater(kCmdRadiantGlow, &RCalimorView::OnRadiantGlow, &RCalimorView::OnUpdateRadiantGlow);
  map.AddHandlerAndUpdater(kCmdSpecialEdge, &RCalimorView::OnSpecialEdge, &RCalimorView::OnUpdateSpecialEdge);
  map.AddHandlerAndUpdater(kCmdClearSpecialEdge, &RCalimorView::OnClearSpecialEdge,
                           &RCalimorView::OnUpdateSpecialEdge);
  // The shared updater passes on the command's id, so the two can differ: with one unlocked
  // component selected that offers no colour settings, this command is disabled and the behind
  // colour enabled. The handlers collect the views again and do nothing if none qualify.
  map.AddHandlerAndUpdater(kCmdObjectColor, &RCalimorView::OnObjectColor, &RCalimorView::OnUpdateObjectColor);
  map.AddHandlerAndUpdater(kCmdBehindObjectColor, &RCalimorView::OnBehindObjectColor,
                           &RCalimorView::OnUpdateObjectColor);
  map.AddHandlerAndUpdater(kCmdBannerVisible, &RCalimorView::OnBannerVisible, &RCalimorView::OnUpdateBannerVisible);
  // Image editing.
  map.AddHandlerAndUpdater(kCmdImageEffects, &RCalimorView::OnImageEffects, &RCalimorView::OnUpdateImageCommand);
  map.AddHandlerAndUpdater(kCmdCropImage, &RCalimorView::OnCropImage, &RCalimorView::OnUpdateImageCommand);
  map.AddHandlerAndUpdater(kCmdAdjustImageColor, &RCalimorView::OnAdjustImageColor,
                           &RCalimorView::OnUpdateImageCommand);
  map.AddHandlerAndUpdater(kCmdAdjustBrightnessFocus, &RCalimorView::OnAdjustBrightnessFocus,
                           &RCalimorView::OnUpdateImageCommand);
  map.AddHandlerAndUpdater(kCmdFixImageFlaw, &RCalimorView::OnFixImageFlaw, &RCalimorView::OnUpdateImageCommand);
  map.AddHandlerAndUpdater(kCmdArtisticEffect, &RCalimorView::OnArtisticEffect, &RCalimorView::OnUpdateImageCommand);
  // Handler and updater are registered apart here, so both calls must keep the same bounds.
  map.AddRangeHandler(kCmdDebugProjectTypeFirst, kCmdDebugProjectTypeLast, &RCalimorView::OnDebugProjectType);
  map.AddRangeUpdater(kCmdDebugProjectTypeFirst, kCmdDebugProjectTypeLast, &RCalimorView::AlwaysEnableCommand);
  map.AddRangeHandler(kCmdDebugPaperTypeFirst, kCmdDebugPaperTypeLast, &RCalimorView::OnDebugPaperSize);
  map.AddRangeUpdater(kCmdDebugPaperTypeFirst, kCmdDebugPaperTypeLast, &RCalimorView::AlwaysEnableCommand);
}
