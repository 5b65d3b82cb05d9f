// Pane views over components made by plug-ins: the clipboard between two documents,
// grouping through the group plug-in, and the pane's stored views.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "CommandIds.h"
#include "FrameworkErrors.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBitmapImage.h"
#include "RChunkStorage.h"
#include "RComponentActions.h"
#include "RComponentCollection.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RDragDrop.h"
#include "RMemoryDataTransfer.h"
#include "RPaneView.h"
#include "plugins/TestBoxData.h"
#include "win/detail/headless.h"
#include "win/window.h"
#include "zyl_testing/temporary_folder.h"

namespace {

// A page of fixed size, 11520 units a side: 8 inches at 1440 units each. The boxes placed by the
// tests lie inside it.
class RPage : public RPaneView {
 public:
  explicit RPage(RDocument* document) : RPaneView(document, nullptr) {}
  RRealSize GetSize() const override { return RRealSize(8 * 1440, 8 * 1440); }
};

// A document with its page; the page goes first, as a window view would.
struct RSheet {
  // Declared before the page, whose initializer takes the document's address.
  RDocument document;
  std::unique_ptr<RPaneView> page = std::make_unique<RPage>(&document);
  bool Command(YCommandID id) { return page->GetRCommandMap()->HandleCommand(id, page.get(), true); }
  ~RSheet() { page.reset(); }
};

// Works for box components alone: for another kind, such as a group, the cast gives null and there
// is nothing to dereference. Tests therefore count components while a group is on the page instead
// of asking for its values.
ITestBoxData& DataOf(RComponentDocument* component) { return *dynamic_cast<ITestBoxData*>(component); }

// Gives each test two empty sheets and a manager with the box and group plug-ins loaded from a
// folder of its own. The application globals point at this manager while the test runs.
class RPaneViewPluginTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = m_Temporary.Path() + "/Components";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(std::string(FRAMEWORK_TEST_PLUGINS) + "/TestBox.so", folder + "/TestBox.so");
    std::filesystem::copy_file(CLUSTRA_PLUGIN, folder + "/Clustra.so");
    // The globals are in place before the plug-ins are loaded and initialized, so code run at that
    // time already finds the manager.
    m_Globals.m_pComponentManager = &m_Manager;
    RApplication::m_gsApplicationGlobals = &m_Globals;
    ASSERT_EQ(m_Manager.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers), 2u);
  }
  // The order matters: the sheets own components whose code lives in the plug-ins, so they must be
  // gone before the libraries are unloaded. The global pointer is cleared last, as it refers to a
  // member of this fixture.
  void TearDown() override {
    m_First.reset();
    m_Second.reset();
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
  }

  // Makes a box and puts it on the sheet through an action, the way a user's command would, so the
  // addition is an undo step of that document. Value and label are set first and so are already
  // there when the action runs. Returns the box's view on the sheet's page.
  RComponentView* AddBox(RSheet& sheet, uint32_t value, const RRealRect& rect, const char* label = "") {
    RComponentDocument* box = m_Manager.CreateNewComponent("TestBox", &sheet.document, sheet.page.get(),
                                                           MakeDefaultComponentAttributes("TestBox"),
                                                           RRealVectorRect(rect), false);
    DataOf(box).SetValue(value);
    DataOf(box).SetLabel(label);
    EXPECT_TRUE(sheet.document.SendAction(
        new RNewComponentAction(box, &sheet.document, &sheet.page->GetSelection(), kUndoNewComponentStringId)));
    return framework::FindViewIn(box, sheet.page.get());
  }

  // Lists the box values from the rearmost view to the front one. It takes a page or a group view,
  // but their direct children must be boxes.
  std::vector<uint32_t> Values(const RView& view) const {
    std::vector<uint32_t> values;
    for (RComponentView* child : view.GetZOrderState()) values.push_back(DataOf(child->GetComponentDocument()).GetValue());
    return values;
  }

  zyl::testing::TemporaryFolder m_Temporary;
  RComponentManager m_Manager;
  RApplicationGlobals m_Globals;
  // Both sheets are made with the fixture, before SetUp runs, so they must not need the manager
  // until a component is added.
  std::unique_ptr<RSheet> m_First = std::make_unique<RSheet>();
  std::unique_ptr<RSheet> m_Second = std::make_unique<RSheet>();
};

TEST_F(RPaneViewPluginTest, CutInOneDocumentPastesIntoAnother) {
  RComponentView* box = AddBox(*m_First, 7, RRealRect(1440, 1440, 2880, 2160), "città €");
  // Emptied first so that the cut takes exactly this box, whatever adding it did to the selection.
  m_First->page->GetSelection().SetSelection(RArray<RComponentView*>());
  m_First->page->GetSelection().Select(box);
  ASSERT_TRUE(m_First->Command(kCmdEditCut));
  EXPECT_EQ(m_First->document.GetNumComponents(), 0);

  ASSERT_TRUE(m_Second->Command(kCmdEditPaste));
  ASSERT_EQ(m_Second->document.GetNumComponents(), 1);
  RComponentDocument* pasted = m_Second->document.GetComponentByIndex(0);
  EXPECT_EQ(DataOf(pasted).GetValue(), 7u);
  EXPECT_EQ(DataOf(pasted).GetLabel(), RMBCString("città €"));
  RComponentView* view = framework::FindViewIn(pasted, m_Second->page.get());
  ASSERT_NE(view, nullptr);
  // Pasting shifts the box by 360 units, a quarter inch, both ways: left 1440 becomes 1800 and
  // bottom 2160 becomes 2520.
  EXPECT_EQ(view->GetBoundingRect().GetBoundingRect(), RRealRect(1800, 1800, 3240, 2520));
  EXPECT_TRUE(m_Second->page->GetSelection().IsSelected(view));

  // Each document undoes its own step.
  m_Second->document.GetUndoManager().UndoAction();
  EXPECT_EQ(m_Second->document.GetNumComponents(), 0);
  m_First->document.GetUndoManager().UndoAction();
  // Undoing the cut brings back the box with its value, although the paste elsewhere has been
  // undone too.
  EXPECT_EQ(Values(*m_First->page), (std::vector<uint32_t>{7}));
}

// Catches a copy that is not a new component of the other document's view, loses the
// view's look (its special edge is no part of the stored view), or takes the original.
TEST_F(RPaneViewPluginTest, ACollectionCopyIsANewComponentForAnotherDocument) {
  RComponentView* box = AddBox(*m_First, 9, RRealRect(0, 0, 1440, 720), "copia");
  RSoftVignetteSettings vignette(true);
  vignette.fWidth = 0.38f;
  box->SetVignetteSettings(vignette);
  RBitmapImage mask;
  mask.Initialize(4, 4, 24);
  RSpecialEdgeSettings edge;
  edge.fMask = &mask;
  edge.fMaskItemValue = 6001003;
  edge.fKind = 2;
  box->SetSpecialEdgeSettings(edge);

  const RComponentCollection holding(std::vector<RComponentDocument*>{box->GetComponentDocument()});
  // This constructor makes new components for the given document and page, while the collection
  // above just lists the existing one.
  RComponentCollection copy(holding, &m_Second->document, m_Second->page.get());
  ASSERT_EQ(copy.Count(), 1);
  RComponentDocument* copied = copy[0];
  EXPECT_NE(copied, box->GetComponentDocument());
  EXPECT_EQ(DataOf(copied).GetValue(), 9u);
  EXPECT_EQ(copied->GetParentDocument(), &m_Second->document);
  auto* view = dynamic_cast<RComponentView*>(copied->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetParentView(), m_Second->page.get());
  EXPECT_FLOAT_EQ(view->GetVignetteSettings().fWidth, 0.38f);
  EXPECT_EQ(view->GetSpecialEdgeMask(), box->GetSpecialEdgeMask());
  EXPECT_EQ(view->GetSpecialEdgeSettings().fMaskItemValue, 6001003u);

  // TakeAt hands the component over, hence the unique_ptr and the count of 0. It is then released
  // straight into the document, so one owner holds it at each step.
  std::unique_ptr<RComponentDocument> taken(copy.TakeAt(0));
  EXPECT_EQ(copy.Count(), 0);
  m_Second->document.AddComponent(taken.release());
  EXPECT_EQ(Values(*m_Second->page), (std::vector<uint32_t>{9}));
  // The original is still on its own page: copying took nothing from it.
  EXPECT_EQ(Values(*m_First->page), (std::vector<uint32_t>{9}));
}

TEST_F(RPaneViewPluginTest, GroupAndUngroupKeepThePlaceOfEveryMember) {
  AddBox(*m_First, 1, RRealRect(0, 0, 1440, 1440));
  RComponentView* b = AddBox(*m_First, 2, RRealRect(2880, 1440, 4320, 2880));
  RComponentView* c = AddBox(*m_First, 3, RRealRect(1440, 4320, 2880, 5760));
  c->Rotate(0.5f);
  // Recorded after c was turned, so cPlace is the box around the rotated square, larger than its
  // 1440 units a side.
  const RRealRect bPlace = b->GetBoundingRect().GetBoundingRect();
  const RRealRect cPlace = c->GetBoundingRect().GetBoundingRect();
  RCompositeSelection& selection = m_First->page->GetSelection();
  selection.UnselectAll();
  // Selected front first, against the depth order, so that the {2, 3} expected below proves that
  // the group orders its members by depth and not by selection.
  selection.Select(c);
  selection.Select(b);

  ASSERT_TRUE(m_First->Command(kCmdGroup));
  // Three components less two members plus the new group make two.
  ASSERT_EQ(m_First->document.GetNumComponents(), 2);
  ASSERT_EQ(m_First->page->GetNumComponents(), 2);
  RComponentView* group = m_First->page->GetComponentViewByIndex(1);
  EXPECT_EQ(group->GetComponentDocument()->GetComponentType(), RMBCString("Group"));
  EXPECT_EQ(Values(*group), (std::vector<uint32_t>{2, 3}));
  // A member's bounds are relative to its group, so they are multiplied by the group's transform
  // to get back to page coordinates. Half a unit of tolerance allows for float rounding on the
  // way.
  const RRealRect inGroup = (b->GetBoundingRect() * group->GetBoundingRect().GetTransform()).GetBoundingRect();
  EXPECT_NEAR(inGroup.left, bPlace.left, 0.5f);
  EXPECT_NEAR(inGroup.top, bPlace.top, 0.5f);
  EXPECT_TRUE(selection.IsSelected(group));

  m_First->document.GetUndoManager().UndoAction();
  EXPECT_EQ(Values(*m_First->page), (std::vector<uint32_t>{1, 2, 3}));
  // Compared exactly: undo must give back the former bounds, with no rounding from a trip through
  // the group's transform. The ungroup below is allowed half a unit.
  EXPECT_EQ(c->GetBoundingRect().GetBoundingRect(), cPlace);
  m_First->document.GetUndoManager().RedoAction();
  EXPECT_EQ(m_First->page->GetNumComponents(), 2);

  // Ungrouping the group is one more step, and undoing it groups again.
  selection.UnselectAll();
  // The group's view is looked up again by index, because undo and redo may have put another view
  // in its place.
  selection.Select(m_First->page->GetComponentViewByIndex(1));
  // The same command ungroups when a group is selected.
  ASSERT_TRUE(m_First->Command(kCmdGroup));
  EXPECT_EQ(Values(*m_First->page), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_NEAR(c->GetBoundingRect().GetBoundingRect().left, cPlace.left, 0.5f);
  m_First->document.GetUndoManager().UndoAction();
  EXPECT_EQ(m_First->page->GetNumComponents(), 2);
}

TEST_F(RPaneViewPluginTest, StoredPaneGivesBackEveryViewWithItsBoundsAndDepth) {
  AddBox(*m_First, 10, RRealRect(0, 0, 1440, 1440));
  RComponentView* b = AddBox(*m_First, 20, RRealRect(2880, 1440, 4320, 2880));
  AddBox(*m_First, 30, RRealRect(1440, 4320, 2880, 5760));
  b->Rotate(0.25f);
  // Makes the depth order 20, 10, 30, different from the order of creation, so a pane that ignored
  // stored depth would fail.
  m_First->page->SendToBack(b);
  m_First->page->SetBackgroundColor(RColor(RSolidColor(kCyan)));

  RChunkStorage storage;
  // The document goes before the page and is read back in that order, since stored views name
  // their components by index and need them to be there.
  m_First->document.Write(storage, kWriteDocument);
  m_First->page->Write(storage, kWriteDocument);
  const RBuffer bytes = storage.GetCurrentChunkBuffer();

  RChunkStorage stored(bytes.GetBuffer(), bytes.GetBufferSize());
  m_Second->document.Read(stored, kReadUnattended);
  m_Second->page->Read(stored, kReadUnattended);
  EXPECT_EQ(Values(*m_Second->page), (std::vector<uint32_t>{20, 10, 30}));
  EXPECT_EQ(m_Second->page->GetComponentViewByIndex(0)->GetBoundingRect().GetTransform(),
            b->GetBoundingRect().GetTransform());
  EXPECT_EQ(m_Second->page->GetBackgroundColor(), RColor(RSolidColor(kCyan)));
}

TEST_F(RPaneViewPluginTest, StoredViewNamingNoComponentIsRefusedAndTheViewsStay) {
  AddBox(*m_First, 10, RRealRect(0, 0, 1440, 1440));
  AddBox(*m_First, 11, RRealRect(0, 0, 1440, 1440));
  RChunkStorage storage;
  // The page is stored without its document, so the reading sheet must match the views to
  // components of its own.
  m_First->page->Write(storage, kWriteDocument);
  const RBuffer bytes = storage.GetCurrentChunkBuffer();
  // The second sheet has one component, so the stored index 1 names nothing there.
  AddBox(*m_Second, 99, RRealRect(0, 0, 720, 720));
  RChunkStorage stored(bytes.GetBuffer(), bytes.GetBufferSize());
  try {
    // The first stored view, index 0, would find a component; the second does not. The read must
    // fail as a whole and not leave the first one behind.
    m_Second->page->Read(stored, kReadUnattended);
    FAIL() << "read a view of a missing component";
  } catch (YException code) {
    EXPECT_EQ(code, kErrDamagedFile);
  }
  EXPECT_EQ(Values(*m_Second->page), (std::vector<uint32_t>{99}));
}

// Reads four bytes, lowest first. Each is widened before its shift, as a byte promoted to int
// could overflow when moved up by 24. The caller keeps at + 3 inside the vector.
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
}

// The inverse of GetU32: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

// The stored tree with the last `drop` bytes of the first chunk `tag`'s data cut off,
// the lengths of that chunk and of every chunk around it made to match.
std::vector<uint8_t> CutDataTail(const RBuffer& tree, const char* tag, uint32_t drop) {
  std::vector<uint8_t> bytes(tree.GetBuffer(), tree.GetBuffer() + tree.GetBufferSize());
  // Offsets of the chunks on the path from the root to the one being looked at, whose total
  // lengths must shrink with the cut.
  std::vector<size_t> around;
  // Searches depth first and returns true once the cut is made. A chunk has a 56-byte header with
  // its tag at 20, data length at 24, total length at 28 and child count at 32; its data and then
  // its children follow. The lambda sits in a std::function so that it can call itself.
  std::function<bool(size_t)> cut = [&](size_t at) {
    const uint32_t data = GetU32(bytes, at + 24);
    if (std::equal(tag, tag + 4, bytes.begin() + at + 20)) {
      // With 100 bytes of data and a drop of 9, the data ends at at + 156 and the bytes from at +
      // 147 up to there go. The drop must not exceed the data length.
      const size_t end = at + 56 + data;
      bytes.erase(bytes.begin() + (end - drop), bytes.begin() + end);
      PutU32(bytes, at + 24, data - drop);
      // Added so that the loop shortens this chunk's total length too. The headers on the path lie
      // before the erased bytes, so their offsets still hold.
      around.push_back(at);
      for (size_t chunk : around) PutU32(bytes, chunk + 28, GetU32(bytes, chunk + 28) - drop);
      return true;
    }
    around.push_back(at);
    // The first child starts right after the data, for example at 66 when the root has 10 bytes.
    // Adding a child's total length, which covers its own children, leads to its next sibling.
    size_t child = at + 56 + data;
    for (uint32_t i = 0, count = GetU32(bytes, at + 32); i < count; ++i) {
      if (cut(child)) return true;
      child += GetU32(bytes, child + 28);
    }
    // No match below this chunk, so it does not enclose the one sought and must not be shortened.
    around.pop_back();
    return false;
  };
  EXPECT_TRUE(cut(0)) << "no chunk " << tag;
  return bytes;
}

// An 8-bit mask, black at its left and white at its right.
RBitmapImage EdgeMask() {
  RBitmapImage mask;
  mask.Initialize(16, 12, 8);
  // Column x gets grey x * 17, from 0 at the left to 15 * 17 = 255 at the right. No two columns
  // are alike, so a shifted or mirrored mask would show in the comparison.
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 16; ++x) mask.SetPixelColor(x, y, RSolidColor(uint8_t(x * 17), uint8_t(x * 17), uint8_t(x * 17)));
  return mask;
}

// Passes the mask by address, so the caller keeps it alive. The const_cast is there because the
// settings hold a pointer to a non-const image.
void SetEdge(RComponentView& view, const RBitmapImage& mask, uint32_t item) {
  RSpecialEdgeSettings edge;
  edge.fMask = const_cast<RBitmapImage*>(&mask);
  edge.fMaskItemValue = item;
  edge.fKind = 2;
  view.SetSpecialEdgeSettings(edge);
}

// Catches the special edge (its values and mask) lost in the stored view, a view stored
// before it was kept read as damaged or as masked, and a cut-off mask taken in.
TEST_F(RPaneViewPluginTest, StoredViewKeepsItsSpecialEdge) {
  const RBitmapImage mask = EdgeMask();
  RComponentView* masked = AddBox(*m_First, 10, RRealRect(0, 0, 1440, 1440));
  SetEdge(*masked, mask, 6001001);
  RChunkStorage storage;
  m_First->page->Write(storage, kWriteDocument);
  const RBuffer withEdge = storage.GetCurrentChunkBuffer();
  // The same view is stored a second time with its edge cleared, to serve as the base for the
  // older form.
  masked->SetSpecialEdgeSettings(RSpecialEdgeSettings());
  RChunkStorage plainStorage;
  m_First->page->Write(plainStorage, kWriteDocument);
  // Before the special edge was kept, the view data ended after the tiles.
  const std::vector<uint8_t> older = CutDataTail(plainStorage.GetCurrentChunkBuffer(), "CVDT", 1);

  const RBitmapImage otherMask = EdgeMask();
  // Item 77 marks the view that was there before the reads: finding it after a refused read shows
  // that the page was left alone.
  SetEdge(*AddBox(*m_Second, 99, RRealRect(0, 0, 720, 720)), otherMask, 77);
  // Asks the page for its first view each time, as a read that succeeds puts new views in place of
  // the old.
  auto edgeOf = [this] { return m_Second->page->GetComponentViewByIndex(0)->GetSpecialEdgeSettings(); };
  for (const uint32_t cut : {1u, 9u, 40u}) {
    const std::vector<uint8_t> damaged = CutDataTail(withEdge, "CVDT", cut);
    RChunkStorage stored(damaged.data(), damaged.size());
    try {
      m_Second->page->Read(stored, kReadUnattended);
      // ADD_FAILURE records the fault and goes on, so the other cut lengths are still tried; FAIL
      // would end the test here.
      ADD_FAILURE() << "read a mask cut by " << cut << " bytes";
    } catch (YException code) {
      EXPECT_EQ(code, kErrDamagedFile) << cut;
    }
    EXPECT_EQ(edgeOf().fMaskItemValue, 77u) << cut;
  }

  {
    RChunkStorage stored(withEdge.GetBuffer(), withEdge.GetBufferSize());
    m_Second->page->Read(stored, kReadUnattended);
  }
  // The settings carry a pointer to the mask, so the pixels are compared before the next read
  // replaces the view they came from.
  const RSpecialEdgeSettings read = edgeOf();
  ASSERT_NE(read.fMask, nullptr);
  EXPECT_EQ(read.fMaskItemValue, 6001001u);
  EXPECT_EQ(read.fKind, 2u);
  ASSERT_EQ(read.fMask->GetWidthInPixels(), 16);
  ASSERT_EQ(read.fMask->GetHeightInPixels(), 12);
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(read.fMask->GetPixelColor(x, y), mask.GetPixelColor(x, y)) << x << ", " << y;

  RChunkStorage stored(older.data(), older.size());
  m_Second->page->Read(stored, kReadUnattended);
  // The view read before had an edge, so null and 0 show that the older form gives cleared
  // settings, not leftovers.
  EXPECT_EQ(edgeOf().fMask, nullptr);
  EXPECT_EQ(edgeOf().fMaskItemValue, 0u);
}

TEST_F(RPaneViewPluginTest, ViewsOfAMissingPlugInAreWrittenBackAsTheyWereRead) {
  RComponentView* box = AddBox(*m_First, 10, RRealRect(0, 0, 1440, 1440), "tenuto");
  RSoftShadowSettings shadow;
  shadow.fOn = true;
  box->SetShadowSettings(shadow);
  AddBox(*m_First, 11, RRealRect(1440, 0, 2880, 1440));
  // Stores the document and then its page, the order in which they are read back below. Both
  // sheets go through it, so the two results can be compared byte for byte.
  auto store = [](RSheet& sheet) {
    RChunkStorage storage;
    sheet.document.Write(storage, kWriteDocument);
    sheet.page->Write(storage, kWriteDocument);
    return storage.GetCurrentChunkBuffer();
  };
  const RBuffer original = store(*m_First);

  // Without the box plug-in, the components and their views are stand-ins.
  const std::string folder = m_Temporary.Path() + "/GroupOnly";
  std::filesystem::create_directory(folder);
  std::filesystem::copy_file(CLUSTRA_PLUGIN, folder + "/Clustra.so");
  RComponentManager withoutBoxes;
  // Switched before the second sheet is made and read, so that its components are looked up in the
  // manager without the box plug-in.
  m_Globals.m_pComponentManager = &withoutBoxes;
  ASSERT_EQ(withoutBoxes.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers), 1u);
  {
    // Lives in its own block so that it is gone before withoutBoxes unloads its plug-ins.
    RSheet sheet;
    RChunkStorage stored(original.GetBuffer(), original.GetBufferSize());
    sheet.document.Read(stored, kReadUnattended);
    sheet.page->Read(stored, kReadUnattended);
    ASSERT_EQ(sheet.page->GetNumComponents(), 2);
    EXPECT_TRUE(sheet.page->GetComponentViewByIndex(0)->HasShadow());
    const RBuffer again = store(sheet);
    // An ASSERT, because the comparison below takes its length from the new buffer and would run
    // past the end of a shorter original.
    ASSERT_EQ(again.GetBufferSize(), original.GetBufferSize());
    EXPECT_TRUE(std::equal(again.GetBuffer(), again.GetBuffer() + again.GetBufferSize(), original.GetBuffer()));
  }
  withoutBoxes.UnloadComponentServers();
  // withoutBoxes is a local variable, so the global must stop pointing at it before the test
  // returns.
  m_Globals.m_pComponentManager = &m_Manager;
}

}  // namespace

namespace {

// A page shown in a top-level window of its own at (x, 0) on the screen, 300 × 300.
class RWindowPage : public RPage {
 public:
  RWindowPage(RDocument* document, int x) : RPage(document) {
    // A static initializer runs once, so the window class is registered for the first page and its
    // name reused by later ones; registering the same name again would fail.
    static const char* const kClass = [] {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = DefWindowProcA;
      windowClass.lpszClassName = "DragPageWindow";
      RegisterClassA(&windowClass);
      return "DragPageWindow";
    }();
    m_Window = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, x, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    // Ties the window to this view, so that a drag over the window can find the page to drop on.
    framework::RegisterDropTargetView(m_Window, this);
  }
  // The window goes while the page is still whole, before the base class is destroyed.
  ~RWindowPage() override { DestroyWindow(m_Window); }
  HWND GetViewWindow() const override { return m_Window; }

 private:
  HWND m_Window;
};

// Puts the two sheets in windows, at 0 to 300 and 400 to 700 pixels across, so that a screen point
// belongs to one page at most. The first sheet gets a box to drag.
class RDragDropTest : public RPaneViewPluginTest {
 protected:
  void SetUp() override {
    RPaneViewPluginTest::SetUp();
    // The pages are exchanged before a box is added, so that the box's view is made for the page
    // with the window.
    m_First->page = std::make_unique<RWindowPage>(&m_First->document, 0);
    m_Second->page = std::make_unique<RWindowPage>(&m_Second->document, 400);
    m_Box = AddBox(*m_First, 5, RRealRect(0, 0, 1440, 1440), "trascinato");
  }
  HWND WindowOf(RSheet& sheet) const { return sheet.page->GetViewWindow(); }
  RComponentView* m_Box = nullptr;
};

TEST_F(RDragDropTest, ComponentsMoveToAnotherWindowAndBackByUndo) {
  // 15 local units a pixel at 96 dots per inch: (50, 50) is (750, 750).
  win::headless::MouseMove(WindowOf(*m_Second), 40, 40);
  // The mouse input is queued before the drag starts, because DoDragDrop returns when the drag has
  // ended and leaves the test no chance to send it meanwhile.
  win::headless::MouseUp(WindowOf(*m_Second), 50, 50);
  EXPECT_EQ(static_cast<RPaneView*>(m_First->page.get())->DoDragDrop(RRealPoint(100, 100), 0, kDropEffectCopy | kDropEffectMove),
            kDropEffectMove);
  ASSERT_EQ(m_Second->document.GetNumComponents(), 1);
  EXPECT_EQ(DataOf(m_Second->document.GetComponentByIndex(0)).GetLabel(), RMBCString("trascinato"));
  RComponentView* dropped = framework::FindViewIn(m_Second->document.GetComponentByIndex(0), m_Second->page.get());
  ASSERT_NE(dropped, nullptr);
  // The box arrives centred on the pointer: 50 pixels times 15 is 750.
  EXPECT_NEAR(dropped->GetBoundingRect().GetCenterPoint().x, 750, 0.1);
  EXPECT_NEAR(dropped->GetBoundingRect().GetCenterPoint().y, 750, 0.1);
  EXPECT_EQ(m_First->document.GetNumComponents(), 0);
  // The move is a step in the source document too: undoing it there brings the box back.
  m_First->document.GetUndoManager().UndoAction();
  EXPECT_EQ(m_First->document.GetNumComponents(), 1);
}

TEST_F(RDragDropTest, ADropOnItsOwnPageMovesTheSelectionAndEscapeDropsNothing) {
  win::headless::MouseUp(WindowOf(*m_First), 30, 30);
  EXPECT_EQ(m_First->page->DoDragDrop(RRealPoint(100, 100), 0, kDropEffectMove), kDropEffectMove);
  // On its own page the box moves by the pointer's travel and is not centred: dropped at 30 * 15 =
  // 450 and picked up at 100, it moves 350, so its left side goes from 0 to 350 and its bottom
  // from 1440 to 1790.
  EXPECT_NEAR(m_Box->GetBoundingRect().GetBoundingRect().left, 350, 0.1);
  EXPECT_NEAR(m_Box->GetBoundingRect().GetBoundingRect().bottom, 1790, 0.1);
  EXPECT_EQ(m_First->document.GetNumComponents(), 1);

  win::headless::MouseMove(WindowOf(*m_Second), 40, 40);
  // Escape comes after the pointer has reached the other window, so the drag is broken off over a
  // page that would have taken the drop.
  win::headless::Key(VK_ESCAPE);
  EXPECT_EQ(m_First->page->DoDragDrop(RRealPoint(100, 100), 0, kDropEffectMove), kDropEffectNone);
  EXPECT_EQ(m_Second->document.GetNumComponents(), 0);
  // The drag's information names no view once the drag is over.
  RMemoryDataTransfer stale;
  // Written with the page as its view but outside a drag: it pastes well, yet its view comes back
  // as null, so no later reader gets a pointer to a page that may be gone.
  RDragDropInfo(m_First->page.get(), RRealPoint(), RRealSize(), false).Copy(stale);
  RDragDropInfo read;
  ASSERT_TRUE(read.Paste(stale));
  EXPECT_EQ(read.GetView(), nullptr);
}

}  // namespace
