// A monthly calendar project made through the program's own document, two cells
// given text (one circled), saved, opened again and printed by the program to the
// "PDF" printer: the PDF holds the days, the other months' names and the texts as
// text, and no picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessProgramTest.h"
#include "InterfaceIds.h"
#include "RAlert.h"
#include "RCalendarInterface.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RCellContents.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDateTimeInterface.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RTextInterface.h"
#include "mfc/CWnd.h"
#include "win/module.h"
#include "zyl_testing/program_run.h"
#include "zyl_testing/shell_command.h"

namespace {

namespace fs = std::filesystem;

// Serves both as the type given to RProjectParams and as the key that finds its entry in the
// project type list, so the two cannot disagree.
constexpr int32_t kMonthlyCalendarProject = 4;


// Errors are thrown away so that they cannot mix with the output that the test searches and counts
// lines in. A tool that fails to run gives an empty string, which the checks then reject.
std::string Output(const std::string& command) { return zyl_testing::RunCommand(command + " 2>/dev/null"); }

// The text goes in unescaped, so it must hold no backslash or brace, which RTF would read as
// markup. The size \fs20 is in half points, so the text is 10 points high.
std::string Rtf(const std::string& text) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs20 " + text + "\\par}";
}

// The holder is given the length of the RTF, which does not count a closing zero. The caller gets
// a bare pointer and passes it straight on to SetCellContents.
RCellContents* Note(const std::string& text, bool circled) {
  auto* contents = new RCellContents;
  const std::string rtf = Rtf(text);
  contents->SetText(new RRTFTextHolder(rtf.data(), rtf.size()));
  contents->SetCircled(circled);
  return contents;
}

// Gives the interface `id` of the calendar's active view as the type asked for. Null comes back
// when the component, its view or the interface is absent, or when the interface is of another
// type, so callers check the result before use.
template <class Interface>
std::unique_ptr<Interface> CalendarInterface(RDocument& document, uint32_t id) {
  RComponentDocument* calendar = document.GetComponentWithUniqueId(4000);
  auto* view = calendar != nullptr ? dynamic_cast<RComponentView*>(calendar->GetActiveView()) : nullptr;
  if (view == nullptr) return nullptr;
  // Owned from here on, so an interface of the wrong type is deleted on the early return. Only
  // after the type check does release() hand it to the typed pointer.
  std::unique_ptr<RInterface> found(view->GetInterface(id));
  if (dynamic_cast<Interface*>(found.get()) == nullptr) return nullptr;
  return std::unique_ptr<Interface>(static_cast<Interface*>(found.release()));
}

class CalendarProjectTest : public HeadlessProgramTest {};

// The cells of the 12th and 25th of March 2024 (the 1st is a Friday, cell 4).
constexpr int32_t kTwelfth = 4 + 11, kTwentyFifth = 4 + 24;

TEST_F(CalendarProjectTest, MadeSavedOpenedAndPrinted) {
  const std::string path = m_Folder + "/Calendario.zyl";
  RCalimorApplication application;
  ASSERT_NO_FATAL_FAILURE(Start(application));
  {
    const RProjectParams params(kMonthlyCalendarProject, 0, 0, GetProjectTypeList().FindByType(kMonthlyCalendarProject));
    RCalimorDocument* document = application.CreateProjectDocument(params, false);
    ASSERT_NE(document, nullptr);
    auto date = CalendarInterface<RDateTimeInterface>(*document, kDateTimeInterfaceId);
    ASSERT_NE(date, nullptr);
    // RDate takes month, day, year: this is 1 March 2024. The date is set before the cells are
    // filled because kTwelfth (15) and kTwentyFifth (28) stand for those days only in a month that
    // starts at cell 4.
    date->SetDateTime(RDateTime(RDate(3, 1, 2024), RTime()), false);
    auto calendar = CalendarInterface<RCalendarInterface>(*document, kCalendarInterfaceId);
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->SetCellContents(kTwelfth, Note("Riunione", true)));
    ASSERT_TRUE(calendar->SetCellContents(kTwentyFifth, Note("Dentista", false)));
    ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
    // Closed before the file is opened again, so the next block checks what was saved and not the
    // document still in memory.
    document->OnCloseDocument();
  }
  {
    auto* document = dynamic_cast<RCalimorDocument*>(application.OpenDocumentFile(path.c_str()));
    ASSERT_NE(document, nullptr);
    auto date = CalendarInterface<RDateTimeInterface>(*document, kDateTimeInterfaceId);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->GetDateTime().GetDate(), RDate(3, 1, 2024));
    auto calendar = CalendarInterface<RCalendarInterface>(*document, kCalendarInterfaceId);
    ASSERT_NE(calendar, nullptr);
    const RCellContents* twelfth = calendar->GetCellContents(kTwelfth);
    const RCellContents* fifth = calendar->GetCellContents(kTwentyFifth);
    ASSERT_NE(twelfth, nullptr);
    ASSERT_NE(fifth, nullptr);
    EXPECT_TRUE(twelfth->IsCircled());
    EXPECT_FALSE(fifth->IsCircled());
    // Looks for the word inside the RTF and does not compare the whole, so the markup round it may
    // change on the way through the file.
    EXPECT_NE(GetHolderRTF(twelfth->GetText()).find("Riunione"), std::string::npos);
    EXPECT_NE(GetHolderRTF(fifth->GetText()).find("Dentista"), std::string::npos);
    // A cell never given contents reads back as null, so the note of the 12th has not spread to
    // cell 16.
    EXPECT_EQ(calendar->GetCellContents(kTwelfth + 1), nullptr);
    document->OnCloseDocument();
  }
  Stop(application);

  const std::string pdf = PrintWithProgram(PROGRAM_PATH, path);
  ASSERT_FALSE(pdf.empty());
  const std::string text = Output("pdftotext -layout '" + pdf + "' -");
  // February and April are the neighbours of March 2024, so their names show that the printed page
  // follows the date set above; 31 is the month's last day.
  for (const char* expected : {"Riunione", "Dentista", "31", "12", "25", "Febbraio", "Aprile"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing from:\n" << text;
  const std::string images = Output("pdfimages -list '" + pdf + "'");
  // Each picture in the PDF would add a line: one picture gives 3 newlines. A failed pdfimages
  // gives 0, so that does not pass either.
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;  // the two header lines only
  const std::string picture = m_Folder + "/page";
  Output("pdftoppm -r 50 -png -f 1 -l 1 '" + pdf + "' '" + picture + "'");
  const std::string kept = std::string(CALENDAR_TEST_OUTPUT) + "/monthly-calendar.png";
  fs::create_directories(CALENDAR_TEST_OUTPUT);
  // pdftoppm adds the page number to the name it is given, with a width that depends on the page
  // count, so the picture is found by its extension.
  for (const auto& entry : fs::directory_iterator(m_Folder))
    if (entry.path().extension() == ".png") fs::copy_file(entry.path(), kept, fs::copy_options::overwrite_existing);
  EXPECT_TRUE(fs::exists(kept));
}

}  // namespace
