/*
 * Tests that SafeFileWriter changes the target only when commit succeeds, keeps the old file's
 * permissions and leaves no other file in its directory. It and writeFileSafely both refuse
 * anything but a regular file. writeFileSafely can also append, writing through a symbolic link to
 * the link's target.
 */
#include "files/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/test_files.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

// Names in the directory other than the given ones: a temporary left behind shows up here.
std::vector<std::string> strayFiles(const fs::path& directory, const std::string& keep) {
  std::vector<std::string> names;
  // Lists only the top level of the directory, comparing file names.
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(SafeFileWriter, TheTargetChangesOnlyOnCommit) {
  testing::ScratchDirectory scratch;
  const fs::path directory = scratch.path();
  const std::string target = (directory / "data.txt").string();
  writeFile(target, "old contents\n");
  ::chmod(target.c_str(), 0640);
  {
    SafeFileWriter abandoned;
    ASSERT_TRUE(abandoned.open(target));
    EXPECT_TRUE(abandoned.write("half of the new"));
  }  // a failure before the commit, as a full disk or an error would cause
  // Dropped without a commit, the writer leaves the old contents and no temporary behind.
  EXPECT_EQ(readFile(target), "old contents\n");
  EXPECT_TRUE(strayFiles(directory, "data.txt").empty());

  SafeFileWriter file;
  ASSERT_TRUE(file.open(target));
  EXPECT_TRUE(file.write("new "));
  EXPECT_TRUE(file.write("contents\n"));
  // Written but not committed, so the target is still the old file.
  EXPECT_EQ(readFile(target), "old contents\n");
  EXPECT_TRUE(file.commit());
  EXPECT_EQ(readFile(target), "new contents\n");
  // The 0640 mode set before the write carries over to the replacement.
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(strayFiles(directory, "data.txt").empty());
}

TEST(SafeFileWriter, OnlyARegularFileIsReplaced) {
  testing::ScratchDirectory scratch;
  const fs::path directory = scratch.path();
  fs::create_directory(directory / "folder");
  SafeFileWriter file;
  // A directory, a device and a path with a missing parent are each refused by open.
  EXPECT_FALSE(file.open((directory / "folder").string()));
  EXPECT_FALSE(file.open("/dev/null"));
  EXPECT_FALSE(file.open((directory / "no" / "such.txt").string()));
  // writeFileSafely reports the same refusal as kNotOpened and leaves the directory in place.
  EXPECT_EQ(writeFileSafely((directory / "folder").string(), "x", false), WriteOutcome::kNotOpened);
  EXPECT_TRUE(fs::is_directory(directory / "folder"));
}

TEST(WriteFileSafely, WritesAnewOrAppendsThroughALink) {
  testing::ScratchDirectory scratch;
  const fs::path directory = scratch.path();
  const std::string target = (directory / "log.txt").string();
  EXPECT_EQ(writeFileSafely(target, "one\n", false), WriteOutcome::kWritten);
  EXPECT_EQ(writeFileSafely(target, "two\n", true), WriteOutcome::kWritten);
  EXPECT_EQ(readFile(target), "one\ntwo\n");
  fs::create_symlink(target, directory / "link.txt");
  // Appending through the link writes to its target and leaves the link a link.
  EXPECT_EQ(writeFileSafely((directory / "link.txt").string(), "three\n", true),
            WriteOutcome::kWritten);
  EXPECT_TRUE(fs::is_symlink(directory / "link.txt"));
  EXPECT_EQ(readFile(target), "one\ntwo\nthree\n");
}

}  // namespace
}  // namespace talvex
