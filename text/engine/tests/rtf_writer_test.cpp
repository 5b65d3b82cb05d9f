// The RTF writer and exporter: the document's form, characters and runs,
// write failures, and the output read back by the reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RTF/stTextImportExport.h"
#include "RtfRecorder.h"

using enginetest::Derived;

namespace {

// Font-list index 1 is red and 18 points, 2 green; the rest black, 12 points.
class TestFonts : public stRTFFontSource {
 public:
  uint32_t GetFontColor(uint32_t index) override { return index == 1 ? 0x0000FF : index == 2 ? 0x00FF00 : 0; }
  int32_t GetFontSize(uint32_t index) override { return index == 1 ? 360 : 240; }
};

// Accepts bytes up to a total of allowed and then returns a smaller count than asked, like a full
// disk.
struct ShortSink {
  size_t allowed;
  std::string bytes;
  static int32_t Write(void* context, const void* data, int32_t length) {
    auto* sink = static_cast<ShortSink*>(context);
    // bytes never grows beyond allowed, so the unsigned difference does not wrap. With 5 allowed
    // and 3 stored, a write of 10 takes 2.
    const int32_t n = static_cast<int32_t>(std::min(static_cast<size_t>(length), sink->allowed - sink->bytes.size()));
    sink->bytes.append(static_cast<const char*>(data), static_cast<size_t>(n));
    return n;
  }
};

// Holds one source and four specs. A test fills the source with NewParagraph and Add, and then
// calls Write once for the whole document.
class rtfWriterTest : public ::testing::Test {
 protected:
  // bold, italic and red derive from plain, so they differ from it only in the deltas given here.
  // The gcol value is an index into the font source and not a colour, so red's 1 leads to
  // TestFonts' red.
  void SetUp() override {
    plain = Derived(specs->GetRoot(), {stDelta(stId("gfon"), stOpSet, static_cast<const void*>("Liberation Serif")),
                                       stDelta(stId("gsiz"), stOpSet, 240), stDelta(stId("gcol"), stOpSet, 0)});
    bold = Derived(plain, {stDelta(stId("gfns"), stOpAdd, 2)});
    italic = Derived(plain, {stDelta(stId("gfns"), stOpAdd, 1)});
    red = Derived(plain, {stDelta(stId("gfon"), stOpSet, static_cast<const void*>("Liberation Sans")),
                          stDelta(stId("gsiz"), stOpSet, 360), stDelta(stId("gcol"), stOpSet, 1)});
  }
  // The source goes first, then the specs its text was added with. The manager outlives them all,
  // since it is declared before them and so destroyed last.
  void TearDown() override {
    source.reset();
    plain.release();
    bold.release();
    italic.release();
    red.release();
  }

  void Add(const std::u16string& text, const RefCountPtr<stSpec>& spec) {
    for (char16_t ch : text) source->AddChar(ch, spec);
  }
  // Leaves the status in result, so that a test can check the text and the outcome. The starting
  // value of -99 cannot pass for a finished write.
  std::string Write() {
    enginetest::ByteStream sink;
    result = SCRTFWrite(specs.get(), source.get(), &fonts, &sink, &enginetest::ByteStream::Write);
    return std::string(sink.bytes.begin(), sink.bytes.end());
  }
  // Returns what follows the information group, since the style sheet in the header holds words
  // that also occur in the text. "RTF Export}}" is 12 characters long. Without that mark the
  // result is empty, and the searches in it fail.
  std::string Body(const std::string& rtf) {
    const size_t info = rtf.find("RTF Export}}");
    return info == std::string::npos ? std::string() : rtf.substr(info + 12);
  }

  std::unique_ptr<stSpecMgr> specs{stSpecMgr::create()};
  std::unique_ptr<stTextImportExport> source{stTextImportExport::create()};
  TestFonts fonts;
  RefCountPtr<stSpec> plain, bold, italic, red;
  status result = -99;
};

}  // namespace

TEST_F(rtfWriterTest, EmptySourceWritesOnlyTheHeaderAndInformation) {
  // The tables are written even when they have no entries.
  EXPECT_EQ(Write(), "{\\rtf1\\ansi{\\fonttbl}{\\colortbl}{\\stylesheet}{\\info{\\title RTF Export}}}");
  EXPECT_EQ(result, scSuccess);
}

TEST_F(rtfWriterTest, HeaderHoldsTheTablesAndTheDocumentGroup) {
  source->NewParagraph(plain);
  Add(u"x", plain);
  const std::string rtf = Write();
  // Searching backwards from position 0 can only match at the start, so this compares the
  // beginning of the output.
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Liberation Serif;}}{\\colortbl\\red0\\green0\\blue0;}"
                      "{\\stylesheet{\\s0 \\ql",
                      0),
            0u)
      << rtf;
  EXPECT_NE(rtf.find("\\fs24\\f0\\cf0\\kerning0\\lang1033\\sbasedon222\\snext0 Para Style 0;}}"), std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("RTF Export}}{\\deflang1033\\hyphcaps0\\hyphconsec2\\deftab720}{\\s0 "), std::string::npos) << rtf;
  // The last paragraph ends without \par: one brace closes its group, the other the document.
  EXPECT_EQ(rtf.substr(rtf.size() - 3), "x}}");
}

TEST_F(rtfWriterTest, CharactersAreEscapedBracedOrWrittenAsUnicode) {
  source->NewParagraph(plain);
  // The tab and the hard space get braces so that the next letter cannot join the control word:
  // \tab before b would read as \tabb. The euro sign is written as its number with the
  // Windows-1252 byte as fallback, and U+4E2D, which is 20013, with a question mark.
  Add(u"a\tb\u00e9{\\}\u00a0\u20ac\u4e2d\u8140z", plain);
  const std::string body = Body(Write());
  EXPECT_NE(body.find(" a{\\tab}b\\'e9\\{\\\\\\}{\\~}\\u8364\\'80\\u20013? z}"), std::string::npos) << body;
}

TEST_F(rtfWriterTest, ParagraphsAndRunsGetTheirOwnGroups) {
  source->NewParagraph(plain);
  Add(u"one ", plain);
  Add(u"bold", bold);
  source->NewParagraph(plain);
  Add(u"two", plain);
  const std::string body = Body(Write());
  // Text in the paragraph's own spec stands directly in its group; only a run that differs opens a
  // group, here with character style 1.
  EXPECT_NE(body.find("one {\\cs1 "), std::string::npos) << body;
  EXPECT_NE(body.find("\\b\\kerning0\\lang1033 bold}\\par }{\\s0 "), std::string::npos) << body;
  EXPECT_EQ(body.substr(body.size() - 5), "two}}");
}

TEST_F(rtfWriterTest, OutputReadsBackWithItsTextAndAttributes) {
  source->NewParagraph(plain);
  Add(u"Caff\u00e8 ", plain);
  Add(u"grassetto", bold);
  Add(u" e ", plain);
  Add(u"corsivo", italic);
  source->NewParagraph(plain);
  Add(u"Rosso \u20ac ", red);
  // Long enough that the reader may deliver it in more than one piece.
  Add(std::u16string(2000, u'w'), bold);
  const std::string rtf = Write();
  ASSERT_EQ(result, scSuccess);

  rtftest::Reading r;
  r.Read(rtf);
  ASSERT_EQ(r.result, scSuccess) << r.rtfError;
  // Two paragraphs give a single line feed, because the last one is written without \par.
  EXPECT_EQ(r.recorder.all, "Caff\xe8 grassetto e corsivo\nRosso \x80 " + std::string(2000, 'w'));
  const rtftest::Run* caffe = r.recorder.Find("Caff");
  EXPECT_EQ(caffe->record.gfns, 0);
  EXPECT_EQ(caffe->record.gsiz, 240);
  EXPECT_STREQ(caffe->record.gfon, "Liberation Serif");
  EXPECT_EQ(r.recorder.Find("grassetto")->record.gfns, 2);
  EXPECT_EQ(r.recorder.Find(" e ")->record.gfns, 0);
  EXPECT_EQ(r.recorder.Find("corsivo")->record.gfns, 1);
  const rtftest::Run* rosso = r.recorder.Find("Rosso");
  EXPECT_EQ(rosso->record.gsiz, 360);
  // The index 1 went out through the colour table and comes back as the colour itself.
  EXPECT_EQ(rosso->record.gcol, 0x0000FFu);
  EXPECT_STREQ(rosso->record.gfon, "Liberation Sans");
  // Find looks at one run only, so the loop checks that each piece of the long text is still bold.
  for (const rtftest::Run& run : r.recorder.runs) {
    if (run.text[0] == 'w') {
      EXPECT_EQ(run.record.gfns, 2);
    }
  }
}

TEST_F(rtfWriterTest, AShortWriteFailsTheTransport) {
  source->NewParagraph(plain);
  Add(u"some text", plain);
  // The sink stops at the first byte, inside the opening words, and further on in the output, so
  // that the failure is met at different stages of the write.
  for (size_t allowed : {0, 5, 200}) {
    // The source has been read by the round before and must start again from its beginning.
    source->Reset();
    ShortSink sink{allowed, {}};
    EXPECT_EQ(SCRTFWrite(specs.get(), source.get(), &fonts, &sink, &ShortSink::Write), scERRfile) << allowed;
  }
}
