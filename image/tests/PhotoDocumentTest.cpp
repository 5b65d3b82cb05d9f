// The photo document: its reference path, fetching the photo from a collection root
// through the disc's folder names, and ready-mades that carry no photo bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PhotoReference.h"
#include "ImageTestFixture.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBufferStream.h"
#include "RCollectionManager.h"
#include "RStorage.h"
#include "TestPictures.h"

namespace {

namespace fs = std::filesystem;

// Folder names match without regard to case and come back in the disc's own spelling, with long
// names shortened and spaces dropped; the file name is kept as written. Either kind of slash
// works, and one leading backslash is optional. Drive letters, server names, a leading forward
// slash, parent folders and a path without a file name are refused.
TEST(PhotoReferenceTest, ReferencePathsBecomeDiscPathsBelowTheRoot) {
  const struct {
    const char* reference;
    const char* relative;  // null: refused
  } kCases[] = {
      {"\\Photos\\People\\Fictitious\\Anna.jpg", "Photos/People/Fiction/Anna.jpg"},
      {"\\photos\\people\\fampeople\\Zio.jpg", "Photos/People/FamPeopl/Zio.jpg"},
      {"\\PHOTOS\\CRAFT&HOBBIES\\Vaso.jpg", "Photos/Craft&HoBIES/Vaso.jpg"},
      {"\\Photos\\Nature Scenes\\Lago.jpg", "Photos/NatureScenes/Lago.jpg"},
      {"Photos/Animali/Gatto.jpg", "Photos/Animali/Gatto.jpg"},
      {"C:\\Photos\\Gatto.jpg", nullptr},
      {"/etc/passwd", nullptr},
      {"\\\\server\\Photos\\Gatto.jpg", nullptr},
      {"\\Photos\\..\\..\\Gatto.jpg", nullptr},
      {"\\Photos\\", nullptr},
      {"", nullptr},
  };
  for (const auto& row : kCases) {
    const std::optional<std::string> relative = pictures::DiscRelativePath(row.reference);
    if (row.relative == nullptr) EXPECT_FALSE(relative) << row.reference;
    else EXPECT_EQ(relative.value_or("<refused>"), row.relative) << row.reference;
  }
}

class PhotoDocumentTest : public ImageTest {
 protected:
  // Builds a small collection root on disk. Its folder and file names differ in case from what
  // DiscRelativePath returns, so a photo is found only if the lookup ignores case.
  void SetUp() override {
    ImageTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's folders.
    m_Root = fs::temp_directory_path() / ("photo-root-" + std::to_string(::getpid()));
    // This folder lets the root pass as an available collection; a test below removes it to bring
    // up the request for the CD.
    fs::create_directories(m_Root / "Collections");
    fs::create_directories(m_Root / "photos" / "people" / "FICTION");
    m_Photo = testing_pictures::Encode(
        testing_pictures::MakeBitmap(30, 20, 24, [](int32_t x, int32_t) { return RSolidColor(uint8_t(x * 8), 60, 90); }),
        kImageFormatJPEG);
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the root is announced.
    std::ofstream(m_Root / "photos" / "people" / "FICTION" / "anna.JPG", std::ios::binary)
        .write(reinterpret_cast<const char*>(m_Photo.GetBuffer()), m_Photo.GetBufferSize());
    RCollectionManager::TheCollectionManager().SetCollectionRoots({RMBCString(m_Root.string().c_str())});
  }
  void TearDown() override {
    RCollectionManager::TheCollectionManager().SetCollectionRoots({});
    // A test may have pointed this at a local variable that is gone by now.
    RApplication::m_gsApplicationGlobals = nullptr;
    fs::remove_all(m_Root);
    ImageTest::TearDown();
  }

  // Imports the same JPEG bytes for each call; only the reference differs, and a null one passes
  // no path at all. The named file need not exist, since the bytes come from memory.
  std::unique_ptr<RZylPhotoDocument> MakePhoto(const char* reference) {
    auto photo = MakeDocument<RZylPhotoDocument>("Zyl Photo");
    RBufferStream stream(m_Photo.GetBuffer(), m_Photo.GetBufferSize());
    RStorage storage(&stream);
    uint32_t error = 0;
    const RMBCString path(reference);
    EXPECT_TRUE(photo->SetImageData(storage, m_Photo.GetBufferSize(), error, reference ? &path : nullptr, false));
    return photo;
  }

  fs::path m_Root;
  RBuffer m_Photo;
};

TEST_F(PhotoDocumentTest, AReadyMadesPhotoIsFetchedAgainFromTheCollection) {
  auto photo = MakePhoto("\\Photos\\People\\Fictitious\\Anna.jpg");
  EXPECT_EQ(photo->GetReferencePath(), "\\Photos\\People\\Fictitious\\Anna.jpg");
  // A ready-made keeps the reference and not the bytes, so data equal to `m_Photo` shows that
  // reading fetched the file from the root.
  auto read = RoundTrip(*photo, kWriteReadyMade);
  EXPECT_TRUE(s_Alerts.empty());
  EXPECT_EQ(read->GetReferencePath(), photo->GetReferencePath());
  EXPECT_EQ(read->GetImageData(), m_Photo);
  EXPECT_NE(read->GetImage(), nullptr);

  // In a project the bytes are stored: the collection is not needed.
  fs::remove_all(m_Root / "photos");
  auto kept = RoundTrip(*photo, kWriteDocument);
  EXPECT_EQ(kept->GetImageData(), m_Photo);
  EXPECT_TRUE(s_Alerts.empty());
}

TEST_F(PhotoDocumentTest, APhotoNotFoundIsReportedAndLeavesTheComponentEmpty) {
  // The first reference is well formed but names no file; the second is refused for its parent
  // folders. Both have to end in the same single message.
  for (const char* reference : {"\\Photos\\People\\Fictitious\\Bruno.jpg", "\\Photos\\..\\..\\etc\\passwd"}) {
    s_Alerts.clear();
    // The temporary from MakePhoto lives to the end of this statement, long enough for RoundTrip
    // to write from it.
    auto read = RoundTrip(*MakePhoto(reference), kWriteReadyMade);
    ASSERT_EQ(s_Alerts.size(), 1u) << reference;
    EXPECT_EQ(s_Alerts[0], "Impossibile trovare il file di immagine richiesto. ");
    EXPECT_EQ(read->GetImage(), nullptr);
  }
}

TEST_F(PhotoDocumentTest, DecliningTheDiscLeavesTheComponentEmptyWithoutAMessage) {
  auto photo = MakePhoto("\\Photos\\People\\Fictitious\\Anna.jpg");
  fs::remove_all(m_Root / "Collections");
  RCollectionManager::TheCollectionManager().SetCollectionRoots({RMBCString(m_Root.string().c_str())});
  // The question about the disc is answered with cancel instead of the fixture's IDYES.
  s_Answer = IDCANCEL;
  auto read = RoundTrip(*photo, kWriteReadyMade);
  // One alert naming the CD means the question was the only thing shown: the not-found message has
  // no "CD" in it and would make a second entry.
  ASSERT_EQ(s_Alerts.size(), 1u);
  EXPECT_NE(s_Alerts[0].find("CD"), std::string::npos);
  EXPECT_EQ(read->GetImage(), nullptr);
}

TEST_F(PhotoDocumentTest, AReadyMadeOfAPhotoWithoutReferenceWarnsOnceAndSaves) {
  // Not installed until the second half, so the first round trip runs without the silencing flag.
  RApplicationGlobals globals;
  auto photo = MakePhoto(nullptr);
  auto read = RoundTrip(*photo, kWriteReadyMade);
  // Writing and reading together give one alert, so reading back a photo with neither bytes nor
  // reference adds no message of its own.
  ASSERT_EQ(s_Alerts.size(), 1u);
  EXPECT_NE(s_Alerts[0].find("Salva come Pronto"), std::string::npos);
  EXPECT_EQ(read->GetImageData().GetBufferSize(), 0u);

  globals.m_SilenceMissingCollectionAlert = 1;
  RApplication::m_gsApplicationGlobals = &globals;
  s_Alerts.clear();
  RoundTrip(*photo, kWriteReadyMade);
  EXPECT_TRUE(s_Alerts.empty());
}

}  // namespace
