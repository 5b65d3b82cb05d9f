#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "win/detail/safe_save.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

using win::detail::FailNthSaveStep;
using win::detail::SafeSave;
using zyl::testing::ScopedUserData;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int Entries(const std::string& folder) {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class SafeSaveTest : public ::testing::Test {
 protected:
  void TearDown() override { FailNthSaveStep(0, 0); }
  ScopedUserData folder_;
  std::string path_ = folder_.path() + "/progetto città.prj";
};

// A step that fails anywhere in a save leaves the old file or the new one whole,
// reports the failure, and leaves no temporary behind.
TEST_F(SafeSaveTest, EachFailingStepKeepsAWholeFileAndNoTemporary) {
  const std::string old = "vecchio", fresh(200000, 'n');
  int failures = 0;
  for (int n = 1;; ++n) {
    ASSERT_EQ(SafeSave(path_, old), 0);
    FailNthSaveStep(n, EIO);
    const int error = SafeSave(path_, fresh);
    FailNthSaveStep(0, 0);
    const std::string now = Contents(path_);
    EXPECT_TRUE(now == old || now == fresh) << "step " << n;
    EXPECT_EQ(Entries(folder_.path()), 1) << "step " << n;
    if (error == 0) break;
    EXPECT_EQ(error, EIO);
    ++failures;
  }
  EXPECT_GE(failures, 4);  // a write, the file's flush, the rename, the folder's flush
}

// The saved file keeps an existing file's permissions; a new one follows the umask
// unless the caller names a mode.
TEST_F(SafeSaveTest, PermissionsOfOldFileKept) {
  ASSERT_EQ(SafeSave(path_, "a"), 0);
  ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
  ASSERT_EQ(SafeSave(path_, "b"), 0);
  struct stat info {};
  ASSERT_EQ(stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  ASSERT_EQ(SafeSave(path_, "c", win::detail::SaveOptions{0600}), 0);
  ASSERT_EQ(stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(Contents(path_), "c");
}

// A save killed halfway leaves its temporary; the next save in that folder removes
// it, and never the temporary of a save still running.
TEST_F(SafeSaveTest, NextSaveRemovesTemporaryOfKilledSave) {
  ASSERT_EQ(SafeSave(path_, "intero"), 0);
  const std::string other = folder_.path() + "/altro.prj";
  int running[2];
  ASSERT_EQ(pipe(running), 0);
  pid_t killed = fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    SafeSave(other, [](int fd) {
      win::detail::SaveWrite(fd, "met", 3);
      raise(SIGKILL);
      return 0;
    });
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Entries(folder_.path()), 2);  // the file and the killed save's temporary
  pid_t busy = fork();
  ASSERT_GE(busy, 0);
  if (busy == 0) {
    SafeSave(other, [&](int) {
      char c = 1;
      (void)!write(running[1], &c, 1);
      pause();
      return 0;
    });
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(running[0], &c, 1), 1);
  EXPECT_EQ(Entries(folder_.path()), 2);  // the running save removed the stale one

  ASSERT_EQ(SafeSave(path_, "ancora"), 0);
  EXPECT_EQ(Entries(folder_.path()), 2);  // the running save's temporary stays
  kill(busy, SIGKILL);
  waitpid(busy, &status, 0);
  close(running[0]);
  close(running[1]);
  ASSERT_EQ(SafeSave(path_, "fine"), 0);
  EXPECT_EQ(Entries(folder_.path()), 1);
  EXPECT_EQ(Contents(path_), "fine");
}

}  // namespace
