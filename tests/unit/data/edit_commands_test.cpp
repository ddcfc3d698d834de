// The editing, grouping and transforming commands as the shell runs them: what a saved file
// shows of them, and the results guard they consult.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "data/data_set.h"
#include "shell/dispatcher.h"
#include "support/fake_analysis.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::FakeAnalysis;
using testing::readFile;
using testing::TestContext;

// Runs a fixed series of shell commands, saves the data set and compares the whole saved file with
// the expected text.
TEST(EditCommands, TheSavedFileReplaysEveryEditInPlace) {
  TestContext t;
  // The trailing slash lets "open edit_points.txt" resolve inside the test data directory.
  t.options().dtaDir = std::string(TALVEX_TEST_DATA_DIR) + "/";
  t.options().fileMode = FileMode::kOverwrite;
  std::string saved = ::testing::TempDir() + "editing_save_test.txt";
  for (const char* command :
       {"open edit_points.txt", "set missing -999", "demote points 2 1", "addmissing p 1 3",
        "makemissing curve 1 1", "swap points 1 3 2", "delete c2 1 1", "group 1", "label first"}) {
    dispatchCommand(t.context, command);
  }
  // The message operand is evaluated only when the assertion fails, so front() is never called on
  // an empty vector.
  ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.errors.front();
  // The save goes through the same dispatcher, in overwrite mode, into the test's temporary
  // directory.
  dispatchCommand(t.context, "save as " + saved);
  ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.errors.front();

  std::string text = readFile(saved);
  // The load's time stamp is the one line that changes from run to run.
  std::size_t date = text.find("REM *DATE: ");
  ASSERT_NE(date, std::string::npos);
  // The erase runs from the stamp up to and including its newline, so no blank line is left
  // behind.
  text.erase(date, text.find('\n', date) + 1 - date);
  // Each edit adds one history line, but setting the missing value adds none. group and label are
  // replayed as COMMAND lines. The demoted point stays in its place as P2, and the deleted
  // secondary curve is gone. Object b's points 1 and 3 are exchanged. In object c, the inserted
  // missing point comes first and is written with the missing value -999.
  std::string expected = "REM *3 2-dimensional objects loaded from " + t.options().dtaDir +
                         "edit_points.txt.\n" +
                         "REM * Demoting primary point 2 in object 1...\n"
                         "REM * Adding missing point 1 in object 3...\n"
                         "REM * Making primary curve 1 in object 1 missing...\n"
                         "REM * Swapping primary points 1 and 3 in object 2...\n"
                         "REM * Deleting secondary curve 1 in object 1...\n"
                         "\n"
                         "DIM 2\n"
                         "MISSING -999\n"
                         "\n"
                         "\n"
                         "COMMAND group 1 2\n"
                         "COMMAND label \"first\" \"g2:2\"\n"
                         "\n"
                         "REM Three 2-D objects for the editing commands; no missing value is "
                         "set.\n"
                         "\n"
                         "OBJ \"a\"\n"
                         " P \"1\"    1.000    1.000 \n"
                         " P2 \"2\"    2.000    2.000 \n"
                         " REM after two points\n"
                         " P \"3\"    3.000    3.000 \n"
                         " P2 \"s1\"    9.000    9.000 \n"
                         " CURVE \"c1\" -999\n"
                         "ENDOBJ\n"
                         "\n"
                         "OBJ \"b\"\n"
                         " P \"3\"    3.000    4.000 \n"
                         " P \"2\"    2.000    3.000 \n"
                         " P \"1\"    1.000    2.000 \n"
                         "ENDOBJ\n"
                         "\n"
                         "OBJ \"c\"\n"
                         " P \"\" -999 -999 \n"
                         " P \"1\"    5.000    5.000 \n"
                         "ENDOBJ\n";
  EXPECT_EQ(text, expected);
  // The temporary file is removed only when every assertion above passed.
  std::remove(saved.c_str());
}

// Each data-changing command meets a stored superimposition result and must ask first. Answering n
// keeps both the result and the data. Answering y clears the result and applies the edit.
TEST(EditCommands, ChangesOfTheDataAskBeforeClearingResults) {
  for (const char* command : {"delete points 1 1", "swap points 1 2", "rotate 1", "reflect x",
                              "group 1", "promote sp 1"}) {
    for (bool agree : {false, true}) {
      TestContext t;
      t.options().dtaDir = std::string(TALVEX_TEST_DATA_DIR) + "/";
      // The result is installed after the open, so only the command under test meets the guard.
      dispatchCommand(t.context, "open edit_points.txt");
      const DataObject& a = *t.options().dataSet->objects[0];
      std::vector<double> first = a.points.items[0].coords;
      t.context.slot(AnalysisKind::kSuperimposition) = std::make_unique<FakeAnalysis>();
      // Clearing the output leaves only the lines the command itself prints.
      t.frontEnd.clear();
      // One queued answer is consumed by the confirmation prompt.
      t.frontEnd.answers = {agree ? "y" : "n"};
      dispatchCommand(t.context, command);
      std::vector<std::string> lines = t.frontEnd.lines();
      ASSERT_FALSE(lines.empty()) << command;
      EXPECT_NE(
          t.frontEnd.output.find("Operation may invalidate results. Clear results and proceed?"),
          std::string::npos)
          << command;
      // Each listed command changes at least one of these values, as the agree branch requires.
      // The coordinates of point 1, the point counts and the grouped flag together cover deleting,
      // swapping, rotating, reflecting, grouping and promoting.
      bool unchanged = a.points.items[0].coords == first && a.points.count() == 3 &&
                       a.secondaryPoints.count() == 1 && !t.options().dataSet->grouped;
      if (agree) {
        EXPECT_EQ(t.context.slot(AnalysisKind::kSuperimposition), nullptr) << command;
        EXPECT_FALSE(unchanged) << command;
      } else {
        EXPECT_NE(t.context.slot(AnalysisKind::kSuperimposition), nullptr) << command;
        EXPECT_TRUE(unchanged) << command;
        // A refusal ends with the cancellation notice as the last line.
        EXPECT_TRUE(lines.back().ends_with(" Operation cancelled. Results retained.")) << command;
      }
    }
  }
}

}  // namespace
}  // namespace talvex
