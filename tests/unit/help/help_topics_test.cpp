/*
 * Checks the help commands against real help files written into a scratch directory. Each test
 * writes files with CRLF endings, indexes them through HelpFile, loads the help system, and
 * compares what the recording front end captured. The tests cover lookup across files and sources,
 * paging on long output, the status table, reindexing that succeeds or is refused, and the topic
 * list. The last test runs the dispatcher's help commands with no files present.
 */
#include "help/help_topics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "help/help_file.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using testing::TestContext;
using Lines = std::vector<std::string>;

// Opening in binary keeps the "\r\n" endings exactly as written, and trunc lets a later loop
// iteration replace an earlier file's contents.
void writeHelpFile(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) file << line << "\r\n";
}

std::vector<std::string> topicWithLines(std::string header, int n) {
  std::vector<std::string> lines = {std::move(header)};
  for (int i = 1; i <= n; ++i) lines.push_back(" line " + std::to_string(i));
  return lines;
}

class HelpCommandsTest : public ::testing::Test {
 protected:
  // Both directories point at the one scratch path, so every file that install writes is where the
  // help system looks.
  void SetUp() override {
    t.options().prgDir = dir_;
    t.options().usrDir = dir_;
  }

  // Writes the files (without index), indexes them and loads the help system.
  void install(const std::vector<std::pair<std::string, std::vector<std::string>>>& files) {
    for (const auto& [name, lines] : files) {
      writeHelpFile(dir_ + name, lines);
      // The assertion aborts the test when indexing fails and prints the file name and the file's
      // own message.
      HelpFile indexed(dir_ + name, true);
      ASSERT_EQ(indexed.status(), HelpStatus::kSuccess) << name << ": " << indexed.message();
    }
    initHelpSystem(helpSystem(t.context), t.options());
    // Clearing drops whatever loading printed, so each test's expectations start from empty
    // output.
    t.frontEnd.clear();
  }

  int pauses() const {
    std::string prompt = " ! Press <Enter> to continue...";
    int n = 0;
    // Searching again from at + 1 moves past each match, so every prompt is counted exactly once.
    for (std::size_t at = t.frontEnd.output.find(prompt); at != std::string::npos;
         at = t.frontEnd.output.find(prompt, at + 1)) {
      ++n;
    }
    return n;
  }

  // scratch_ is declared before dir_ and is therefore constructed first, which dir_'s initializer
  // needs; swapping the two would read an unconstructed member.
  testing::ScratchDirectory scratch_;
  std::string dir_ = scratch_.path();
  TestContext t;
};

TEST_F(HelpCommandsTest, SearchesTheFilesInOrderAndNeverShowsGuiTopics) {
  install({{"t-gui.hlp", {"@gui layout", "gui text", "@gui open", "gui open text", "@END"}},
           {"t-cmd.hlp", {"@cmd open load", " cmd open text", "@END"}},
           {"t-usr.hlp", {"@cmd open", " my own open", "@cmd layout", " my layout", "@END"}}});
  // "LOAD" matches the second name on the "@cmd open load" header in any letter case.
  EXPECT_TRUE(showHelp(t.context, "LOAD", HelpSource::kAll));
  // kUsr limits the search to the user file, so its "open" wins over the one in t-cmd.hlp.
  EXPECT_TRUE(showHelp(t.context, "open", HelpSource::kUsr));
  // The gui topic is passed over in favour of the user's command-line topic.
  EXPECT_TRUE(showHelp(t.context, "layout", HelpSource::kAll));
  // No line from t-gui.hlp appears, although that file comes first and defines both "layout" and
  // "open".
  EXPECT_EQ(t.frontEnd.lines(), (Lines{" cmd open text", " my own open", " my layout"}));
  EXPECT_FALSE(showHelp(t.context, "layout", HelpSource::kGui));
  // "about" is in no written file; kGui fails and kAll succeeds, as in the dispatcher test below.
  EXPECT_FALSE(showHelp(t.context, "about", HelpSource::kGui));
  EXPECT_TRUE(showHelp(t.context, "About", HelpSource::kAll));
}

TEST_F(HelpCommandsTest, LongTopicsPauseAfterEvery24thLineAndAt23) {
  struct Case {
    int lines;
    int pauses;
  };
  // Pause counts: 22 lines give 0, 23 and 24 give 1, 47 gives 1 and 48 gives 2.
  for (Case c : {Case{22, 0}, Case{23, 1}, Case{24, 1}, Case{47, 1}, Case{48, 2}}) {
    install({{"t-cmd.hlp", topicWithLines("@cmd long", c.lines)}});
    // Five empty answers stand for the Enter presses, which is more than any case needs.
    t.frontEnd.answers.assign(5, "");
    ASSERT_TRUE(showHelp(t.context, "long", HelpSource::kCmd));
    EXPECT_EQ(pauses(), c.pauses) << c.lines << " lines";
    if (c.pauses > 0) {
      // The first pause follows line 23 or 24, never an earlier one.
      std::size_t pause = t.frontEnd.output.find(" ! Press");
      std::string before = t.frontEnd.output.substr(0, pause);
      // The text before the prompt ends with a newline and a bell.
      EXPECT_TRUE(before.ends_with(c.lines == 23 ? " line 23\n\a" : " line 24\n\a"));
    }
  }
}

TEST_F(HelpCommandsTest, TheStatusTableShowsStartupAndRecentStatus) {
  install({{"t-cmd.hlp", {"@cmd open", " text", "@END"}}});
  int count = 0;
  // A failed lookup changes only the RECENT column for t-cmd.hlp, while AT STARTUP still reads
  // success.
  helpSystem(t.context).file(HelpFileId::kCmd)->findTopic("nothing", count);
  helpStatus(t.context);
  EXPECT_EQ(t.frontEnd.lines(),
            (Lines{"                      STATUS", "            ------------------------------",
                   " FILE       AT STARTUP      RECENT          MESSAGE",
                   " -------------------------------------------------------------------------",
                   " t-gui.hlp  file error      file error      File not found.",
                   " t-cmd.hlp  success         topic error     Topic not found.",
                   " t-sys.hlp  file error      file error      File not found.",
                   " t-usr.hlp  file error      file error      File not found."}));
  // Before the help system is loaded there are no records to report on.
  TestContext fresh;
  // A fresh context never ran initHelpSystem, so the last row shows memory error and no message.
  helpStatus(fresh.context);
  EXPECT_EQ(fresh.frontEnd.lines().back(), " t-usr.hlp  memory error  ");
}

TEST_F(HelpCommandsTest, ReindexNamesEachFileAndLoadsTheNewIndex) {
  writeHelpFile(dir_ + "t-cmd.hlp", {"@cmd open", " text", "@END"});
  // The file has no index yet, so loading it yields no topics.
  initHelpSystem(helpSystem(t.context), t.options());
  EXPECT_TRUE(helpSystem(t.context).file(HelpFileId::kCmd)->topics().empty());
  t.frontEnd.clear();
  // The file name is matched without regard to case, and the new index is loaded straight away.
  reindexHelp(t.context, "CMD");
  Lines lines = t.frontEnd.lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], " " + dir_ + "t-cmd.hlp - Index generated.");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(helpSystem(t.context).file(HelpFileId::kCmd)->topics().size(), 1u);
  EXPECT_EQ(helpSystem(t.context).file(HelpFileId::kCmd)->message(), "Help information loaded.");

  t.frontEnd.clear();
  // A name that matches no file still prints nine lines, the first of them blank.
  reindexHelp(t.context, "foo");
  EXPECT_EQ(t.frontEnd.lines()[0], "");
  EXPECT_EQ(t.frontEnd.lines().size(), 9u);
}

TEST_F(HelpCommandsTest, AFailedReindexIsAnErrorAndKeepsTheLoadedTopics) {
  install({{"t-usr.hlp", {"@cmd mine", "x", "@END"}}});
  const std::string file = dir_ + "t-usr.hlp";
  // These are the exact bytes writeHelpFile produces for the five lines below, so the comparison
  // further down shows the file was left untouched.
  std::string contents = "0 2 cmd mine\r\nnotes\r\n@cmd mine\r\nx\r\n@END\r\n";
  writeHelpFile(file, {"0 2 cmd mine", "notes", "@cmd mine", "x", "@END"});
  reindexHelp(t.context, "usr");
  ASSERT_EQ(t.frontEnd.errors.size(), 1u);
  EXPECT_EQ(t.frontEnd.errors[0], file +
                                      " - Line 2 is text before the first topic (a line "
                                      "beginning with '@'), which indexing would lose; the "
                                      "file was not changed. Put it under a topic header "
                                      "and reindex.");
  EXPECT_EQ(t.frontEnd.output.find("Index generated"), std::string::npos);
  EXPECT_EQ(testing::readFile(file), contents);
  // The topic loaded by install survives the refused reindex.
  EXPECT_EQ(helpSystem(t.context).file(HelpFileId::kUsr)->topics().size(), 1u);
}

TEST_F(HelpCommandsTest, TopicListShowsTwoNamesALineAndMarksGuiTopics) {
  install({{"t-gui.hlp", {"@gui layout", "x", "@END"}},
           {"t-cmd.hlp",
            {"@cmd open", "x", "@cmd \"a very long topic name of 32 ch\"", "x", "@cmd close", "x",
             "@END"}}});
  listHelpTopics(t.context);
  // Names run two to a line, and the second starts in a fixed column, as the 32-character name
  // shows.
  EXPECT_EQ(t.frontEnd.lines(),
            (Lines{"Help topics listed by file. * indicates a topic accessible",
                   "only by the graphical version of the program.", "", "t-gui.hlp topics...", "",
                   " layout*", "", "t-cmd.hlp topics...", "",
                   " open                                  a very long topic name of 32 ch",
                   " close", "", "t-sys.hlp topics...", "", " No topics available. File not found.",
                   "", "t-usr.hlp topics...", "", " No topics available. File not found."}));
  TestContext fresh;
  listHelpTopics(fresh.context);
  // Without a loaded help system, each file reports "memory error" in place of a message.
  EXPECT_EQ(fresh.frontEnd.lines().back(), " No topics available. memory error  ");
}

TEST_F(HelpCommandsTest, TopicListPausesWheneverItsCountReachesAMultipleOf24) {
  // Sixty topics of two lines each, giving 30 listing lines for t-cmd.hlp.
  std::vector<std::string> lines;
  for (int i = 1; i <= 60; ++i) {
    lines.push_back("@cmd t" + std::to_string(i));
    lines.push_back("x");
  }
  lines.push_back("@END");
  install({{"t-cmd.hlp", lines}});
  t.frontEnd.answers.assign(5, "");
  listHelpTopics(t.context);
  // 2 headings, 3 + 1 for t-gui, 3 + 30 for t-cmd, 4 + 4 more: 47 lines. The 24th is the
  // 15th topic line.
  EXPECT_EQ(pauses(), 1);
  std::size_t pause = t.frontEnd.output.find(" ! Press");
  EXPECT_TRUE(t.frontEnd.output.substr(0, pause).ends_with(
      " t29                                   t30\n\a"));
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

TEST(HelpCommand, WithoutHelpFilesPointsToTheStatusButStillShowsAbout) {
  // Nothing has been loaded in this context, so every help file is missing.
  testing::TestContext t;
  dispatchCommand(t.context, "help");
  dispatchCommand(t.context, "? open");
  dispatchCommand(t.context, "usrhelp");
  EXPECT_EQ(t.frontEnd.lines(),
            (Lines{" ERROR: Unable to process help request. Try 'helpstatus'.",
                   " See documentation for information on troubleshooting",
                   " and configuring the help system.", " ERROR: Topic not found. Try 'list help'.",
                   " ERROR: You must provide a topic."}));
  t.frontEnd.clear();
  dispatchCommand(t.context, "help about");
  // "about" is still shown with no files present.
  EXPECT_EQ(t.frontEnd.lines().size(), 12u);
  EXPECT_EQ(t.frontEnd.lines()[2].substr(0, 9), "  TALVEX:");
}

}  // namespace
}  // namespace talvex
