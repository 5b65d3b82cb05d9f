// Undo: the send rules, the action states, multi-undo, chained actions and dirtiness.
#include "RUndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandIds.h"
#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "RChainedUndoableAction.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RMFCCommandUI.h"

namespace {

// A value that actions add to, with the order in which they acted.
struct Ledger {
  int value = 0;
  std::vector<std::string> log;
  // Counts the actions that were destroyed, which shows who owned an action and when it was freed.
  // The managers' destructors may still write here, so a ledger has to be declared before the
  // manager or document that holds its actions.
  int destroyed = 0;
};

// The undoable action that most tests send. Its string ids follow from the amount: 1 gives 5001
// for undo and 5002 for redo, -4800 gives 200 and 201.
class AddAction : public RUndoableAction {
 public:
  enum EKind { kNormal, kFailing, kTransparent, kThrowingDo, kThrowingUndo };
  AddAction(Ledger& ledger, int amount, EKind kind = kNormal)
      : RUndoableAction("AddAction", 5000 + amount, 5001 + amount), m_Ledger(ledger), m_Amount(amount), m_Kind(kind) {}
  ~AddAction() override { ++m_Ledger.destroyed; }
  bool Do() override {
    // A failing action returns before the base Do runs, so it never becomes done. The base Do also
    // returns false for an action that is done already, and the amount is then not added twice.
    if (m_Kind == kFailing || !RUndoableAction::Do()) return false;
    // Thrown after the base Do has accepted the action but before the ledger changes, so this
    // action's amount never has to be taken back.
    if (m_Kind == kThrowingDo) throw YException(kErrMemory);
    m_Ledger.value += m_Amount;
    m_Ledger.log.push_back("do " + std::to_string(m_Amount));
    return true;
  }
  void Undo() override {
    RUndoableAction::Undo();
    // Thrown before the amount is taken off, so the ledger keeps the value it had when the undo
    // began.
    if (m_Kind == kThrowingUndo) throw YException(kErrMemory);
    m_Ledger.value -= m_Amount;
    m_Ledger.log.push_back("undo " + std::to_string(m_Amount));
  }
  bool IsTransparent() const override { return m_Kind == kTransparent; }

 private:
  Ledger& m_Ledger;
  int m_Amount;
  EKind m_Kind;
};

// Derives from RAction and not from RUndoableAction, so it has no undo and the manager has nothing
// to record. It adds 1 and writes no log entry.
class PlainAction : public RAction {
 public:
  explicit PlainAction(Ledger& ledger) : RAction("PlainAction"), m_Ledger(ledger) {}
  ~PlainAction() override { ++m_Ledger.destroyed; }
  bool Do() override {
    ++m_Ledger.value;
    return true;
  }

 private:
  Ledger& m_Ledger;
};

struct StateCase {
  const char* steps;  // U undo, R redo
  RUndoableAction::EActionState state;
  int value;
  int undoable;
  int redoable;
};

TEST(RUndoManagerTest, UndoAndRedoMoveTheActionThroughItsStates) {
  // In UU, R and URR the last step has nothing to act on, so state, value and counts must stay as
  // the step before left them. UU, for example, ends exactly like U.
  const StateCase cases[] = {
      {"", RUndoableAction::kActionDone, 1, 1, 0},
      {"U", RUndoableAction::kActionUndone, 0, 0, 1},
      {"UR", RUndoableAction::kActionRedone, 1, 1, 0},
      {"URU", RUndoableAction::kActionUndone, 0, 0, 1},
      {"UU", RUndoableAction::kActionUndone, 0, 0, 1},
      {"R", RUndoableAction::kActionDone, 1, 1, 0},
      {"URR", RUndoableAction::kActionRedone, 1, 1, 0},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.steps);
    Ledger ledger;
    RUndoManager manager;
    AddAction* action = new AddAction(ledger, 1);
    EXPECT_EQ(action->GetState(), RUndoableAction::kActionNew);
    ASSERT_TRUE(manager.SendAction(action));
    // Sending ties the action to the manager that records it. An action that is done without a
    // manager, as in the next test, has none.
    EXPECT_EQ(action->GetUndoManager(), &manager);
    for (const char* step = c.steps; *step; ++step) {
      if (*step == 'U') manager.UndoAction();
      else manager.RedoAction();
    }
    EXPECT_EQ(action->GetState(), c.state);
    EXPECT_EQ(ledger.value, c.value);
    EXPECT_EQ(manager.CountUndoableActions(), c.undoable);
    EXPECT_EQ(manager.CountRedoableActions(), c.redoable);
  }
}

TEST(RUndoManagerTest, TheBaseDoRefusesAnActionThatIsDone) {
  Ledger ledger;
  // This action lives on the stack, which works only because it is never sent: a manager deletes
  // the actions it takes.
  AddAction action(ledger, 1);
  EXPECT_TRUE(action.Do());
  EXPECT_FALSE(action.Do());
  EXPECT_EQ(ledger.value, 1);
  EXPECT_EQ(action.GetUndoManager(), nullptr);
}

TEST(RUndoManagerTest, SendActionRecordsOnlyUndoableActionsThatWereDone) {
  Ledger ledger;
  RUndoManager manager;
  EXPECT_FALSE(manager.SendAction(nullptr));

  ASSERT_TRUE(manager.SendAction(new AddAction(ledger, 1)));
  // Saving and then undoing leaves both a redo step and a dirty document. The sends below that
  // record nothing must leave both as they are.
  manager.SetDocSaved();
  manager.UndoAction();
  ASSERT_TRUE(manager.CanRedo());

  // A failed Do: deleted, nothing recorded, the redo step stays.
  EXPECT_FALSE(manager.SendAction(new AddAction(ledger, 10, AddAction::kFailing)));
  EXPECT_EQ(ledger.destroyed, 1);
  EXPECT_TRUE(manager.CanRedo());

  // A transparent action: done and dropped, redo and dirtiness as they were.
  const bool dirty = manager.IsDocDirty();
  EXPECT_TRUE(manager.SendAction(new AddAction(ledger, 100, AddAction::kTransparent)));
  EXPECT_EQ(ledger.value, 100);
  EXPECT_EQ(ledger.destroyed, 2);
  EXPECT_TRUE(manager.CanRedo());
  EXPECT_EQ(manager.IsDocDirty(), dirty);

  // A plain action: done and deleted.
  EXPECT_TRUE(manager.SendAction(new PlainAction(ledger)));
  // The undo brought the value to 0, the transparent action added 100 and this one added 1.
  EXPECT_EQ(ledger.value, 101);
  EXPECT_EQ(ledger.destroyed, 3);
  EXPECT_TRUE(manager.CanRedo());

  // A new recorded step frees the redo stack.
  EXPECT_TRUE(manager.SendAction(new AddAction(ledger, 2)));
  EXPECT_FALSE(manager.CanRedo());
  // The fourth destroyed action is the first one sent, which was waiting on the redo stack. The
  // action just recorded is still alive in the manager.
  EXPECT_EQ(ledger.destroyed, 4);
}

struct DirtyCase {
  const char* steps;  // S send, V save, U undo, R redo, F force
  bool dirty;
};

TEST(RUndoManagerTest, DirtinessFollowsTheSavedPlaceInTheHistory) {
  // The save marks a place in the history, not a value. SVSU returns to that place and is clean
  // again. In SVUSU the second send frees the undone step that led to the saved place, so the
  // document stays dirty although it is back at its start. In SUV the save marks the place before
  // the step, so a redo makes it dirty and another undo cleans it.
  const DirtyCase cases[] = {
      {"", false},      {"S", true},       {"SV", false},     {"SVU", true},    {"SVUR", false},
      {"SVS", true},    {"SVSU", false},   {"SUV", false},    {"SUVR", true},   {"SUVRU", false},
      {"SVUS", true},   {"SVUSU", true},   {"SVF", true},     {"SVFV", false},
  };
  for (const DirtyCase& c : cases) {
    SCOPED_TRACE(c.steps);
    Ledger ledger;
    RUndoManager manager;
    for (const char* step = c.steps; *step; ++step) {
      switch (*step) {
        case 'S': manager.SendAction(new AddAction(ledger, 1)); break;
        case 'V': manager.SetDocSaved(); break;
        case 'U': manager.UndoAction(); break;
        case 'R': manager.RedoAction(); break;
        // Forced dirtiness does not depend on the place in the history: SVF is dirty at the very
        // place that was saved, and only the next save clears it, as in SVFV.
        case 'F': manager.ForceDocDirty(); break;
      }
    }
    EXPECT_EQ(manager.IsDocDirty(), c.dirty);
  }
}

TEST(RUndoManagerTest, TheLimitDropsTheOldestStepsAndMovesTheSavedPlace) {
  struct Case {
    bool saveFirst;  // saved before any step, or after the first one
    bool dirty;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.saveFirst);
    Ledger ledger;
    RUndoManager manager;
    // With a limit of 2, the third send drops step 1 and every place in the history moves down by
    // one. A place saved after step 1 moves from 1 to 0, which two undos reach. A place saved
    // before step 1 falls out of the history.
    manager.SetUndoLimit(2);
    if (c.saveFirst) manager.SetDocSaved();
    manager.SendAction(new AddAction(ledger, 1));
    if (!c.saveFirst) manager.SetDocSaved();
    manager.SendAction(new AddAction(ledger, 2));
    manager.SendAction(new AddAction(ledger, 4));
    EXPECT_EQ(manager.CountUndoableActions(), 2);
    EXPECT_EQ(ledger.destroyed, 1);
    manager.UndoAction();
    manager.UndoAction();
    // The three sends made 7 and the two undos took off 4 and 2. The 1 of the dropped step can no
    // longer be undone.
    EXPECT_EQ(ledger.value, 1);
    // Saved after step 1: this is the saved state. Saved before it: unreachable now.
    EXPECT_EQ(manager.IsDocDirty(), c.dirty);
  }
}

TEST(RUndoManagerTest, AMultiUndoIsOneStepUndoneInReverse) {
  Ledger ledger;
  RUndoManager manager;
  manager.BeginMultiUndo();
  manager.SendAction(new AddAction(ledger, 1));
  // Brackets nest. Ending the inner one records no step yet, so the counts below stay at 0 and
  // nothing can be undone until the outer one ends.
  manager.BeginMultiUndo();
  manager.SendAction(new AddAction(ledger, 2));
  manager.EndMultiUndo(7000, 7001);
  EXPECT_EQ(manager.CountUndoableActions(), 0);
  EXPECT_FALSE(manager.CanUndo());
  manager.SendAction(new AddAction(ledger, 4));
  manager.EndMultiUndo(6000, 6001);

  ASSERT_EQ(manager.CountUndoableActions(), 1);
  // The step shows the strings of the outermost bracket. The inner bracket's 7000 and 7001 are not
  // used for it.
  EXPECT_EQ(manager.GetTopUndoAction()->GetUndoStringId(), 6000u);
  EXPECT_EQ(manager.GetTopUndoAction()->GetRedoStringId(), 6001u);
  ledger.log.clear();
  manager.UndoAction();
  EXPECT_EQ(ledger.value, 0);
  // Undo must run backwards through both brackets, since a later action may build on what an
  // earlier one did. Redo runs in the order of sending, and the inner bracket's action keeps its
  // place between the outer ones.
  EXPECT_EQ(ledger.log, (std::vector<std::string>{"undo 4", "undo 2", "undo 1"}));
  ledger.log.clear();
  manager.RedoAction();
  EXPECT_EQ(ledger.value, 7);
  EXPECT_EQ(ledger.log, (std::vector<std::string>{"do 1", "do 2", "do 4"}));
}

TEST(RUndoManagerTest, AnEmptyMultiUndoRecordsNothing) {
  Ledger ledger;
  RUndoManager manager;
  manager.SendAction(new AddAction(ledger, 1));
  manager.UndoAction();
  manager.BeginMultiUndo();
  // Had this end recorded a step, it would have freed the redo stack. The step undone above must
  // therefore still be there to redo.
  manager.EndMultiUndo(6000, 6001);
  EXPECT_EQ(manager.CountUndoableActions(), 0);
  EXPECT_TRUE(manager.CanRedo());
}

TEST(RUndoManagerTest, CancelRestoresWhatTheOpenMultiUndoChanged) {
  Ledger ledger;
  RUndoManager manager;
  manager.SendAction(new AddAction(ledger, 1));
  manager.SetDocSaved();
  manager.BeginMultiUndo();
  manager.SendAction(new AddAction(ledger, 2));
  manager.BeginMultiUndo();
  manager.SendAction(new AddAction(ledger, 4));
  manager.SendAction(new AddAction(ledger, 8));
  ledger.log.clear();
  // The inner bracket only.
  manager.CancelMultiUndo();
  // The four sends made 1 + 2 + 4 + 8 = 15. Cancelling the inner bracket undoes 8 and then 4,
  // which leaves 3 and keeps the outer bracket open.
  EXPECT_EQ(ledger.value, 3);
  EXPECT_EQ(ledger.log, (std::vector<std::string>{"undo 8", "undo 4"}));
  EXPECT_EQ(ledger.destroyed, 2);
  manager.CancelMultiUndo();
  EXPECT_EQ(ledger.value, 1);
  EXPECT_EQ(ledger.destroyed, 3);
  EXPECT_FALSE(manager.IsMultiUndoOpen());
  EXPECT_EQ(manager.CountUndoableActions(), 1);
  // The save was made after the first step, and the cancelled actions are gone without a trace, so
  // the document is at its saved place again.
  EXPECT_FALSE(manager.IsDocDirty());
  // A stray end or cancel afterwards changes nothing.
  manager.EndMultiUndo(1, 2);
  manager.CancelMultiUndo();
  EXPECT_EQ(manager.CountUndoableActions(), 1);
}

TEST(RUndoManagerTest, AnUndoThatThrowsFreesTheHistoryAndLeavesTheDocumentDirty) {
  Ledger ledger;
  RUndoManager manager;
  manager.SendAction(new AddAction(ledger, 1));
  manager.SendAction(new AddAction(ledger, 2, AddAction::kThrowingUndo));
  manager.SendAction(new AddAction(ledger, 4));
  manager.SetDocSaved();
  // Undoes the 4 and puts that action on the redo stack. The next undo then meets the action that
  // throws.
  manager.UndoAction();
  EXPECT_THROW(manager.UndoAction(), YException);
  EXPECT_EQ(manager.CountUndoableActions(), 0);
  EXPECT_EQ(manager.CountRedoableActions(), 0);
  // All three are freed: the one on the redo stack, the one that threw and the one still below it.
  // After a half-done undo none of them can be relied on to match the document.
  EXPECT_EQ(ledger.destroyed, 3);
  EXPECT_TRUE(manager.IsDocDirty());
  // The history starts again from the document as it is.
  manager.SendAction(new AddAction(ledger, 8));
  manager.UndoAction();
  // The failed undo left the value at 3, since it threw before taking off its 2. The new step adds
  // 8 and takes it off again.
  EXPECT_EQ(ledger.value, 3);
}

TEST(RUndoManagerTest, ASendThatThrowsInsideABracketLeavesUndoWorking) {
  Ledger ledger;
  RUndoManager manager;
  manager.SendAction(new AddAction(ledger, 1));
  auto send = [&] {
    // A scope opens a bracket and cancels it when it is destroyed without a Commit. The exception
    // destroys inner before outer, so the 4 is undone first and then the 2, which matches the
    // nesting of the brackets.
    RMultiUndoScope outer(manager);
    manager.SendAction(new AddAction(ledger, 2));
    RMultiUndoScope inner(manager);
    manager.SendAction(new AddAction(ledger, 4));
    manager.SendAction(new AddAction(ledger, 8, AddAction::kThrowingDo));
    inner.Commit(7000, 7001);
    outer.Commit(6000, 6001);
  };
  EXPECT_THROW(send(), YException);
  EXPECT_FALSE(manager.IsMultiUndoOpen());
  EXPECT_EQ(ledger.value, 1);
  // These are the action that threw and the two that the cancelled brackets undid. The action with
  // amount 1 was sent before the brackets and stays in the history.
  EXPECT_EQ(ledger.destroyed, 3);
  ASSERT_TRUE(manager.CanUndo());
  manager.UndoAction();
  EXPECT_EQ(ledger.value, 0);

  // A committed bracket is one step.
  {
    RMultiUndoScope bracket(manager);
    manager.SendAction(new AddAction(ledger, 2));
    manager.SendAction(new AddAction(ledger, 4));
    bracket.Commit(6000, 6001);
  }
  EXPECT_EQ(manager.CountUndoableActions(), 1);
  EXPECT_EQ(manager.GetTopUndoAction()->GetUndoStringId(), 6000u);
  manager.UndoAction();
  EXPECT_EQ(ledger.value, 0);
}

class ChainedAddAction : public RChainedUndoableAction {
 public:
  ChainedAddAction(Ledger& ledger, int amount, ChainedAddAction* partner = nullptr)
      : RChainedUndoableAction("ChainedAddAction", 5100, 5101, partner), m_Ledger(ledger), m_Amount(amount) {}
  ~ChainedAddAction() override { ++m_Ledger.destroyed; }
  bool Do() override {
    if (!RUndoableAction::Do()) return false;
    m_Ledger.value += m_Amount;
    return true;
  }
  // Takes off its own amount first and then lets RChainedUndoableAction deal with the partner and
  // the state.
  void Undo() override {
    m_Ledger.value -= m_Amount;
    RChainedUndoableAction::Undo();
  }

 private:
  Ledger& m_Ledger;
  int m_Amount;
};

TEST(RUndoManagerTest, AChainedActionTakesAlongAPartnerThatNoHistoryKeeps) {
  Ledger ledger;
  {
    RDocument target;
    ChainedAddAction* partner = new ChainedAddAction(ledger, 10);
    // Done directly and not sent, so no manager records the partner. The chained action must then
    // undo, redo and finally free it: the value goes from 11 to 0 and back to 11.
    ASSERT_TRUE(partner->Do());
    ASSERT_TRUE(target.SendAction(new ChainedAddAction(ledger, 1, partner)));
    target.GetUndoManager().UndoAction();
    EXPECT_EQ(ledger.value, 0);
    EXPECT_EQ(partner->GetState(), RUndoableAction::kActionUndone);
    target.GetUndoManager().RedoAction();
    EXPECT_EQ(ledger.value, 11);
  }
  // The partner went with the action that owned it.
  EXPECT_EQ(ledger.destroyed, 2);
}

TEST(RUndoManagerTest, AChainedPartnerInAnotherDocumentsHistoryStaysThere) {
  Ledger ledger;
  {
    RDocument source;
    RDocument target;
    ChainedAddAction* partner = new ChainedAddAction(ledger, 10);
    // Here the partner belongs to the history of source. Undoing in target takes off only the 1,
    // from 11 to 10, and the 10 goes only when source undoes its own step. The redo in target then
    // brings back the 1 and leaves the partner undone.
    ASSERT_TRUE(source.SendAction(partner));
    ASSERT_TRUE(target.SendAction(new ChainedAddAction(ledger, 1, partner)));
    target.GetUndoManager().UndoAction();
    EXPECT_EQ(ledger.value, 10);
    source.GetUndoManager().UndoAction();
    EXPECT_EQ(ledger.value, 0);
    target.GetUndoManager().RedoAction();
    EXPECT_EQ(ledger.value, 1);
  }
  // Each history freed its own action once, whichever document went first.
  EXPECT_EQ(ledger.destroyed, 2);
}

class PlainComponent : public RComponentDocument {
 public:
  explicit PlainComponent(const char* type) : RComponentDocument(nullptr, RComponentAttributes(), type, 0) {}
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override {
    return new RComponentView(bounds, this, parent);
  }
};

TEST(RUndoManagerTest, ComponentsSendTheirActionsToTheTopLevelHistory) {
  Ledger ledger;
  RDocument top;
  PlainComponent* outer = new PlainComponent("Outer");
  PlainComponent* inner = new PlainComponent("Inner");
  outer->AddComponent(inner);
  top.AddComponent(outer);
  EXPECT_EQ(inner->GetTopLevelDocument(), &top);
  EXPECT_EQ(&inner->GetUndoManager(), &top.GetUndoManager());

  EXPECT_TRUE(inner->SendAction(new AddAction(ledger, 1)));
  inner->BeginMultiUndo();
  outer->SendAction(new AddAction(ledger, 2));
  inner->SendAction(new AddAction(ledger, 4));
  inner->EndMultiUndo(6000, 6001);
  // The first send is one step and the bracket is the other. Because both components share one
  // history, a bracket opened through inner also takes in what outer sends.
  EXPECT_EQ(top.GetUndoManager().CountUndoableActions(), 2);
  EXPECT_EQ(inner->GetNextActionId(), top.GetNextActionId());
  top.GetUndoManager().UndoAction();
  EXPECT_EQ(ledger.value, 1);

  // Moving a component to another document takes it out of the first.
  RDocument other;
  other.AddComponent(inner);
  EXPECT_EQ(outer->GetNumComponents(), 0);
  EXPECT_EQ(inner->GetTopLevelDocument(), &other);
  // The index 5 lies past the end of the empty list, so the component lands at index 0. Inserting
  // also takes it out of the document that held it before.
  outer->InsertComponent(inner, 5);
  EXPECT_EQ(other.GetNumComponents(), 0);
  EXPECT_EQ(outer->GetComponentIndex(inner), 0);

  // A component taken out keeps its own history.
  top.RemoveComponent(outer);
  // Once it has been taken out of top, outer is the root of its own tree, and the component inside
  // it sends its actions there.
  EXPECT_EQ(inner->GetTopLevelDocument(), outer);
  EXPECT_TRUE(inner->SendAction(new AddAction(ledger, 8)));
  EXPECT_EQ(outer->GetUndoManager().CountUndoableActions(), 1);
  // top gave up outer when it was removed, so the test has to free it.
  delete outer;
}

// A menu item that remembers its state and text.
class MenuItemUI : public CCmdUI {
 public:
  explicit MenuItemUI(UINT id) { m_nID = id; }
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  void SetText(LPCSTR value) override { text = value; }
  // The value -1 means that Enable was never called, which keeps that case apart from a disabled
  // item.
  int enabled = -1;
  std::string text = "Annulla";
};

TEST(RUndoManagerTest, UndoAndRedoShowTheTopStepsTexts) {
  Ledger ledger;
  RUndoManager manager;
  MenuItemUI undo(kCmdEditUndo), redo(kCmdEditRedo);
  RMFCCommandUI undoUI(undo), redoUI(redo);
  manager.UpdateUndoCommand(undoUI);
  EXPECT_EQ(undo.enabled, 0);
  EXPECT_EQ(undo.text, "Annulla");

  // The test program's string table has 200 and 5002.
  manager.SendAction(new AddAction(ledger, -4800));
  manager.SendAction(new AddAction(ledger, 1));
  manager.UndoAction();
  manager.UpdateUndoCommand(undoUI);
  manager.UpdateRedoCommand(redoUI);
  EXPECT_EQ(undo.enabled, 1);
  EXPECT_EQ(undo.text, "Programma di prova");
  EXPECT_EQ(redo.enabled, 1);
  EXPECT_EQ(redo.text, "dal programma");
  // A step whose string is missing (201) leaves the item's text alone.
  manager.UndoAction();
  manager.UpdateRedoCommand(redoUI);
  EXPECT_EQ(redo.enabled, 1);
  EXPECT_EQ(redo.text, "dal programma");
}

}  // namespace
