// Every template, picture and text that the picker, its pages and the calendar
// dialogs load by id is in the library.
#include "picker_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/gdi.h"
#include "win/resource.h"

using namespace picker_tests;

namespace {

std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> ids;
  for (const auto& part : parts) ids.insert(ids.end(), part.begin(), part.end());
  return ids;
}

std::string Text(int id) {
  char text[256] = {};
  LoadStringA(Library(), id, text, sizeof text);
  return text;
}

}  // namespace

// Catches a library that is not in the application folder or does not map "Picker.dll".
TEST(PickerLibrary, LoadsByItsWindowsNameFromTheProgramFolder) {
  HMODULE library = Library();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(LoadLibraryA("Picker.dll"), library);
  FreeLibrary(library);
}

// Catches a template lost from the script or numbered wrongly.
TEST(PickerLibrary, HasEveryDialogTemplate) {
  for (int id : {1705, 141, 131, 1706, 132, 136, 143, 135, 1000, 1001})
    EXPECT_NE(FindResourceA(Library(), MAKEINTRESOURCEA(id), RT_DIALOG), nullptr) << "dialog " << id;
}

// Catches a picture missing from the script or one the generator did not draw.
TEST(PickerLibrary, HasEveryPicture) {
  const std::vector<int> ids = Join({
      {25001, 25074, 25075, 25076, 25077, 25078, 25079},  // backgrounds
      Range(25302, 25310),                                 // construction backgrounds
      Range(25080, 25088), Range(25090, 25134),            // group buttons
      Range(25142, 25147), Range(25150, 25157), Range(25172, 25183),          // construction options and previews
      {25220, 25221, 25222, 25231, 25232, 25233, 25243, 25244},
      Range(25245, 25248), Range(25270, 25275), {22003},   // format previews, sticker stocks
      Range(25600, 25609), Range(25611, 25642),            // format buttons and previews
      Range(25670, 25673), Range(25680, 25685),            // calendar type page
      Range(25725, 25733),                                 // OK, Next, Back
      {25338, 25340, 25341, 25343},                        // photo themes
      Range(25380, 25391), {26379}, Range(25436, 25447), {26435},  // themes, "Nessuno" = 999
      {27001, 27003, 27005, 27007, 27008, 27009, 27011, 27013, 27015, 27017, 27020, 27021, 27023,
       27025, 27027},                                      // group descriptions
      {10004, 22204, 22205, 22206, 22210, 22211, 22212}, Range(25900, 25911),  // calendar dialogs
  });
  for (int id : ids) {
    HBITMAP bitmap = LoadBitmapA(Library(), MAKEINTRESOURCEA(id));
    EXPECT_NE(bitmap, nullptr) << "bitmap " << id;
    if (bitmap) DeleteObject(bitmap);
  }
}

// Catches a text missing or left empty.
TEST(PickerLibrary, HasEveryText) {
  const std::vector<int> ids = Join({
      Range(27735, 27749), {27893, 27894},                       // group names
      {27844, 27845, 27846, 27847, 27850, 27851, 27930},         // step captions
      {27838, 27839, 27754, 27756},                              // OK, Next, construction
      {27807, 27808, 27816, 27817, 27819, 27820, 27760, 27842, 27824, 27895, 27896},
      {27864, 27829, 27832, 27865, 27868, 27887, 27889},         // paper sizes
      {27933, 27934, 27935, 27936, 27772, 27773, 27945, 27946, 27950, 27944, 27947, 27948, 27881,
       27940, 27939, 27941, 27942},                              // sticker stocks
      {27852, 27853, 27859, 27861, 27931, 27932, 10271},
  });
  for (int id : ids) EXPECT_FALSE(Text(id).empty()) << "string " << id;
}

// Catches texts whose wording the program relies on.
TEST(PickerLibrary, QuotedTextsAreExact) {
  EXPECT_EQ(Text(10271), "Techno Normal");
}
