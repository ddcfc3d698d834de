/*
 * Tests for the UI hooks that send text, errors, questions, pauses, progress lines and image
 * prompts to a front end, checked through a recording front end. Options in the context (stealth,
 * polite, silentRunning, batchMode, pause) change what reaches the front end, the log and the
 * debug file, so each test sets them before the call it checks. Prompts consume answers queued in
 * frontEnd.answers. A shown progress line is remembered so that later output erases it first.
 */
#include "ui/ui_hooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::readFile;
using testing::TestContext;

TEST(ShowText, WritesTheLineOrNothingInStealth) {
  TestContext t;
  // Text goes out as given plus a newline, and stealth suppresses it.
  t.ui().showText(" hello");
  EXPECT_EQ(t.frontEnd.output, " hello\n");
  t.options().stealth = true;
  t.ui().showText("hidden");
  EXPECT_EQ(t.frontEnd.output, " hello\n");
}

TEST(ShowError, BeepsPrefixesAndShowsEvenInStealth) {
  TestContext t;
  t.options().stealth = true;
  t.ui().showError("No data.");
  // An error gets a bell and the " ERROR: " prefix even in stealth, and outside a batch run
  // stealth stays on.
  EXPECT_EQ(t.frontEnd.output, "\a ERROR: No data.\n");
  EXPECT_TRUE(t.options().stealth);
  EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{"No data."});

  t.frontEnd.clear();
  t.options().polite = true;
  t.options().silentRunning = true;
  t.ui().showError("No data.");
  EXPECT_EQ(t.frontEnd.output, " I'm sorry. No data.\n");
}

TEST(ShowError, InABatchRunSetsTheErrorFlagAndEndsStealth) {
  TestContext t;
  t.options().batchMode = true;
  t.options().stealth = true;
  // Clearing stealth makes output after a batch error visible.
  t.ui().showError("bad");
  EXPECT_TRUE(t.options().batchError);
  EXPECT_FALSE(t.options().stealth);
}

TEST(ShowError, ErrorLinesGoToTheLogAndTwiceToTheDebugFile) {
  TestContext t;
  // TempDir ends with a separator, so file names are appended directly.
  std::string dir = ::testing::TempDir();
  t.options().wrkDir = dir;
  t.options().batchDebug = true;
  ASSERT_TRUE(t.ui().logFile().open(dir + "ui_log.txt", false));
  // The debug file is created as debug.txt in wrkDir.
  t.ui().openDebugFile();
  t.options().stealth = true;
  t.ui().showText("quiet");
  t.options().stealth = false;
  t.ui().showText("text");
  t.ui().showError("oops");
  t.ui().logFile().close();
  t.ui().closeDebugFile();
  // The stealth line reaches neither file; the log holds the error once, but the debug file
  // records it twice, each time marked "TEXT : ".
  EXPECT_EQ(readFile(dir + "ui_log.txt"), "text\n ERROR: oops\n");
  EXPECT_EQ(readFile(dir + "debug.txt"), "TEXT : text\nTEXT :  ERROR: oops\nTEXT :  ERROR: oops\n");
}

TEST(AskYesNo, YesOnlyWhenTheTrimmedAnswerStartsWithY) {
  // Answers are trimmed, then only a leading 'y' of either case means yes, so "ok" is no.
  const std::pair<const char*, bool> cases[] = {{"Yes", true}, {"yes please", true}, {"  y", true},
                                                {"", false},   {"no", false},        {"ok", false}};
  for (auto [answer, yes] : cases) {
    TestContext t;
    t.frontEnd.answers = {answer};
    EXPECT_EQ(t.ui().askYesNo("Data exists. Replace?"), yes) << answer;
    // The prompt ends with " (y/n) " and no newline, so the answer follows on the same line.
    EXPECT_EQ(t.frontEnd.output, "\a QUESTION: Data exists. Replace? (y/n) ");
  }
  // With no answer queued the question counts as no.
  TestContext closed;
  EXPECT_FALSE(closed.ui().askYesNo("Sure?"));
}

TEST(AskFileMode, OverwriteAppendOrCancel) {
  struct Case {
    const char* answer;
    bool goOn;
    bool append;
  };
  // 'a' of either case appends, "cancel" stops, and anything else, even an empty answer, means
  // overwrite.
  const Case cases[] = {
      {"x", true, false}, {"A", true, true}, {"cancel", false, false}, {"", true, false}};
  for (const Case& c : cases) {
    TestContext t;
    t.frontEnd.answers = {c.answer};
    bool append = false;
    EXPECT_EQ(t.ui().askFileMode(append), c.goOn) << c.answer;
    EXPECT_EQ(append, c.append) << c.answer;
    EXPECT_EQ(t.frontEnd.output, "\a\a QUESTION: File exists! Overwrite, Append, Cancel? (o/a/c) ");
  }
}

TEST(WaitForEnter, PromptsAndEndsTheLine) {
  TestContext t;
  t.frontEnd.answers = {"anything"};
  // Exactly one answer is consumed, and the prompt line is ended.
  t.ui().waitForEnter();
  EXPECT_EQ(t.frontEnd.output, "\a ! Press <Enter> to continue...\n");
  EXPECT_TRUE(t.frontEnd.answers.empty());
}

// From a pipe or a file the awaited key press would be the next command: pages never wait
// there, nor at a terminal with pausing off. Nothing is read and nothing shown.
TEST(WaitForEnter, OnlyTypedInputWithPausingOnWaits) {
  struct Case {
    bool terminal;
    bool pause;
  };
  // The previous test shows that the default context is a terminal with pausing on, so each case
  // turns off one or both.
  for (Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
    TestContext t;
    t.frontEnd.terminal = c.terminal;
    t.options().pause = c.pause;
    t.frontEnd.answers = {"list data"};
    t.ui().waitForEnter();
    EXPECT_EQ(t.frontEnd.output, "") << c.terminal << c.pause;
    EXPECT_EQ(t.frontEnd.answers.size(), 1u) << c.terminal << c.pause;
  }
}

TEST(SilentRunning, NeverWritesABell) {
  TestContext t;
  t.options().silentRunning = true;
  t.frontEnd.answers = {"y", "o", ""};
  t.ui().askYesNo("q");
  bool append = false;
  t.ui().askFileMode(append);
  t.ui().waitForEnter();
  t.ui().showError("e");
  // None of the four calls writes a bell.
  EXPECT_EQ(t.frontEnd.output.find('\a'), std::string::npos);
}

TEST(ImageHeader, AsksAboutAMissingImageOnceIgnored) {
  TestContext t;
  // Image names are looked up in dtaDir, which is why it ends with '/'.
  t.options().dtaDir = TALVEX_TEST_DATA_DIR "/";
  t.frontEnd.answers = {"i"};
  bool failed = false;
  bool silenced = false;
  int width = -1;
  int height = -1;
  // Answering 'i' to a missing image returns true but sets failed, zeroes the width and sets
  // silenced.
  EXPECT_TRUE(t.ui().readBmpHeader("pic.bmp", failed, width, height, silenced));
  EXPECT_TRUE(failed);
  EXPECT_TRUE(silenced);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(t.frontEnd.output, "\a IMAGE ERROR: pic.bmp not found. Abort or Ignore (a/i)? ");

  t.frontEnd.clear();
  // Once silenced is set, a later missing image, TIFF as well, fails without a prompt.
  EXPECT_TRUE(t.ui().readTiffHeader("other.tif", failed, width, height, silenced));
  EXPECT_EQ(t.frontEnd.output, "");

  silenced = false;
  t.frontEnd.answers = {"a"};
  // 'a' aborts with false, and an empty name gets its own message.
  EXPECT_FALSE(t.ui().readBmpHeader("", failed, width, height, silenced));
  EXPECT_NE(t.frontEnd.output.find(" IMAGE ERROR: No filename. Abort"), std::string::npos);

  t.frontEnd.clear();
  // For an existing file, here a text file, no failure is reported and nothing is shown.
  EXPECT_TRUE(t.ui().readBmpHeader("hello.txt", failed, width, height, silenced));
  EXPECT_FALSE(failed);
  EXPECT_EQ(t.frontEnd.output, "");
}

// A log on a full disk: the first failed line is reported, once, and the session goes on.
TEST(Log, AFailedWriteIsReportedOnce) {
  TestContext t;
  // /dev/full opens but fails every write.
  ASSERT_TRUE(t.ui().logFile().open("/dev/full", false));
  t.ui().showText(" one");
  t.ui().showText(" two");
  t.ui().writeToLog("three\n");
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>{
                "Unable to write to log file - /dev/full. Nothing more is written to it."});
  // The report comes right after the first failing line, and the later failing writes, including
  // writeToLog, add nothing.
  EXPECT_EQ(
      t.frontEnd.lines(),
      (std::vector<std::string>{
          " one", " ERROR: Unable to write to log file - /dev/full. Nothing more is written to it.",
          " two"}));
}

// Records progress lines in the same stream as text, marked, to show their order.
class ProgressFrontEnd : public testing::RecordingFrontEnd {
 public:
  // Recording into output interleaves progress with text, so the tests can check their order.
  void showProgress(std::string_view text) override {
    output += "[progress:" + std::string(text) + "]";
  }
};

// The progress line reaches the terminal only in interactive use: never in a batch run or in
// stealth mode, and never as console text (so never in a log).
TEST(ShowProgress, ShownOnlyOutsideBatchRunsAndNeverAsText) {
  ProgressFrontEnd frontEnd;
  Context context(frontEnd);
  context.ui.showProgress(" Permutations: 10 of 999");
  context.options.batchMode = true;
  context.ui.showProgress(" Permutations: 20 of 999");
  context.options.batchMode = false;
  context.options.stealth = true;
  context.ui.showProgress(" Permutations: 30 of 999");
  context.options.stealth = false;
  // The first empty call erases the shown line and is recorded as "[progress:]"; the second
  // records nothing because no line is showing.
  context.ui.showProgress("");
  context.ui.showProgress("");
  // The batch and stealth calls left no mark at all.
  EXPECT_EQ(frontEnd.output, "[progress: Permutations: 10 of 999][progress:]");
}

// Text, errors and prompts erase a shown progress line first, so nothing prints behind a
// half-rewritten line; with no line on screen they print as they are.
TEST(ShowProgress, AnyOutputErasesTheLineFirst) {
  ProgressFrontEnd frontEnd;
  Context context(frontEnd);
  context.ui.showProgress(" Fitting: iteration 2");
  context.ui.showText(" Residuals");
  // No erase comes before " more", because the progress line was already gone.
  context.ui.showText(" more");
  context.ui.showProgress(" Fitting: iteration 3");
  context.ui.showError("Stopped.");
  context.ui.showProgress(" Fitting: iteration 4");
  frontEnd.answers.push_back("y");
  EXPECT_TRUE(context.ui.askYesNo("Go on?"));
  // The erase shows as an empty progress record right before each piece of output that followed a
  // progress line.
  EXPECT_EQ(frontEnd.lines(),
            (std::vector<std::string>{
                "[progress: Fitting: iteration 2][progress:] Residuals", " more",
                "[progress: Fitting: iteration 3][progress:] ERROR: Stopped.",
                "[progress: Fitting: iteration 4][progress:] QUESTION: Go on? (y/n) "}));
}

}  // namespace
}  // namespace talvex
