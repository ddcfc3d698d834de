/*
 * Checks command dispatch. Modifiers such as +fp, verbosely and please last for one command only,
 * while SET changes persist. A malformed or empty line runs nothing, and quit words set
 * quitRequested. Memory failures caught by runCommandGuarded end only that command. The listing,
 * the table and findCommand agree on every command word. The file also checks
 * confirmResultsInvalidation, which asks before clearing stored analysis results and destroys them
 * on yes or when asking is off.
 */
#include "shell/dispatcher.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "core/results_guard.h"
#include "numeric/matrix.h"
#include "shell/commands/settings_commands.h"
#include "support/fake_analysis.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::FakeAnalysis;
using testing::TestContext;
using Lines = std::vector<std::string>;

TEST(Dispatch, ModifiersLastForOneCommandOnly) {
  TestContext t;
  // While this command runs, +fp turns full precision on, which the note in the output reflects.
  // Both options are false again afterwards.
  dispatchCommand(t.context, "list +fp verbosely fieldwidth");
  EXPECT_FALSE(t.options().fullPrecision);
  EXPECT_FALSE(t.options().verboseOutput);
  EXPECT_EQ(t.frontEnd.lines(), (Lines{" Field width: 8", " But, fullprecision is ON."}));

  t.frontEnd.clear();
  // The upper-case SET is accepted, and the change it makes persists for later commands.
  dispatchCommand(t.context, "SET fullprecision on");
  EXPECT_TRUE(t.options().fullPrecision);
  dispatchCommand(t.context, "list fullprecision");
  EXPECT_EQ(t.frontEnd.lines(), (Lines{" Full precision set to ON.", " Full precision is ON."}));
}

TEST(Dispatch, PoliteLastsForOneCommandAndFailuresRunNothing) {
  TestContext t;
  // "please" gives the polite reply for this command only. An unmatched quote is an error, and an
  // empty line counts as an unknown command.
  dispatchCommand(t.context, "please list foo");
  dispatchCommand(t.context, "list \"foo");
  dispatchCommand(t.context, "");
  EXPECT_EQ(
      t.frontEnd.lines(),
      (Lines{" I'm sorry. Unrecognized request. Use \"list list\" to view a list of "
             "listable items.",
             " ERROR: Unmatched quote!", " ERROR: Unrecognized command. Try 'list commands'."}));
  EXPECT_FALSE(t.options().polite);
}

// Memory running out inside a command ends that command, not the program.
TEST(Dispatch, RunningOutOfMemoryEndsTheCommandWithAnError) {
  TestContext t;
  bool after = false;
  // Three kinds of failure are caught: length_error from reserving past max_size, a direct
  // bad_alloc, and a Matrix of INT_MAX by INT_MAX. Each gives the same message naming its command,
  // and the code after the throw never runs.
  runCommandGuarded(t.context, "open", [&] {
    std::vector<double> huge;
    huge.reserve(huge.max_size() + 1);  // throws length_error
    after = true;
  });
  runCommandGuarded(t.context, "efa", [] { throw std::bad_alloc(); });
  runCommandGuarded(t.context, "pmissing", [&] {
    Matrix table(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    after = true;
  });
  EXPECT_FALSE(after);
  EXPECT_EQ(t.frontEnd.errors,
            (Lines{"Not enough memory for 'open': the command was stopped and the loaded data "
                   "are kept.",
                   "Not enough memory for 'efa': the command was stopped and the loaded data "
                   "are kept.",
                   "Not enough memory for 'pmissing': the command was stopped and the loaded "
                   "data are kept."}));
  // The context still works after those failures, and adds no further errors.
  dispatchCommand(t.context, "list fullprecision");
  EXPECT_NE(t.frontEnd.output.find(" Full precision is OFF."), std::string::npos);
  EXPECT_EQ(t.frontEnd.errors.size(), 3u);
}

TEST(Dispatch, QuitWordsRequestTheEnd) {
  // Upper case and extra words after a quit word are accepted too.
  for (const char* word : {"q", "x", "bye", "done", "exit", "quit", "QUIT", "Exit now"}) {
    TestContext t;
    dispatchCommand(t.context, word);
    EXPECT_TRUE(t.context.quitRequested) << word;
  }
}

// "list commands" is made from the command table: every word the dispatcher accepts appears,
// and every word it shows is accepted.
TEST(Dispatch, ListCommandsShowsEveryAcceptedWordAndNoOther) {
  std::set<std::string, std::less<>> shown;
  for (const std::string& line : commandListing()) {
    // The words before " - " are the command names. A "(also ...)" part adds aliases: the
    // substring starts after "(also " and drops the final character, which it takes to be ")".
    std::size_t dash = line.find(" - ");
    ASSERT_NE(dash, std::string::npos) << line;
    std::string words = line.substr(0, dash);
    std::size_t also = line.find("(also ");
    if (also != std::string::npos) {
      words += ", " + line.substr(also + 6, line.size() - also - 7);
    }
    // Splits on both commas and spaces. The check end > at skips the empty piece between ',' and '
    // '.
    for (std::size_t at = 0; at < words.size();) {
      std::size_t end = words.find_first_of(", ", at);
      if (end == std::string::npos) end = words.size();
      if (end > at) shown.insert(words.substr(at, end - at));
      at = end + 1;
    }
  }
  // Checks both directions: every shown word must be accepted, and every table name must be shown
  // exactly once.
  for (const std::string& word : shown) EXPECT_TRUE(findCommand(word).has_value()) << word;
  for (const CommandRow& row : commandTable()) EXPECT_EQ(shown.count(row.name), 1u) << row.name;
  for (const char* word : {"super", "efa", "ptest", "pmissing", "delete", "log", "swap", "promote",
                           "wrkdir", "links", "curves"}) {
    EXPECT_EQ(shown.count(word), 1u) << word;
  }
}

TEST(ResultsGuard, AsksOnlyWhenResultsExistAndClearsThemOnYes) {
  TestContext t;
  // With no results stored, the call returns true without asking or printing anything.
  EXPECT_TRUE(confirmResultsInvalidation(t.context, true));
  EXPECT_EQ(t.frontEnd.output, "");

  int destroyed = 0;
  // The destroyed counter goes up as each FakeAnalysis is destroyed, which the later checks count.
  t.context.slot(AnalysisKind::kEfa) = std::make_unique<FakeAnalysis>(destroyed);
  t.context.slot(AnalysisKind::kPtest) = std::make_unique<FakeAnalysis>(destroyed);
  t.frontEnd.answers = {"n"};
  // Answering "n" keeps both results and returns false.
  EXPECT_FALSE(confirmResultsInvalidation(t.context, true));
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(t.frontEnd.lines(),
            (Lines{" QUESTION: Operation may invalidate results. Clear results and proceed? "
                   "(y/n)  Operation cancelled. Results retained."}));

  t.frontEnd.answers = {"y"};
  // Answering "y" destroys both results and empties their slots.
  EXPECT_TRUE(confirmResultsInvalidation(t.context, true));
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(t.context.slot(AnalysisKind::kEfa), nullptr);
}

TEST(ResultsGuard, WithoutAskingClearsSilently) {
  TestContext t;
  // With askToReplace off, the results are cleared with no question and no output.
  t.options().askToReplace = false;
  int destroyed = 0;
  t.context.slot(AnalysisKind::kSuperimposition) = std::make_unique<FakeAnalysis>(destroyed);
  EXPECT_TRUE(confirmResultsInvalidation(t.context, true));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(t.frontEnd.output, "");
}

}  // namespace
}  // namespace talvex
