// The document of one headline: its persistent object bound to a "Head" chunk of the
// root backing store, stored in the component's "Head" chunk, drawn by the headline
// graphic.
#pragma once

#include "RComponentDocument.h"
#include "RHeadlinePersistantObject.h"
#include "YHeadlineData.h"

class RHeadlineDocument : public RComponentDocument {
 public:
  // `flag` non-zero: the document is made to receive stored data.
  RHeadlineDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                    uint8_t flag);
  ~RHeadlineDocument() override;

  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
              const RRealSize& size) override;
  void RenderBehindSoftEffect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                              const RRealSize& size) override;
  // The lettering in the shadow colour; the whole box when the pane has a background.
  void RenderShadow(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                    const RRealSize& size, const RSolidColor& shadowColor) override;
  void FreeDocumentContents() override;
  // A missing "Head" chunk throws kErrChunkNotFound; the layout is switched on again
  // whatever happens.
  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;
  // The parent's default size, doubled in height for a horizontal follow-path
  // headline, about the active view's centre. Nothing without an active view.
  void ResetToDefaultSize(RDocument* parentDocument) override;
  RRealSize GetDataSize() override;

  void GetHeadlineData(YHeadlineData& data);
  // Applies the record, redraws the views and drops their outline paths.
  void SetHeadlineData(const YHeadlineData& data);
  void GetHeadlineText(RMBCString& text);
  // Sends an undoable text change.
  void SetHeadlineText(const RMBCString& text);

  RHeadlinePersistantObject& GetPersistantObject() { return m_Headline; }

 private:
  void RenderGraphic(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                     const RRealSize& size, const RColor& color, bool monochrome);
  void RenameForOrientation();

  RHeadlinePersistantObject m_Headline;
};
