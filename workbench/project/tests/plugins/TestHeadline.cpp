// A component plug-in for the project tests that stands in for the headline: it
// serves both banner headline types, draws a box in its fill colour and answers the
// headline interface with a snapshot that commit writes back.
#include "RComponentApplication.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDrawingSurface.h"
#include "RHeadlineInterface.h"
#include "RSolidColor.h"
#include "TestHeadlineData.h"

namespace {

constexpr const char* kTypes[] = {"SpecialHeadline", "VerticalSpecialHeadline"};
constexpr uint32_t kHeadlineInterface = 70;

struct RHeadlineState {
  uint8_t snapshotFlag = 0;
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
  void SetHeadlineText(const RMBCString&) override {}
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

class RTestHeadlineApplication : public RComponentApplication {
 public:
  void AppendComponentTypes(RArray<RMBCString>& types) override {
    for (const char* type : kTypes) types.InsertAtEnd(type);
  }
  RComponentDocument* CreateNewDocument(const RComponentAttributes& attributes, const RMBCString& type,
                                        uint8_t flag) override {
    for (const char* served : kTypes)
      if (type == served) return new RTestHeadlineDocument(this, attributes, type, flag);
    return nullptr;
  }
};

RTestHeadlineApplication gApplication;

}  // namespace

FRAMEWORK_COMPONENT_EXPORT RComponentApplication* InitializeComponent(RApplicationGlobals* globals) {
  return framework::InitializeComponentServer(gApplication, globals);
}
