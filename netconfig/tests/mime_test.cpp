/*
 * Checks the helpers that put mail text and headers into the form SMTP and MIME ask for, mostly
 * through tables of inputs and exact expected output. Each test stands alone and shares no state
 * with the others. The 8-bit inputs are written as hex escapes, so the expected bytes do not
 * depend on the encoding of the source.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "mime.h"

using namespace netcore::mime;

namespace {

TEST(MimeFolding, Table) {
  // The sentence has 71 characters, so its CR is the 72nd and its LF the 73rd. A fold that counted
  // the line end would cut between the two.
  const std::string kSentence71 = "Ti mando gli auguri di buon compleanno, con tanto affetto, dalla Spezia";
  const std::string a72(72, 'a');
  const std::string a80(80, 'a');
  struct Case {
    std::string text;
    std::string folded;
  } cases[] = {
      {"short", "short\r\n"},
      {a72, a72 + "\r\n"},
      {a80, a72 + "\r\n" + std::string(8, 'a') + "\r\n"},  // no break character: exactly 72
      {std::string(70, 'b') + " cc" + std::string(10, 'd'), std::string(70, 'b') + " \r\ncc" + std::string(10, 'd') + "\r\n"},
      {std::string(72, 'e') + "-" + std::string(5, 'f'), std::string(72, 'e') + "-\r\nfffff\r\n"},  // 73rd breaks
      {"one\r\ntwo", "one\r\ntwo\r\n"},  // the text's own line end, none added
      {"one\r\n", "one\r\n"},
      // Lines are measured without their line end, and CR LF is never split.
      {std::string(70, 'g') + "\r\nnext\r\n", std::string(70, 'g') + "\r\nnext\r\n"},
      {std::string(71, 'h') + "\r\nnext\r\n", std::string(71, 'h') + "\r\nnext\r\n"},
      {a72 + "\r\n" + a80, a72 + "\r\n" + a72 + "\r\n" + std::string(8, 'a') + "\r\n"},
      {kSentence71 + "\r\nSecondo.", kSentence71 + "\r\nSecondo.\r\n"},
      {std::string(72, 'i') + "-\r\nj", std::string(72, 'i') + "-\r\nj\r\n"},  // no empty line after a 73rd break
      {"a\nb\rc\r\n\r\nd", "a\r\nb\r\nc\r\n\r\nd\r\n"},  // lone LF and CR become CR LF
  };
  for (const Case& c : cases) EXPECT_EQ(foldText(c.text), c.folded) << c.text;
}

TEST(MimeDotStuffing, Table) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{".", ".."},
               {"a\r\n.\r\nb", "a\r\n..\r\nb"},
               {".start\r\nmid.dle\r\n..two", "..start\r\nmid.dle\r\n...two"},
               {"none", "none"}};
  for (const Case& c : cases) EXPECT_EQ(dotStuff(c.in), c.out) << c.in;
}

TEST(MimeBase64, Vectors) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},       {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
               {std::string("\xff\x00\x80", 3), "/wCA"}};
  for (const Case& c : cases) EXPECT_EQ(base64(c.in), c.out) << c.in;
  // 54 bytes are one full line.
  const std::string line = base64(std::string(54, 'x'));
  // 54 bytes make 18 groups of three and so 72 characters; the CR LF brings the size to 74 even
  // though no more data follows.
  ASSERT_EQ(line.size(), 74u);
  EXPECT_EQ(line.substr(72), "\r\n");
  // Blocks carry the line and the pending bytes over.
  const std::string data(200, '\x5a');
  // Seven is no multiple of three, so blocks leave one or two bytes for the next call. The 29th
  // block starts at 196, holds 4 bytes and is the first with the final flag, since 196 + 7 >= 200.
  Base64Writer writer;
  std::string blocks;
  for (size_t i = 0; i < data.size(); i += 7)
    blocks += writer.encode(reinterpret_cast<const uint8_t*>(data.data() + i), std::min<size_t>(7, data.size() - i),
                            i + 7 >= data.size());
  EXPECT_EQ(blocks, base64(data));
}

TEST(MimeEightBit, QuotedPrintable) {
  // A space at the end of the text is encoded, one inside a line is not, and the CR LF stays a
  // line end.
  EXPECT_EQ(quotedPrintable("Caff\xe8 \x80 5=5\r\nend "), "Caff=E8 =80 5=3D5\r\nend=20");
  const std::string longLine(100, 'q');
  const std::string qp = quotedPrintable(longLine);
  // 75 characters and the soft break's "=" fill the 76 that a quoted-printable line may have.
  EXPECT_EQ(qp.find("=\r\n"), 75u);
}

TEST(MimeHeaders, DateHasANumericZone) {
  const std::string date = dateHeader(0);
  EXPECT_TRUE(std::regex_match(date, std::regex(R"([A-Z][a-z]{2}, \d{2} [A-Z][a-z]{2} \d{4} \d{2}:\d{2}:\d{2} [+-]\d{4})")))
      << date;
}

TEST(MimeHeaders, BoundaryAvoidsTheText) {
  const std::string boundary = makeBoundary("", 42);
  EXPECT_TRUE(std::regex_match(boundary, std::regex("-{12}[0-9A-F]+[0-9A-F]+"))) << boundary;
  // The text holds the boundary twice, followed by "_" and by "z", so adding "?" gives a string
  // that is not in it.
  const std::string text = "x" + boundary + "_y " + boundary + "z";
  const std::string longer = makeBoundary(text, 42);
  EXPECT_EQ(longer, boundary + "?");
  EXPECT_EQ(text.find(longer), std::string::npos);
}

TEST(MimeAddresses, Validity) {
  struct Case {
    std::string address;
    // 249 + 5 characters give 254, the longest accepted address here; one more gives 255 and is
    // refused.
    bool valid;
  } cases[] = {{"a@b.c", true},  {"anna@posta.it", true}, {"@b.cd", false},
               {"a@.cd", false}, {"ab@cd.", false},       {"a@bc", false},
               {"a.b@c", false}, {"", false},             {std::string(249, 'a') + "@b.it", true},
               {std::string(250, 'a') + "@b.it", false}};  // longer than an SMTP path
  for (const Case& c : cases) EXPECT_EQ(isValidAddress(c.address), c.valid) << c.address;
  EXPECT_TRUE(hasLineBreak("a\rb"));
  EXPECT_TRUE(hasLineBreak("a\nb"));
  EXPECT_FALSE(hasLineBreak("ab"));
}

}  // namespace
