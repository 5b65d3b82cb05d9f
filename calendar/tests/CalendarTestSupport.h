// What the calendar tests share: the resources and the text plug-in loaded, a page in
// a document to place calendars on, cell contents with a little text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCalendarDocuments.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RPaneView.h"
#include "RResourceManager.h"
#include "RTextInterface.h"
#include "zyl_testing/scoped_user_data.h"
#include "win/module.h"

namespace calendar_test {

class RPage : public RPaneView {
 public:
  explicit RPage(RDocument* document) : RPaneView(document, nullptr) {}
  RRealSize GetSize() const override { return RRealSize(8 * 1440, 10 * 1440); }
};

struct RSheet {
  RDocument document;
  std::unique_ptr<RPage> page = std::make_unique<RPage>(&document);
  ~RSheet() { page.reset(); }
};

inline const RRealRect kCalendarRect(360, 3780, 11160, 14760);

// A calendar of `type` made by the calendar code linked into the test, placed on the
// sheet's page.
template <class Document>
Document* PlaceCalendar(RSheet& sheet, const char* type, const RRealRect& rect = kCalendarRect) {
  auto* calendar = new Document(nullptr, RComponentAttributes(), type, 0);
  calendar->SetParentDocument(&sheet.document);
  RComponentView* view = calendar->CreateView(RRealVectorRect(rect), sheet.page.get());
  calendar->AddRView(view);
  sheet.document.AddComponent(calendar);
  return calendar;
}

inline std::string Rtf(const std::string& text) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs28 " + text + "\\par}";
}

inline RCellContents* TextContents(const std::string& text, bool circled = false) {
  auto* contents = new RCellContents;
  const std::string rtf = Rtf(text);
  contents->SetText(new RRTFTextHolder(rtf.data(), rtf.size()));
  contents->SetCircled(circled);
  return contents;
}

inline std::string TextOf(const RCellContents* contents) {
  return contents != nullptr ? GetHolderRTF(contents->GetText()) : std::string();
}

// Resources and the text plug-in (only it, from a folder of its own).
class CalendarFixture : public testing::Test {
 protected:
  void SetUp() override {
    HMODULE resources = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
    ASSERT_NE(resources, nullptr);
    RResourceManager::GetResourceManager().AddResourceFile(resources);
    const std::string folder = m_UserData.path() + "/Components";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(TEXT_PLUGIN, folder + "/Quorline.so");
    m_Globals.m_pComponentManager = &m_Manager;
    RApplication::m_gsApplicationGlobals = &m_Globals;
    ASSERT_EQ(m_Manager.LoadComponentServers(folder.c_str(), RComponentManager::kInitializeServers), 1u);
  }
  void TearDown() override {
    m_Sheet.reset();
    m_Manager.UnloadComponentServers();
    RApplication::m_gsApplicationGlobals = nullptr;
  }

  zyl::testing::ScopedUserData m_UserData;
  RApplicationGlobals m_Globals;
  RComponentManager m_Manager{&m_Globals};
  std::unique_ptr<RSheet> m_Sheet = std::make_unique<RSheet>();
};

}  // namespace calendar_test
