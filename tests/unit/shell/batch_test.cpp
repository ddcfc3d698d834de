/*
 * Runs the batch and log commands through dispatchCommand and compares what the recording front
 * end received, line by line or as text, with expected sequences. Files that the commands read or
 * write live in a scratch directory; the fixture writes and reads them by name under dir_. The
 * static helpers build the line blocks that a batch run emits around each command and each error,
 * and concat joins them into one expected list. LogTest reuses the same fixture for the log, nolog
 * and file-mode questions.
 */
#include "shell/batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using testing::TestContext;
using Lines = std::vector<std::string>;

// A rule of 79 '=' characters, which opens the block a batch run shows for each command and each
// error.
const std::string kRule(79, '=');

class BatchTest : public ::testing::Test {
 protected:
  // The commands in these tests name files with no directory, while the fixture writes those files
  // under dir_. Pointing wrkDir at dir_ ties the two together.
  void SetUp() override { t.options().wrkDir = dir_; }

  // Binary mode writes the text byte for byte, so the CRLF test really puts \r\n on disk.
  void write(const std::string& name, std::string_view text) {
    std::ofstream(dir_ + name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) {
    std::ifstream file(dir_ + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The lines a batch run shows for one command line.
  static Lines command(const std::string& line) { return {"", kRule, "Command: " + line, ""}; }
  static Lines batchError(int line) {
    return {"", kRule, "", "Batch error at line " + std::to_string(line) + "."};
  }
  // Flattens the blocks in order, so a test can state a whole run as a list of pieces.
  static Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }

  // scratch_ is declared before dir_, so it is constructed first and dir_ can copy its path.
  // Swapping the two lines would read an unconstructed member.
  testing::ScratchDirectory scratch_;
  std::string dir_ = scratch_.path();
  TestContext t;
};

TEST_F(BatchTest, TheFirstErrorEndsEveryEnclosingRunEachNamingItsOwnLine) {
  write("outer.txt", "; a comment\nrem one\nbatch inner.txt\nrem never\n");
  write("inner.txt", "rem a\n\n   \t\nbogus\nrem never\n");
  dispatchCommand(t.context, "batch outer.txt");
  EXPECT_EQ(t.frontEnd.lines(), concat({{"Batch processing..."},
                                        command("rem one"),
                                        command("batch inner.txt"),
                                        {"Batch processing..."},
                                        command("rem a"),
                                        command("bogus"),
                                        {" ERROR: Unrecognized command. Try 'list commands'."},
                                        batchError(4),
                                        {"...end batch processing."},
                                        batchError(3),
                                        {"...end batch processing."}}));
  // Both flags are cleared once the outermost run has ended on an error.
  EXPECT_FALSE(t.options().batchMode);
  EXPECT_FALSE(t.options().loading);
}

TEST_F(BatchTest, ANestedRunThatEndsWellLeavesTheOuterRunStoppableByItsErrors) {
  write("outer.txt", "batch ok.txt\nbogus\nrem never\n");
  write("ok.txt", "rem fine");
  dispatchCommand(t.context, "batch outer.txt");
  EXPECT_EQ(t.frontEnd.lines(), concat({{"Batch processing..."},
                                        command("batch ok.txt"),
                                        {"Batch processing..."},
                                        command("rem fine"),
                                        {"", kRule, "", "...end batch processing."},
                                        command("bogus"),
                                        {" ERROR: Unrecognized command. Try 'list commands'."},
                                        batchError(2),
                                        {"...end batch processing."}}));
}

TEST_F(BatchTest, StopEndsTheRunButCapitalStopIsACommand) {
  write("stop.txt", ";x\nrem listed\n   \nstop\nrem never\n");
  dispatchCommand(t.context, "batch stop.txt");
  EXPECT_EQ(t.frontEnd.lines(), concat({{"Batch processing..."},
                                        command("rem listed"),
                                        {"", kRule, "", "'STOP' command encountered at line 4.",
                                         "...end batch processing."}}));
  t.frontEnd.clear();
  // Lower-case stop ends a run, but "STOP" goes to the dispatcher and is rejected as unknown. The
  // match is therefore case-sensitive.
  write("caps.txt", "STOP\nrem never\n");
  dispatchCommand(t.context, "batch caps.txt");
  EXPECT_EQ(t.frontEnd.lines(), concat({{"Batch processing..."},
                                        command("STOP"),
                                        {" ERROR: Unrecognized command. Try 'list commands'."},
                                        batchError(1),
                                        {"...end batch processing."}}));
}

TEST_F(BatchTest, CommentsBlanksAndCrLfLineEndsAreHandled) {
  // Each of the first six lines starts with one of : ; " ' ` / and is skipped as a comment. The
  // last line shows as "rem last", so leading and trailing whitespace and the \r are removed.
  write("c.txt", ":a\r\n;b\r\n\"c\r\n'd\r\n`e\r\n/f\r\n\t rem last \r\n");
  dispatchCommand(t.context, "batch c.txt");
  EXPECT_EQ(t.frontEnd.lines(), concat({{"Batch processing..."},
                                        command("rem last"),
                                        {"", kRule, "", "...end batch processing."}}));
}

TEST_F(BatchTest, MissingFilesAndSyntaxAreReported) {
  write("outer.txt", "rem first\nbatch x\nrem never\n");
  // The failures come in order: no file name, a missing file, a directory, a device, and a nested
  // name that cannot be opened. The errors list must match that order.
  dispatchCommand(t.context, "batch");
  dispatchCommand(t.context, "batch nothere.txt");
  fs::create_directory(dir_ + "folder");
  dispatchCommand(t.context, "batch folder");
  dispatchCommand(t.context, "batch /dev/zero");
  dispatchCommand(t.context, "batch outer.txt");
  EXPECT_EQ(t.frontEnd.errors,
            (Lines{"Syntax is 'batch FILENAME'.", "Unable to open batch file - nothere.txt",
                   "Unable to open batch file - folder", "Unable to open batch file - /dev/zero",
                   "Unable to open batch file - x"}));
  EXPECT_EQ(t.frontEnd.lines().back(), "...end batch processing.");
  EXPECT_NE(t.frontEnd.output.find("Batch error at line 2."), std::string::npos);
}

TEST_F(BatchTest, AnOverlongLineIsAnErrorAndNothingOfItRuns) {
  // The second line holds over a million characters, far beyond the 255-character limit.
  write("long.txt", "rem ok\nrem " + std::string(1 << 20, 'x') + "\nrem never\n");
  dispatchCommand(t.context, "batch long.txt");
  EXPECT_EQ(t.frontEnd.errors,
            (Lines{"Batch line 2 is longer than 255 characters; it was not run."}));
  EXPECT_NE(t.frontEnd.output.find("Batch error at line 2."), std::string::npos);
  // The line after the overlong one never runs, because the error ends the whole run.
  EXPECT_EQ(t.frontEnd.output.find("rem never"), std::string::npos);
}

TEST_F(BatchTest, ABatchFileThatRunsItselfEndsWithAnErrorNotACrash) {
  write("self.txt", "batch self.txt\n");
  dispatchCommand(t.context, "batch self.txt");
  ASSERT_EQ(t.frontEnd.errors.size(), 1u);
  EXPECT_EQ(t.frontEnd.errors[0],
            "Batch files nested too deeply: at most 32 run inside one another.");
  Lines lines = t.frontEnd.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Batch error at line 1."), kMaxNestingDepth);
  EXPECT_FALSE(t.options().batchMode);
  EXPECT_EQ(t.context.nestingDepth, 0);
}

TEST_F(BatchTest, TheDebugFileKeepsTheLinesOfTheWholeRun) {
  write("outer.txt", "rem before\nbatch inner.txt\nrem after\n");
  write("inner.txt", "rem inside\n");
  // With batchDebug on, debug.txt in wrkDir collects the batch lines (prefix "BATCH: ") and the
  // shown text (prefix "TEXT : ") of the outer and nested runs alike. The file is closed when the
  // run ends.
  t.options().batchDebug = true;
  dispatchCommand(t.context, "batch outer.txt");
  std::string debug = read("debug.txt");
  EXPECT_NE(debug.find("BATCH: rem before\n"), std::string::npos);
  EXPECT_NE(debug.find("BATCH: rem inside\n"), std::string::npos);
  EXPECT_NE(debug.find("BATCH: rem after\n"), std::string::npos);
  EXPECT_NE(debug.find("TEXT : Command: rem after\n"), std::string::npos);
  EXPECT_FALSE(t.ui().debugFile().isOpen());
}

TEST_F(BatchTest, ADebugFileThatCannotBeOpenedDoesNotStopTheRun) {
  write("run.txt", "rem one\n");
  // A directory named debug.txt makes the debug file impossible to open. The run still goes on
  // with no batch error.
  fs::create_directory(dir_ + "debug.txt");
  t.options().batchDebug = true;
  dispatchCommand(t.context, "batch run.txt");
  EXPECT_EQ(t.frontEnd.errors, (Lines{"Unable to open debug file - " + dir_ + "debug.txt"}));
  EXPECT_NE(t.frontEnd.output.find("Command: rem one"), std::string::npos);
  EXPECT_EQ(t.frontEnd.output.find("Batch error"), std::string::npos);
}

class LogTest : public BatchTest {};

TEST_F(LogTest, StartsAppendsAsksAndStops) {
  // In order: log without a name gives a syntax error, nolog while off says so, log out.txt starts
  // logging, and rem shows nothing. Text and errors then reach the file, the latter with the "
  // ERROR: " prefix, and nolog stops it. The stop message is not written to the file.
  dispatchCommand(t.context, "log");
  dispatchCommand(t.context, "nolog");
  dispatchCommand(t.context, "log out.txt");
  dispatchCommand(t.context, "rem nothing shown");
  t.ui().showText(" a line");
  t.ui().showError("an error");
  dispatchCommand(t.context, "nolog");
  EXPECT_EQ(read("out.txt"), " Logging to " + dir_ + "out.txt.\n a line\n ERROR: an error\n");

  // The file exists and the file mode asks: append, then cancel.
  t.frontEnd.answers = {"a", "c"};
  dispatchCommand(t.context, "log out.txt");
  dispatchCommand(t.context, "nolog");
  dispatchCommand(t.context, "log out.txt");
  EXPECT_EQ(read("out.txt"), " Logging to " + dir_ + "out.txt.\n a line\n ERROR: an error\n" +
                                 "\nREM ****** APPENDED TO EXISTING FILE ******\n Logging to " +
                                 dir_ + "out.txt.\n");

  // In overwrite mode, log out.txt restarts the file without asking. Of the three answers, "n"
  // refuses the change, "y" moves logging to other.txt, and "y" for an uncreatable path ends with
  // an error and no log file open.
  t.options().fileMode = FileMode::kOverwrite;
  dispatchCommand(t.context, "log out.txt");
  t.frontEnd.answers = {"n", "y", "y"};
  dispatchCommand(t.context, "log other.txt");
  dispatchCommand(t.context, "log other.txt");
  dispatchCommand(t.context, "log no/such/dir/x.txt");
  // A refused change is still logged in the old file.
  EXPECT_EQ(read("out.txt"), " Logging to " + dir_ + "out.txt.\n Logging change cancelled.\n");
  EXPECT_EQ(read("other.txt"), " Logging to " + dir_ + "other.txt.\n");
  EXPECT_FALSE(t.ui().logFile().isOpen());

  Lines lines = t.frontEnd.lines();
  Lines expected = {
      " ERROR: Syntax is 'log FILENAME'.",
      " Logging is already off.",
      " Logging to " + dir_ + "out.txt.",
      " a line",
      " ERROR: an error",
      " Logging stopped to " + dir_ + "out.txt",
      " QUESTION: File exists! Overwrite, Append, Cancel? (o/a/c)  Logging to " + dir_ + "out.txt.",
      " Logging stopped to " + dir_ + "out.txt",
      " QUESTION: File exists! Overwrite, Append, Cancel? (o/a/c)  Logging "
      "cancelled.",
      " Logging to " + dir_ + "out.txt.",
      " QUESTION: Already logging to " + dir_ +
          "out.txt. Change log file? (y/n)  Logging change cancelled.",
      " QUESTION: Already logging to " + dir_ + "out.txt. Change log file? (y/n)  Logging to " +
          dir_ + "other.txt.",
      " QUESTION: Already logging to " + dir_ +
          "other.txt. Change log file? (y/n)  ERROR: Problem starting log."};
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace talvex
