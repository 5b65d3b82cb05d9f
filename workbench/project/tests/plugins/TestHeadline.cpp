// A component plug-in for the project tests that stands in for the headline and the
// calendar: it serves the headline types, drawn as a box in the fill colour and
// answering the headline interface with a snapshot that commit writes back, and the
// yearly and monthly calendars, answering the date/time interface.
#include "RComponentApplication.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDateTimeInterface.h"
#include "RDrawingSurface.h"
#include "RHeadlineInterface.h"
#include "RSolidColor.h"
#include "TestHeadlineData.h"

namespace {

// Both the advertised types and the ones CreateNewDocument accepts come from these two tables, so
// a name added here is served in both places.
constexpr const char* kTypes[] = {"SpecialHeadline", "VerticalSpecialHeadline", "Headline"};
constexpr const char* kCalendarTypes[] = {"Yearly Calendar", "Monthly Calendar"};
// GetInterface of the views compares the requested id with these; other ids go to the base class.
constexpr uint32_t kHeadlineInterface = 70;
constexpr uint32_t kDateTimeInterface = 5;

// Copied as a whole, from document to interface when an interface is made and back again on
// commit, so a field added here takes part in both without further code.
struct RHeadlineState {
  RMBCString text;
  // Orientation and justification read -1 until a commit writes something else, which lets a test
  // tell an untouched document from one set to 0.
  int32_t orientation = -1;
  int32_t justification = -1;
  RColor fill = RColor(RSolidColor(kBlue));
};

// Holds the committed state only. Edits reach it through Commit, called by the interface, while
// tests read the result through ITestHeadlineData.
class RTestHeadlineDocument : public RComponentDocument, public ITestHeadlineData {
 public:
  using RComponentDocument::RComponentDocument;

  // Only stores the size for the next GetDataSize call; no view is invalidated and the commit
  // count stays as it is.
  void SetNaturalSize(const RRealSize& size) override { m_NaturalSize = size; }
  int32_t GetCommitCount() const override { return m_Commits; }
  int32_t GetOrientation() const override { return m_State.orientation; }
  int32_t GetJustification() const override { return m_State.justification; }
  RColor GetFillColor() const override { return m_State.fill; }
  const RMBCString& GetHeadlineText() const override { return m_State.text; }

  RRealSize GetDataSize() override { return m_NaturalSize; }
  // The box runs from (0, 0) to the size passed in, not to the natural size, and the transform
  // takes it to the surface. The clip rectangle is ignored.
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
              const RRealSize& size) override {
    surface.SetFillColor(m_State.fill);
    surface.FillRectangle(RRealRect(0, 0, size.width, size.height), transform);
  }
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;

  const RHeadlineState& GetState() const { return m_State; }
  // The state is replaced before the views are invalidated, so a redraw finds the new fill colour.
  // The count goes up on each call, even when the new state equals the old one.
  void Commit(const RHeadlineState& state) {
    m_State = state;
    ++m_Commits;
    InvalidateAllViews(true);
  }

 private:
  RRealSize m_NaturalSize = RRealSize(2.0f, 1.0f);
  RHeadlineState m_State;
  int32_t m_Commits = 0;
};

// Keeps the orientation, justification, fill colour and text; every other attribute
// answers a plain value and is not kept.
class RTestHeadlineInterface : public RHeadlineInterface {
 public:
  // The snapshot is taken once, here. Of two interfaces open together, the later commit wins as a
  // whole: if one commits a new text and the other then commits a new fill, the text falls back to
  // what the second one copied at its start.
  explicit RTestHeadlineInterface(RTestHeadlineDocument& document)
      : m_Document(document), m_Snapshot(document.GetState()) {}
  // No data holder is offered, and the holder, archive and render calls below do nothing, so state
  // leaves this class through CommitAttributes alone.
  RComponentDataHolder* CreateDataHolder() override { return nullptr; }
  void ConvertData() override {}
  void SetDataFromHolder(RComponentDataHolder*) override {}
  void ClearData() override {}
  void ReadData(RArchive&) override {}
  void WriteData(RArchive&) override {}
  void RenderData(RDrawingSurface&, const R2dTransform&, const RIntRect&, const RIntRect&) override {}
  // Writes all four kept values, changed or not. The snapshot stays usable afterwards, and a
  // second commit counts again.
  void CommitAttributes() override { m_Document.Commit(m_Snapshot); }

  RMBCString GetFontName() const override { return RMBCString(); }
  int32_t GetOrientation() const override { return m_Snapshot.orientation; }
  // A fixed answer whose setter drops its value, as with the other attributes not kept: after
  // SetFontStyle(3) this still returns 0.
  int32_t GetFontStyle() const override { return 0; }
  int32_t GetJustification() const override { return m_Snapshot.justification; }
  int32_t GetCompensation() const override { return 0; }
  float GetCompensationDegree() const override { return 1.0f; }
  bool GetKerning() const override { return false; }
  bool GetLeading() const override { return false; }
  int16_t GetLineScale1() const override { return 1; }
  int16_t GetLineScale2() const override { return 1; }
  int16_t GetLineScale3() const override { return 1; }
  bool GetHideEmptyFrame() const override { return false; }
  void SetFontName(const RMBCString&) override {}
  // Changes the snapshot only. The document and its views see the value after CommitAttributes,
  // and without that call it is lost with the interface.
  void SetOrientation(int32_t orientation) override { m_Snapshot.orientation = orientation; }
  void SetFontStyle(int32_t) override {}
  void SetJustification(int32_t justification) override { m_Snapshot.justification = justification; }
  void SetCompensation(int32_t) override {}
  void SetCompensationDegree(float) override {}
  void SetKerning(bool) override {}
  void SetLeading(bool) override {}
  void SetLineScale1(int16_t) override {}
  void SetLineScale2(int16_t) override {}
  void SetLineScale3(int16_t) override {}
  void SetHideEmptyFrame(bool) override {}

  int32_t GetShapeType() const override { return 0; }
  int32_t GetShearAngle() const override { return 0; }
  int32_t GetShearRotation() const override { return 0; }
  float GetAlternationAmount() const override { return 0.0f; }
  bool GetDistort() const override { return false; }
  int32_t GetShapeId() const override { return 1; }
  int32_t GetTextPlacement() const override { return 2; }
  void SetShapeType(int32_t) override {}
  void SetShearAngle(int32_t) override {}
  void SetShearRotation(int32_t) override {}
  void SetAlternationAmount(float) override {}
  void SetDistort(bool) override {}
  void SetShapeId(int32_t) override {}
  void SetTextPlacement(int32_t) override {}

  // Reads the snapshot, so a colour just set is returned here while the document still draws the
  // committed one.
  RColor GetFillColor() const override { return m_Snapshot.fill; }
  int32_t GetOutlineStyle() const override { return 1; }
  int32_t GetLineWeight() const override { return 1; }
  RSolidColor GetOutlineColor() const override { return RSolidColor(); }
  RSolidColor GetOutlineSecondColor() const override { return RSolidColor(); }
  RSolidColor GetHighlightColor() const override { return RSolidColor(); }
  RSolidColor GetEffectOutlineColor() const override { return RSolidColor(); }
  void SetFillColor(const RColor& color) override { m_Snapshot.fill = color; }
  void SetOutlineStyle(int32_t) override {}
  void SetLineWeight(int32_t) override {}
  void SetOutlineColor(const RSolidColor&) override {}
  void SetOutlineSecondColor(const RSolidColor&) override {}
  void SetHighlightColor(const RSolidColor&) override {}
  void SetEffectOutlineColor(const RSolidColor&) override {}

  int32_t GetStageCount() const override { return 1; }
  RColor GetEffectColor() const override { return RColor(); }
  int32_t GetEffect() const override { return 0; }
  RIntPoint GetVanishingPoint() const override { return RIntPoint(); }
  float GetEffectDepth() const override { return 0.0f; }
  RColor GetShadowColor() const override { return RColor(); }
  int32_t GetShadowMode() const override { return 0; }
  RIntPoint GetShadowDirection() const override { return RIntPoint(); }
  float GetShadowDepth() const override { return 0.0f; }
  RSolidColor GetShadowBlendColor() const override { return RSolidColor(); }
  void SetStageCount(int32_t) override {}
  void SetEffectColor(const RColor&) override {}
  void SetEffect(int32_t) override {}
  void SetVanishingPoint(const RIntPoint&) override {}
  void SetEffectDepth(float) override {}
  void SetShadowColor(const RColor&) override {}
  void SetShadowMode(int32_t) override {}
  void SetShadowDirection(const RIntPoint&) override {}
  void SetShadowDepth(float) override {}
  void SetShadowBlendColor(const RSolidColor&) override {}

  RColor GetBehindColor() const override { return RColor(); }
  int32_t GetBehindEffect() const override { return 0; }
  RSolidColor GetBehindShadowColor() const override { return RSolidColor(); }
  RSolidColor GetBehindHighlightColor() const override { return RSolidColor(); }
  void SetBehindColor(const RColor&) override {}
  void SetBehindEffect(int32_t) override {}
  void SetBehindShadowColor(const RSolidColor&) override {}
  void SetBehindHighlightColor(const RSolidColor&) override {}

  uint32_t GetReadyMadeNumber() const override { return 65535; }
  void SetReadyMadeNumber(uint32_t) override {}
  // Returns the pending text by value; the document's method of the same name gives a reference to
  // the committed text.
  RMBCString GetHeadlineText() const override { return m_Snapshot.text; }
  void SetHeadlineText(const RMBCString& text) override { m_Snapshot.text = text; }

 private:
  // A plain reference, so the document must outlive the interface.
  RTestHeadlineDocument& m_Document;
  RHeadlineState m_Snapshot;
};

class RTestHeadlineView : public RComponentView {
 public:
  // The document is dereferenced to bind the member, so it must not be null. Keeping it under its
  // own type spares GetInterface a cast.
  RTestHeadlineView(const RVectorRect<float>& bounds, RTestHeadlineDocument* document, RView* parent)
      : RComponentView(bounds, document, parent), m_Headline(*document) {}
  // Each request for the headline interface makes a new object with a fresh snapshot, so edits not
  // committed through one are not seen through the next.
  RInterface* GetInterface(uint32_t interfaceId) const override {
    if (interfaceId == kHeadlineInterface) return new RTestHeadlineInterface(m_Headline);
    return RComponentView::GetInterface(interfaceId);
  }

 private:
  RTestHeadlineDocument& m_Headline;
};

// Defined here because the view class must be complete before it can be created, and that class in
// turn uses the document's.
RComponentView* RTestHeadlineDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return new RTestHeadlineView(bounds, this, parent);
}

// Unlike the headline document it has no pending state: a date set through the interface takes
// effect at once.
class RTestCalendarDocument : public RComponentDocument, public ITestCalendarData {
 public:
  using RComponentDocument::RComponentDocument;
  RDateTime GetDate() const override { return m_Date; }
  // Leaves the undo flag alone, so a test can prepare a date without disturbing what
  // WasSetUndoably reports.
  void SetDate(const RDateTime& date) override { m_Date = date; }
  bool WasSetUndoably() const override { return m_fUndoably; }
  // The path taken by the date/time interface. It only records whether the caller asked for an
  // undoable change; no undo step is made here.
  void SetDateUndoably(const RDateTime& date, bool undoable) {
    m_Date = date;
    m_fUndoably = undoable;
  }
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
              const RRealSize& size) override {
    // Green, where a headline starts out blue, so the two kinds of component can be told apart in
    // a drawing.
    surface.SetFillColor(RColor(RSolidColor(kGreen)));
    surface.FillRectangle(RRealRect(0, 0, size.width, size.height), transform);
  }
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;

 private:
  // A fixed starting value, so that results do not depend on the clock.
  RDateTime m_Date = RDateTime(RDate(5, 17, 2026), RTime(9, 30));
  bool m_fUndoably = false;
};

class RTestDateTimeInterface : public RDateTimeInterface {
 public:
  explicit RTestDateTimeInterface(RTestCalendarDocument& document) : m_Document(document) {}
  RDateTime GetDateTime() const override { return m_Document.GetDate(); }
  // Writes straight to the document and passes the undo wish along for WasSetUndoably; there is no
  // commit to wait for.
  void SetDateTime(const RDateTime& dateTime, bool undoable) override {
    m_Document.SetDateUndoably(dateTime, undoable);
  }
  uint32_t GetTitleFormatId() const override {
    // The yearly calendar answers 7890 and the only other type served by this document, the
    // monthly one, 7891. The choice rests on the type name the document was created with.
    return m_Document.GetComponentType() == RMBCString("Yearly Calendar") ? 7890 : 7891;
  }

 private:
  RTestCalendarDocument& m_Document;
};

class RTestCalendarView : public RComponentView {
 public:
  RTestCalendarView(const RVectorRect<float>& bounds, RTestCalendarDocument* document, RView* parent)
      : RComponentView(bounds, document, parent), m_Calendar(*document) {}
  RInterface* GetInterface(uint32_t interfaceId) const override {
    // The interface keeps no copy of the date, so several of them on one calendar agree with each
    // other at all times.
    if (interfaceId == kDateTimeInterface) return new RTestDateTimeInterface(m_Calendar);
    return RComponentView::GetInterface(interfaceId);
  }

 private:
  RTestCalendarDocument& m_Calendar;
};

RComponentView* RTestCalendarDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return new RTestCalendarView(bounds, this, parent);
}

class RTestHeadlineApplication : public RComponentApplication {
 public:
  // Appends to the caller's array without clearing it: three headline types first, then two
  // calendars.
  void AppendComponentTypes(RArray<RMBCString>& types) override {
    for (const char* type : kTypes) types.InsertAtEnd(type);
    for (const char* type : kCalendarTypes) types.InsertAtEnd(type);
  }
  // The type name alone picks the document class, headlines being tried first. A name in neither
  // table gives null rather than an error.
  RComponentDocument* CreateNewDocument(const RComponentAttributes& attributes, const RMBCString& type,
                                        uint8_t flag) override {
    for (const char* served : kTypes)
      if (type == served) return new RTestHeadlineDocument(this, attributes, type, flag);
    for (const char* served : kCalendarTypes)
      if (type == served) return new RTestCalendarDocument(this, attributes, type, flag);
    return nullptr;
  }
};

// A single object for the whole plug-in, constructed during static initialisation. Documents get a
// pointer to it as their application, so it has to outlive them.
RTestHeadlineApplication gApplication;

}  // namespace

// The exported entry point: it hands the application object and the host's globals to the
// framework, which does the rest of the setup.
FRAMEWORK_COMPONENT_EXPORT RComponentApplication* InitializeComponent(RApplicationGlobals* globals) {
  return framework::InitializeComponentServer(gApplication, globals);
}
