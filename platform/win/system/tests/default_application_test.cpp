/*
 * Checks how the program for a document is found, without the machine's own settings taking part.
 * The fixture points PATH and the XDG variables into a scratch folder, then tests write desktop
 * entries, defaults and small programs there and ask FindExecutableA. DesktopEntryProgram is fed
 * the text of entries directly, and ChildOutput runs real small programs to show its limits. The
 * changed variables belong to the whole process, so ScopedEnvironment saves them before the
 * fixture sets its own and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "../child_output.h"
#include "../default_application.h"
#include "../program_search.h"
#include "win/system.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

using zyl::testing::ScopedUserData;

// Sets variables for one test and puts back what they were.
class ScopedEnvironment {
 public:
  // An unset variable is kept as nullopt, apart from one set to an empty string, so that the
  // destructor can unset it again. The values must be copied, since a later setenv may replace
  // what getenv's pointer refers to.
  explicit ScopedEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const char* value = getenv(name);
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  // A copy would restore the variables a second time, possibly over newer values.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // The value from before the test, or an empty string if it was unset. The name must be one given
  // to the constructor, as at() throws for others. The static string gives the returned reference
  // something lasting to refer to.
  const std::string& Old(const std::string& name) const {
    static const std::string none;
    const auto& value = saved_.at(name);
    return value ? *value : none;
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// An ofstream does not create folders, so they are made first. The stream is a temporary that
// closes at the end of its statement, so the content is on disk before the caller goes on.
void WriteFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A file written by a stream has no execute permission, so it is added here; without it the script
// could not be run as a program.
void WriteProgram(const std::string& path) {
  WriteFile(path, "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The keys follow the group's header, so they count as part of [Desktop Entry] until a test adds
// another header.
std::string Entry(const std::string& keys) { return "[Desktop Entry]\nType=Application\nName=Prova\n" + keys + "\n"; }

class DesktopDefaults : public ::testing::Test {
 protected:
  DesktopDefaults() {
    // The test's folder comes first, so its xdg-open hides an installed one, while the rest of
    // PATH still supplies the system's tools.
    setenv("PATH", (bin_ + ":" + environment_.Old("PATH")).c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ + "/home").c_str(), 1);
    setenv("XDG_DATA_DIRS", system_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    // Nothing creates this folder, so no system-wide list of defaults is read.
    setenv("XDG_CONFIG_DIRS", (root_ + "/config-dirs").c_str(), 1);
    // A fixed desktop name keeps the defaults and helpers of the desktop running the tests from
    // being chosen.
    setenv("XDG_CURRENT_DESKTOP", "X-Generic", 1);
    // A MIME database of one type, so no machine's own database or defaults take part.
    WriteFile(system_ + "/mime/globs", "text/html:*.htm\n");
    // The same pattern as in globs, in the newer form that starts with a weight.
    WriteFile(system_ + "/mime/globs2", "50:text/html:*.htm\n");
    WriteProgram(bin_ + "/xdg-open");
  }

  // Replaces the whole list, so only the last default set is in force.
  void SetDefault(const std::string& type, const std::string& id) {
    WriteFile(config_ + "/mimeapps.list", "[Default Applications]\n" + type + "=" + id + "\n");
  }

  // What FindExecutableA answers for `name` in the test folder; empty on failure.
  std::string Find(const std::string& name) {
    // FindExecutableA reports success by a value above 32; smaller values are error codes, and
    // then the buffer is not read.
    char found[MAX_PATH];
    const auto code = reinterpret_cast<UINT_PTR>(FindExecutableA(name.c_str(), root_.c_str(), found));
    return code > 32 ? std::string(found) : std::string();
  }

  // The order of these members matters: the paths are built from userData_, and environment_ must
  // save the old values before the constructor's body changes them. Destruction runs backwards, so
  // the variables are restored before the scratch folder's object goes.
  ScopedUserData userData_;
  ScopedEnvironment environment_{"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                                 "XDG_CURRENT_DESKTOP"};
  const std::string root_ = userData_.path();
  const std::string bin_ = root_ + "/bin";
  const std::string system_ = root_ + "/system";
  const std::string config_ = root_ + "/config";
};

// An empty web page (as the wizard makes) gives the default browser, not xdg-open; the
// user's entry of the same id wins over the system's; results are 1252.
TEST_F(DesktopDefaults, EmptyPageGivesTheDefaultBrowser) {
  // On disk the letter is the two UTF-8 bytes C3 A8; in the name asked for and in the answer it is
  // the single 1252 byte E8.
  WriteProgram(root_ + "/programmi-\xC3\xA8/browse");
  // A subfolder becomes part of an entry's id: applications/zyl/browser.desktop has the id
  // zyl-browser.desktop, the one set as default below.
  WriteFile(system_ + "/applications/zyl/browser.desktop", Entry("Exec=" + root_ + "/programmi-\xC3\xA8/browse %u"));
  SetDefault("text/html", "zyl-browser.desktop");
  // With no content to look at, the type can come only from the .htm ending.
  WriteFile(root_ + "/pagina \xC3\xA8.htm", "");
  EXPECT_EQ(Find("pagina \xE8.htm"), root_ + "/programmi-\xE8/browse");

  WriteProgram(bin_ + "/zyl-browse");
  // The same id in the user's data folder now hides the system's entry. Its Exec is a bare name,
  // so the answer also needs the search along PATH.
  WriteFile(root_ + "/home/applications/zyl-browser.desktop", Entry("Exec=zyl-browse %U"));
  EXPECT_EQ(Find("pagina \xE8.htm"), bin_ + "/zyl-browse");
}

// Each step that finds nothing leaves the answer at xdg-open; missing or empty names and
// programs keep their old answers.
TEST_F(DesktopDefaults, NothingFoundFallsBackToXdgOpen) {
  WriteFile(root_ + "/tempoid.htm", "");
  EXPECT_EQ(Find("tempoid.htm"), bin_ + "/xdg-open");  // no default at all

  WriteProgram(bin_ + "/zyl-browse");
  // The program in Exec exists, but the one in TryExec does not, which makes the whole entry count
  // as not installed.
  WriteFile(system_ + "/applications/zyl-browser.desktop", Entry("TryExec=zyl-not-installed\nExec=zyl-browse %u"));
  SetDefault("text/html", "zyl-browser.desktop");
  EXPECT_EQ(Find("tempoid.htm"), bin_ + "/xdg-open");

  setenv("PATH", bin_.c_str(), 1);  // no xdg-mime to ask
  EXPECT_EQ(Find("tempoid.htm"), bin_ + "/xdg-open");

  // A program is its own answer, and its relative name is resolved against the folder passed in.
  EXPECT_EQ(Find("bin/zyl-browse"), bin_ + "/zyl-browse");
  char found[MAX_PATH];
  // A document that does not exist is an error and does not fall back to xdg-open.
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(FindExecutableA("gone.htm", root_.c_str(), found)),
            static_cast<UINT_PTR>(SE_ERR_FNF));
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(FindExecutableA("", root_.c_str(), found)), static_cast<UINT_PTR>(SE_ERR_FNF));
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(FindExecutableA(nullptr, nullptr, found)), static_cast<UINT_PTR>(SE_ERR_FNF));
}

// Exec quoting, escapes, field codes, env prefixes, TryExec and broken entries give the
// right program or none.
TEST_F(DesktopDefaults, ExecLinesGiveTheirProgram) {
  WriteProgram(bin_ + "/browse");
  WriteProgram(root_ + "/Web Browser/browse");
  WriteProgram(root_ + "/say \"hi\"/browse");
  const std::string spaced = root_ + "/Web Browser/browse";
  const std::string onPath = bin_ + "/browse";
  // An empty program means that the entry must give none. In the quoted case the file holds two
  // backslashes before each inner quote: the entry's string escapes make them one, then the Exec
  // quoting turns backslash and quote into a plain quote. A relative path with a slash, an
  // unclosed quote, an option to env, and an Exec under another group each give nothing.
  struct Case {
    std::string entry;
    std::string program;
  } cases[] = {
      {Entry("Exec=\"" + spaced + "\" --new-window %u"), spaced},
      {Entry("Exec=\"" + root_ + "/say \\\\\"hi\\\\\"/browse\" %U"), root_ + "/say \"hi\"/browse"},
      {Entry("Exec = browse %U"), onPath},
      {Entry("Exec=env GDK_BACKEND=x11 MOZ_A=1 browse -P %u"), onPath},
      {Entry("TryExec=browse\nExec=browse %f"), onPath},
      {"[Desktop Entry]\r\nType=Application\r\nExec=browse %u\r\n", onPath},
      {Entry("Exec=%u"), ""},
      {Entry(""), ""},
      {Entry("") + "[Desktop Action new]\nExec=browse\n", ""},
      {Entry("TryExec=zyl-not-installed\nExec=browse %u"), ""},
      {Entry("Exec=zyl-not-installed %u"), ""},
      {Entry("Exec=\"" + spaced + " %u"), ""},
      {Entry("Exec=bin/browse"), ""},
      {Entry("Exec=env -i browse"), ""},
      {Entry("Hidden=true\nExec=browse"), ""},
      {"[Desktop Entry]\nType=Link\nExec=browse\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(win::system::DesktopEntryProgram(c.entry), c.program) << c.entry;
}

// A helper that hangs or floods its output is cut off in time; a failing one gives nothing.
TEST(ChildOutput, BoundsTimeAndSize) {
  using namespace std::chrono_literals;
  const std::string printf = win::system::ProgramOnPath("printf");
  // printf repeats its format for each argument, so two arguments give two pieces. The text $HOME
  // comes back unexpanded, which shows that no shell stands between.
  EXPECT_EQ(win::system::ChildOutput(printf, {"%s|", "a b", "$HOME"}, 100, 5s), "a b|$HOME|");
  // yes writes without end, so the size limit stops it. The answer is nullopt, not the first 4096
  // bytes.
  EXPECT_EQ(win::system::ChildOutput(win::system::ProgramOnPath("yes"), {}, 4096, 5s), std::nullopt);
  // false prints nothing and exits with 1; its status makes this nullopt and not an empty string.
  EXPECT_EQ(win::system::ChildOutput(win::system::ProgramOnPath("false"), {}, 4096, 5s), std::nullopt);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(win::system::ChildOutput(win::system::ProgramOnPath("sleep"), {"30"}, 4096, 200ms), std::nullopt);
  // The limit was 200 ms. Five seconds leaves room for a slow machine, yet is far below the
  // child's 30, so passing shows that the call did not wait for it to end.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

}  // namespace
