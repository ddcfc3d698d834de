/*
 * Tests the wildcard matcher and listDirectory, which prints a heading for the chosen directory
 * and the search mask, then the matching subdirectories in brackets and the matching files, each
 * group under its own heading. ListingTest gives every test an empty directory named after the
 * test, removed both before and after it, and touch creates one-byte files there. The recording
 * front end captures the printed lines and supplies queued answers to pause prompts.
 */
#include "files/directory_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/recording_front_end.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using testing::TestContext;
using Lines = std::vector<std::string>;

TEST(MatchesWildcard, FollowsTheUsualRules) {
  struct Case {
    std::string_view mask, name;
    bool matches;
  };
  // ? matches exactly one character and * matches any run, including none. Matching is
  // case-sensitive. "*.*" matches a name with no dot, and an empty mask matches nothing.
  for (Case c :
       {Case{"*.*", "README", true}, Case{"*.*", "a.txt", true}, Case{"*.txt", "a.txt", true},
        Case{"*.txt", "a.txt.bak", false}, Case{"*.txt", "a.TXT", false},
        Case{"?.hlp", "t.hlp", true}, Case{"?.hlp", "tt.hlp", false},
        Case{"t-*.hlp", "t-cmd.hlp", true}, Case{"*", "", true}, Case{"a*b*c", "aXbYbZc", true},
        Case{"a*b*c", "aXbYbZ", false}, Case{"data.txt", "data.txt", true}, Case{"", "x", false},
        Case{"**a", "bba", true}}) {
    EXPECT_EQ(matchesWildcard(c.mask, c.name), c.matches) << c.mask << " " << c.name;
  }
}

class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing slash matters, because headings print dir_ as it stands and the absent paths
    // are built by appending to it.
    dir_ = (fs::path(::testing::TempDir()) /
            ("dir_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
               .string() +
           "/";
    // Removing the directory first clears anything left by an earlier run that never reached
    // TearDown.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void touch(const std::string& name) { std::ofstream(dir_ + name) << "x"; }

  std::string dir_;
  TestContext t;
};

TEST_F(ListingTest, ListsMatchingSubdirectoriesFirstThenFiles) {
  fs::create_directory(dir_ + "sub.txt");
  touch("one.txt");
  touch("two.dat");
  t.options().dtaDir = dir_;
  // sub.txt is a directory matching *.txt, so it appears in brackets before the files. two.dat
  // does not match and is left out.
  listDirectory(t.context, "dta", "*.txt");
  EXPECT_EQ(t.frontEnd.lines(),
            (Lines{"Data directory is: " + dir_, "Search mask: *.txt", "", "directories...",
                   " [sub.txt]", "", "files...", " one.txt"}));

  t.frontEnd.clear();
  // With a path inside the mask, the listing shows files from that path: two.dat in dir_ matches
  // t*. The sys heading names no directory, and the mask is echoed as given.
  listDirectory(t.context, "sys", dir_ + "t*");
  EXPECT_EQ(t.frontEnd.lines(), (Lines{"User-specified system (not program) directory...",
                                       "Search mask: " + dir_ + "t*", "", "directories...", "",
                                       "files...", " two.dat"}));
}

TEST_F(ListingTest, EachDirectoryHasItsHeadingAndAMissingOneListsNothing) {
  t.options().prgDir = dir_ + "absent/";
  t.options().usrDir = dir_ + "absent/";
  t.options().tmpDir = dir_ + "absent/";
  t.options().wrkDir = dir_ + "absent/";
  std::string absent = dir_ + "absent/";
  struct Case {
    std::string_view which;
    std::string heading;
  };
  for (const Case& c :
       {Case{"prg", "Program directory is: " + absent}, Case{"usr", "User directory is: " + absent},
        Case{"tmp", "Temporary, or scratch, directory is: " + absent},
        Case{"wrk", "Current, or working, directory is: " + absent}}) {
    t.frontEnd.clear();
    // An empty mask is shown as *.*. A directory that does not exist still gets both group
    // headings, with nothing under either.
    listDirectory(t.context, c.which, "");
    EXPECT_EQ(t.frontEnd.lines(),
              (Lines{c.heading, "Search mask: *.*", "", "directories...", "", "files..."}));
  }
}

TEST_F(ListingTest, AFiftyLineListingPausesAfterLines24And48) {
  // 2 heading lines, 2 + 2 section lines, 44 files: 50 lines.
  for (int i = 0; i < 44; ++i) touch("f" + std::to_string(i));
  t.options().dtaDir = dir_;
  // Three empty answers are queued, and each pause uses one, so the single one left at the end
  // proves there were exactly two pauses.
  t.frontEnd.answers.assign(3, "");
  listDirectory(t.context, "dta", "");
  Lines lines = t.frontEnd.lines();
  // The pause prompt and the line break after it add one line after each pause.
  ASSERT_EQ(lines.size(), 52u);
  // Indices 0–23 are the first 24 listing lines and 24 is the first prompt. Indices 25–48 are the
  // next 24 lines, 49 is the second prompt, and 50–51 are the last two lines, which makes 52
  // lines.
  EXPECT_EQ(lines[24], " ! Press <Enter> to continue...");
  EXPECT_EQ(lines[49], " ! Press <Enter> to continue...");
  EXPECT_EQ(t.frontEnd.answers.size(), 1u);  // two of the three answers were read
}

}  // namespace
}  // namespace talvex
