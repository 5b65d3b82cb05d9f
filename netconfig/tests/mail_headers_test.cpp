#include "mail_headers.h"

#include <gtest/gtest.h>

#include <string>

using namespace netcore::mime;

namespace {

// The header without its folds, and whether every line keeps to `width`.
std::string unfolded(const std::string& header) {
  std::string out;
  for (size_t at = 0; at < header.size();) {
    const size_t end = header.find("\r\n", at);
    out += header.substr(at, end - at);
    at = end + 2;
  }
  return out;
}

bool linesWithin(const std::string& header, size_t width) {
  for (size_t at = 0; at < header.size();) {
    const size_t end = header.find("\r\n", at);
    if (end == std::string::npos || end - at > width) return false;
    at = end + 2;
  }
  return true;
}

TEST(MailHeaders, DisplayNames) {
  struct Case {
    std::string name;
    std::string phrase;
  } cases[] = {
      {"Anna Bianchi", "Anna Bianchi"},
      {"Rossi, Mario", "\"Rossi, Mario\""},  // a comma would make two addresses
      {"Mario <Rossi>", "\"Mario <Rossi>\""},
      {"O\"Neil \\ Bruno", "\"O\\\"Neil \\\\ Bruno\""},
      {"=?utf-8?Q?x?=", "\"=?utf-8?Q?x?=\""},  // looks like an encoded word: never decoded
      {"Nicol\xf2 Rossi", "=?windows-1252?Q?Nicol=F2_Rossi?="},
      {"Caff\xe8, Bar", "=?windows-1252?Q?Caff=E8=2C_Bar?="},
  };
  for (const Case& c : cases) EXPECT_EQ(displayName(c.name), c.phrase) << c.name;
}

// Long texts become several encoded words of at most 75 characters.
TEST(MailHeaders, EncodedWordsKeepTheirLength) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "citt\xe0 ";
  const std::string words = encodedWords(text, 60);
  std::string decoded;
  size_t at = 0;
  bool first = true;
  while (at < words.size()) {
    const size_t end = std::min(words.find(' ', at), words.size());
    const std::string word = words.substr(at, end - at);
    EXPECT_LE(word.size(), first ? 60u : kMaxEncodedWord) << word;
    ASSERT_EQ(word.rfind("=?windows-1252?Q?", 0), 0u) << word;
    decoded += word.substr(17, word.size() - 19);
    first = false;
    at = end + 1;
  }
  // The words together hold the whole text, no character split between two.
  const std::string whole = encodedWords(text, 1000);
  EXPECT_EQ(decoded, whole.substr(17, whole.size() - 19));
}

// Every header line is folded at spaces within 76 characters and cut at 998 octets.
TEST(MailHeaders, LinesAreFoldedAndBounded) {
  const std::string name(2000, 'n');
  const std::string from = headerLine("From", displayName(name) + " <anna@example.org>");
  EXPECT_TRUE(linesWithin(from, kFoldHeaderAt)) << from;
  std::string words;
  for (int i = 0; i < 100; ++i) words += "parola ";
  const std::string subject = headerLine("Subject", words);
  EXPECT_TRUE(linesWithin(subject, kFoldHeaderAt));
  EXPECT_EQ(unfolded(subject), "Subject: " + words);
  const std::string unbroken = headerLine("X-Prova", std::string(3000, 'x'));
  EXPECT_TRUE(linesWithin(unbroken, kMaxHeaderLine));
  EXPECT_EQ(headerLine("To", "bruno@example.org"), "To: bruno@example.org\r\n");
}

TEST(MailHeaders, Parameters) {
  EXPECT_EQ(parameter("name", "cartolina.jpg"), "name=\"cartolina.jpg\"");
  EXPECT_EQ(parameter("filename", "citt\xe0 \x80.jpg"), "filename*=windows-1252''citt%E0%20%80.jpg");
  EXPECT_EQ(parameter("name", "a\"b"), "name*=windows-1252''a%22b");
  // A long name goes in continuations; no %XX is split between them.
  const std::string longName = std::string(100, '\xe8') + ".jpg";
  const std::string value = parameter("filename", longName);
  EXPECT_EQ(value.rfind("filename*0*=windows-1252''%E8", 0), 0u) << value;
  EXPECT_NE(value.find("; filename*1*=%E8"), std::string::npos) << value;
  EXPECT_TRUE(linesWithin(headerLine("Content-Disposition", "inline; " + value), kFoldHeaderAt));
}

}  // namespace
