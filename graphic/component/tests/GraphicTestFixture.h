// What the graphic component's tests share: the program's resources, the plug-ins of
// the runnable tree loaded through the component manager, and graphic components
// made and filled from the sample libraries.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RApplicationGlobals.h"
#include "RChunkStorage.h"
#include "RComponentManager.h"
#include "RGraphicDocument.h"
#include "RGraphicView.h"
#include "RZyl3Graphic.h"

class GraphicTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A component of the type made by the component manager, with its one view.
  std::unique_ptr<RGraphicDocument> Make(const char* type, const RRealRect& bounds = RRealRect(0, 0, 2880, 2880));
  // The same, filled with the graphic of that name from a sample library.
  std::unique_ptr<RGraphicDocument> MakeWith(const char* type, const char* library, const char* graphic,
                                             const RRealRect& bounds = RRealRect(0, 0, 2880, 2880));
  static RGraphicView* ViewOf(RComponentDocument& document) {
    return dynamic_cast<RGraphicView*>(document.GetActiveView());
  }
  // The component's chunks (and its view's) written and read into a new component.
  std::unique_ptr<RGraphicDocument> RoundTrip(RGraphicDocument& written);
  static std::string LibraryPath(const char* library);

  RApplicationGlobals m_Globals;
  RComponentManager m_Manager{&m_Globals};
};
