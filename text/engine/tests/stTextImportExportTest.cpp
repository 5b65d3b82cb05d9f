/*
 * Fills a text carrier with paragraphs and characters, by hand or from an engine text stream, and
 * reads them back in order. After filling, Reset must come before reading; NextParagraph then
 * gives the paragraph's index, or -1 at the end, and NextChar walks the characters inside it.
 * Specs are compared by pointer, so the carrier has to hand back the very objects it was given.
 */
#include "RTF/stTextImportExport.h"

#include <gtest/gtest.h>

#include <memory>

#include "CT/SCAPI.h"
#include "CT/SCENTRY.h"
#include "CT/SCSTREAM.h"
#include "EngineTestHost.h"

using namespace enginetest;

namespace {

class stTextImportExportTest : public ::testing::Test {
 protected:
  // Declared first because the host and the specs are made from it; members are destroyed in
  // reverse, so they go before the manager does.
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  FixedHost host{manager.get()};
  RefCountPtr<stSpec> P = manager->GetRoot();
  RefCountPtr<stSpec> A = Derived(P, {stDelta(stId("gfns"), stOpSet, 1)});
  RefCountPtr<stSpec> B = Derived(P, {stDelta(stId("gfns"), stOpSet, 2)});
  std::unique_ptr<stTextImportExport> tie{stTextImportExport::create()};
};

TEST_F(stTextImportExportTest, RunsFollowTheCharacters) {
  RefCountPtr<stSpec> spec;
  EXPECT_EQ(tie->NextParagraph(spec), -1);
  tie->Reset();
  tie->NewParagraph(P);
  tie->AddChar('a', A);
  tie->AddChar('b', A);
  tie->AddChar('c', B);
  // A single byte above ASCII, which has to come back as the one UTF-16 unit U+00E9.
  const uint8_t accented = 0xE9;
  tie->AddBytes(&accented, 1, B);
  tie->Reset();
  ASSERT_EQ(tie->NextParagraph(spec), 0);
  EXPECT_EQ(spec.ptr(), P.ptr());
  std::u16string text;
  std::vector<stSpec*> specs;
  char16_t ch;
  RefCountPtr<stSpec> charSpec;
  while (tie->NextChar(ch, charSpec)) {
    text += ch;
    specs.push_back(charSpec.ptr());
  }
  EXPECT_EQ(text, u"abc\u00e9");
  EXPECT_EQ(specs, (std::vector<stSpec*>{A.ptr(), A.ptr(), B.ptr(), B.ptr()}));
  tie->RewindParagraph();
  EXPECT_EQ(tie->NextChar(ch, charSpec), 1);
  EXPECT_EQ(ch, u'a');
}

TEST_F(stTextImportExportTest, ParagraphSpecAfterCharactersIsAnAssertion) {
  tie->NewParagraph(P);
  tie->AddChar('a', A);
  EXPECT_EQ(scengine::Guard([&] { tie->SetParagraphSpec(B); }), scERRassertFailed);
}

TEST_F(stTextImportExportTest, ExportHandsOverEveryParagraph) {
  scContUnit* stream = STRFromMemory(P, "uno\ndue");
  // The second paragraph is "due" and the range 0 to 1 covers its 'd' alone, so 'u' still reads
  // back with P.
  stream->GetNext()->ApplyCharSpec(0, 1, B, false, true);
  ASSERT_EQ(SCStreamExport(stream, tie.get()), 0);
  tie->Reset();
  RefCountPtr<stSpec> spec, charSpec;
  char16_t ch;
  ASSERT_EQ(tie->NextParagraph(spec), 0);
  int n = 0;
  while (tie->NextChar(ch, charSpec)) ++n;
  EXPECT_EQ(n, 3);
  ASSERT_EQ(tie->NextParagraph(spec), 1);
  tie->NextChar(ch, charSpec);
  EXPECT_EQ(charSpec.ptr(), B.ptr());
  tie->NextChar(ch, charSpec);
  EXPECT_EQ(charSpec.ptr(), P.ptr());
  EXPECT_EQ(tie->NextParagraph(spec), -1);
  STRDelete(stream);
}

}  // namespace
