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

constexpr const char* kTypes[] = {"SpecialHeadline", "VerticalSpecialHeadline", "Headline"};
constexpr const char* kCalendarTypes[] = {"Yearly Calendar", "Monthly Calendar"};
constexpr uint32_t kHeadlineInterface = 70;
constexpr uint32_t kDateTimeInterface = 5;

struct RHeadlineState {
  uint8_t snapshotFlag = 0;
  RMBCString text;
  int32_t orientation = -1;
  int32_t direction = -1;
  RColor fill = RColor(RSolidColor(kBlue));
};

class RTestHeadlineDocument : public RComponentDocument, public ITestHeadlineData {
 public:
  using RComponentDocument::RComponentDocument;

  void SetNaturalSize(const RRealSize& size) override { m_NaturalSize = size; }
  int32_t GetCommitCount() const override { return m_Commits; }
  uint8_t GetSnapshotFlag() const override { return m_State.snapshotFlag; }
  int32_t GetOrientation() const override { return m_State.orientation; }
  int32_t GetDirection() const override { return m_State.direction; }
  RColor GetFillColor() const override { return m_State.fill; }
  const RMBCString& GetHeadlineText() const override { return m_State.text; }

  RRealSize GetDataSize() override { return m_NaturalSize; }
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
              const RRealSize& size) override {
    surface.SetFillColor(m_State.fill);
    surface.FillRectangle(RRealRect(0, 0, size.width, size.height), transform);
  }
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;

  const RHeadlineState& GetState() const { return m_State; }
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

class RTestHeadlineInterface : public RHeadlineInterface {
 public:
  explicit RTestHeadlineInterface(RTestHeadlineDocument& document)
      : m_Document(document), m_Snapshot(document.GetState()) {}
  void CommitAttributes() override { m_Document.Commit(m_Snapshot); }
  void SetSnapshotFlag(uint8_t flag) override { m_Snapshot.snapshotFlag = flag; }
  void SetOrientation(int32_t orientation) override { m_Snapshot.orientation = orientation; }
  void SetDirection(int32_t direction) override { m_Snapshot.direction = direction; }
  void SetFillColor(const RColor& color) override { m_Snapshot.fill = color; }
  void SetHeadlineText(const RMBCString& text) override { m_Snapshot.text = text; }
  RColor GetFillColor() const override { return m_Snapshot.fill; }
  RColor GetBehindColor() const override { return RColor(); }

 private:
  RTestHeadlineDocument& m_Document;
  RHeadlineState m_Snapshot;
};

class RTestHeadlineView : public RComponentView {
 public:
  RTestHeadlineView(const RVectorRect<float>& bounds, RTestHeadlineDocument* document, RView* parent)
      : RComponentView(bounds, document, parent), m_Headline(*document) {}
  RInterface* GetInterface(uint32_t interfaceId) const override {
    if (interfaceId == kHeadlineInterface) return new RTestHeadlineInterface(m_Headline);
    return RComponentView::GetInterface(interfaceId);
  }

 private:
  RTestHeadlineDocument& m_Headline;
};

RComponentView* RTestHeadlineDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return new RTestHeadlineView(bounds, this, parent);
}

class RTestCalendarDocument : public RComponentDocument, public ITestCalendarData {
 public:
  using RComponentDocument::RComponentDocument;
  RDateTime GetDate() const override { return m_Date; }
  void SetDate(const RDateTime& date) override { m_Date = date; }
  bool WasSetUndoably() const override { return m_fUndoably; }
  void SetDateUndoably(const RDateTime& date, bool undoable) {
    m_Date = date;
    m_fUndoably = undoable;
  }
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
              const RRealSize& size) override {
    surface.SetFillColor(RColor(RSolidColor(kGreen)));
    surface.FillRectangle(RRealRect(0, 0, size.width, size.height), transform);
  }
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;

 private:
  RDateTime m_Date = RDateTime(RDate(5, 17, 2026), RTime(9, 30));
  bool m_fUndoably = false;
};

class RTestDateTimeInterface : public RDateTimeInterface {
 public:
  explicit RTestDateTimeInterface(RTestCalendarDocument& document) : m_Document(document) {}
  RDateTime GetDateTime() const override { return m_Document.GetDate(); }
  void SetDateTime(const RDateTime& dateTime, bool undoable) override {
    m_Document.SetDateUndoably(dateTime, undoable);
  }
  uint32_t GetTitleFormatId() const override {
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
  void AppendComponentTypes(RArray<RMBCString>& types) override {
    for (const char* type : kTypes) types.InsertAtEnd(type);
    for (const char* type : kCalendarTypes) types.InsertAtEnd(type);
  }
  RComponentDocument* CreateNewDocument(const RComponentAttributes& attributes, const RMBCString& type,
                                        uint8_t flag) override {
    for (const char* served : kTypes)
      if (type == served) return new RTestHeadlineDocument(this, attributes, type, flag);
    for (const char* served : kCalendarTypes)
      if (type == served) return new RTestCalendarDocument(this, attributes, type, flag);
    return nullptr;
  }
};

RTestHeadlineApplication gApplication;

}  // namespace

FRAMEWORK_COMPONENT_EXPORT RComponentApplication* InitializeComponent(RApplicationGlobals* globals) {
  return framework::InitializeComponentServer(gApplication, globals);
}
