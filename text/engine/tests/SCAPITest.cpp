/*
 * Checks the engine's C-style entry functions from the caller's side: whatever is thrown inside
 * must come back as a status, and out parameters must be set even on failure. The first tests
 * drive the guarding frame directly with thrown values and assertions, reading the debug lines
 * through a capture. The later ones build small streams from text and split, transform, copy or
 * read them. Those streams hold specs of a manager made in the test, so they are deleted before
 * it.
 */
#include "CT/SCAPI.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CT/SCENTRY.h"
#include "CT/SCMEMARR.h"
#include "EngineTestHost.h"

using namespace enginetest;

namespace {

TEST(SCAPITest, InitAndFiniPairAndFiniWithoutInitIsAnAssertion) {
  DebugCapture capture;
  EXPECT_EQ(SCEngineInit(0), 0);
  EXPECT_EQ(SCEngineFini(), 0);
  EXPECT_EQ(capture.Text(), "");
  // The init above was already paired, so this call finds the engine closed. The assertion comes
  // back as a status and also leaves a line in the debug output, whose exact text is compared.
  EXPECT_EQ(SCEngineFini(), scERRassertFailed);
  EXPECT_NE(capture.Text().find("ASSERT FAILED \"gInited\" file \"CT\\SCAPI\" line #137"), std::string::npos);
}

// Each row: what the body throws, and the status the frame must return.
TEST(SCAPITest, FrameTurnsWhatIsThrownIntoTheStatus) {
  // The C++ type decides the result: an unsigned 32-bit value passes through as the status, while
  // a signed one ends as the unknown error, because a catch clause does not convert between
  // integer types.
  struct Row {
    const char* what;
    std::function<void()> body;
    status expected;
  } rows[] = {
      {"nothing", [] {}, 0},
      {"a status", [] { SCRaise(scERRrelation); }, scERRrelation},
      {"a host code", [] { throw static_cast<uint32_t>(61441); }, 61441},
      {"a signed integer from an array", [] { throw static_cast<int32_t>(-1); }, scERRunknown},
      {"anything else", [] { throw std::string("x"); }, scERRunknown},
      {"out of memory", [] { throw std::bad_alloc(); }, scERRmem},
  };
  for (const Row& row : rows) EXPECT_EQ(scengine::Guard(row.body), row.expected) << row.what;
}

TEST(SCAPITest, LongAssertionTextIsReplaced) {
  DebugCapture capture;
  std::string expression(200, 'x');
  std::string path(52, 'p');  // 252 together: no room for the line
  status result = scengine::Guard([&] { SCAssertFailed(expression.c_str(), path.c_str(), 1); });
  EXPECT_EQ(result, scERRassertFailed);
  EXPECT_EQ(capture.Text(), "ASSERT STRING TOO LONG!!!!\n");
}

TEST(SCAPITest, NullArgumentsAndOutParameters) {
  // Deleting null succeeds for the other four functions, but the stream version reports that there
  // is no stream.
  EXPECT_EQ(SCStreamDelete(nullptr, nullptr), scNoStream);
  EXPECT_EQ(SCTBObjDelete(nullptr), 0);
  EXPECT_EQ(SCRedispListDelete(nullptr), 0);
  EXPECT_EQ(SCSpecListDelete(nullptr), 0);
  EXPECT_EQ(SCSpecArrayDelete(nullptr), 0);

  // This object lives on the stack and is no stream, so the kind must be checked before anything
  // is freed or read.
  scTBObj plain;
  EXPECT_EQ(SCTBObjDelete(&plain), scERRwrongKind);
  scGlobalHandle buffer;
  EXPECT_EQ(SCStreamGetText(&plain, buffer), scERRwrongKind);

  // Starts at a non-null dummy, so the null found afterwards proves that the failing call wrote
  // the parameter.
  stContUnitIter* iterator = reinterpret_cast<stContUnitIter*>(1);
  EXPECT_EQ(SCSelectionNewContUnitIter(nullptr, iterator), scERRinvalid);
  EXPECT_EQ(iterator, nullptr);
}

TEST(SCAPITest, SplitAtAParagraphOfAnotherStreamFailsAndLeavesTheOutParameterNull) {
  FixedHost host;
  stSpecMgr* manager = stSpecMgr::create();
  scContUnit *a = nullptr, *b = nullptr;
  ASSERT_EQ(SCStreamNewFromText(a, "one\ntwo", manager->GetRoot()), 0);
  ASSERT_EQ(SCStreamNewFromText(b, "three", manager->GetRoot()), 0);
  scContUnit* second = reinterpret_cast<scContUnit*>(1);
  EXPECT_EQ(SCStreamSplit(a, b, second), scERRnoPosition);
  EXPECT_EQ(second, nullptr);
  // The second paragraph becomes the head of its own stream: its count restarts at 0 and the first
  // stream ends before it. From here there are three streams to delete.
  EXPECT_EQ(SCStreamSplit(a, a->GetNext(), second), 0);
  EXPECT_EQ(second->GetCount(), 0);
  EXPECT_EQ(a->GetNext(), nullptr);
  EXPECT_EQ(SCTBObjDelete(a), 0);
  EXPECT_EQ(SCTBObjDelete(b), 0);
  EXPECT_EQ(SCTBObjDelete(second), 0);
  delete manager;
}

TEST(SCAPITest, HostCodeThrownByTheWordFunctionComesBackAsTheStatus) {
  FixedHost host;
  stSpecMgr* manager = stSpecMgr::create();
  scContUnit* stream = nullptr;
  ASSERT_EQ(SCStreamNewFromText(stream, "hello world", manager->GetRoot()), 0);
  // The word function throws in the middle of the engine's work; its code must reach the caller
  // unchanged.
  auto throwing = [](const char16_t**, const char16_t*, int32_t) -> int32_t { throw static_cast<uint32_t>(61441); };
  EXPECT_EQ(SCStreamTransform(stream, throwing, nullptr), 61441);
  SCTBObjDelete(stream);
  delete manager;
}

TEST(SCAPITest, TextOfTwoParagraphsGoesToTheGlobalBuffer) {
  FixedHost host;
  stSpecMgr* manager = stSpecMgr::create();
  scContUnit* stream = nullptr;
  ASSERT_EQ(SCStreamNewFromText(stream, "ab\nc", manager->GetRoot()), 0);
  int32_t count = 0;
  EXPECT_EQ(SCStreamGetCharCount(stream, count), 0);
  // Paragraph breaks are not counted: "ab" and "c" give 2 + 1 = 3. The text fetched below does
  // hold the line feed, and comparing 5 bytes takes in the closing zero.
  EXPECT_EQ(count, 3);
  scGlobalHandle buffer;
  ASSERT_EQ(SCStreamGetText(stream, buffer), 0);
  const char* bytes = static_cast<const char*>(buffer.Lock());
  EXPECT_EQ(std::memcmp(bytes, "ab\nc", 5), 0);
  buffer.Unlock();
  SCTBObjDelete(stream);
  delete manager;
}

TEST(SCAPITest, EmptyTextGivesOneEmptyParagraphAndCopiesCompareEqual) {
  FixedHost host;
  stSpecMgr* manager = stSpecMgr::create();
  scContUnit* stream = nullptr;
  ASSERT_EQ(SCStreamNewFromText(stream, "", manager->GetRoot()), 0);
  EXPECT_EQ(stream->GetNext(), nullptr);
  EXPECT_EQ(stream->GetContentSize(), 0);
  scContUnit* other = nullptr;
  ASSERT_EQ(SCStreamNewFromText(other, "x\ny", manager->GetRoot()), 0);
  scContUnit* copy = nullptr;
  ASSERT_EQ(SCStreamCopy(other, copy), 0);
  EXPECT_EQ(SCStreamCompare(other, copy), 0);
  // The comparison gives 0 for equal streams and 1 here for different ones; it is not a
  // true-or-false answer.
  EXPECT_EQ(SCStreamCompare(other, stream), 1);
  for (scContUnit* s : {stream, other, copy}) SCTBObjDelete(s);
  delete manager;
}

}  // namespace
