// What the headline tests share: the resource library (for the shape paths), a bold
// face, and a graphic laid out at a size.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RFont.h"
#include "RHeadlineGraphic.h"
#include "RResourceManager.h"
#include "win/module.h"

namespace headline_test {

inline void UseResourceLibrary() {
  static HMODULE resources = [] {
    HMODULE module = LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str());
    if (module) RResourceManager::GetResourceManager().AddResourceFile(module);
    return module;
  }();
  ASSERT_NE(resources, nullptr);
}

inline std::unique_ptr<RFont> MakeFont(int32_t height, const char* face = "DejaVu Sans", bool bold = true) {
  YFontInfo info;
  info.SetName(face);
  info.height = height;
  info.attributes = bold ? kFontBold : 0;
  return std::make_unique<RFont>(info);
}

class HeadlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseResourceLibrary();
    font = MakeFont(1440);
    graphic.SetFont(font.get());
  }
  // Text laid out at the default size.
  void LayOut(const char* text, RRealSize size = RRealSize(7200, 2880)) {
    graphic.SetText(text);
    graphic.Layout(size);
  }

  std::unique_ptr<RFont> font;
  RHeadlineGraphic graphic;
};

}  // namespace headline_test
