/*
 * Checks how removal values are split, using strings alone, and then how programs are started,
 * using programs placed in the fixture's tree. A started program leaves a record that
 * startedProgram returns: its working folder first, then its own path, then its arguments. The
 * tests compare these records with what the value asked for.
 */
#include "program_runs.h"

#include <gtest/gtest.h>

#include "remover_tree.h"

namespace sweepor {
namespace {

TEST(RemovalCommandTest, KeepsTheProgramAndEverythingFromMinusF) {
  struct Case {
    const char* value;
    Confirmation confirmation;
    bool usable;
    const char* program;
    const char* parameters;
  } cases[] = {
      {"/opt/zyl/uninst.exe -a -b -f/opt/zyl/uninst.isu", Confirmation::confirmed, true, "/opt/zyl/uninst.exe",
       "-f/opt/zyl/uninst.isu -y"},
      {"/opt/zyl/uninst.exe -a -f/opt/zyl/uninst.isu", Confirmation::notAsked, true, "/opt/zyl/uninst.exe",
       "-f/opt/zyl/uninst.isu"},
      {"  \"/opt/zyl files/uninst.exe\" -f\"/opt/zyl files/log\"", Confirmation::notAsked, true,
       "/opt/zyl files/uninst.exe", "-f\"/opt/zyl files/log\""},
      // A "-f" inside the program's own path is not its argument.
      {"/opt/zyl-files/uninst.exe -fLOG", Confirmation::notAsked, true, "/opt/zyl-files/uninst.exe", "-fLOG"},
      {"/opt/zyl/uninst.exe -a", Confirmation::confirmed, false, "", ""},
      {"/opt/zyl/UNINST.EXE -fLOG", Confirmation::confirmed, false, "", ""},  // ".exe" as written, lower case
      {"", Confirmation::confirmed, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::optional<RemovalCommand> command = removalCommandFrom(c.value, c.confirmation);
    ASSERT_EQ(command.has_value(), c.usable);
    // For unusable values the empty optional is the whole expectation.
    if (!command) continue;
    EXPECT_EQ(command->program, c.program);
    EXPECT_EQ(command->parameters, c.parameters);
  }
}

class ProgramRunsTest : public testing::RemoverTree {};

TEST_F(ProgramRunsTest, ListedProgramStartsWithoutArgumentsInItsFolder) {
  placeProgram("tools/Pulizia");
  // The value names Pulizia.exe while the program placed is Pulizia; the record shows that the
  // latter is what ran.
  EXPECT_TRUE(startListedProgram(path("tools") + "\\Pulizia.exe", path("app")));
  const std::vector<std::string> started = startedProgram("Pulizia");
  // Two entries, folder and own path, mean that no argument was passed.
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], path("tools"));
  EXPECT_EQ(started[1], path("tools/Pulizia"));
}

TEST_F(ProgramRunsTest, RelativeProgramsStayInTheRemoversFolder) {
  placeProgram("app/bin/Locale");
  placeProgram("Fuori");
  EXPECT_TRUE(startListedProgram("bin\\Locale.exe", path("app")));
  // Fuori does exist beside app, so the refusal comes from climbing with ".." and not from a
  // missing file.
  EXPECT_FALSE(startListedProgram("..\\Fuori", path("app")));
  EXPECT_FALSE(startListedProgram(path("missing/Nulla.exe"), path("app")));
  EXPECT_EQ(startedProgram("Locale").size(), 2u);
  EXPECT_TRUE(startedProgram("Fuori", 200).empty());
}

TEST_F(ProgramRunsTest, RemovalProgramGetsTheMinusFArgumentAsOneArgument) {
  placeProgram("app/uninst");
  const std::string value = path("app/uninst.exe") + " -a -f" + path("app/uninst.isu");
  EXPECT_TRUE(startRemovalProgram(value, Confirmation::confirmed, path("app")));
  const std::vector<std::string> started = startedProgram("uninst");
  // The "-a" before "-f" is dropped, and "-y" arrives as an argument of its own, not glued to the
  // path.
  EXPECT_EQ(started, (std::vector<std::string>{path("app"), path("app/uninst"), "-f" + path("app/uninst.isu"), "-y"}));
}

}  // namespace
}  // namespace sweepor
