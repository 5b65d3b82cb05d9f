// The document of one component: made by its plug-in's application, kept by its
// parent document, stored inside the parent's file. Its first 26 virtual operations
// are RDocument's; the 8 below follow in this order, and plug-in classes add theirs
// behind GetDataSize. The order is a contract between separately built modules.
#pragma once

#include <cstdint>

#include "IComponentInfo.h"
#include "RColor.h"
#include "RComponentAttributes.h"
#include "RDocument.h"
#include "RUIContextData.h"
#include "RVectorRect.h"

class RApplication;
class RComponentView;

class RComponentDocument : public RDocument, public IComponentInfo {
 public:
  // Tint in percent; 100 draws the colours as they are.
  static constexpr uint32_t kNoTint = 100;

  // `application` may be null (a component made without one). The flag byte is the
  // one CreateNewDocument got: 0 for a new component, non-zero for one about to be read.
  RComponentDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                     uint8_t flag);
  // Leaves its parent if still placed, deletes its views, then (RDocument) its
  // components.
  ~RComponentDocument() override;

  // To the top-level document's history.
  bool SendAction(RAction* action) override;
  // The base data ('CDOC': attributes, tint, frame fill colour, user-interface
  // context data), then the nested components; the plug-in's chunks follow.
  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;
  // Its view whose parent is the parent document's active view, else its first view.
  RView* GetActiveView() override;

  // 27. A new view for (bounds, this document, parent): the caller lists it with
  // AddRView. Null when memory runs out.
  virtual RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) = 0;
  // 28-30. Data transfer: no formats here; Copy and Paste of a format not offered do
  // nothing and answer false.
  virtual void GetDataFormatsSupportedForCopy(RArray<YDataFormat>& formats);
  virtual bool Copy(YDataFormat format, RDataTransferTarget& target);
  virtual bool Paste(YDataFormat format, RDataTransferSource& source);
  // 31. Gives the active view the parent's default size for the type; nothing here
  // until views have sizes.
  virtual void ResetToDefaultSize(RDocument* parentDocument);
  // 32. Lets cached data go (it can be rebuilt); nothing here.
  virtual void ReleaseResources();
  // 33. True here.
  virtual bool IsFrameable();
  // 34. The natural size of the content; the default object size here.
  virtual RRealSize GetDataSize();

  // IComponentInfo: asked of the parent document, or answered with the framework's
  // defaults when there is none.
  RRealSize GetMaxObjectSize(const RMBCString& componentType) override;
  RRealSize GetMinObjectSize(const RMBCString& componentType, bool maintainAspectRatio) override;
  RRealSize GetDefaultObjectSize(const RMBCString& componentType) override;
  RComponentAttributes GetDefaultObjectAttributes(const RMBCString& componentType) override;
  RDocument* GetTopLevelDocument() override;

  const RComponentAttributes& GetComponentAttributes() const { return m_Attributes; }
  void SetComponentAttributes(const RComponentAttributes& attributes) { m_Attributes = attributes; }
  const RMBCString& GetComponentType() const { return m_ComponentType; }
  void SetComponentType(const RMBCString& type) { m_ComponentType = type; }
  RDocument* GetParentDocument() const { return m_pParentDocument; }
  void SetParentDocument(RDocument* parent) { m_pParentDocument = parent; }
  RApplication* GetApplication() const { return m_pApplication; }
  uint8_t GetCreationFlag() const { return m_CreationFlag; }
  uint32_t GetTint() const { return m_Tint; }
  // Percent, clamped to 0..100; `invalidate` redraws the views.
  void SetTint(uint32_t tint, bool invalidate);
  const RColor& GetFrameFillColor() const { return m_FrameFillColor; }
  void SetFrameFillColor(const RColor& color) { m_FrameFillColor = color; }
  RUIContextData& GetUIContextData() { return m_UIContextData; }

 private:
  void ReadBaseData(RChunkStorage& storage);
  void WriteBaseData(RChunkStorage& storage) const;

  RApplication* m_pApplication;
  RComponentAttributes m_Attributes;
  RMBCString m_ComponentType;
  uint8_t m_CreationFlag;
  RDocument* m_pParentDocument = nullptr;
  uint32_t m_Tint = kNoTint;
  RColor m_FrameFillColor;
  RUIContextData m_UIContextData;
};

// Deletes the component of a view that no document holds yet (a chooser's result the
// caller did not place), and the view with it; nothing for null.
void DeleteUnplacedComponent(RComponentView* view);
