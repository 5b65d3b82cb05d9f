#include "cObject.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "zyl_testing/scoped_user_data.h"
#include "win/detail/debug_output.h"
#include "win/window.h"

namespace {

// Collects the debugger output while it lives.
class TraceCapture {
 public:
  TraceCapture() {
    id_ = win::detail::AddDebugOutputListener(
        [](const char* text, void* context) { static_cast<std::string*>(context)->append(text); }, &text_);
  }
  ~TraceCapture() { win::detail::RemoveDebugOutputListener(id_); }
  const std::string& text() const { return text_; }

 private:
  int id_ = 0;
  std::string text_;
};

// Runs in a temporary current folder, where the log file is made; both switches are
// put back afterwards.
class CObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldFolder = std::filesystem::current_path();
    std::filesystem::current_path(userData.path());
  }
  void TearDown() override {
    commSetLogging(0);
    commSetDebugTrace(1);
    std::filesystem::current_path(oldFolder);
  }
  std::string logFile() const {
    std::ifstream file(userData.path() + "/GRALVEX.LOG", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  zyl::testing::ScopedUserData userData;
  std::filesystem::path oldFolder;
};

// Catches the log written while logging is off, or not opened and closed with the objects.
TEST_F(CObjectTest, LogFileFollowsSwitchAndObjects) {
  {
    cObject quiet;
    quiet.logText("never\n");
  }
  EXPECT_FALSE(std::filesystem::exists(userData.path() + "/GRALVEX.LOG"));

  TraceCapture trace;
  commSetLogging(1);
  {
    cObject object;
    object.logText("one\n");
    object.logBytes("two\nrest", 4);
    object.traceAndLog("three %d\n", 3);
    EXPECT_EQ(logFile(), "Gralvex logfile GRALVEX.LOG opened\none\ntwo\nthree 3\n");
  }
  EXPECT_NE(trace.text().find("Gralvex logfile GRALVEX.LOG opened\n"), std::string::npos);
  EXPECT_NE(trace.text().find("three 3\n"), std::string::npos);
  EXPECT_NE(trace.text().find("-- usage count = 0, closing file\n"), std::string::npos);
  EXPECT_EQ(trace.text().find("one"), std::string::npos) << "log-only text stays out of the trace";
}

// Catches the trace switch silencing the log file as well, or not silencing the trace.
TEST_F(CObjectTest, TraceSwitchOffKeepsTheLog) {
  TraceCapture trace;
  commSetDebugTrace(0);
  commSetLogging(1);
  {
    cObject object;
    object.trace("hidden %s\n", "trace");
    object.traceAndLog("both %d\n", 2);
    netcore::reportError(12015, 0, 0);
  }
  EXPECT_EQ(trace.text(), "");
  EXPECT_NE(logFile().find("both 2\n"), std::string::npos);
}

// Catches a password reaching the log file or the trace.
TEST_F(CObjectTest, PasswordsNeverReachLogOrTrace) {
  TraceCapture trace;
  commSetLogging(1);
  {
    cObject object;
    object.trace("PASS s3cret\r\n");
    object.traceAndLog("USER anna\r\npass hunter2\r\n");
    object.logBytes("PASS topsecret\r\nQUIT\r\n", 22);
    object.logText("BYPASS stays\n");
  }
  const std::string log = logFile();
  for (const std::string& text : {log, trace.text()}) {
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_EQ(text.find("topsecret"), std::string::npos);
  }
  EXPECT_NE(trace.text().find("PASS *****\r\n"), std::string::npos);
  EXPECT_NE(log.find("USER anna\r\npass *****\r\n"), std::string::npos);
  EXPECT_NE(log.find("PASS *****\r\nQUIT\r\n"), std::string::npos);
  EXPECT_NE(log.find("BYPASS stays\n"), std::string::npos);
}

// Catches an error reported while no core runs going anywhere but the trace.
TEST_F(CObjectTest, ErrorWithoutCoreGoesToTrace) {
  TraceCapture trace;
  cObject object;
  EXPECT_EQ(object.reportError(12006, 1, 2), 12006);
  EXPECT_EQ(trace.text(), "[M] Gralvex error generated while not initialized (error 12006\n)");
  EXPECT_EQ(object.reportError(0, 0, 0), 0);

  static int seen = 0;
  netcore::setErrorPath([](int code, uintptr_t, uintptr_t) { return seen = code; });
  EXPECT_EQ(object.reportError(12018, 0, 0), 12018);
  EXPECT_EQ(seen, 12018);
  netcore::setErrorPath(nullptr);
}

// Catches a trace text longer than the buffer written past it.
TEST_F(CObjectTest, LongTextsAreCut) {
  TraceCapture trace;
  cObject object;
  object.trace("%s", std::string(5000, 'x').c_str());
  EXPECT_EQ(trace.text().size(), 1024u);
}

// What a trace viewer window received.
std::string gViewerText;
ULONG_PTR gViewerId = 0;

LRESULT CALLBACK viewerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    gViewerId = data->dwData;
    gViewerText.append(static_cast<const char*>(data->lpData), data->cbData);
    return TRUE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Catches the trace not reaching a viewer window, or reaching the debugger output too.
TEST_F(CObjectTest, TraceGoesToTheViewerWindowWhenThereIsOne) {
  WNDCLASSA viewerClass{};
  viewerClass.lpfnWndProc = viewerProcedure;
  viewerClass.lpszClassName = "MfxTraceWindow";
  ASSERT_NE(RegisterClassA(&viewerClass), 0);
  HWND viewer = CreateWindowExA(0, "MfxTraceWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(viewer, nullptr);
  TraceCapture trace;
  cObject object;
  object.trace("to the viewer %d\n", 1);
  object.trace("PASS secret\r\n");
  EXPECT_EQ(gViewerText, "to the viewer 1\nPASS *****\r\n");
  EXPECT_EQ(gViewerId, 0x6E697774u);
  EXPECT_EQ(trace.text(), "");

  DestroyWindow(viewer);
  object.trace("after\n");
  EXPECT_EQ(trace.text(), "after\n") << "a viewer that is gone is looked up again";
  UnregisterClassA("MfxTraceWindow", nullptr);
}

}  // namespace
