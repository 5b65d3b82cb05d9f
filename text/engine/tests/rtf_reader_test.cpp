// The RTF reader: events for the receiver, specs from control words, the
// tables, real word-processor output, and damaged or hostile input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RTF/MBRTFSTR.h"
#include "RTF/rtfKeywords.h"
#include "RtfRecorder.h"

using rtftest::Reading;

namespace {

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, and the caller's checks then fail.
std::string Fixture(const char* name) {
  std::filesystem::path path = std::filesystem::path(ZYL_RTF_SAMPLES) / name;
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

TEST(rtfKeywordsTest, TableHasItsOrderFirstMatchAndReverseLookup) {
  EXPECT_EQ(rtfKeywords::Entry(0).name, std::string("rtf"));
  EXPECT_EQ(rtfKeywords::Entry(rtfKeywords::kCount - 1).name, std::string("aup"));
  const rtfKeyword* ltrpar = rtfKeywords::Lookup("ltrpar");
  ASSERT_NE(ltrpar, nullptr);
  EXPECT_EQ(ltrpar->major, rtfParAttr);
  EXPECT_EQ(ltrpar->minor, 41);
  EXPECT_EQ(rtfKeywords::Lookup("uc"), nullptr);
  EXPECT_EQ(rtfKeywords::Lookup("B"), nullptr);  // case-sensitive
  // makeback and makebackup share a number: the first one names it.
  EXPECT_STREQ(rtfKeywords::Name(rtfDocAttr, 21), "makeback");
  EXPECT_STREQ(rtfKeywords::Name(rtfSpecialChar, rtfkw::par), "par");
  // A backslash before a raw line feed counts as \par.
  EXPECT_EQ(rtfKeywords::Lookup("\n")->minor, rtfkw::par);
}

TEST(rtfReaderTest, HelloGivesTheTablesThenTheSpecTextAndParagraph) {
  Reading r;
  // The font stands directly in the table's group, without braces of its own, and is still read.
  // \fs counts half points and gsiz twentieths, so \fs24 gives 24 * 10 = 240.
  r.Read("{\\rtf1\\ansi{\\fonttbl\\f0\\froman Times;}\\f0\\fs24 Hello\\par}");
  ASSERT_EQ(r.result, scSuccess);
  const std::vector<std::string> expected{"begin",        "version 1",  "charset 1", "fonts", "font 0 1 Times",
                                          "/fonts",       "text Hello", "special 11", "end"};
  EXPECT_EQ(r.recorder.events, expected);
  const rtftest::Run* hello = r.recorder.Find("Hello");
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(hello->record.gsiz, 240);
  EXPECT_STREQ(hello->record.gfon, "Times");
}

TEST(rtfReaderTest, EscapedAndRawHighBytesAreWindows1252Characters) {
  Reading r;
  // A hex escape takes exactly two digits and no delimiter, so the space after \'e9 is text. Raw
  // bytes of 0x80 and above go through unchanged.
  r.Read("{\\rtf1 caf\\'e9 caf\xe9 \x80}");
  ASSERT_EQ(r.result, scSuccess);
  EXPECT_EQ(r.recorder.all, "caf\xe9 caf\xe9 \x80");
}

TEST(rtfReaderTest, DestinationsAreSkippedOrReadAsText) {
  struct Case {
    const char* rtf;
    const char* text;
  } cases[] = {
      {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}}}", "shown"},
      {"{\\rtf1{\\info{\\title T}{\\author A}}body}", "body"},
      {"{\\rtf1{\\header head}{\\footnote note}body}", "body"},
      // An optional destination the reader does not know is skipped whole.
      {"{\\rtf1{\\*\\generator x;}body}", "body"},
      {"{\\rtf1{\\*\\pgdsctbl{\\pgdsc0 Default Page Style;}}body}", "body"},
      {"{\\rtf1\\uc1\\u8364\\'80 5}", "\x80 5"},
  };
  for (const Case& c : cases) {
    Reading r;
    r.Read(c.rtf);
    EXPECT_EQ(r.result, scSuccess) << c.rtf;
    EXPECT_EQ(r.recorder.all, c.text) << c.rtf;
  }
}

// Catches \uN dropped and its fallback read as text, \ucN ignored or not kept
// per group, and a fallback skipped past the end of its group.
TEST(rtfReaderTest, UnicodeWordsReplaceTheirFallback) {
  struct Case {
    const char* rtf;
    const char* text;
  } cases[] = {
      {"{\\rtf1\\uc0 citt\\u224\\u8364 fine}", "citt\xe0\x80" "fine"},
      {"{\\rtf1 citt\\u224 a\\u8364\\'80fine}", "citt\xe0\x80" "fine"},
      {"{\\rtf1\\uc2 x\\u8364 EUy}", "x\x80y"},
      {"{\\rtf1\\uc1{\\uc0 \\u224}\\u224?b}", "\xe0\xe0" "b"},
      {"{\\rtf1\\uc3\\u224{x}y}", "\xe0xy"},
      // Outside Windows-1252: the fallback, or "?" when there is none.
      {"{\\rtf1\\uc1 a\\u20320 Nb}", "aNb"},
      {"{\\rtf1\\uc0 a\\u20320 b\\u-24 c}", "a?b?c"},
  };
  for (const Case& c : cases) {
    Reading r;
    r.Read(c.rtf);
    EXPECT_EQ(r.result, scSuccess) << c.rtf;
    EXPECT_EQ(r.recorder.all, c.text) << c.rtf;
  }
}

TEST(rtfReaderTest, CharacterAndParagraphWordsBecomeDeltas) {
  Reading r;
  // Mixes ordinary values with numbers that do not fit 32 bits. Each attribute sits in a group of
  // its own, so that it cannot leak into the next run.
  r.Read("{\\rtf1 {\\up6 u}{\\dn6 d}{\\b\\i\\ul bi}{\\b\\b0 n}{\\fs99999999999 big}{\\fs-4 small}"
         "{\\expnd4 e}{\\lang1040 it}{\\fi-99999999999\\li720 x}{\\sl-480\\qc\\sb100\\sa50 y}}");
  ASSERT_EQ(r.result, scSuccess);
  // Six half points are three points, or 60 twentieths; \dn gives the same amount with the sign
  // turned.
  EXPECT_EQ(r.recorder.Find("u")->record.gbsh, 60);
  EXPECT_EQ(r.recorder.Find("d")->record.gbsh, -60);
  // gfns is a set of bits: 2 for bold, 1 for italic, 4 for underline. Italic and underline must
  // add to bold and not replace it.
  EXPECT_EQ(r.recorder.Find("bi")->record.gfns, 2 | 1 | 4);
  EXPECT_EQ(r.recorder.Find("n")->record.gfns, 0);
  EXPECT_EQ(r.recorder.Find("big")->record.gsiz, 32760);  // 1638 points at most
  // A negative size ends at the lower limit of 10, half a point, and does not reach the spec as a
  // negative number.
  EXPECT_EQ(r.recorder.Find("small")->record.gsiz, 10);
  // \expnd counts quarter points, so 4 is one point, or 20 twentieths.
  EXPECT_EQ(r.recorder.Find("e")->record.mlso, 20);
  // 1040 is the Windows number for Italian; the record holds the engine's own language number.
  EXPECT_EQ(r.recorder.Find("it")->record.hlan, 3);
  const rtftest::Run* x = r.recorder.Find("x");
  // The huge negative indent is held at -kMaxParam, and the \li after it is still read as a word
  // of its own.
  EXPECT_EQ(x->record.pind, -mbRTFStream::kMaxParam);
  EXPECT_EQ(x->record.plnm, 1);
  EXPECT_EQ(x->record.llbi, 720);
  const rtftest::Run* y = r.recorder.Find("y");
  EXPECT_EQ(y->record.labs, 1);
  // In RTF a negative \sl asks for exactly that line height. The sign therefore becomes labs = 1,
  // and lled gets the plain 480.
  EXPECT_EQ(y->record.lled, 480);
  EXPECT_EQ(y->record.paln, 0);
  EXPECT_EQ(y->record.pasp, 100);
  EXPECT_EQ(y->record.pbsp, 50);
}

TEST(rtfReaderTest, TenTabStopsSetStopsOneToNine) {
  Reading r;
  // \tqr and \tldot describe only the next \tx. Stop 1 at 100 is right-aligned with dots, and stop
  // 2 is back to alignment 1. The tenth stop has no slot and is dropped without disturbing the
  // others.
  r.Read("{\\rtf1\\tqr\\tldot\\tx100\\tx200\\tx300\\tx400\\tx500\\tx600\\tx700\\tx800\\tx900\\tx1000 t}");
  ASSERT_EQ(r.result, scSuccess);
  const stSpecRecord& record = r.recorder.Find("t")->record;
  EXPECT_EQ(record.tabs[1].alignment, 2);
  EXPECT_EQ(record.tabs[1].leader, '.');
  for (int stop = 1; stop <= 9; ++stop) EXPECT_EQ(record.tabs[stop].position, 100 * stop) << stop;
  EXPECT_EQ(record.tabs[2].alignment, 1);
  EXPECT_EQ(record.tabs[0].position, 720);  // the RTF default spec's stop
}

TEST(rtfReaderTest, ColoursIncludingTheAutomaticOne) {
  Reading r;
  // The lone semicolon after \colortbl is entry 0, the automatic colour, which is reported as -1
  // for each part. \green999 is held at 255. The colour 7 lies beyond the table's three entries
  // and must be ignored.
  r.Read("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green999\\blue0;}"
         "{\\cf1 red}{\\cf2 green}{\\cf1\\cf0 auto}{\\cf7 none}}");
  ASSERT_EQ(r.result, scSuccess);
  EXPECT_TRUE(r.recorder.Has("color 0 -1 -1 -1"));
  EXPECT_TRUE(r.recorder.Has("color 2 0 255 0"));
  // The value keeps red in the low byte, so pure red is 0x0000FF and pure green 0x00FF00.
  EXPECT_EQ(r.recorder.Find("red")->record.gcol, 0x0000FFu);
  EXPECT_EQ(r.recorder.Find("green")->record.gcol, 0x00FF00u);
  // The automatic colour is compared with that of a run whose colour word has no effect, so the
  // test does not depend on the default's value. The \cf0 must also undo the \cf1 before it.
  const uint32_t automatic = r.recorder.Find("none")->record.gcol;  // cf7 changes nothing
  EXPECT_EQ(r.recorder.Find("auto")->record.gcol, automatic);
}

TEST(rtfReaderTest, StyleSheetGivesNamedSpecsThatStyleWordsApply) {
  Reading r;
  // The entry without \s is style 0. The Heading is based on it but sets its own size and font, so
  // head checks that these win over the base. The entry with \*\cs is a character style, reported
  // with 2 where the paragraph styles have 10.
  r.Read("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times;}}"
         "{\\stylesheet{\\f1\\fs20 Normal;}{\\s1\\sbasedon0\\snext1\\b\\fs32\\f0 Heading;}{\\*\\cs2\\additive\\i Emph;}}"
         "\\pard\\s1 head\\par\\pard plain {\\cs2 it}}");
  ASSERT_EQ(r.result, scSuccess) << r.rtfError;
  EXPECT_TRUE(r.recorder.Has("style 0 10 Normal"));
  EXPECT_TRUE(r.recorder.Has("style 1 10 Heading"));
  EXPECT_TRUE(r.recorder.Has("style 2 2 Emph"));
  const rtftest::Run* head = r.recorder.Find("head");
  EXPECT_EQ(head->record.gsiz, 320);
  EXPECT_EQ(head->record.gfns, 2);
  EXPECT_STREQ(head->record.gfon, "Arial");
  const rtftest::Run* plain = r.recorder.Find("plain");
  // The \fs20 of style 0 gives 20 * 10 = 200, which also shows that nothing of Heading lives on
  // after \pard.
  EXPECT_EQ(plain->record.gsiz, 200);  // pard takes style 0
  EXPECT_STREQ(plain->record.gfon, "Times");
  const rtftest::Run* it = r.recorder.Find("it");
  EXPECT_EQ(it->record.gfns, 1);
  EXPECT_EQ(it->record.gsiz, 200);  // additive: only its own deltas
}

TEST(rtfReaderTest, LibreOfficeDocumentKeepsTextFontsSizesAndColours) {
  Reading r;
  r.Read(Fixture("libreoffice_sample.rtf"));
  ASSERT_EQ(r.result, scSuccess) << r.rtfError;
  // The recorder shows the end of a paragraph as a line feed and the characters as Windows-1252
  // bytes, hence \x80 for the euro sign.
  EXPECT_EQ(r.recorder.all, "Caff\xe8 grassetto e corsivo gi\xe0\nRosso 18 punti \x80 5\n");
  EXPECT_TRUE(r.recorder.Has("font 3 1 Liberation Serif alt Times New Roman"));
  const rtftest::Run* bold = r.recorder.Find("grassetto");
  EXPECT_EQ(bold->record.gfns, 2);
  EXPECT_EQ(bold->record.gsiz, 240);
  EXPECT_STREQ(bold->record.gfon, "Liberation Serif");
  EXPECT_EQ(r.recorder.Find("corsivo")->record.gfns, 1);
  // The plain run between the bold and the italic word shows that attributes end with their group.
  EXPECT_EQ(r.recorder.Find(" e ")->record.gfns, 0);
  const rtftest::Run* red = r.recorder.Find("Rosso");
  EXPECT_EQ(red->record.gsiz, 360);
  EXPECT_EQ(red->record.gcol, 0x0000FFu);
  EXPECT_STREQ(red->record.gfon, "Liberation Sans");
}

// Catches the \uN words that LibreOffice writes read as their fallback or lost.
TEST(rtfReaderTest, LibreOfficeOutputOfUnicodeTextReadsBackExactly) {
  // The test needs the real converter, so it is skipped on machines without it and does not fail
  // there.
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  // The process number keeps test runs that go on at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zyl-rtf-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The input is UTF-8. The literal is split before "fine" because the f would otherwise be taken
  // as one more digit of the hex escape.
  std::ofstream(folder / "sample.txt", std::ios::binary) << "citt\xc3\xa0\xe2\x82\xac" "fine\n";
  // A profile inside the temporary folder keeps the conversion apart from the user's own settings
  // and from a LibreOffice that is already running.
  const std::string command = "cd '" + folder.string() + "' && soffice --headless '-env:UserInstallation=file://" +
                              folder.string() + "/profile' --infilter='Text (encoded):UTF8' --convert-to rtf "
                              "sample.txt >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(folder / "sample.rtf", std::ios::binary);
  std::stringstream rtf;
  rtf << in.rdbuf();
  // The bytes are in memory by now, so the folder goes before the checks that can end the test
  // early.
  std::filesystem::remove_all(folder);
  Reading r;
  r.Read(rtf.str());
  ASSERT_EQ(r.result, scSuccess) << r.rtfError;
  // Searched for and not compared whole, so that whatever the converter puts around the text does
  // not matter.
  EXPECT_NE(r.recorder.all.find("citt\xe0\x80" "fine"), std::string::npos) << r.recorder.all;
}

TEST(rtfReaderTest, LibreOfficeLinkGivesItsShownTextAndHeadingStyle) {
  Reading r;
  r.Read(Fixture("libreoffice_link.rtf"));
  ASSERT_EQ(r.result, scSuccess) << r.rtfError;
  // The link gives its shown words but not its address, and the tab comes through as a character
  // of the text.
  EXPECT_EQ(r.recorder.all, "Titolo\nVedi la pagina qui.\nColonna\tdopo\n");
  EXPECT_TRUE(r.recorder.Has("style 1 10 Heading 1"));
  const rtftest::Run* title = r.recorder.Find("Titolo");
  EXPECT_EQ(title->record.gsiz, 480);
  EXPECT_EQ(title->record.gfns, 2);
  EXPECT_TRUE(title->record.bits & stBitKeepNext);
  const rtftest::Run* link = r.recorder.Find("la pagina");
  EXPECT_EQ(link->record.gfns, 4);
  // With blue in the high byte this is a dark blue. Together with the underline it shows that the
  // link's look survives although its target is dropped.
  EXPECT_EQ(link->record.gcol, 0x800000u);
}

TEST(rtfReaderTest, DamagedInputEndsWithItsCode) {
  // The result is the same scERRfile for each row; the code tells what was damaged. Input cut off
  // before a font name and a name that is empty give the same code, rtfErrFontNoName. A group
  // opened inside a colour entry counts as a cut table. The row of closing braces must stop at the
  // unbalanced group and not go below the outermost level.
  struct Case {
    std::string rtf;
    int32_t code;
  } cases[] = {
      {"{\\rtf1{\\colortbl;\\red255\\green0", rtfErrColorCut},
      {"{\\rtf1{\\colortbl;\\red255{x};}}", rtfErrColorCut},
      {"{\\rtf1{\\fonttbl{\\f0\\froman ", rtfErrFontNoName},
      {"{\\rtf1{\\fonttbl{\\f0\\froman;}}}", rtfErrFontNoName},
      {"{\\rtf1{\\fonttbl x}}", rtfErrFontTableLayout},
      {"{\\rtf1{\\fonttbl{\\froman Times;}}}", rtfErrFontNoNumber},
      {"{\\rtf1{\\fonttbl{\\f0 Times;}}}", rtfErrFontNoFamily},
      {"{\\rtf1{\\fonttbl{\\f0\\froman Times; x}}}", rtfErrNoCloseBrace},
      {"{\\rtf1{\\stylesheet{\\s1 Head", rtfErrNoCloseBrace},
      {"{\\rtf1{\\stylesheet x}}", rtfErrNoOpenBrace},
      {"{\\rtf1{\\stylesheet{\\s-1 Body;}}}", rtfErrStyleName},
      {"{\\rtf1 x}}", rtfErrUnbalanced},
      {std::string(100000, '}'), rtfErrUnbalanced},
  };
  for (const Case& c : cases) {
    Reading r;
    r.Read(c.rtf);
    // Only the first 60 characters go into the message, because the last row is 100000 long.
    EXPECT_EQ(r.result, scERRfile) << c.rtf.substr(0, 60);
    EXPECT_EQ(r.rtfError, c.code) << c.rtf.substr(0, 60);
  }
}

TEST(rtfReaderTest, HostileInputIsReadWithinBounds) {
  Reading deep;
  // One level of nesting for each brace: a reader that recursed for each group, or kept groups in
  // a fixed array without a check, would run out here.
  deep.Read("{\\rtf1" + std::string(100000, '{') + "deep");
  EXPECT_EQ(deep.result, scSuccess);  // the end of input is not an error
  EXPECT_EQ(deep.recorder.all, "deep");

  // Words that no group ends chain their specs; the chain stays bounded.
  std::string words;
  for (int i = 0; i < 100000; ++i) words += i % 2 ? "\\b0" : "\\b";
  Reading chained;
  chained.Read("{\\rtf1 " + words + " x\\pard\\b y}");
  EXPECT_EQ(chained.result, scSuccess);
  EXPECT_EQ(chained.recorder.Find("y")->record.gfns, 2);

  Reading longWord;
  // The word is far longer than any keyword and begins like \b. It must be ignored together with
  // its number 12; cut down to its first letter it would turn the text bold.
  longWord.Read("{\\rtf1\\" + std::string(100000, 'b') + "12 after}");
  EXPECT_EQ(longWord.result, scSuccess);
  EXPECT_EQ(longWord.recorder.all, "after");
  EXPECT_EQ(longWord.recorder.Find("after")->record.gfns, 0);

  Reading longName;
  // Both names are longer than their buffers. The font name is cut to 255 characters and the style
  // name to kNameSize, and reading goes on after them.
  longName.Read("{\\rtf1{\\fonttbl{\\f0\\fswiss " + std::string(5000, 'N') + ";}}{\\stylesheet{\\s0 " +
                std::string(5000, 'S') + ";}}\\f0 x}");
  ASSERT_EQ(longName.result, scSuccess);
  EXPECT_STREQ(longName.recorder.Find("x")->record.gfon, std::string(255, 'N').c_str());
  EXPECT_TRUE(longName.recorder.Has("style 0 10 " + std::string(mbRTFStream::kNameSize, 'S')));

  Reading longRun;
  longRun.Read("{\\rtf1 " + std::string(5000, 'a') + "}");
  EXPECT_EQ(longRun.recorder.all, std::string(5000, 'a'));
  // Long text is handed over in pieces. Five runs for 5000 characters mean that the longest holds
  // at least 1000, and the joined text shows that nothing is lost between them.
  EXPECT_EQ(longRun.recorder.runs.size(), 5u);

  Reading truncated;
  // The input ends inside a hex escape. The unfinished escape adds no character, and the text
  // before it is still delivered.
  truncated.Read("{\\rtf1\\b bold\\'");
  EXPECT_EQ(truncated.result, scSuccess);
  EXPECT_EQ(truncated.recorder.all, "bold");
}
