// Edits and groupings as a saved file shows them: the history comments, the COMMAND lines
// that regroup the data, and every object's items in their edited order.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "data/data_set.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// Reading in binary keeps the bytes as written, so the newlines compare exactly against the
// expected text.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Applies one edit of each kind plus a grouping and a label, saves, and compares the whole file.
TEST(EditingSave, TheSavedFileReplaysEveryEditInPlace) {
  TestContext t;
  // The trailing slash joins the directory to the bare file name used by open.
  t.options().dtaDir = std::string(TALVEX_TEST_DATA_DIR) + "/";
  t.options().fileMode = FileMode::kOverwrite;
  std::string saved = ::testing::TempDir() + "editing_save_test.txt";
  for (const char* command :
       {"open edit_points.txt", "set missing -999", "demote points 2 1", "addmissing p 1 3",
        "makemissing curve 1 1", "swap points 1 3 2", "delete c2 1 1", "group 1",
        "label first"}) {
    dispatchCommand(t.context, command);
  }
  // The streamed front() runs only on failure, when errors is known to be non-empty.
  ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.errors.front();
  dispatchCommand(t.context, "save as " + saved);
  ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.errors.front();

  std::string text = readFile(saved);
  // The load's time stamp is the one line that changes from run to run.
  std::size_t date = text.find("REM *DATE: ");
  ASSERT_NE(date, std::string::npos);
  // The +1 removes the stamp's newline along with the line.
  text.erase(date, text.find('\n', date) + 1 - date);
  // Only the edit commands leave history lines; setting the missing value shows up only as the
  // MISSING line. Edited items keep their original places: point 2 of object a is written as P2
  // where it stood. Missing items are written with the missing value -999.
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
  // A failed assertion above returns early and leaves the temporary file in place.
  std::remove(saved.c_str());
}

}  // namespace
}  // namespace talvex
