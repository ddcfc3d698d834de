/*
 * Tests line-end conversion at three levels: convertLineEnds over a file at every buffer size,
 * LineEndConverter fed in pieces, and the fileConvert command with its names, mode words, backups
 * and refusals. kMixed holds every line-end form, and kTargets gives its expected result for LF,
 * CR and CR LF. backupName, which fileConvert's backups use, is checked on its own.
 */
#include "files/line_ends.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/command_line.h"
#include "files/output_file.h"
#include "shell/commands/file_commands.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TestContext;
using testing::writeFile;
using Lines = std::vector<std::string>;

// Mixed line ends: CR LF, lone CR, lone LF, an empty CR LF line, LF CR (two line ends), a
// CR at the very end, and bytes that only look special.
const std::string kMixed = "a\r\nb\rc\n\r\nd\n\re\x7f\t\xff\r";

struct Target {
  std::string_view lineEnd;
  std::string expected;
};

// In each target, LF CR gives two line ends, the final lone CR gives one, and the bytes 0x7f, tab
// and 0xff pass unchanged.
const std::vector<Target> kTargets = {
    {"\n", "a\nb\nc\n\nd\n\ne\x7f\t\xff\n"},
    {"\r", "a\rb\rc\r\rd\r\re\x7f\t\xff\r"},
    {"\r\n", "a\r\nb\r\nc\r\n\r\nd\r\n\r\ne\x7f\t\xff\r\n"},
};

std::string convertThroughFile(std::string_view input, std::string_view lineEnd,
                               std::size_t bufferSize) {
  // Fixed names in TempDir: each call overwrites the previous call's files.
  std::string in = (fs::path(::testing::TempDir()) / "le_in.bin").string();
  std::string out = (fs::path(::testing::TempDir()) / "le_out.bin").string();
  writeFile(in, input);
  std::FILE* source = std::fopen(in.c_str(), "rb");
  SafeFileWriter target;
  EXPECT_TRUE(target.open(out));
  EXPECT_TRUE(convertLineEnds(source, target, lineEnd, bufferSize));
  // The output is read only after commit has returned true.
  EXPECT_TRUE(target.commit());
  std::fclose(source);
  return readFile(out);
}

TEST(ConvertLineEnds, EveryLineEndBecomesOneTargetLineEndWhateverTheBufferSize) {
  for (const Target& target : kTargets) {
    // Every buffer size puts the boundaries somewhere else, between CR and LF included.
    for (std::size_t size = 1; size <= kMixed.size() + 1; ++size) {
      EXPECT_EQ(convertThroughFile(kMixed, target.lineEnd, size), target.expected)
          << "buffer " << size;
    }
  }
  // Empty input stays empty, and a text without a line end gets none added.
  EXPECT_EQ(convertThroughFile("", "\r\n", 4), "");
  EXPECT_EQ(convertThroughFile("no line end", "\r\n", 4), "no line end");
}

TEST(LineEndConverter, ACrAtTheEndOfOnePieceWaitsForTheNext) {
  LineEndConverter converter("\n");
  std::string out;
  // The trailing CR is held back, since it may be the first half of a CR LF.
  converter.feed("x\r", out);
  EXPECT_EQ(out, "x");
  // The held CR and the leading LF become one "\n"; then "y\r" holds its CR again.
  converter.feed("\ny\r", out);
  // 'z' shows the held CR was alone, so "\n" comes out before it.
  converter.feed("z", out);
  // finish emits anything still held.
  converter.finish(out);
  EXPECT_EQ(out, "x\ny\nz");
}

TEST(BackupName, ReplacesTheExtension) {
  struct Case {
    std::string_view name, backup;
  };
  // The backup extension is '~' followed by the start of the old one (txt gives ~tx, text gives
  // ~tex, c gives ~c); only the last dot counts, and no extension or an empty one gives .~bk.
  for (Case c : {Case{"data.txt", "data.~tx"}, Case{"notes.c", "notes.~c"},
                 Case{"help.hlp", "help.~hl"}, Case{"ab.cd", "ab.~cd"}, Case{"plain", "plain.~bk"},
                 Case{"dot.", "dot.~bk"}, Case{"a.b.text", "a.b.~tex"}}) {
    EXPECT_EQ(backupName(c.name), c.backup) << c.name;
  }
}

class FileConvertTest : public ::testing::Test {
 protected:
  // Bare file names resolve in the fresh scratch directory.
  void SetUp() override { t.options().dtaDir = dir_; }

  bool run(std::initializer_list<std::string_view> words) {
    TokenArray tokens;
    for (std::string_view word : words) tokens.append(word);
    return fileConvert(t.context, tokens);
  }

  // scratch_ must be declared before dir_, which is initialised from its path; members are
  // initialised in declaration order.
  testing::ScratchDirectory scratch_;
  std::string dir_ = scratch_.path();
  TestContext t;
};

TEST_F(FileConvertTest, InPlaceKeepsABackupOfTheOriginalBytes) {
  writeFile(dir_ + "data.txt", kMixed);
  // In place: the mode word and "format" may surround the name.
  EXPECT_TRUE(run({"data.txt", "unix", "format"}));
  EXPECT_EQ(readFile(dir_ + "data.txt"), kTargets[0].expected);
  EXPECT_EQ(readFile(dir_ + "data.~tx"), kMixed);
  // "format" alone means local format, which here gives CR LF; the backup is overwritten with the
  // first conversion's result.
  EXPECT_TRUE(run({"FORMAT", "data.txt"}));
  EXPECT_EQ(readFile(dir_ + "data.txt"), kTargets[2].expected);
  EXPECT_EQ(readFile(dir_ + "data.~tx"), kTargets[0].expected);
  EXPECT_EQ(t.frontEnd.lines(),
            (Lines{" data.txt converted to Unix format.", " data.txt converted to local format."}));
}

TEST_F(FileConvertTest, TwoNamesConvertTheFirstIntoTheLast) {
  writeFile(dir_ + "a.txt", kMixed);
  EXPECT_TRUE(run({"a.txt", "b.txt", "Mac"}));
  // Of three names, the first is the input and the last the output; the middle one is never
  // created.
  EXPECT_TRUE(run({"dos", "a.txt", "ignored.txt", "c.txt"}));
  EXPECT_EQ(readFile(dir_ + "b.txt"), kTargets[1].expected);
  EXPECT_EQ(readFile(dir_ + "c.txt"), kTargets[2].expected);
  EXPECT_EQ(readFile(dir_ + "a.txt"), kMixed);
  EXPECT_FALSE(fs::exists(dir_ + "ignored.txt"));
  EXPECT_EQ(t.frontEnd.lines(), (Lines{" Mac-format file b.txt created from a.txt.",
                                       " Dos-format file c.txt created from a.txt."}));
}

TEST_F(FileConvertTest, OnlyTheFirstModeWordIsAMode) {
  writeFile(dir_ + "mac", "x\ny");
  // unix is the mode; the second mode word is the (in-place) file name.
  EXPECT_TRUE(run({"unix", "mac"}));
  EXPECT_EQ(t.frontEnd.lines(), (Lines{" mac converted to Unix format."}));
}

TEST_F(FileConvertTest, ReportsWhatCannotBeDoneAndLeavesFilesAlone) {
  writeFile(dir_ + "a.txt", "keep\r\n");
  // Two mode words and no file name.
  EXPECT_FALSE(run({"mac", "format"}));
  // In place, the missing file is first met by the backup step, hence its message.
  EXPECT_FALSE(run({"absent.txt"}));
  EXPECT_FALSE(run({"absent.txt", "out.txt"}));
  EXPECT_FALSE(run({"a.txt", "no/such/dir/out.txt"}));
  // The same file twice would truncate its own input.
  EXPECT_FALSE(run({"a.txt", "./a.txt", "unix"}));
  fs::create_directory(dir_ + "x.~tx");
  writeFile(dir_ + "x.txt", "x\r\n");
  // The backup path is a directory, so the conversion is refused and x.txt stays as it was.
  EXPECT_FALSE(run({"x.txt"}));
  fs::create_directory(dir_ + "folder");
  EXPECT_FALSE(run({"folder", "out.txt"}));
  EXPECT_FALSE(run({"folder"}));
  // A device is no file to convert: it would never end.
  EXPECT_FALSE(run({"/dev/zero", "out.txt"}));
  EXPECT_EQ(readFile(dir_ + "a.txt"), "keep\r\n");
  EXPECT_EQ(readFile(dir_ + "x.txt"), "x\r\n");
  EXPECT_FALSE(fs::exists(dir_ + "out.txt"));
  // One error per failing run, in the order of the runs.
  EXPECT_EQ(t.frontEnd.errors,
            (Lines{"No input filename found.", "Unable to open file for backup: absent.txt",
                   "Unable to open input file: absent.txt",
                   "Unable to open output file: no/such/dir/out.txt",
                   "Input and output are the same file: ./a.txt. Give one name to convert a "
                   "file in place.",
                   "Cannot write " + dir_ + "x.~tx: it is a directory.",
                   "Unable to open input file: folder",
                   "Cannot write " + dir_ + "folder: it is a directory.",
                   "Unable to open input file: /dev/zero"}));
}

}  // namespace
}  // namespace talvex
