// The graphic plug-in as the component manager sees it.
#include <string>

#include "ClipboardFormats.h"
#include "GraphicTestFixture.h"
#include "RComponentApplication.h"
#include "win/clipboard.h"
#include "win/module.h"

namespace {

// The order matters: the test compares these by index with what the plug-in appends.
const char* const kGraphicTypes[] = {"SquareGraphic",  "RowGraphic",   "ColumnGraphic", "Backdrop",
                                     "HorizontalLine", "VerticalLine", "Border",        "MiniBorder"};

using GraphicApplicationTest = GraphicTest;

// Catches a type appended out of order, one made by the wrong plug-in, or a clipboard
// format turned into the wrong component.
TEST_F(GraphicApplicationTest, ServesItsTypesAndGraphicFormats) {
  RComponentApplication* application = m_Manager.GetComponentServer("SquareGraphic");
  ASSERT_NE(application, nullptr);
  // LoadLibraryA counts references, so the FreeLibrary at the end gives back only the one taken
  // here, and a plug-in loaded by the manager stays.
  HMODULE module = ::LoadLibraryA(GRAPHIC_PLUGIN);
  auto initialize = reinterpret_cast<YInitializeComponentFunction>(::GetProcAddress(module, kInitializeComponentExport));
  ASSERT_NE(initialize, nullptr);
  // Initializing again must return the application the manager already holds, not a second one.
  EXPECT_EQ(initialize(&m_Globals), application);
  EXPECT_EQ(application->GetRCommandMap(), nullptr);
  RArray<RMBCString> types;
  // One type is put in beforehand to show that the plug-in appends: with its eight the count is
  // nine, and its own types start at index 1.
  types.InsertAtEnd("Text");
  application->AppendComponentTypes(types);
  ASSERT_EQ(types.Count(), 9);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(types[i + 1], kGraphicTypes[i]);

  // The Zyl3 and the Zyl5 name of a kind both lead to the same component type.
  const std::pair<const char*, const char*> formats[] = {
      {kZyl3SquareGraphicClipboardFormat, "SquareGraphic"}, {kZyl5SquareGraphicClipboardFormat, "SquareGraphic"},
      {kZyl3ColumnGraphicClipboardFormat, "ColumnGraphic"}, {kZyl5ColumnGraphicClipboardFormat, "ColumnGraphic"},
      {kZyl3RowGraphicClipboardFormat, "RowGraphic"},       {kZyl5RowGraphicClipboardFormat, "RowGraphic"}};
  for (const auto& [name, type] : formats) {
    RMBCString made;
    EXPECT_TRUE(application->CanPasteDataFormat(::RegisterClipboardFormatA(name), made)) << name;
    EXPECT_EQ(made, type) << name;
  }
  // A refused format must leave the output string alone, so this text has to survive both calls.
  RMBCString untouched = "unchanged";
  EXPECT_FALSE(application->CanPasteDataFormat(CF_DIB, untouched));
  EXPECT_FALSE(application->CanPasteDataFormat(::RegisterClipboardFormatA(kComponentClipboardFormat), untouched));
  EXPECT_EQ(untouched, "unchanged");

  for (const char* type : kGraphicTypes) {
    std::unique_ptr<RGraphicDocument> document = Make(type);
    ASSERT_NE(document, nullptr) << type;
    EXPECT_EQ(m_Manager.GetComponentServer(type), application) << type;
  }
  // "Timepiece" belongs to the group plug-in, which appends it; this one still makes it.
  EXPECT_NE(m_Manager.GetComponentServer("Timepiece"), application);
  // The application is called directly, because the manager would pass this type to the other
  // plug-in.
  std::unique_ptr<RComponentDocument> timepiece(application->CreateNewDocument(RComponentAttributes(), "Timepiece", 0));
  EXPECT_NE(dynamic_cast<RGraphicDocument*>(timepiece.get()), nullptr);
  // A type this plug-in does not make gives null.
  EXPECT_EQ(application->CreateNewDocument(RComponentAttributes(), "Image", 0), nullptr);
  ::FreeLibrary(module);
}

}  // namespace
