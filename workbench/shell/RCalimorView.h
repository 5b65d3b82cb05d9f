// The view of the program's document. It owns no components: input, focus, hit
// testing and selection drawing go to the panel view of the project's current panel.
// It keeps the zoom and scroll behaviour around the panel.
#pragma once

#include <cstdint>
#include <functional>

#include "RProjectHosts.h"
#include "RShellViewTarget.h"
#include "RStandaloneView.h"
#include "RUndoableAction.h"

class RCalimorDocument;
class RCharacterSettingsInterface;
class RComponentDocument;
class RCompositeSelection;
class RPanelView;

class RCalimorView : public RStandaloneView, public RProjectMainView, public RShellViewTarget {
  DECLARE_DYNCREATE(RCalimorView)

 public:
  RCalimorView();
  ~RCalimorView() override;

  RCommandMapBase* GetRCommandMap() override;
  RCalimorDocument* GetCalimorDocument() const;
  // The current panel's view; null without a document, a project or panels.
  RPanelView* GetActivePanelView() const;

  // Points come in the client pixels of this window; the panel view gets them in its
  // own local units.
  void OnXMouseMessage(EMouseMessage kind, const RRealPoint& point, YModifierKey modifiers) override;
  void OnXCharacter(const RCharacter& character, YModifierKey modifiers) override;
  void OnXKeyDown(uint32_t virtualKey, YModifierKey modifiers) override;
  void OnXKeyUp(uint32_t virtualKey, YModifierKey modifiers) override;
  void OnXSetKeyFocus() override;
  void OnXKillKeyFocus() override;
  void OnXResize(const RRealSize& size) override;
  void AddComponentView(RComponentView* view) override;
  void RemoveComponentView(RComponentView* view) override;
  RComponentView* GetHitComponentView(const RRealPoint& point, bool selectableOnly) override;
  void RenderSelection(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  RColor GetBackgroundColor() const override;
  // The desktop tile (bitmap 17433) behind the current panel, fixed to the panel as the
  // view scrolls; the plain background when printing, without a panel, or when the
  // user's preference turns the tile off.
  void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  RRealSize GetContentSize() const override;

  // Both bars back to the start.
  void InitialUpdate() override;
  // Keeps the middle of what was shown in the middle, or the selection when zooming in.
  void SetZoomLevel(float zoom, bool updateScrollBars) override;
  // The current panel sets the bars; without one nothing changes.
  void UpdateScrollBars(uint32_t reason) override;
  // Fits the current panel's printable area, with a quarter-inch margin, into the window.
  void ZoomToFitPanel() override;
  // Fits the current panel and its components, the panel kept in the middle.
  void ZoomToFitObjects() override;

  void UpdatePanelScrollBars(bool force) override;
  // The border, backdrop and line browsers (RCalimorViewArtBrowsers.cpp): the chosen
  // component's view, below the document and the current panel's view (the caller owns
  // the component), or null when cancelled. `miniBorder` chooses mini-borders; `kind` is
  // the panel's backdrop kind; a replaced backdrop counts only as "Backdrop" or
  // "Zyl Photo".
  RComponentView* ChooseBorder(RComponentView* old, int32_t miniBorder) override;
  RComponentView* ChooseBackdrop(RComponentView* old, int32_t kind, int32_t flags) override;
  bool ChooseColor(RColor& color) override;

  // Editing a component: the chooser or dialog of its type gives a replacement (its
  // view, with the undo text in `undoStringId`); types without one, and every type
  // while the old UI is on, are edited in place (null).
  RComponentView* EditComponent(RComponentView* view, EActivationMethod method, const RRealPoint& point,
                                uint32_t& undoStringId, uint32_t flags) override;
  bool IsUsingOldUI() const { return m_fUseOldUI; }
  // The main menu's "Use Old Headline Dialog" item is checked.
  static bool IsOldHeadlineDialogChosen();

  // --- What the bars' combo boxes reach (RCalimorViewFontCommands.cpp).
  RView* GetCurrentPanelView() override;
  const RFontSizeInfo* GetFontSizeInfo() override;
  // One undoable change of the font of the edited text, or of every selected component
  // that has text; none when the value is already the selection's.
  void ApplyFontName(const RMBCString& name) override;
  void ApplyFontSize(int size) override;
  CWnd* GetTargetWindow() override { return this; }

  // The component type a command inserts; "SquareGraphic" for a command of no row.
  static RMBCString FindComponentTypeForCommand(YCommandID command);
  // Undo texts of a new and of an edited component of the type (the redo text is the
  // next id), and its edit-object menu text (0: none).
  static YStringID GetNewUndoStringId(const RMBCString& componentType);
  static YStringID GetEditUndoStringId(const RMBCString& componentType);
  static YStringID GetEditMenuTextId(const RMBCString& componentType);
  // The project type of a debug command; 0 for none.
  static int32_t FindDebugProjectType(YCommandID command);
  // The paper size of a debug paper command; -1 for none.
  static int32_t FindDebugPaperSize(YCommandID command);

  static RCommandMap<RCalimorView, RStandaloneView> m_CommandMap;

 private:
  RRealPoint PanelPointToScrollPosition(const RRealPoint& point) const;
  RRealRect ShownPanelArea() const;
  RRealSize UnzoomedViewableSize();
  // Zooms so that `content` (panel units) fits the window as its scroll bars leave it.
  void FitContent(const RRealSize& content);
  using YEditHandler = RComponentView* (RCalimorView::*)(RComponentView* view, EActivationMethod method,
                                                         const RRealPoint& point, uint32_t flags);

  RPanelView* GetActivePanelViewForRoute();
  static void BuildCommandMap(RCommandMap<RCalimorView, RStandaloneView>& map);
  static YEditHandler FindEditHandler(const RMBCString& componentType);

  // --- The special effect command (RCalimorViewSpecialEffect.cpp).
  void OnSpecialEffect();
  void OnUpdateSpecialEffect(RMFCCommandUI& commandUI);
  // Switches off the selected view's vignette, else its edge outline, else its special
  // edge, over the whole selection, as one undoable step.
  void RemoveEffect(RCompositeSelection* selection);

  // --- Insert commands (RCalimorViewInsertCommands.cpp).
  void OnInsertComponent(YCommandID command);
  void OnUpdateInsertComponent(RMFCCommandUI& commandUI);
  void OnInsertArt();
  void OnUpdateInsertArt(RMFCCommandUI& commandUI);
  void OnImportArt();
  void OnUpdateImportImage(RMFCCommandUI& commandUI);
  void OnInsertGraphic(YCommandID command);
  void OnInsertFineArt();
  void OnInsertLine();
  void OnInsertPhotoFrame();
  void OnInsertHeadline();
  void OnHeadlineDialog();
  void OnNothing();
  // True when the document may hold the type and a plug-in serves it.
  bool CanInsert(const RMBCString& componentType) const;
  void InsertFromArtBrowser(int32_t page, int32_t graphicType);
  // Places a chosen component at the insertion point as one undoable step.
  void InsertChosen(RComponentView* chosen);

  // --- Choosers: the new component's view, or null when cancelled or not offered.
  RComponentView* ChooseArt(RComponentView* old, int32_t page, int32_t graphicType, bool fixedType);
  RComponentView* ChooseLine(RComponentView* old, bool vertical);
  RComponentView* ChoosePhotoFrame(RComponentView* old);
  // The import picture dialog on the document (`replaced`: the picture component view
  // whose picture is replaced, or null): the view of the new, unplaced picture
  // component, which the caller deletes with DeleteUnplacedComponent, or null.
  RComponentView* ImportPicture(RComponentView* replaced);

  // --- Edit handlers, by component type (RCalimorViewEditCommands.cpp).
  RComponentView* EditGraphic(RComponentView* view, EActivationMethod method, const RRealPoint& point,
                              uint32_t flags);
  RComponentView* EditBorder(RComponentView* view, EActivationMethod method, const RRealPoint& point,
                             uint32_t flags);
  RComponentView* EditLine(RComponentView* view, EActivationMethod method, const RRealPoint& point,
                           uint32_t flags);
  RComponentView* EditHeadline(RComponentView* view, EActivationMethod method, const RRealPoint& point,
                               uint32_t flags);
  RComponentView* EditPhotoFrame(RComponentView* view, EActivationMethod method, const RRealPoint& point,
                                 uint32_t flags);
  // The headline dialog on `edited` (null: a new headline); the view of the headline it
  // made, with the edited one's attributes or its type's defaults, or null.
  RComponentView* RunHeadlineDialog(RComponentDocument* edited);
  // A calendar asking to edit its selected cell gets the day editor of its kind (none
  // yet: the cell stays as it is); any other request is the calendar's own editing.
  RComponentView* EditCalendarCell(RComponentView* view, EActivationMethod method, const RRealPoint& point,
                                   uint32_t flags);

  // --- Effect commands (RCalimorViewEffectCommands.cpp).
  void OnDropShadow();
  void OnUpdateDropShadow(RMFCCommandUI& commandUI);
  void OnRadiantGlow();
  void OnUpdateRadiantGlow(RMFCCommandUI& commandUI);
  // A picture chosen in the import picture dialog becomes the one selected picture's or
  // graphic's edge mask, as one undoable step.
  void OnSpecialEdge();
  void OnClearSpecialEdge();
  // Enabled for exactly one selected picture or graphic; else left as it is.
  void OnUpdateSpecialEdge(RMFCCommandUI& commandUI);
  void OnBannerVisible();
  void OnUpdateBannerVisible(RMFCCommandUI& commandUI);
  // --- Colour commands of the selection (RCalimorViewColorCommands.cpp).
  void OnObjectColor();
  void OnBehindObjectColor();
  // Enabled while a selected component that is not locked takes the command's colour.
  void OnUpdateObjectColor(RMFCCommandUI& commandUI);
  // --- Image editing commands (RCalimorViewImageCommands.cpp).
  void OnImageEffects();
  void OnCropImage();
  void OnAdjustImageColor();
  void OnAdjustBrightnessFocus();
  void OnFixImageFlaw();
  void OnArtisticEffect();
  // The image editor on the one selected picture from `page`; its result replaces the
  // picture as one undoable step. `anyCount` skips the test for exactly one selected.
  void OnEditImagePage(uint32_t page, bool anyCount = false);
  void OnUpdateImageCommand(RMFCCommandUI& commandUI);

  // --- Other view commands.
  void OnFitPageToWindow();
  void OnUpdateEditObject(RMFCCommandUI& commandUI);
  void OnUseOldUI();
  void OnUpdateUseOldUI(RMFCCommandUI& commandUI);
  void OnDebugProjectType(YCommandID command);
  void OnDebugPaperSize(YCommandID command);

  // Applies `change` to the character settings of the components ApplyFontName takes,
  // unless `isSame` says the selection already has the value.
  void ApplyCharacterChange(const std::function<bool(RCharacterSettingsInterface&)>& isSame,
                            const std::function<void(RCharacterSettingsInterface&)>& change, YStringID undoId,
                            YStringID redoId);

  bool m_fUseOldUI = false;
};

namespace shell {

// Margin around the panel when fitting, in local units (a quarter inch).
constexpr float kFitMargin = 360.0f;

// The zoom that fits `content` (local units, margin included) into `viewable` at zoom
// 1: by width, or by height when the height would not fit.
float FitZoom(const RRealSize& content, const RRealSize& viewable);

// The panel's rectangle widened on both sides of an axis by the larger overhang of the
// components' rectangle on that axis, so that the panel stays in the middle.
RRealRect WidenForObjects(const RRealRect& panel, const RRealRect& objects);

// The art browser's graphic type filter for a component type; 0 for every type.
int32_t GetGraphicTypeForComponentType(const RMBCString& componentType);

}  // namespace shell
