// The headline document: its defaults, its "Head" chunk, the type renaming on
// reading, the font list entries, the default size, and the plug-in serving
// "SpecialHeadline" through the component manager.
#include <memory>

#include <filesystem>

#include "ByteArchive.h"
#include "ComponentTypes.h"
#include "ErrorCodes.h"
#include "HeadlineTestSupport.h"
#include "InterfaceIds.h"
#include "RChunkStorage.h"
#include "RHeadlineInterface.h"

namespace {

using namespace headline_test;

class HeadlineDocumentTest : public HeadlineFixture {
 protected:
  // `headline` written alone and read into a new document of `type` with `id`.
  std::unique_ptr<RHeadlineDocument> RoundTrip(RHeadlineDocument& headline, const char* type, uint32_t id = 0) {
    RChunkStorage storage;
    headline.Write(storage, kWriteDocument);
    storage.SelectRootChunk();
    RComponentAttributes attributes;
    attributes.SetUniqueId(id);
    auto read = std::make_unique<RHeadlineDocument>(nullptr, attributes, type, 1);
    read->Read(storage, kReadDocument);
    return read;
  }
};

// Catches a default that is not "Titolo" in the default face with no ready-made
// headline, and a data change that moves the headline's font list entry.
TEST_F(HeadlineDocumentTest, NewHeadlineHasItsDefaultsAndOneFontEntry) {
  RHeadlineDocument* headline = Place();
  YHeadlineData data;
  headline->GetHeadlineData(data);
  EXPECT_EQ(data.text, RMBCString("Titolo"));
  EXPECT_EQ(data.face.fontName, RMBCString("Techno"));
  EXPECT_EQ(data.readyMadeNumber, 65535u);
  EXPECT_EQ(data.shape.shapeId, 1);
  const int32_t entry = headline->GetPersistantObject().GetFontIndex();
  ASSERT_NE(entry, -1);
  headline->SetHeadlineData(data);
  EXPECT_EQ(headline->GetPersistantObject().GetFontIndex(), entry);
  data.face.italic = true;
  headline->SetHeadlineData(data);
  EXPECT_NE(headline->GetPersistantObject().GetFontIndex(), entry);
  EXPECT_EQ(headline->GetFontList().GetFontCount(), 1);
  EXPECT_EQ(headline->GetFontList().GetFontInfo(headline->GetPersistantObject().GetFontIndex()).attributes, kFontItalic);
}

// Catches a stored headline that does not come back as it was, and the corrections
// reading makes: justification 1 for follow paths and vertical headlines.
TEST_F(HeadlineDocumentTest, WrittenHeadlineReadsBackEqual) {
  RHeadlineDocument* headline = Place();
  YHeadlineData data;
  headline->GetHeadlineData(data);
  data.text = "Buon\nCompleanno";
  data.face.bold = true;
  data.face.justification = 3;
  data.face.kerning = true;
  data.shape.shapeType = 4;
  data.shape.shearAngle = -30;
  data.outline.outlineStyle = 4;
  data.outline.fillColor = RColor(RSolidColor(kRed));
  data.effects.effect = 1;
  data.effects.stageCount = 7;
  data.readyMadeNumber = 12;
  headline->SetHeadlineData(data);
  YHeadlineData before;
  headline->GetHeadlineData(before);
  const std::unique_ptr<RHeadlineDocument> read = RoundTrip(*headline, "Headline");
  YHeadlineData after;
  read->GetHeadlineData(after);
  RByteArchive a, b;
  WriteHeadlineRecord(a, before);
  WriteHeadlineRecord(b, after);
  ASSERT_EQ(a.Bytes().size(), b.Bytes().size());
  for (size_t i = 0; i < a.Bytes().size(); ++i) ASSERT_EQ(a.Bytes()[i], b.Bytes()[i]) << "offset " << i;
  EXPECT_EQ(after.face.justification, 3);

  data.shape.shapeType = 1;
  data.shape.shapeId = 4;
  headline->SetHeadlineData(data);
  headline->GetPersistantObject().GetGraphic(false)->SetJustification(3);
  EXPECT_EQ(RoundTrip(*headline, "Headline")->GetPersistantObject().GetGraphic(false)->GetJustification(), 1);
}

// Catches a renaming for the wrong orientations, ids or names.
TEST_F(HeadlineDocumentTest, ReadingRenamesByOrientation) {
  struct Case {
    const char* type;
    int32_t orientation;
    uint32_t id;
    const char* expected;
  } cases[] = {
      {"Headline", 4, 0, "VerticalHeadline"},
      {"Headline", 5, 0, "Headline"},
      {"SpecialHeadline", 4, 3000, "VerticalSpecialHeadline"},
      {"VerticalHeadline", 4, 3000, "VerticalSpecialHeadline"},
      {"VerticalHeadline", 4, 0, "VerticalHeadline"},
      {"Other", 4, 0, "Other"},
  };
  for (const Case& c : cases) {
    RComponentAttributes attributes;
    attributes.SetUniqueId(c.id);
    RHeadlineDocument* headline = Place("Headline", kHeadlineRect, attributes);
    YHeadlineData data;
    headline->GetHeadlineData(data);
    data.face.orientation = c.orientation;
    headline->SetHeadlineData(data);
    EXPECT_EQ(RoundTrip(*headline, c.type, c.id)->GetComponentType(), RMBCString(c.expected)) << c.type;
  }
}

// Catches a missing chunk read as an empty headline, and layout left off after it.
TEST_F(HeadlineDocumentTest, MissingHeadChunkThrowsAndLayoutComesBack) {
  RHeadlineDocument* headline = Place();
  RChunkStorage storage;
  headline->RComponentDocument::Write(storage, kWriteDocument);
  storage.SelectRootChunk();
  RHeadlineDocument read(nullptr, RComponentAttributes(), "Headline", 1);
  try {
    read.Read(storage, kReadDocument);
    FAIL() << "no error";
  } catch (YException error) {
    EXPECT_EQ(error, kErrChunkNotFound);
  }
  EXPECT_TRUE(read.GetPersistantObject().IsLayoutEnabled());
  EXPECT_EQ(storage.GetSelectedChunk(), storage.GetSelectedChunk());
}

// Catches a default size not doubled for horizontal follow paths, doubled for other
// shapes or vertical headlines, or a headline that moves. (A follow path is always
// horizontal: the graphic turns a vertical one back.)
TEST_F(HeadlineDocumentTest, DefaultSizeFollowsTheShapeAndKeepsTheCentre) {
  RHeadlineDocument* headline = Place();
  const RRealSize defaults = headline->GetDefaultObjectSize(headline->GetComponentType());
  const RRealPoint centre = View(*headline).GetBoundingRect().GetCenterPoint();
  struct Case {
    int32_t shapeType;
    int32_t orientation;
    float heightFactor;
  } cases[] = {{0, 0, 1.0f}, {1, 0, 2.0f}, {0, 4, 1.0f}, {2, 0, 1.0f}};
  for (const Case& c : cases) {
    YHeadlineData data;
    headline->GetHeadlineData(data);
    data.shape.shapeType = c.shapeType;
    data.shape.shapeId = c.shapeType == 2 ? 12 : 4;
    data.face.orientation = c.orientation;
    headline->SetHeadlineData(data);
    headline->ResetToDefaultSize(&m_Sheet->document);
    YHeadlineData applied;
    headline->GetHeadlineData(applied);
    EXPECT_EQ(applied.shape.shapeType, c.shapeType);
    EXPECT_EQ(applied.face.orientation, c.orientation);
    const RRealVectorRect& bounds = View(*headline).GetBoundingRect();
    EXPECT_FLOAT_EQ(bounds.GetUntransformedSize().width, defaults.width);
    EXPECT_FLOAT_EQ(bounds.GetUntransformedSize().height, defaults.height * c.heightFactor);
    EXPECT_NEAR(bounds.GetCenterPoint().x, centre.x, 0.01);
    EXPECT_NEAR(bounds.GetCenterPoint().y, centre.y, 0.01);
  }
}

// Catches a plug-in that does not load, serves the types in another order, or makes a
// banner headline that is not special and answers no headline interface.
TEST_F(HeadlineDocumentTest, PluginServesSpecialHeadlineThroughTheManager) {
  const std::string folder = m_UserData.path() + "/Components";
  std::filesystem::create_directory(folder);
  std::filesystem::copy_file(HEADLINE_PLUGIN, folder + "/Bannoral.so");
  ASSERT_EQ(m_Manager.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers), 1u);
  for (const char* type : {kHeadlineComponent, kSpecialHeadlineComponent, kVerticalHeadlineComponent,
                           kVerticalSpecialHeadlineComponent})
    EXPECT_TRUE(m_Manager.IsComponentAvailable(type)) << type;
  RComponentAttributes attributes;
  attributes.SetUniqueId(3000);
  std::unique_ptr<RComponentDocument> banner(m_Manager.CreateNewComponent(
      kSpecialHeadlineComponent, &m_Sheet->document, m_Sheet->page.get(), attributes, RRealVectorRect(kHeadlineRect),
      false));
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->GetComponentType(), RMBCString(kSpecialHeadlineComponent));
  auto* view = dynamic_cast<RComponentView*>(banner->GetActiveView());
  ASSERT_NE(view, nullptr);
  std::unique_ptr<RInterface> found(view->GetInterface(kHeadlineInterfaceId));
  auto* headline = dynamic_cast<RHeadlineInterface*>(found.get());
  ASSERT_NE(headline, nullptr);
  EXPECT_EQ(headline->GetHeadlineText(), RMBCString("Titolo"));
  headline->SetOrientation(0);
  headline->SetJustification(1);
  headline->SetHeadlineText("Auguri");
  headline->CommitAttributes();
  found.reset();
  std::unique_ptr<RInterface> again(view->GetInterface(kHeadlineInterfaceId));
  EXPECT_EQ(dynamic_cast<RHeadlineInterface*>(again.get())->GetHeadlineText(), RMBCString("Auguri"));
  again.reset();
  banner.reset();
}

}  // namespace
