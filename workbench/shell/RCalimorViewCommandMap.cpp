// The main view's command map. Its first entries route to the current panel's view, so
// the selected components and the panel's own edit commands come before the view's.
#include "CommandIds.h"
#include "RCalimorView.h"
#include "RPanelView.h"

namespace {

constexpr YCommandID kPlaceholderFirst = 8959;
constexpr YCommandID kPlaceholderLast = 8965;
constexpr YCommandID kPictureSourceNothing = 8702;
constexpr YCommandID kUseOldUI = 8967;
constexpr YCommandID kHeadlineDialog = 40288;
constexpr YCommandID kDebugProjectTypeFirst = 40138;
constexpr YCommandID kDebugProjectTypeLast = 40282;
constexpr YCommandID kDebugPaperFirst = 40132;
constexpr YCommandID kDebugPaperLast = 40137;

}  // namespace

void RCalimorView::BuildCommandMap(RCommandMap<RCalimorView, RStandaloneView>& map) {
  // The edit-object text is the view's: the panel view only knows whether one component
  // is selected, so this updater comes before the route.
  map.AddUpdater(kCmdEditObject, &RCalimorView::OnUpdateEditObject);
  map.AddRoute(&RCalimorView::GetActivePanelViewForRoute);
  map.AddHandler(kCmdViewFitPageToWindow, &RCalimorView::OnFitPageToWindow);
  map.AddRange(kPlaceholderFirst, kPlaceholderLast, &RCalimorView::OnInsertComponent,
               &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdInsertArt, &RCalimorView::OnInsertArt, &RCalimorView::OnUpdateInsertArt);
  map.AddHandlerAndUpdater(kCmdImportPhoto, &RCalimorView::OnImportArt, &RCalimorView::OnUpdateImportImage);
  map.AddHandlerAndUpdater(kPictureSourceNothing, &RCalimorView::OnNothing, &RCalimorView::AlwaysEnableCommand);
  map.AddRange(kCmdInsertSquareGraphic, kCmdInsertPhotoGraphic, &RCalimorView::OnInsertGraphic,
               &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdImportArt, &RCalimorView::OnImportArt, &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdInsertFineArt, &RCalimorView::OnInsertFineArt, &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdInsertLine, &RCalimorView::OnInsertLine, &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kCmdInsertPhotoFrame, &RCalimorView::OnInsertPhotoFrame,
                           &RCalimorView::AlwaysEnableCommand);
  map.AddHandlerAndUpdater(kUseOldUI, &RCalimorView::OnUseOldUI, &RCalimorView::OnUpdateUseOldUI);
  map.AddHandlerAndUpdater(kCmdImportImage, &RCalimorView::OnImportArt, &RCalimorView::OnUpdateImportImage);
  map.AddHandlerAndUpdater(kCmdInsertHeadline, &RCalimorView::OnInsertHeadline,
                           &RCalimorView::OnUpdateInsertComponent);
  map.AddHandlerAndUpdater(kHeadlineDialog, &RCalimorView::OnHeadlineDialog, &RCalimorView::OnUpdateInsertComponent);
  map.AddRange(kCmdInsertComponentFirst, kCmdInsertComponentLast, &RCalimorView::OnInsertComponent,
               &RCalimorView::OnUpdateInsertComponent);
  map.AddRangeHandler(kDebugProjectTypeFirst, kDebugProjectTypeLast, &RCalimorView::OnDebugProjectType);
  map.AddRangeUpdater(kDebugProjectTypeFirst, kDebugProjectTypeLast, &RCalimorView::AlwaysEnableCommand);
  map.AddRangeHandler(kDebugPaperFirst, kDebugPaperLast, &RCalimorView::OnDebugPaperSize);
  map.AddRangeUpdater(kDebugPaperFirst, kDebugPaperLast, &RCalimorView::AlwaysEnableCommand);
}
