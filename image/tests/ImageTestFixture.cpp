/*
 * Loads the resource library once per process, then before each test empties the alert list,
 * resets the answer to IDYES and installs a presenter that records each alert's text and returns
 * that answer.
 */
#include "ImageTestFixture.h"

#include "RAlert.h"
#include "RResourceManager.h"
#include "win/module.h"

std::vector<std::string> ImageTest::s_Alerts;
int ImageTest::s_Answer = IDYES;

void ImageTest::SetUp() {
  static HMODULE resources = [] {
    HMODULE module = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
    if (module != nullptr) RResourceManager::GetResourceManager().AddResourceFile(module);
    return module;
  }();
  ASSERT_NE(resources, nullptr);
  s_Alerts.clear();
  s_Answer = IDYES;
  RAlert::SetPresenter([](const char* text, const char*, UINT) {
    s_Alerts.push_back(text);
    return s_Answer;
  });
}

void ImageTest::TearDown() { RAlert::SetPresenter(nullptr); }
