/*
 * Checks how Windows command lines are split and how programs are started from them, by
 * CreateProcessA, WinExec and ShellExecuteA, and then the environment calls. The programs started
 * are mostly a helper that writes its arguments to a file, one on each line, so a test starts it,
 * waits and reads the file back. Documents and URLs go to a fake xdg-open script that records its
 * arguments in the same way. Both write under another name and rename at the end, so a file that
 * exists is complete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../command_line.h"
#include "zyl_testing/scoped_user_data.h"
#include "win/system.h"

namespace {

using zyl::testing::ScopedUserData;

// A missing file gives an empty list, so a program that never ran shows up as a failed comparison.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CommandLine, SplitsByTheWindowsRules) {
  // Backslashes are special only before a quote: two of them make one and leave the quote its
  // meaning, while a single one makes the quote plain text. Elsewhere they stay as written. Inside
  // quotes, a doubled quote stands for one, and an empty pair of quotes is an empty argument.
  struct Case {
    const char* line;
    std::vector<std::string> arguments;
  } cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\x.exe\" \"two words\"", {"C:\\Program Files\\x.exe", "two words"}},
      {"p a\\\\b \"c\\\\\" d", {"p", "a\\\\b", "c\\", "d"}},
      {"p \\\"q\\\" \"r \\\" s\"", {"p", "\"q\"", "r \" s"}},
      {"p \"\"\"\" \"a\"\"b\"", {"p", "\"", "a\"b"}},
      {"p \"\" x", {"p", "", "x"}},
      {"  p\t\ta  ", {"p", "a"}},
      {"\"a\\\"b c", {"a\\b", "c"}},  // the program name takes no escapes
  };
  for (const Case& c : cases) EXPECT_EQ(win::system::SplitCommandLine(c.line), c.arguments) << c.line;
  // Quoting and splitting must undo each other, also for an empty argument and a final backslash.
  // The "p " in front is needed because the first word follows the program name's own rules,
  // without escapes.
  for (const char* argument : {"plain", "two words", "quo\"te", "tail\\", "both\\\" x", ""}) {
    const std::string line = "p " + win::system::QuoteArgument(argument);
    EXPECT_EQ(win::system::SplitCommandLine(line), (std::vector<std::string>{"p", argument})) << line;
  }
}

class Process : public ::testing::Test {
 protected:
  ScopedUserData userData_;
  // Built from userData_, so it must be declared after it.
  std::string out_ = userData_.path() + "/args.txt";
};

// Quotes and blanks reach the program as the right arguments; shell characters stay text.
TEST_F(Process, CommandLineReachesTheProgramAsArguments) {
  // The helper takes the first argument as its output file and writes only the rest. The path
  // stands here without quotes, so it must contain no blanks.
  std::string line = "\"" ZYL_PRINT_ARGS "\" " + out_ +
                     " \"two words\" plain \"say \\\"hi\\\"\" back\\\\slash $HOME;echo `id` 'single' perch\xE9";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // The command line is passed as a writable buffer, which CreateProcessA asks for; a literal
  // would not do.
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
  EXPECT_NE(info.dwProcessId, 0u);
  // Once the process has ended, its file is in place and can be read without polling.
  ASSERT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  // Starts as 99 so that a zero can come only from the call.
  DWORD code = 99;
  EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, 0u);
  // The thread's handle also counts as signalled once the process has ended.
  EXPECT_EQ(WaitForSingleObject(info.hThread, 0), WAIT_OBJECT_0);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  // The 1252 byte E9 has reached the program as UTF-8, and the dollar sign, semicolon and
  // backquotes as plain text.
  EXPECT_EQ(Lines(out_), (std::vector<std::string>{"two words", "plain", "say \"hi\"", "back\\\\slash", "$HOME;echo",
                                                   "`id`", "'single'", "perché"}));
}

TEST_F(Process, ExitCodesTerminationAndMissingPrograms) {
  setenv("ZYL_EXIT_CODE", "7", 1);
  std::string line = "\"" ZYL_PRINT_ARGS "\" " + out_;
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  // The child got its copy of the environment when it was created, so the variable can go at once
  // and does not reach later children.
  unsetenv("ZYL_EXIT_CODE");
  ASSERT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(info.hProcess, &code);
  EXPECT_EQ(code, 7u);
  // A process that has ended cannot be terminated, and its exit code stays as it was.
  EXPECT_FALSE(TerminateProcess(info.hProcess, 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);

  // Found on PATH, with the ".exe" a Windows caller writes.
  std::string sleeper = "SLEEP.EXE 30";
  ASSERT_TRUE(CreateProcessA(nullptr, sleeper.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 50), static_cast<DWORD>(WAIT_TIMEOUT));
  GetExitCodeProcess(info.hProcess, &code);
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_TRUE(TerminateProcess(info.hProcess, 1234));
  ASSERT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  GetExitCodeProcess(info.hProcess, &code);
  // A Linux exit status holds only eight bits, so 1234 cannot come from the child: the code passed
  // to TerminateProcess has to be remembered.
  EXPECT_EQ(code, 1234u);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);

  std::string missing = "no-such-program-here arg";
  EXPECT_FALSE(CreateProcessA(nullptr, missing.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // WinExec returns the error itself; values above 31 mean success.
  EXPECT_EQ(WinExec("no-such-program-here", 1), static_cast<UINT>(ERROR_FILE_NOT_FOUND));
  EXPECT_GT(WinExec(("\"" ZYL_PRINT_ARGS "\" " + out_ + " x").c_str(), 1), 31u);
}

// Documents and URLs go to xdg-open as one argument; programs run with their parameters.
TEST_F(Process, ShellExecuteOpensDocumentsThroughXdgOpen) {
  const std::string bin = userData_.path() + "/bin";
  std::filesystem::create_directory(bin);
  const std::string opened = userData_.path() + "/opened.txt";
  {
    // The block closes the script before it is started, since Linux refuses to run a file that is
    // still open for writing.
    std::ofstream script(bin + "/xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << opened << ".tmp && mv " << opened << ".tmp " << opened << "\n";
  }
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  // The fake comes first on PATH and hides an installed xdg-open.
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);

  // ShellExecuteA returns no process to wait for, so the file is looked for every 10 ms, at most
  // 500 times or about five seconds. After that Lines gives an empty list.
  auto waitFor = [&](const std::string& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) Sleep(10);
    return Lines(path);
  };
  // The blank, the ampersand and the dollar sign would split or change this in a shell; it must
  // arrive as one line.
  const std::string url = "http://example.it/a b?x=1&y=$z";
  EXPECT_GT(reinterpret_cast<UINT_PTR>(ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, 1)), 32u);
  EXPECT_EQ(waitFor(opened), std::vector<std::string>{url});
  // Otherwise the next wait would find this file and read the old result.
  std::filesystem::remove(opened);

  std::ofstream(userData_.path() + "/manuale.pdf") << "x";
  // The relative name is resolved against the folder passed in, and xdg-open gets the full path.
  EXPECT_GT(reinterpret_cast<UINT_PTR>(ShellExecuteA(nullptr, nullptr, "manuale.pdf", nullptr, userData_.path().c_str(), 3)),
            32u);
  EXPECT_EQ(waitFor(opened), std::vector<std::string>{userData_.path() + "/manuale.pdf"});

  EXPECT_EQ(reinterpret_cast<UINT_PTR>(ShellExecuteA(nullptr, nullptr, "absent.pdf", nullptr, userData_.path().c_str(), 1)),
            static_cast<UINT_PTR>(SE_ERR_FNF));
  // Only opening is passed on to xdg-open; printing a URL has no program.
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(ShellExecuteA(nullptr, "print", url.c_str(), nullptr, nullptr, 1)),
            static_cast<UINT_PTR>(SE_ERR_NOASSOC));

  const std::string params = out_ + " -f \"log file.txt\" -y";
  EXPECT_GT(reinterpret_cast<UINT_PTR>(ShellExecuteA(nullptr, nullptr, ZYL_PRINT_ARGS, params.c_str(), nullptr, 1)), 32u);
  EXPECT_EQ(waitFor(out_), (std::vector<std::string>{"-f", "log file.txt", "-y"}));
  std::filesystem::remove(out_);

  // A Windows program name with its ending starts the Linux program without it.
  const std::string disc = userData_.path() + "/disc";
  std::filesystem::create_directory(disc);
  // Copying keeps the execute permission, so the copy can be started under its new name.
  std::filesystem::copy_file(ZYL_PRINT_ARGS, disc + "/SETUP");
  EXPECT_GT(reinterpret_cast<UINT_PTR>(ShellExecuteA(nullptr, nullptr, (disc + "/SETUP.EXE").c_str(), out_.c_str(),
                                                     nullptr, 1)),
            32u);
  // There are no arguments after the path, so the file is empty and so is the list; its existence
  // is what shows that the program ran.
  waitFor(out_);
  EXPECT_TRUE(std::filesystem::exists(out_));
  std::filesystem::remove(out_);
  // Here the case differs as well as the ending, and the program is found in the folder passed in.
  EXPECT_GT(reinterpret_cast<UINT_PTR>(ShellExecuteA(nullptr, nullptr, "setup.exe", out_.c_str(), disc.c_str(), 1)), 32u);
  waitFor(out_);
  EXPECT_TRUE(std::filesystem::exists(out_));

  // PATH belongs to the whole process, so later tests need the old one back.
  setenv("PATH", oldPath.c_str(), 1);
}

TEST(Environment, GetAndSet) {
  ASSERT_TRUE(SetEnvironmentVariableA("ZYL_TEST_VALUE", "citt\xE0"));
  char buffer[16];
  // The length is counted in 1252 bytes without the final zero: five for "città", which takes six
  // in UTF-8.
  EXPECT_EQ(GetEnvironmentVariableA("ZYL_TEST_VALUE", buffer, sizeof buffer), 5u);
  EXPECT_STREQ(buffer, "citt\xE0");
  // When the buffer is too small the result counts the final zero, so it is larger than the buffer
  // and tells the caller what to allocate.
  EXPECT_EQ(GetEnvironmentVariableA("ZYL_TEST_VALUE", buffer, 3), 6u);
  // A null value removes the variable, so reading it afterwards is an error and not an empty
  // string.
  ASSERT_TRUE(SetEnvironmentVariableA("ZYL_TEST_VALUE", nullptr));
  EXPECT_EQ(GetEnvironmentVariableA("ZYL_TEST_VALUE", buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
  EXPECT_NE(std::string(GetCommandLineA()).find("win_system_tests"), std::string::npos);
}

}  // namespace
