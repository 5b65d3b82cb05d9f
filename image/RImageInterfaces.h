// The picture interfaces of the picture views: forwarders to the document.
#pragma once

#include "REditImageInterface.h"
#include "RImageInterface.h"

class RComponentView;
class RImageDocument;

class RImageInterfaceImp : public RImageInterface {
 public:
  explicit RImageInterfaceImp(RImageDocument& document) : m_Document(document) {}
  ~RImageInterfaceImp() override;
  // Null when memory runs out or the view holds no picture document.
  static RInterface* CreateInterface(const RComponentView* view);

  // The caller owns the result. Null when the document holds no image data.
  std::unique_ptr<RImage> GetEditableImage() override;
  // Still the document's object: do not delete it, and fetch it again after anything that reloads
  // the picture.
  RImage* GetImage() override;
  void SetImage(const RImage& image, bool resize, bool keepPath) override;
  bool ExportImage(const RMBCString& path, EImageFormat format) override;
  bool LoadImageFile(const RMBCString& path, uint32_t& errorCode) override;
  bool SetImageReference(RArchive& archive, uint32_t length, uint32_t& errorCode,
                         const RMBCString* referencePath) override;
  bool ReplaceImageFile(const RMBCString& path, const RIntSize& pixelSize, uint32_t unused) override;
  bool IsPreviewImage() override;
  RMBCString GetImagePath() override;
  bool IsBitmapImage() override;
  bool ConvertToBitmap() override;

 private:
  // Not owned. The document must outlive this object.
  RImageDocument& m_Document;
};

class REditImageInterfaceImp : public REditImageInterface {
 public:
  explicit REditImageInterfaceImp(RImageDocument& document) : m_Document(document) {}
  ~REditImageInterfaceImp() override;
  // Null under the same conditions as for the other interface.
  static RInterface* CreateInterface(const RComponentView* view);

  bool MakePreview(const RIntSize& pixelSize) override;
  void EndPreview() override;
  RImageEditRecord* GetEditRecord() override;
  void SetEditRecord(const RImageEditRecord& record) override;
  void ResetEdits() override;
  // 1 when the view was resized, 0 when there is no active view or picture or the reload fails.
  uint32_t FitCropToView() override;
  // A null path removes the present one, unless it was imported with the picture.
  uint32_t SetClippingPath(const RPath* path) override;
  // Gives the path in pixels of the uncropped picture, y growing upwards; on false, path is left
  // undefined.
  bool GetClippingPath(RPath& path) override;

 private:
  RImageDocument& m_Document;
};
