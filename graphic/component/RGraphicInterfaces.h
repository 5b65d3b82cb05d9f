// The interfaces a graphic view hands out for its own ids: the graphic's data (60) and
// its snapshot holder, the monochrome colour (61), a timepiece's time (5) and its
// placement (90). Each is made for one request and deleted by the caller.
#pragma once

#include <memory>

#include "RColor.h"
#include "RDateTimeInterface.h"
#include "RGraphic.h"
#include "RGraphicColorInterface.h"
#include "RGraphicInterface.h"
#include "RTimepiecePlacementInterface.h"

class RComponentView;
class RGraphicDocument;
class RZyl3TimepieceGraphic;

// A graphic and its monochrome colour, owned until a component takes the graphic.
class RGraphicHolderImp : public RGraphicHolder {
 public:
  RGraphicHolderImp(std::unique_ptr<RGraphic> graphic, const RColor& color)
      : m_pGraphic(std::move(graphic)), m_Color(color) {}
  ~RGraphicHolderImp() override;

  const RGraphic* GetGraphic() const { return m_pGraphic.get(); }
  const RColor& GetColor() const { return m_Color; }
  // Hands the graphic over; the holder is empty afterwards.
  std::unique_ptr<RGraphic> TakeGraphic() { return std::move(m_pGraphic); }

 private:
  std::unique_ptr<RGraphic> m_pGraphic;
  RColor m_Color;
};

class RGraphicInterfaceImp : public RGraphicInterface {
 public:
  explicit RGraphicInterfaceImp(RGraphicDocument& document) : m_Document(document) {}
  ~RGraphicInterfaceImp() override;
  static RInterface* CreateInterface(const RComponentView* view);

  RComponentDataHolder* CreateDataHolder() override;
  // The document gets a copy of its graphic, then the edit-graphic action runs once,
  // outside the undo history.
  void ConvertData() override;
  // Takes the holder's graphic out of it; the graphic the document gave back goes.
  void SetDataFromHolder(RComponentDataHolder* holder) override;
  void ClearData() override;
  // Reads into a new graphic; data cut short is kErrDamagedFile.
  void ReadData(RArchive& archive) override;
  void WriteData(RArchive& archive) override;
  void RenderData(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& renderRect,
                  const RIntRect& targetRect) override;
  RComponentDataHolder* CreateDataHolderDetached(bool detach) override;
  // An item whose data runs past the storage is kErrDamagedFile.
  bool LoadGraphic(RStorage& storage, int32_t graphicType) override;

 private:
  RGraphicDocument& m_Document;
  // The graphic the interface works on: the document's, or null.
  RGraphic* m_pWorking = nullptr;
  // The graphic ConvertData replaced, kept while the interface lives.
  std::unique_ptr<RGraphic> m_pReplaced;
};

class RGraphicColorInterfaceImp : public RGraphicColorInterface {
 public:
  explicit RGraphicColorInterfaceImp(const RComponentView& view) : m_View(view) {}
  ~RGraphicColorInterfaceImp() override;
  static RInterface* CreateInterface(const RComponentView* view);

  bool IsMonochrome() const override;
  void GetMonochromeColor(RColor& color) const override;
  // An undoable colour change.
  void SetMonochromeColor(const RColor& color) override;

 private:
  RGraphicDocument* Document() const;
  const RComponentView& m_View;
};

class RGraphicDateTimeInterfaceImp : public RDateTimeInterface {
 public:
  explicit RGraphicDateTimeInterfaceImp(const RComponentView& view);
  ~RGraphicDateTimeInterfaceImp() override;
  static RInterface* CreateInterface(const RComponentView* view);

  RDateTime GetDateTime() const override;
  // The time part goes to the timepiece at once; never an undoable step.
  void SetDateTime(const RDateTime& dateTime, bool undoable) override;
  // Timepieces have no title: 0.
  uint32_t GetTitleFormatId() const override;

 private:
  const RComponentView& m_View;
  RZyl3TimepieceGraphic* m_pTimepiece;
  mutable RDateTime m_DateTime;
};

class RTimepiecePlacementInterfaceImp : public RTimepiecePlacementInterface {
 public:
  explicit RTimepiecePlacementInterfaceImp(RZyl3TimepieceGraphic* timepiece) : m_pTimepiece(timepiece) {}
  ~RTimepiecePlacementInterfaceImp() override;
  static RInterface* CreateInterface(const RComponentView* view);

  YTimepiecePlacement* GetPlacement() override;

 private:
  RZyl3TimepieceGraphic* m_pTimepiece;
};
