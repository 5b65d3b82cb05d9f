// What the headline component's tests share: the resources loaded, a page to place
// headlines on, and a headline made by the plug-in's code linked into the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentManager.h"
#include "RDocument.h"
#include "RHeadlineDocument.h"
#include "RHeadlineView.h"
#include "RPaneView.h"
#include "RResourceManager.h"
#include "mfc/ModuleState.h"
#include "win/module.h"
#include "zyl_testing/scoped_user_data.h"

namespace headline_test {

// A bare page for views to sit on: 11520 by 14400 twips, which is 8 by 10 inches at 1440 twips to
// the inch. It has no parent view.
class RPage : public RPaneView {
 public:
  explicit RPage(RDocument* document) : RPaneView(document, nullptr) {}
  RRealSize GetSize() const override { return RRealSize(8 * 1440, 10 * 1440); }
};

// The page is built over the address of `document`, so it has to go first; the destructor spells
// out that order.
struct RSheet {
  RDocument document;
  std::unique_ptr<RPage> page = std::make_unique<RPage>(&document);
  ~RSheet() { page.reset(); }
};

// 7200 by 2880 twips, the same as the engine's default size for a horizontal headline, half an
// inch in from the page's left and top.
inline const RRealRect kHeadlineRect(720, 720, 7920, 3600);

class HeadlineFixture : public testing::Test {
 protected:
  // Runs after the members are built, so `m_Sheet` already exists when the globals are published.
  // The earlier resource handle is kept for TearDown to put back.
  void SetUp() override {
    m_Resources = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
    ASSERT_NE(m_Resources, nullptr);
    RResourceManager::GetResourceManager().AddResourceFile(m_Resources);
    m_PreviousResources = AfxGetResourceHandle();
    AfxSetResourceHandle(m_Resources);
    RApplication::m_gsApplicationGlobals = &m_Globals;
    m_Globals.m_pComponentManager = &m_Manager;
  }
  void TearDown() override {
    // The sheet goes before the component servers, the globals and the resources, so its document
    // and page are destroyed while those are still in place.
    m_Sheet.reset();
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
    AfxSetResourceHandle(m_PreviousResources);
    RResourceManager::GetResourceManager().RemoveResourceFile(m_Resources);
  }

  // A headline of `type` placed on the sheet's page.
  RHeadlineDocument* Place(const char* type = "Headline", const RRealRect& rect = kHeadlineRect,
                           const RComponentAttributes& attributes = RComponentAttributes()) {
    // The parent document is set before the view is created on the page and before the headline
    // joins the document. The fixture keeps no pointer of its own and does not delete the
    // headline.
    auto* headline = new RHeadlineDocument(nullptr, attributes, type, 0);
    headline->SetParentDocument(&m_Sheet->document);
    headline->AddRView(headline->CreateView(RRealVectorRect(rect), m_Sheet->page.get()));
    m_Sheet->document.AddComponent(headline);
    return headline;
  }
  // Needs a headline that already has an active view, as one from Place does; neither the pointer
  // nor the cast is checked.
  static RHeadlineView& View(RHeadlineDocument& headline) {
    return static_cast<RHeadlineView&>(*headline.GetActiveView());
  }

  zyl::testing::ScopedUserData m_UserData;
  HMODULE m_Resources = nullptr;
  HINSTANCE m_PreviousResources = nullptr;
  // Declared before `m_Manager`, which is constructed with its address.
  RApplicationGlobals m_Globals;
  RComponentManager m_Manager{&m_Globals};
  std::unique_ptr<RSheet> m_Sheet = std::make_unique<RSheet>();
};

}  // namespace headline_test
