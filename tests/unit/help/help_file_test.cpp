/*
 * Tests HelpFile, which reads a .hlp file of topics, each a line starting @cmd or @gui followed by
 * its text up to the next header or @END, after an index of lines giving offset, line count and
 * header. Built with true it rebuilds that index, rewriting the file in CR LF and leaving a .~hl
 * file beside it; built with false it only reads the index the file holds. findTopic looks a
 * request up by name or synonym and text() returns the lines found, while status() and message()
 * report each fault. The last tests cover initHelpSystem's choice of directory and the shipped
 * help files, checked against their own index and the whole command vocabulary.
 */
#include "help/help_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/analysis_registry.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

// Joins lines with CR LF after each.
std::string crlf(std::initializer_list<std::string_view> lines) {
  // Every line, the last included, ends in CR LF, as the indexed files do.
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

class HelpFileTest : public ::testing::Test {
 protected:
  // A path inside this test's own scratch directory.
  std::string path(std::string_view name) const { return (dir_ / name).string(); }

  testing::ScratchDirectory scratch_;
  // dir_ is initialized after scratch_, in declaration order, so scratch_ exists when its path is
  // read.
  fs::path dir_ = scratch_.path();
};

// Two topics of known sizes: five lines of ten characters, then two lines.
const std::string kTwoTopics =
    crlf({"@cmd open load read", "0123456789", "0123456789", "0123456789", "0123456789",
          "0123456789", "@cmd close", "close one", "close two", "@END"});

TEST_F(HelpFileTest, GeneratesTheIndexWithOffsetsCountingTwoBytesPerLineEnd) {
  std::string file = path("t-cmd.hlp");
  writeFile(file, kTwoTopics);
  // Offsets count from the first header line, not from the start of the file, and the count is the
  // topic's text lines, 5 and 2.
  HelpFile help(file, true);
  EXPECT_EQ(help.status(), HelpStatus::kSuccess);
  EXPECT_EQ(help.message(), "Help information loaded.");
  // 19 + 2 bytes of the first header and 5 x (10 + 2) of its text.
  EXPECT_EQ(readFile(file), crlf({"0 5 cmd open load read", "81 2 cmd close"}) + kTwoTopics);
  EXPECT_TRUE(fs::exists(path("t-cmd.~hl")));
  ASSERT_EQ(help.topics().size(), 2u);
  EXPECT_EQ(help.topics()[1].offset, 81);
  // Synonyms are kept with a blank at each end and between them.
  EXPECT_EQ(help.topics()[0].synonyms, " load read ");
  // The index takes 24 + 16 bytes: lines of 22 and 14 characters plus two for each line end.
  EXPECT_EQ(help.indexSize(), 24 + 16);
}

TEST_F(HelpFileTest, ReindexingReplacesAnOldIndexAndKeepsTheTopics) {
  std::string file = path("t-usr.hlp");
  // Two stale entries stand in front; indexing drops them rather than adding to them.
  writeFile(file, crlf({"9 9 cmd stale", "3 1 cmd older"}) + kTwoTopics);
  HelpFile help(file, true);
  EXPECT_EQ(readFile(file), crlf({"0 5 cmd open load read", "81 2 cmd close"}) + kTwoTopics);
  // A file with LF line ends comes out with CR LF, and a second run changes nothing.
  std::string lf = kTwoTopics;
  std::erase(lf, '\r');
  writeFile(file, lf);
  // generateIndex can run again on the same object after the file has changed.
  help.generateIndex();
  std::string once = readFile(file);
  help.generateIndex();
  EXPECT_EQ(readFile(file), once);
  EXPECT_EQ(once, crlf({"0 5 cmd open load read", "81 2 cmd close"}) + kTwoTopics);
}

TEST_F(HelpFileTest, FindsTopicsByNameOrWholeSynonymInAnyLetterCase) {
  std::string file = path("t-cmd.hlp");
  writeFile(file, kTwoTopics);
  HelpFile help(file, true);
  int count = 0;
  // Name and synonyms match in any letter case, and count returns the 5 text lines.
  for (std::string_view request : {"open", "OPEN", "load", "Read"}) {
    ASSERT_EQ(help.findTopic(request, count), HelpStatus::kSuccess) << request;
    EXPECT_EQ(count, 5);
    EXPECT_EQ(help.text(), std::vector<std::string>(5, "0123456789"));
  }
  ASSERT_EQ(help.findTopic("close", count), HelpStatus::kSuccess);
  EXPECT_EQ(help.text(), (std::vector<std::string>{"close one", "close two"}));
  // Part of a word, an extra word, the @END marker and an empty request all fail with Topic not
  // found.
  for (std::string_view request : {"loa", "load read x", "end", ""}) {
    EXPECT_EQ(help.findTopic(request, count), HelpStatus::kTopicError) << request;
    EXPECT_EQ(help.message(), "Topic not found.");
  }
  // Several words can match consecutive synonyms.
  EXPECT_EQ(help.findTopic("load read", count), HelpStatus::kSuccess);
}

TEST_F(HelpFileTest, AQuotedPhraseIsTheNameAndGuiTopicsComeBackAsRunningText) {
  std::string file = path("t-gui.hlp");
  // The quoted phrase, its blank kept, is the name, and files its synonym.
  writeFile(file, crlf({"@cmd \"data files\" files", "text", "@gui layout", "  first line",
                        "second line", "", "!own line", "last", "@END"}));
  HelpFile help(file, true);
  int count = 0;
  ASSERT_EQ(help.findTopic("Data Files", count), HelpStatus::kSuccess);
  EXPECT_EQ(help.topics()[0].name, "data files");
  EXPECT_EQ(help.topics()[0].synonyms, " files ");
  ASSERT_EQ(help.findTopic("layout", count), HelpStatus::kSuccess);
  // A gui topic gives its 5 text lines as a negative count, and comes back as one running text:
  // leading blanks dropped, lines joined by a blank, the empty line and the ! line making three
  // line breaks before own line, the ! dropped.
  EXPECT_EQ(count, -5);
  EXPECT_EQ(help.text(), (std::vector<std::string>{"first line second line\n\n\nown line last"}));
}

TEST_F(HelpFileTest, AFileWithoutIndexHasNoTopicsUntilIndexed) {
  std::string file = path("t-sys.hlp");
  writeFile(file, kTwoTopics);
  // Built with false, an unindexed file loads with success but has no topics, so lookup fails with
  // Nothing in topic list.
  HelpFile help(file, false);
  EXPECT_EQ(help.status(), HelpStatus::kSuccess);
  EXPECT_TRUE(help.topics().empty());
  int count = 0;
  EXPECT_EQ(help.findTopic("open", count), HelpStatus::kTopicError);
  EXPECT_EQ(help.message(), "Nothing in topic list.");
}

TEST_F(HelpFileTest, ALastTopicWithoutEndLineIsStillIndexed) {
  std::string file = path("t-usr.hlp");
  // Without @END the last topic runs to the end of the file.
  writeFile(file, crlf({"@cmd first", "a", "@cmd mine", "b", "c"}));
  HelpFile help(file, true);
  int count = 0;
  ASSERT_EQ(help.findTopic("mine", count), HelpStatus::kSuccess);
  EXPECT_EQ(help.text(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(HelpFileTest, ReportsFileAndIndexProblemsInItsStatus) {
  struct Case {
    std::string name;
    std::string contents;
    HelpStatus status;
    std::string message;
  };
  // The name must end in .hlp in lower case; an index whose count is no number, whose kind is txt,
  // with no header after it, or with a negative offset is refused, and no topics are kept.
  std::vector<Case> cases = {
      {"t-usr.txt", "@END\r\n", HelpStatus::kFileError,
       "Invalid filename - " + path("t-usr.txt") + "  Help file must end in '.hlp'"},
      {"t-usr.HLP", "@END\r\n", HelpStatus::kFileError,
       "Invalid filename - " + path("t-usr.HLP") + "  Help file must end in '.hlp'"},
      {"absent.hlp", "", HelpStatus::kFileError, "File not found."},
      {"bad1.hlp", crlf({"0 x cmd open", "@cmd open", "@END"}), HelpStatus::kIndexingError,
       "Error parsing help index."},
      {"bad2.hlp", crlf({"0 1 txt open", "@cmd open", "@END"}), HelpStatus::kIndexingError,
       "Error parsing help index."},
      {"bad3.hlp", crlf({"0 1 cmd open"}), HelpStatus::kIndexingError, "Error parsing help index."},
      {"bad4.hlp", crlf({"-4 1 cmd open", "@cmd open", "@END"}), HelpStatus::kIndexingError,
       "Error parsing help index."},
  };
  for (const Case& c : cases) {
    if (c.name != "absent.hlp") writeFile(path(c.name), c.contents);
    HelpFile help(path(c.name), false);
    EXPECT_EQ(help.status(), c.status) << c.name;
    EXPECT_EQ(help.message(), c.message) << c.name;
    EXPECT_TRUE(help.topics().empty()) << c.name;
  }
  // A path of 304 characters gets its own message.
  HelpFile tooLong(std::string(300, 'a') + ".hlp", false);
  EXPECT_EQ(tooLong.message(), "Path of help file too long.");
}

// Indexing rewrites the file; a line it could only keep cut leaves the file as it was.
TEST_F(HelpFileTest, AnOverlongLineStopsIndexingAndLeavesTheFileAlone) {
  std::string file = path("t-usr.hlp");
  // 5000 characters, far over the 1023 the message names.
  std::string contents = crlf({"@cmd open", std::string(5000, 'x'), "@END"});
  writeFile(file, contents);
  HelpFile help(file, true);
  EXPECT_EQ(help.status(), HelpStatus::kIndexingError);
  EXPECT_EQ(help.message(),
            "A line of the help file is longer than 1023 characters; the file was not indexed.");
  EXPECT_EQ(readFile(file), contents);
}

TEST_F(HelpFileTest, AStaleIndexShowsNoMoreThanTheFileHolds) {
  std::string file = path("t-usr.hlp");
  // Both entries are stale: offset 500 lies past the end of the file, and offset 2 with a count of
  // 1000000 runs out long before.
  writeFile(file, crlf({"500 40 cmd far", "2 1000000 cmd many"}) + kTwoTopics);
  HelpFile help(file, false);
  int count = 0;
  ASSERT_EQ(help.findTopic("far", count), HelpStatus::kSuccess);
  // A topic past the end gives no lines, and the huge count yields only the 9 lines the file holds
  // from offset 2.
  EXPECT_TRUE(help.text().empty());
  ASSERT_EQ(help.findTopic("many", count), HelpStatus::kSuccess);
  EXPECT_EQ(help.text().size(), 9u);
}

TEST_F(HelpFileTest, TheSystemFallsBackToTheShippedFilesOnlyWhileThePrgDirIsTheDefault) {
  testing::TestContext t;
  // The first shipped directory does not exist, so only the second can supply the files.
  helpSystem(t.context).shippedDirectories = {path("none/"), std::string(TALVEX_HELP_DIR) + "/"};
  std::string workingDirectory = fs::current_path().string();
  // During initHelpSystem the working directory is the scratch directory, which holds no help
  // files, and it is restored right after.
  fs::current_path(dir_);
  initHelpSystem(helpSystem(t.context), t.options());
  fs::current_path(workingDirectory);
  EXPECT_EQ(helpSystem(t.context).file(HelpFileId::kCmd)->path(),
            std::string(TALVEX_HELP_DIR) + "/t-cmd.hlp");
  // Slot 1 loaded its file and slot 3 found none.
  EXPECT_EQ(helpSystem(t.context).statusAtStartup[1], HelpStatus::kSuccess);
  EXPECT_EQ(helpSystem(t.context).statusAtStartup[3], HelpStatus::kFileError);

  // Once prgDir is set away from its default, the shipped directories are not tried and the absent
  // file is reported.
  t.options().prgDir = path("elsewhere/");
  initHelpSystem(helpSystem(t.context), t.options());
  EXPECT_EQ(helpSystem(t.context).file(HelpFileId::kCmd)->path(), path("elsewhere/t-cmd.hlp"));
  EXPECT_EQ(helpSystem(t.context).file(HelpFileId::kCmd)->message(), "File not found.");
}

// The shipped files, checked byte by byte: each index entry must point at its own header
// line, and the index must count exactly the bytes before the first header.
TEST(ShippedHelp, EveryIndexEntryPointsAtItsHeaderLine) {
  // t-usr.hlp is skipped; every other listed file must exist and be non-empty.
  for (std::string_view name : kHelpFileNames) {
    if (name == "t-usr.hlp") continue;
    std::string bytes = readFile(std::string(TALVEX_HELP_DIR) + "/" + std::string(name));
    ASSERT_FALSE(bytes.empty()) << name;
    // The index is everything up to the CR LF before the first line starting with @, and
    // firstHeader is the offset of that @.
    std::size_t firstHeader = bytes.find("\r\n@") + 2;
    std::string index = bytes.substr(0, firstHeader);
    std::istringstream lines(index);
    std::string line;
    int entries = 0;
    // Lines are split on LF, so each must still end in CR; offset and count are read, and the
    // rest, less its leading blank, is the header text.
    while (std::getline(lines, line)) {
      ASSERT_TRUE(line.ends_with('\r')) << name << ": " << line;
      line.pop_back();
      std::istringstream fields(line);
      long offset = 0;
      int count = 0;
      fields >> offset >> count;
      std::string header;
      std::getline(fields, header);
      header = header.substr(1);
      std::string expected = "@" + header + "\r\n";
      // The offset, counted from firstHeader, must land exactly on @, the header and CR LF.
      ASSERT_EQ(bytes.compare(firstHeader + offset, expected.size(), expected), 0)
          << name << ": " << line;
      ++entries;
    }
    EXPECT_GT(entries, 0) << name;
    // The first LF must follow the first CR, and the file must hold as many CR as LF.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << name;
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'),
              std::count(bytes.begin(), bytes.end(), '\r'))
        << name << " must end every line in CR LF";
  }
}

TEST_F(HelpFileTest, ReindexingTheShippedFilesReproducesThemByteForByte) {
  // Indexing each shipped file must give back its exact bytes, so the shipped index is the one
  // indexing writes.
  for (std::string_view name : {"t-gui.hlp", "t-cmd.hlp", "t-sys.hlp"}) {
    std::string shipped = readFile(std::string(TALVEX_HELP_DIR) + "/" + std::string(name));
    writeFile(path(name), shipped);
    HelpFile help(path(name), true);
    EXPECT_EQ(help.status(), HelpStatus::kSuccess) << name;
    EXPECT_EQ(readFile(path(name)), shipped) << name;
  }
}

TEST(ShippedHelp, EveryCommandAndSettingHasATopicInTheCommandHelp) {
  // Opened without indexing, so the shipped index itself is searched.
  HelpFile help(std::string(TALVEX_HELP_DIR) + "/t-cmd.hlp", false);
  ASSERT_EQ(help.status(), HelpStatus::kSuccess) << help.message();
  std::vector<std::string> requests;
  // Requests gather every command table name, every analysis word, a fixed list of command words,
  // and each list or set item both bare and after set.
  for (const CommandRow& row : commandTable()) requests.emplace_back(row.name);
  for (const AnalysisEntry& module : analysisEntries()) {
    for (std::string_view word : module.words) requests.emplace_back(word);
  }
  // The whole command vocabulary, also the commands whose handlers live elsewhere.
  for (std::string_view word :
       {"set",    "list",        "l",          "open",     "import",          "imp",
        "append", "save",        "saveas",     "save as",  "export",          "exp",
        "close",  "group",       "ungroup",    "label",    "superimposition", "super",
        "efa",    "ptest",       "pmiss",      "pmissing", "promote",         "demote",
        "delete", "makemissing", "addmissing", "swap",     "reflect",         "rotate"}) {
    requests.emplace_back(word);
  }
  // Every item of list set and list list, asked for as a researcher would.
  for (std::string_view item :
       {"asktoreplace", "case",     "config",        "decplaces",     "degrees",
        "dtadir",       "efa",      "fieldwidth",    "filemode",      "fullprecision",
        "infinity",     "missing",  "ptest",         "pmissing",      "prgdir",
        "radians",      "realzero", "savegroups",    "silentrunning", "superimposition",
        "tmpdir",       "usrdir",   "verboseoutput", "wrkdir",        "stealth",
        "batchdebug",   "commands", "data",          "dirs",          "groups",
        "help",         "links",    "list",          "measurements",  "object",
        "objects",      "set"}) {
    requests.emplace_back(item);
    requests.push_back("set " + std::string(item));
  }
  for (std::string_view request :
       {"list help", "list commands", "list object", "list data", "list dirs", "list fieldwidth",
        "set superimposition", "list superimposition", "set efa", "list efa", "set ptest",
        "list ptest", "set pmissing", "list pmissing", "dir", "export", "import", "load"}) {
    requests.emplace_back(request);
  }
  // These set forms are skipped; their bare items are still checked.
  std::vector<std::string> setItemsWithoutSetTopic = {
      "set commands", "set data",         "set dirs",   "set groups",  "set help", "set links",
      "set list",     "set measurements", "set object", "set objects", "set set"};
  for (const std::string& request : requests) {
    if (std::find(setItemsWithoutSetTopic.begin(), setItemsWithoutSetTopic.end(), request) !=
        setItemsWithoutSetTopic.end()) {
      continue;
    }
    int count = 0;
    // Each request must find a topic with a positive count, as the cmd topics above give.
    EXPECT_EQ(help.findTopic(request, count), HelpStatus::kSuccess) << request;
    EXPECT_GT(count, 0) << request;
  }
}

}  // namespace
}  // namespace talvex
