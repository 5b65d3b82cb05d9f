// RTF out of styled text and back into another document's specs, through the
// component's writer and importer; RTF written by an office suite where one is installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RBufferStream.h"
#include "RFontList.h"
#include "RRtfImporter.h"
#include "RStorage.h"
#include "RTextDocument.h"
#include "RTextSettings.h"
#include "RURLList.h"
#include "TextEngine.h"
#include "TextGlobals.h"
#include "win/codepage.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

// One document's spec manager and font list.
struct RTextStore {
  // Registering the font gives the root spec its face and height, so each spec later derived from
  // GetRoot() starts as Liberation Serif at 240. The members below are already built when this
  // body runs.
  RTextStore() {
    YFont font;
    font.info.height = 240;
    font.info.SetName("Liberation Serif");
    RegisterSpecFont(font, *specs, fonts, nullptr, 120, 120, 0, false);
  }
  RefCountPtr<stSpec> Styled(int32_t bold, int32_t italic, const RSolidColor& color) {
    RCharacterSettings settings;
    settings.m_Bold = bold;
    settings.m_Italic = italic;
    settings.m_Color = color;
    // State 1 marks a value as set. The mask then limits the change to bold, italic and colour, so
    // face and size stay those of the root spec.
    settings.m_StyleState = settings.m_ColorState = 1;
    settings.m_ChangeMask = RCharacterSettings::kBold | RCharacterSettings::kItalic | RCharacterSettings::kColor;
    RefCountPtr<stSpec> spec = specs->GetRoot();
    RTextDocument::ApplyCharacterSettingsToSpec(spec, fonts, settings);
    return spec;
  }
  // Reads into a fresh record for each call, because SpecToCharacterSettings merges into the
  // record it is given: a reused one would turn differing runs into mixed values.
  RCharacterSettings Settings(const RefCountPtr<stSpec>& spec) {
    RCharacterSettings settings;
    RTextDocument::SpecToCharacterSettings(spec, fonts, settings);
    return settings;
  }

  // Members are destroyed in reverse order, so the specs go before the font list that their
  // resolved records refer to. Keep this order.
  RFontList fonts;
  std::unique_ptr<stSpecMgr> specs{stSpecMgr::create()};
};

struct TextRun {
  std::string text;
  int32_t bold, italic;
  RSolidColor color;
};

class RTextDataTransferTest : public testing::Test {
 protected:
  // The transfers are the engine's: the test holds its lock, as the component's callers do.
  RLock m_Engine{gEngineLock};
  // GoogleTest calls this before the fixture's members are destroyed, so the cached styles are
  // flushed while both stores and the engine lock still exist.
  void TearDown() override { scCachedStyle::Flush(nullptr); }

  // The imported RTF as paragraphs of runs in the target's specs.
  std::vector<std::vector<TextRun>> Import(const std::string& rtf) {
    RBufferStream stream(rtf.data(), static_cast<YStreamLength>(rtf.size()));
    RStorage storage(&stream);
    RRtfImporter importer;
    importer.Import(storage);
    // After rebasing, the specs can be read with the target's font list, which Settings() relies
    // on below. The unique_ptr owns the returned text.
    std::unique_ptr<stTextImportExport> rebased(
        RTextDocument::RebaseImportedText(*importer.GetParagraphs(), m_Target.specs->GetRoot(), m_Target.fonts));
    std::vector<std::vector<TextRun>> paragraphs;
    rebased->Reset();
    // A negative result ends the walk. An entry is added before any character is read, so an empty
    // paragraph still counts in the size the tests check.
    for (RefCountPtr<stSpec> paragraph; rebased->NextParagraph(paragraph) >= 0;) {
      paragraphs.emplace_back();
      char16_t ch = 0;
      RefCountPtr<stSpec> spec, last;
      for (; rebased->NextChar(ch, spec) != 0;) {
        // A run starts at the first character and wherever the spec changes. The empty() test also
        // guarantees that back() below has a run to append to, and since last is declared per
        // paragraph, no run crosses a break.
        if (paragraphs.back().empty() || !(spec == last)) {
          const RCharacterSettings settings = m_Target.Settings(spec);
          paragraphs.back().push_back(TextRun{"", settings.m_Bold, settings.m_Italic, settings.m_Color});
          last = spec;
        }
        paragraphs.back().back().text += win::AnsiFromUnicode(ch);
      }
    }
    return paragraphs;
  }

  // Declared ahead of the stores, so the scoped user data is in place before they register their
  // fonts and outlives them.
  zyl::testing::ScopedUserData m_UserData;
  RTextStore m_Source, m_Target;
};

// Styles, colours or paragraph breaks lost between copy and paste.
TEST_F(RTextDataTransferTest, StyledTextSurvivesRTFIntoAnotherDocument) {
  std::unique_ptr<stTextImportExport> text(stTextImportExport::create());
  const RefCountPtr<stSpec> plain = m_Source.specs->GetRoot();
  const RefCountPtr<stSpec> bold = m_Source.Styled(1, 0, RSolidColor(kBlack));
  const RefCountPtr<stSpec> red = m_Source.Styled(0, 1, RSolidColor(kRed));
  // Appends to the paragraph opened last, so NewParagraph has to come first. The length leaves out
  // the terminating null.
  auto add = [&](const char* s, const RefCountPtr<stSpec>& spec) {
    text->AddBytes(reinterpret_cast<const uint8_t*>(s), static_cast<int32_t>(strlen(s)), spec);
  };
  text->NewParagraph(plain);
  add("Uno ", plain);
  add("due", bold);
  text->NewParagraph(plain);
  // Braces delimit groups in RTF, so the writer has to escape them and the importer has to turn
  // them back into text for this string to survive.
  add("tre {quattro}", red);

  RBufferStream stream(4096);
  RStorage storage(&stream);
  RTextDocument::WriteRTF(*text, *m_Source.specs, m_Source.fonts, storage);
  // The length comes from GetSize(), so the string doesn't depend on a terminating null in the
  // buffer.
  const std::string rtf(reinterpret_cast<const char*>(stream.GetBuffer()), stream.GetSize());
  // With a start position of 0, rfind can only match at the beginning, which makes this a prefix
  // test.
  ASSERT_EQ(rtf.rfind("{\\rtf", 0), 0u) << rtf;

  const auto paragraphs = Import(rtf);
  ASSERT_EQ(paragraphs.size(), 2u) << rtf;
  // ASSERT rather than EXPECT, since the indexing below would run past the end if runs were
  // missing. The change from plain to bold splits the first paragraph into "Uno " and "due".
  ASSERT_EQ(paragraphs[0].size(), 2u) << rtf;
  EXPECT_EQ(paragraphs[0][0].text, "Uno ");
  EXPECT_EQ(paragraphs[0][0].bold, 0);
  EXPECT_EQ(paragraphs[0][1].text, "due");
  EXPECT_EQ(paragraphs[0][1].bold, 1);
  ASSERT_EQ(paragraphs[1].size(), 1u) << rtf;
  EXPECT_EQ(paragraphs[1][0].text, "tre {quattro}");
  EXPECT_EQ(paragraphs[1][0].italic, 1);
  EXPECT_EQ(paragraphs[1][0].color, RSolidColor(kRed));
}

// Special characters mapped wrong, or a new paragraph taking the spec before the break.
TEST_F(RTextDataTransferTest, SpecialWordsAndParagraphBreaks) {
  // The empty entry before the first semicolon of the colour table is index 0, so \cf1 selects the
  // blue. The space after a control word is its delimiter and not text: "l\rquote uno" has to give
  // no gap after the apostrophe.
  const auto paragraphs =
      Import("{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Liberation Serif;}}{\\colortbl;\\red0\\green0\\blue255;}"
             "\\f0\\fs24 l\\rquote uno\\tab\\ldblquote x\\rdblquote\\par\\b\\cf1 due}");
  ASSERT_EQ(paragraphs.size(), 2u);
  // The quotes come back as single Windows-1252 bytes, 0x92 to 0x94. A hex escape takes in any hex
  // digits that follow it, so split the literal if the next letter is a to f.
  EXPECT_EQ(paragraphs[0][0].text, "l\x92uno\t\x93x\x94");
  ASSERT_EQ(paragraphs[1].size(), 1u);
  EXPECT_EQ(paragraphs[1][0].text, "due");
  EXPECT_EQ(paragraphs[1][0].bold, 1);
  EXPECT_EQ(paragraphs[1][0].color, RSolidColor(kBlue));
}

// Component data pasted into another document: its styles and links must live in the
// target's fonts and URL list, not point into the source's.
TEST_F(RTextDataTransferTest, ComponentTextIsRebasedOntoTheTargetsFontsAndLinks) {
  RURLList sourceLinks, targetLinks;
  RefCountPtr<stSpec> linked = m_Source.Styled(1, 0, RSolidColor(kBlack));
  // Applying a link also underlines the run, which is why an underline is expected at the end
  // although Styled() never set one.
  RTextDocument::ApplyLinkToSpec(linked, m_Source.fonts, sourceLinks.AddURL("http://example.org/"), RSolidColor(kBlue));
  std::unique_ptr<stTextImportExport> text(stTextImportExport::create());
  text->NewParagraph(m_Source.specs->GetRoot());
  text->AddBytes(reinterpret_cast<const uint8_t*>("ab"), 2, m_Source.Styled(0, 1, RSolidColor(kRed)));
  text->AddBytes(reinterpret_cast<const uint8_t*>("cd"), 2, linked);

  std::unique_ptr<stTextImportExport> rebased(RTextDocument::RebaseComponentText(
      *text, m_Source.fonts, m_Target.specs->GetRoot(), m_Target.fonts, targetLinks));
  rebased->Reset();
  RefCountPtr<stSpec> paragraph, spec;
  ASSERT_GE(rebased->NextParagraph(paragraph), 0);
  char16_t ch = 0;
  ASSERT_NE(rebased->NextChar(ch, spec), 0);
  RCharacterSettings first = m_Target.Settings(spec);
  EXPECT_EQ(first.m_Italic, 1);
  EXPECT_EQ(first.m_Color, RSolidColor(kRed));
  // Skips 'b', the second character of the red run, so that the next call lands on 'c', the first
  // one with the link.
  rebased->NextChar(ch, spec);
  ASSERT_NE(rebased->NextChar(ch, spec), 0);
  EXPECT_EQ(ch, u'c');
  RCharacterSettings second = m_Target.Settings(spec);
  EXPECT_EQ(second.m_Bold, 1);
  EXPECT_EQ(second.m_Underline, 1);
  stSpecRecord record("Times New Roman", 200);
  spec->Resolve(record, 0);
  ASSERT_EQ(targetLinks.GetURLCount(), 1u);
  // Comparing pointers shows that the link object belongs to the target's list; equal address text
  // alone would also hold for the source's object.
  EXPECT_EQ(record.gurl, targetLinks.FindURL(record.gurl ? record.gurl->GetID() : 0));
  EXPECT_EQ(record.gurl->GetURL(), "http://example.org/");
}

TEST(RTextDataTransferNames, FontNamePrefixInBracesIsStripped) {
  struct Case {
    const char* name;
    const char* stripped;
  };
  // The cut falls after the first closing brace, so "a}b}c" keeps its second one, and a name
  // without a brace is unchanged. The last case has 40 digits after the brace and keeps 31: the
  // length limit applies to what follows the brace, as counting the brace too would leave 30.
  for (const Case& c : {Case{"{\\*\\panose 0}Liberation Sans", "Liberation Sans"}, Case{"Liberation Serif", "Liberation Serif"},
                        Case{"a}b}c", "b}c"}, Case{"}0123456789012345678901234567890123456789", "0123456789012345678901234567890"}}) {
    YFont font;
    font.info.SetName(c.name);
    RTextDocument::StripFontNamePrefix(font);
    EXPECT_STREQ(font.info.sbName, c.stripped) << c.name;
  }
}

// The office suite's own RTF: its text, bold, italic, colours and paragraphs.
TEST_F(RTextDataTransferTest, RTFWrittenByAnOfficeSuiteImports) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "soffice is not installed: the office suite's RTF is not tried";
  const std::filesystem::path folder = m_UserData.path();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the converter opens it.
  std::ofstream(folder / "sample.html")
      << "<html><body><p>Uno <b>due</b></p><p><i>tre</i> <font color=\"#ff0000\">quattro</font></p></body></html>";
  // HOME points at the test's folder, so the suite keeps its profile there and not in the user's
  // own. Changing directory first makes sample.rtf land beside the input.
  const std::string command = "cd '" + folder.string() + "' && HOME='" + folder.string() +
                              "' soffice --headless --convert-to rtf:'Rich Text Format' sample.html >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(folder / "sample.rtf", std::ios::binary);
  const std::string rtf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto paragraphs = Import(rtf);
  // Runs are joined without a separator, so "Uno due" is found even though its two words are in
  // different runs.
  std::string all;
  bool bold = false, italic = false, red = false;
  for (const auto& paragraph : paragraphs)
    for (const TextRun& run : paragraph) {
      all += run.text;
      // The flags accumulate over all runs, so the suite may add runs or paragraphs of its own,
      // but each styled word must form a run by itself, with no space attached.
      bold = bold || (run.text == "due" && run.bold == 1);
      italic = italic || (run.text == "tre" && run.italic == 1);
      red = red || (run.text == "quattro" && run.color == RSolidColor(kRed));
    }
  EXPECT_NE(all.find("Uno due"), std::string::npos) << all;
  EXPECT_TRUE(bold && italic && red) << rtf;
}

}  // namespace
