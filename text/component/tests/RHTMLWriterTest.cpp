// The HTML of a text block, built from specs of the test's own and read back by
// Python's HTML parsers where the markup's structure matters.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "RFontList.h"
#include "RHTMLWriter.h"
#include "RURLList.h"
#include "TextEngine.h"
#include "UnitConversions.h"
#include "win/codepage.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

constexpr int32_t kWidth = 2880;

class RHTMLWriterTest : public testing::Test {
 protected:
  // A spec below the root with the given deltas; the spec manager keeps it.
  RefCountPtr<stSpec> Spec(std::initializer_list<stDelta> deltas) {
    std::unique_ptr<stDeltaIter> iter(stDeltaIter::create());
    iter->Add(stDelta(stId("gfon"), stOpSet, static_cast<const void*>("Liberation Serif")));
    iter->Add(stDelta(stId("gsiz"), stOpSet, 240));
    for (const stDelta& delta : deltas) iter->Add(delta);
    return m_Specs->GetRoot()->Derive(*iter);
  }
  void Paragraph(const RefCountPtr<stSpec>& spec, const char* text, const RefCountPtr<stSpec>& run) {
    m_Text->NewParagraph(spec);
    m_Text->AddBytes(reinterpret_cast<const uint8_t*>(text), static_cast<int32_t>(strlen(text)), run);
  }
  void Write(const char* prefix = "p") {
    RHTMLWriter writer(m_Text.get(), &m_Fonts, kWidth, "imgs/", prefix, nullptr);
    writer.Write(&m_CSS, &m_HTML, &m_Bullets);
  }
  static std::string Pixels(long length) {
    return std::to_string(static_cast<int32_t>(static_cast<float>(length) * (GetScreenDPI().width / 1440.0f)));
  }
  // The parser's lines for the page the writer made: Python's own parser, or with
  // `asBrowsers` the parser that follows the browsers' rules.
  std::string Parsed(bool asBrowsers = false) {
    const std::string path = m_UserData.path() + "/page.html";
    std::ofstream(path) << "<html><head><style>" << m_CSS.GetStdString() << "</style></head><body>"
                        << m_HTML.GetStdString() << "</body></html>";
    const std::string command = asBrowsers
                                    ? std::string("/usr/bin/python3 ") + TEXT_TEST_DATA "/html_tags.py " + path + " html5lib"
                                    : std::string("python3 ") + TEXT_TEST_DATA "/html_tags.py " + path;
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
      EXPECT_EQ(pclose(pipe), 0);
    }
    return out;
  }

  zyl::testing::ScopedUserData m_UserData;
  RFontList m_Fonts;
  std::unique_ptr<stSpecMgr> m_Specs{stSpecMgr::create()};
  std::unique_ptr<stTextImportExport> m_Text{stTextImportExport::create()};
  RMBCString m_CSS, m_HTML;
  RArray<RHTMLBulletInfo> m_Bullets;
};

// A hostile face or link would break out of its attribute; a script link would be followed.
TEST_F(RHTMLWriterTest, HostileNamesAndLinksStayInsideTheirAttributes) {
  const char* face = "Evil\" onmouseover=\"alert(1)";
  RURL hostile(1, "http://x/?q=\"><script>alert(2)</script>");
  RURL script(2, " JavaScript:alert(3)");
  const RefCountPtr<stSpec> plain = Spec({stDelta(stId("lled"), stOpSet, 0)});
  const RefCountPtr<stSpec> evilFace = Spec({stDelta(stId("gfon"), stOpSet, static_cast<const void*>(face))});
  const RefCountPtr<stSpec> linked = Spec({stDelta(stId("gurl"), stOpSet, static_cast<const void*>(&hostile))});
  const RefCountPtr<stSpec> scripted = Spec({stDelta(stId("gurl"), stOpSet, static_cast<const void*>(&script))});
  Paragraph(plain, "a<b & c>", plain);
  m_Text->AddBytes(reinterpret_cast<const uint8_t*>("face"), 4, evilFace);
  m_Text->AddBytes(reinterpret_cast<const uint8_t*>("link"), 4, linked);
  m_Text->AddBytes(reinterpret_cast<const uint8_t*>("plain"), 5, plain);
  m_Text->AddBytes(reinterpret_cast<const uint8_t*>("js"), 2, scripted);
  Write("x\"><script>");

  for (const bool asBrowsers : {false, true}) {
    SCOPED_TRACE(asBrowsers ? "html5lib" : "html.parser");
    const std::string parsed = Parsed(asBrowsers);
    EXPECT_NE(parsed.find("text\ta<b & c>"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find(std::string("attr\tfont\tface\t") + face + "\n"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("attr\ta\thref\thttp://x/?q=\"><script>alert(2)</script>\n"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("attr\tspan\tid\tax\"><script>1\n"), std::string::npos) << parsed;
    EXPECT_EQ(parsed.find("tag\tscript"), std::string::npos) << parsed;
    EXPECT_EQ(parsed.find("onmouseover\t"), std::string::npos) << parsed;
    EXPECT_EQ(parsed.find("avascript"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("text\tjs"), std::string::npos) << parsed;
  }
  // The style element holds only the rules: the parser sees it as one text.
  EXPECT_EQ(m_CSS.GetStdString().find('<'), std::string::npos) << m_CSS.GetStdString();
}

// Wrong grid widths or spans misplace every cell; wrong space collapsing loses spaces.
TEST_F(RHTMLWriterTest, ZeroIndentsGiveThreeBoundariesAndTwoColumnParagraphs) {
  const RefCountPtr<stSpec> spec = Spec({});
  Paragraph(spec, "a   b", spec);
  Write();
  const std::string html = m_HTML.GetStdString();
  EXPECT_NE(html.find("<TR HEIGHT=0><TD WIDTH=0></TD>\n<TD WIDTH=" + Pixels(120) + "></TD>\n<TD WIDTH=" +
                      Pixels(kWidth - 120) + "></TD>\n<TD WIDTH=0></TD>\n</TR>\n"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<TD ROWSPAN=3><img src=\"pixel.gif\"></TD>\n<TD COLSPAN=2>"), std::string::npos) << html;
  EXPECT_NE(html.find("<TD WIDTH=" + Pixels(kWidth) + " ALIGN=LEFT  ID=\"ap2\" COLSPAN=2>"), std::string::npos)
      << html;
  EXPECT_NE(html.find(">a &nbsp; b</FONT>"), std::string::npos) << html;
  EXPECT_EQ(m_CSS, "#ap1 {FONT-SIZE:12pt; FONT-FAMILY: \"Liberation Serif\";}\n#ap2 {LINE-HEIGHT:2pt; }\n");
}

// A bullet paragraph needs its image listed with the right cell and numbers counted on.
TEST_F(RHTMLWriterTest, IndentedParagraphsGetNumberedBulletCells) {
  const RefCountPtr<stSpec> bulleted = Spec({stDelta(stId("llbi"), stOpSet, 480)});
  Paragraph(bulleted, "uno", bulleted);
  Paragraph(bulleted, "", bulleted);
  Write();
  ASSERT_EQ(m_Bullets.Count(), 2);
  EXPECT_EQ(m_Bullets[0].m_FileName, "imgs/pb0.gif");
  EXPECT_EQ(m_Bullets[1].m_FileName, "imgs/pb1.gif");
  EXPECT_EQ(m_Bullets[0].m_Area, RRect<long>(120, 0, 480, 240));
  const std::string html = m_HTML.GetStdString();
  EXPECT_NE(html.find("<TR><TD WIDTH=" + Pixels(360) + " ALIGN=LEFT VALIGN=TOP><img src=\"imgs/pb0.gif\"></TD>\n"),
            std::string::npos)
      << html;
  // The empty paragraph: its run is closed by the tags it was opened with.
  EXPECT_NE(html.find("<FONT COLOR=\"#000000\">&nbsp;<BR></FONT></SPAN></FONT></TD>"), std::string::npos) << html;
}

// Wrong size codes change every font's size; unescaped text breaks the markup.
TEST_F(RHTMLWriterTest, SizeCodesAndCharacters) {
  struct Case {
    int32_t height;
    const char* code;
  };
  for (const Case& c : {Case{160, "1"}, Case{240, "3"}, Case{600, "7"}}) {
    const RefCountPtr<stSpec> spec = Spec({stDelta(stId("gsiz"), stOpSet, c.height)});
    m_Text = std::unique_ptr<stTextImportExport>(stTextImportExport::create());
    Paragraph(spec, "x", spec);
    m_HTML.Empty();
    Write();
    EXPECT_NE(m_HTML.GetStdString().find(std::string("<FONT SIZE=") + c.code + " "), std::string::npos) << c.height;
  }
  m_Text = std::unique_ptr<stTextImportExport>(stTextImportExport::create());
  const RefCountPtr<stSpec> spec = Spec({});
  m_Text->NewParagraph(spec);
  for (char16_t code : {u'a', u'<', u'b', u' ', u'&', u' ', u'c', u'>', u'\x0c', u'\xa0', u'\x20ac'})
    m_Text->AddChar(code, spec);
  m_HTML.Empty();
  Write();
  EXPECT_NE(m_HTML.GetStdString().find(">a&lt;b &amp; c&gt;&nbsp;&#8364;</FONT>"), std::string::npos)
      << m_HTML.GetStdString();
}

// Catches a character of Windows-1252's upper half that a browser shows as another:
// "Ð" and "Ñ" written as dashes, "€" as the control U+0080.
TEST_F(RHTMLWriterTest, EveryCharacterOfTheCodePageIsWrittenAsItself) {
  const RefCountPtr<stSpec> spec = Spec({});
  m_Text->NewParagraph(spec);
  std::u16string written;
  for (int byte = 0xA1; byte <= 0xFF; ++byte) written.push_back(win::UnicodeFromAnsi(static_cast<unsigned char>(byte)));
  for (int byte = 0x80; byte <= 0x9F; ++byte)
    if (byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D)
      written.push_back(win::UnicodeFromAnsi(static_cast<unsigned char>(byte)));
  for (char16_t code : written) m_Text->AddChar(code, spec);
  Write();
  // The run's text between its colour's tag and the tag after it, references read.
  const std::string html = m_HTML.GetStdString();
  const size_t start = html.find('>', html.find("<FONT COLOR=")) + 1;
  const std::string run = html.substr(start, html.find('<', start) - start);
  std::u16string read;
  for (size_t at = 0; at < run.size();) {
    if (run.compare(at, 2, "&#") == 0) {
      const size_t end = run.find(';', at);
      read.push_back(static_cast<char16_t>(std::stoi(run.substr(at + 2, end - at - 2))));
      at = end + 1;
    } else {
      read.push_back(static_cast<unsigned char>(run[at++]));
    }
  }
  EXPECT_EQ(read, written) << run;
}

// Catches a stored size or leading at the end of its range turned into points with an
// overflow: the style gets the size in points all the same.
TEST_F(RHTMLWriterTest, AHugeSizeAndLeadingBecomePointsWithoutOverflow) {
  const RefCountPtr<stSpec> spec =
      Spec({stDelta(stId("gsiz"), stOpSet, INT32_MAX), stDelta(stId("lled"), stOpSet, INT32_MAX)});
  Paragraph(spec, "x", spec);
  Write();
  EXPECT_NE(m_CSS.GetStdString().find("107374182"), std::string::npos) << m_CSS.GetStdString();
}

TEST_F(RHTMLWriterTest, MissingStringsWriteNothing) {
  Paragraph(Spec({}), "x", Spec({}));
  RHTMLWriter writer(m_Text.get(), &m_Fonts, kWidth, "", "", nullptr);
  writer.Write(nullptr, &m_HTML, &m_Bullets);
  writer.Write(&m_CSS, nullptr, &m_Bullets);
  EXPECT_TRUE(m_HTML.IsEmpty());
  EXPECT_TRUE(m_CSS.IsEmpty());
}

}  // namespace
