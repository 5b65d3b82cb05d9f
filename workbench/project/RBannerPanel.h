// The one panel of a banner: a long strip printed across several sheets, carrying the
// locked banner headline (unique id 3000) whose length follows its text. Work is done
// in banner coordinates (along, across); the two kinds map them to panel coordinates.
#pragma once

#include <functional>

#include "RBannerConfiguration.h"
#include "RMBCString.h"
#include "RPanel.h"

class RComponentDocument;
class RComponentView;

class RBannerPanel : public RPanel {
 public:
  static constexpr uint32_t kHeadlineUniqueId = 3000;

  // Runs the banner length dialog on a copy of the configuration; true when confirmed.
  using YLengthEditor = std::function<bool(RBannerPanel& panel, RBannerConfiguration& config)>;
  static void SetLengthEditor(YLengthEditor editor);

  RBannerPanel(uint16_t index, RPrinter* printer, RProject* project, RProjectDocument* document, bool loading);

  virtual RRealRect OrientRect(const RRealRect& rect) const = 0;
  virtual RRealPoint OrientPoint(const RRealPoint& point) const = 0;
  virtual RRealSize OrientSize(const RRealSize& size) const = 0;
  virtual int GetHeadlineOrientation() const = 0;
  virtual RMBCString GetHeadlineType() const = 0;
  virtual int GetHeadlineDirection() const = 0;
  // Sheets across and down; at least one each, also for an empty printable area.
  virtual RIntSize GetTileCount() const;

  RCommandMapBase* GetRCommandMap() override;
  RIntRect GetPanelRect(bool scaled) const override;
  void RenderOutlineOnScreen(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  void CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& fitRect) override;
  void Read(RChunkStorage& storage, EReadReason reason, int32_t readOption) override;
  void Write(RChunkStorage& storage) override;
  void ReadExtraData(RChunkStorage& storage, EReadReason reason, int32_t readOption) override;
  void UpdateView() override;
  uint16_t GetMaxItemCount() const override;
  RIntRect GetItemRect(int32_t index) const override;
  void CalculateScale(float aspect, const RIntRect& fitRect, const RIntRect& printableArea,
                      RIntRectList& rects) override;

  void CreateInitialHeadline(bool loading);
  void CreateBannerHeadline(const RRealRect& rect);
  RComponentDocument* GetBannerHeadline() const;
  RComponentView* GetBannerHeadlineView() const;
  const RBannerConfiguration& GetBannerConfiguration() const { return m_Configuration; }
  void SetBannerConfiguration(const RBannerConfiguration& config, bool adjustComponents);
  bool IsBannerVisible() const { return m_fBannerVisible; }
  void ToggleBannerVisible();
  // The paper length along the banner in whole inches; 0 for an unknown orientation.
  int32_t GetPaperLengthInInches() const;
  void LayoutBanner(const RIntRect& oldPanelRect, bool adjustComponents);
  void ShiftComponents(const RRealSize& oldSize, const RRealSize& newSize);
  RIntPoint GetTilePosition(int32_t index) const;

  static RCommandMap<RBannerPanel, RPanel> m_CommandMap;

 private:
  static void BuildCommandMap(RCommandMap<RBannerPanel, RPanel>& map);
  void OnEditBannerLength();
  void ReadBannerConfiguration(RChunkStorage& storage);
  // (pl, pa): the printable size along and across the banner.
  RRealSize GetOrientedPrintableSize() const;
  RRealRect GetProjectPrintableArea() const;

  RBannerConfiguration m_Configuration;
  bool m_fBannerVisible = true;
};

class RHorizontalBannerPanel : public RBannerPanel {
 public:
  RHorizontalBannerPanel(uint16_t index, RPrinter* printer, RProject* project, RProjectDocument* document,
                         bool loading);
  RRealRect OrientRect(const RRealRect& rect) const override { return rect; }
  RRealPoint OrientPoint(const RRealPoint& point) const override { return point; }
  RRealSize OrientSize(const RRealSize& size) const override { return size; }
  int GetHeadlineOrientation() const override { return 0; }
  RMBCString GetHeadlineType() const override { return "SpecialHeadline"; }
  int GetHeadlineDirection() const override { return 1; }
};

class RVerticalBannerPanel : public RBannerPanel {
 public:
  RVerticalBannerPanel(uint16_t index, RPrinter* printer, RProject* project, RProjectDocument* document,
                       bool loading);
  RRealRect OrientRect(const RRealRect& rect) const override {
    return RRealRect(rect.top, rect.left, rect.bottom, rect.right);
  }
  RRealPoint OrientPoint(const RRealPoint& point) const override { return RRealPoint(point.y, point.x); }
  RRealSize OrientSize(const RRealSize& size) const override { return RRealSize(size.height, size.width); }
  int GetHeadlineOrientation() const override { return 4; }
  RMBCString GetHeadlineType() const override { return "VerticalSpecialHeadline"; }
  int GetHeadlineDirection() const override { return 2; }
};
