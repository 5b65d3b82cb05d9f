// Jobs handed to a real CUPS scheduler: a job counts as printed only once the server has
// taken all of it, and a failed one says which printer failed and why.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "printer_internal.h"
#include "win/print_failure.h"
#include "zyl_testing/PrivateCupsServer.h"

namespace {

using win::printers::JobFailure;
using win::printers::LastJobFailure;
using win::printers::detail::JobSettings;
using win::printers::detail::PdfSpool;
using win::printers::detail::SetCupsJobCreatedHook;
using win::printers::detail::SubmitCupsJob;
using zyl_testing::PrivateCupsServer;
using zyl_testing::Quoted;
using zyl_testing::RunCommand;

PrivateCupsServer* gServer = nullptr;

class CupsJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.Skipped().empty()) GTEST_SKIP() << "no private CUPS server: " << server.Skipped();
    ::setenv("CUPS_SERVER", server.Socket().c_str(), 1);
    gServer = &server;
    std::string pattern = (std::filesystem::temp_directory_path() / "win-cups-job-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    ASSERT_TRUE(SpoolOnePage());
  }
  void TearDown() override {
    SetCupsJobCreatedHook(nullptr);
    win::printers::SetServerTimeout(5000);
    gServer = nullptr;
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  bool SpoolOnePage() {
    win::detail::PageGeometry page;
    page.dpi = 72;
    page.sheet = {612, 792};
    page.printable = {18, 18, 594, 774};
    const std::vector<uint32_t> pixels(size_t(576) * 756, 0x00FF8040);
    win::detail::PageContent content;
    content.pixels = pixels.data();
    content.width = 576;
    content.height = 756;
    content.stride = 576 * 4;
    PdfSpool spool;
    if (!spool.Open(folder, page) || !spool.AddPage(content) || !spool.Finish()) return false;
    return spool.Commit("pagina", pdf);
  }
  bool Submit(const std::string& queue) { return SubmitCupsJob(queue, "Prova", pdf, JobSettings()); }
  std::string JobsOf(const std::string& queue) {
    return RunCommand("lpstat -h " + Quoted(server.Socket()) + " -o " + Quoted(queue) + " 2>&1");
  }

  PrivateCupsServer server;
  std::string folder;
  std::string pdf;
};

// Catches a job reported before the server has printed it.
TEST_F(CupsJobTest, AJobIsDoneWhenTheServerHasPrintedIt) {
  ASSERT_TRUE(Submit(PrivateCupsServer::kQueue)) << RunCommand("cat " + Quoted(server.Log()));
  EXPECT_EQ(LastJobFailure().kind, JobFailure::Kind::none);
  EXPECT_FALSE(std::filesystem::is_empty(server.Output()));
  EXPECT_EQ(JobsOf(PrivateCupsServer::kQueue), "");
}

// Catches a refused or failed job that counts as printed, a failure without its printer
// and reason, and a failed job left waiting in the server.
TEST_F(CupsJobTest, AFailedJobSaysWhichPrinterAndWhy) {
  ASSERT_TRUE(server.AddQueue("Rifiuta", "cups-pdf:/"));
  ASSERT_TRUE(server.RejectJobs("Rifiuta"));
  ASSERT_TRUE(server.AddQueue("Guasta", "serial:/dev/zyl-missing-device"));
  struct Case {
    const char* queue;
    JobFailure::Kind kind;
  } cases[] = {{"Rifiuta", JobFailure::Kind::notAccepting}, {"Guasta", JobFailure::Kind::server}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue);
    EXPECT_FALSE(Submit(c.queue));
    const JobFailure failure = LastJobFailure();
    EXPECT_EQ(failure.kind, c.kind);
    EXPECT_EQ(failure.printer, c.queue);
    if (c.kind == JobFailure::Kind::server) EXPECT_NE(failure.reason, "");
    EXPECT_EQ(JobsOf(c.queue), "");
  }
}

// Catches a job that the server lost during the hand-over being reported as printed,
// and a frozen server that makes the hand-over wait on every step.
TEST_F(CupsJobTest, AServerLostDuringTheHandOverFailsTheJob) {
  for (bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "killed");
    win::printers::SetServerTimeout(1000);
    SetCupsJobCreatedHook(frozen ? +[](int) { gServer->Pause(); } : +[](int) { gServer->Kill(); });
    EXPECT_FALSE(Submit(PrivateCupsServer::kQueue));
    EXPECT_EQ(LastJobFailure().kind, JobFailure::Kind::unreachable);
    EXPECT_EQ(LastJobFailure().printer, PrivateCupsServer::kQueue);
    server.Resume();
  }
}

}  // namespace
