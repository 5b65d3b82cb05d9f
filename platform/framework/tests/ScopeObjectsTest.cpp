// The scope objects of paired calls: a document's multi-undo bracket and a storage's
// selected chunk come back as they were on every way out of the scope.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RDocument.h"
#include "RDocumentMultiUndoScope.h"
#include "RSelectedChunkScope.h"
#include "RUndoableAction.h"

namespace {

constexpr YChunkTag kOuterTag = MakeChunkTag("OUTR");
constexpr YChunkTag kInnerTag = MakeChunkTag("INNR");

class AddAction : public RUndoableAction {
 public:
  AddAction(int& total, int amount) : RUndoableAction("AddAction", 5000, 5001), m_Total(total), m_Amount(amount) {}
  bool Do() override {
    if (!RUndoableAction::Do()) return false;
    m_Total += m_Amount;
    return true;
  }
  void Undo() override {
    RUndoableAction::Undo();
    m_Total -= m_Amount;
  }

 private:
  int& m_Total;
  int m_Amount;
};

// A document that overrides the bracket's calls, as the crop page's document does to
// tell its page: the scope must go through them, not around them to the history.
class BracketLogDocument : public RDocument {
 public:
  void BeginMultiUndo() override {
    m_Log.push_back("begin");
    RDocument::BeginMultiUndo();
  }
  void EndMultiUndo(YStringID undoStringId, YStringID redoStringId) override {
    m_Log.push_back("end");
    RDocument::EndMultiUndo(undoStringId, redoStringId);
  }
  void CancelMultiUndo() override {
    m_Log.push_back("cancel");
    RDocument::CancelMultiUndo();
  }
  std::vector<std::string> m_Log;
};

enum class EWayOut { kCommit, kReturn, kThrow, kCancelThenThrow, kThrowFromNested };

// Opens a bracket and a child chunk, sends two additions and leaves as `way` says.
void Work(BracketLogDocument& document, RChunkStorage& storage, int& total, EWayOut way) {
  RDocumentMultiUndoScope bracket(document);
  const RSelectedChunkScope level(storage);
  storage.AddChunk(kInnerTag);
  document.SendAction(new AddAction(total, 2));
  if (way == EWayOut::kThrowFromNested) {
    const RSelectedChunkScope inner(storage);
    storage.AddChunk(kInnerTag);
    throw YException(kErrDamagedFile);
  }
  document.SendAction(new AddAction(total, 3));
  switch (way) {
    case EWayOut::kCommit: bracket.Commit(6000, 6001); return;
    case EWayOut::kReturn: return;
    case EWayOut::kThrow: throw YException(kErrDamagedFile);
    case EWayOut::kCancelThenThrow:
      bracket.Cancel();
      throw YException(kErrDamagedFile);
    case EWayOut::kThrowFromNested: return;
  }
}

TEST(ScopeObjectsTest, BracketAndChunkLevelComeBackOnEveryWayOut) {
  const struct {
    const char* name;
    EWayOut way;
    bool throws;
    int total;       // the sum the document keeps
    int steps;       // the undo steps recorded
    const char* log;  // the document's own bracket calls
  } kCases[] = {
      {"committed", EWayOut::kCommit, false, 5, 1, "begin end"},
      {"returned without a commit", EWayOut::kReturn, false, 0, 0, "begin cancel"},
      {"thrown", EWayOut::kThrow, true, 0, 0, "begin cancel"},
      {"cancelled, then thrown", EWayOut::kCancelThenThrow, true, 0, 0, "begin cancel"},
      {"thrown from a nested chunk scope", EWayOut::kThrowFromNested, true, 0, 0, "begin cancel"},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.name);
    BracketLogDocument document;
    RChunkStorage storage;
    storage.AddChunk(kOuterTag);
    RChunkStorage::RChunk* outer = storage.GetSelectedChunk();
    int total = 0;
    if (row.throws)
      EXPECT_THROW(Work(document, storage, total, row.way), YException);
    else
      Work(document, storage, total, row.way);
    EXPECT_EQ(storage.GetSelectedChunk(), outer);
    EXPECT_FALSE(document.GetUndoManager().IsMultiUndoOpen());
    EXPECT_EQ(total, row.total);
    EXPECT_EQ(document.GetUndoManager().CountUndoableActions(), row.steps);
    std::string log;
    for (const std::string& call : document.m_Log) log += (log.empty() ? "" : " ") + call;
    EXPECT_EQ(log, row.log);
  }
}

// Catches an outer scope that cancels the bracket of an inner one still open, or an
// inner commit that closes the outer bracket.
TEST(ScopeObjectsTest, NestedBracketsCloseInnermostFirst) {
  BracketLogDocument document;
  int total = 0;
  {
    RDocumentMultiUndoScope outer(document);
    document.SendAction(new AddAction(total, 1));
    {
      RDocumentMultiUndoScope inner(document);
      document.SendAction(new AddAction(total, 10));
    }
    EXPECT_EQ(total, 1);
    EXPECT_TRUE(document.GetUndoManager().IsMultiUndoOpen());
    outer.Commit(6000, 6001);
  }
  EXPECT_EQ(total, 1);
  EXPECT_EQ(document.GetUndoManager().CountUndoableActions(), 1);
  EXPECT_FALSE(document.GetUndoManager().IsMultiUndoOpen());
}

}  // namespace
