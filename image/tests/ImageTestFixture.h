// What the picture component's tests share: the program's resources, alerts answered
// by script, and documents made as the plug-in makes them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RImageDocument.h"
#include "RImageView.h"
#include "RZylPhotoDocument.h"

class ImageTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A document of the type with one view of `bounds` (no parent view).
  template <class Document = RImageDocument>
  std::unique_ptr<Document> MakeDocument(const char* type = "Image",
                                         const RRealRect& bounds = RRealRect(0, 0, 2880, 2880)) {
    auto document = std::make_unique<Document>(nullptr, RComponentAttributes(), RMBCString(type), 0);
    RComponentView* view = document->CreateView(RRealVectorRect(bounds), nullptr);
    document->AddRView(view);
    return document;
  }
  static RImageView* ViewOf(RComponentDocument& document) {
    return dynamic_cast<RImageView*>(document.GetActiveView());
  }
  // The document's chunks written and read into a fresh document of the same class.
  template <class Document>
  std::unique_ptr<Document> RoundTrip(Document& written, EWriteReason reason = kWriteDocument) {
    RChunkStorage storage;
    storage.AddChunk(MakeChunkTag("CMPN"));
    written.Write(storage, reason);
    storage.SelectRootChunk();
    storage.Start(MakeChunkTag("CMPN"), false);
    auto read = MakeDocument<Document>(written.GetComponentType().GetBuffer());
    read->Read(storage, kReadDocument);
    return read;
  }

  // The texts shown, in order, and the answer every question gets.
  static std::vector<std::string> s_Alerts;
  static int s_Answer;
};
