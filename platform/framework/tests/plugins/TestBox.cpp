// A component plug-in for the framework tests, built in variants: TestBox serves
// "TestBox" and "TestCircle"; the twin serves "TestBox" too and "TestTwin"; the failing
// one answers false from Initialize.
#include "FrameworkErrors.h"
#include "RApplicationGlobals.h"
#include "RChunkStorage.h"
#include "RComponentApplication.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDrawingSurface.h"
#include "RScript.h"
#include "RSolidColor.h"
#include "TestBoxData.h"

namespace {

#if defined(TEST_BOX_TWIN)
// Shutdown writes this name into the globals' script, and GetServerName reports it for each
// document, so tests can tell the builds apart although both serve "TestBox".
constexpr const char* kServerName = "TestBoxTwin";
// The order counts: CanPasteDataFormat answers with the second entry, so a paste gives "TestTwin"
// here and "TestCircle" in the other build.
constexpr const char* kTypes[] = {"TestBox", "TestTwin"};
#else
constexpr const char* kServerName = "TestBox";
constexpr const char* kTypes[] = {"TestBox", "TestCircle"};
#endif

constexpr YChunkTag kBoxTag = MakeChunkTag("TBOX");
constexpr YChunkTag kLabelTag = MakeChunkTag("TBXL");

class RTestBoxView : public RComponentView {
 public:
  using RComponentView::RComponentView;
};

class RTestBoxDocument : public RComponentDocument, public ITestBoxData {
 public:
  using RComponentDocument::RComponentDocument;

  RMBCString GetServerName() const override { return kServerName; }
  uint32_t GetValue() const override { return m_Value; }
  void SetValue(uint32_t value) override { m_Value = value; }
  const RMBCString& GetLabel() const override { return m_Label; }
  void SetLabel(const RMBCString& label) override { m_Label = label; }

  // After the base class has read its part, both chunks are looked up under the chunk then
  // selected. A found chunk becomes the selected one, so each successful read steps back to the
  // parent before going on.
  void Read(RChunkStorage& storage, EReadReason reason) override {
    RComponentDocument::Read(storage, reason);
    RChunkStorage::RChunk* saved = storage.GetSelectedChunk();
    if (storage.Start(kBoxTag, false).AtEnd()) {
      // The caller's selection is put back before the throw, since the failed search must not
      // leave the storage elsewhere.
      storage.SetSelectedChunk(saved);
      throw YException(kErrChunkNotFound);
    }
    storage >> m_Value;
    storage.SelectParentChunk();
    // Optional: a box without a label has none.
    if (storage.Start(kLabelTag, false).AtEnd()) {
      storage.SetSelectedChunk(saved);
    } else {
      storage >> m_Label;
      storage.SelectParentChunk();
    }
  }

  void Write(RChunkStorage& storage, EWriteReason reason) override {
    RComponentDocument::Write(storage, reason);
    storage.AddChunk(kBoxTag);
    // The accessor gives a reference, so this stores the version in the chunk just added and has
    // to come while that chunk is still selected.
    storage.GetCurrentChunkCurrentDataVersion() = 3;
    storage << m_Value;
    storage.SelectParentChunk();
    // An empty label writes no chunk. Read accepts that, and a new document's label starts out
    // empty, so the round trip holds.
    if (!m_Label.IsEmpty()) {
      storage.AddChunk(kLabelTag);
      storage << m_Label;
      storage.SelectParentChunk();
    }
  }

  // A blue box, so that window tests can see where it is drawn.
  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
              const RRealSize& size) override {
    surface.SetFillColor(RColor(RSolidColor(0, 0, 255)));
    surface.FillRectangle(RRealRect(0.0f, 0.0f, size.width, size.height), transform);
  }

  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override {
    return new RTestBoxView(bounds, this, parent);
  }

 private:
  uint32_t m_Value = 0;
  RMBCString m_Label;
};

class RTestBoxApplication : public RComponentApplication {
 public:
  bool Initialize(RApplicationGlobals* globals) override {
#if defined(TEST_BOX_FAILING_INIT)
    (void)globals;
    return false;
#else
    return RComponentApplication::Initialize(globals);
#endif
  }

  // Leaves its name in the globals' script, so that tests see the order of shut-downs.
  void Shutdown() override {
    // The name goes into the script before the base class shuts down, and only if the globals and
    // their script exist.
    RApplicationGlobals* globals = GetApplicationGlobals();
    if (globals != nullptr && globals->m_pScript != nullptr) *globals->m_pScript << RMBCString(kServerName);
    RComponentApplication::Shutdown();
  }

  void AppendComponentTypes(RArray<RMBCString>& types) override {
    for (const char* type : kTypes) types.InsertAtEnd(type);
  }

  bool CanPasteDataFormat(YDataFormat format, RMBCString& type) const override {
    if (format != kTestBoxFormat) return false;
    // The type is written only on acceptance; a refused format leaves the caller's string alone.
    type = kTypes[1];
    return true;
  }

  RComponentDocument* CreateNewDocument(const RComponentAttributes& attributes, const RMBCString& type,
                                        uint8_t flag) override {
    // A type that is not in the list gives null, not an error.
    for (const char* served : kTypes) {
      if (type == served) return new RTestBoxDocument(this, attributes, type, flag);
    }
    return nullptr;
  }
};

// The library's single application object; InitializeComponent hands it out by reference, so
// callers must not delete it.
RTestBoxApplication gApplication;

}  // namespace

FRAMEWORK_COMPONENT_EXPORT RComponentApplication* InitializeComponent(RApplicationGlobals* globals) {
  return framework::InitializeComponentServer(gApplication, globals);
}
