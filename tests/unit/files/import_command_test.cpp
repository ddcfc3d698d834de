/*
 * Drives the import command end to end through dispatchCommand, and the lower pieces it rests on:
 * reading input files, scanning text with true line numbers, and loading published TPS files when
 * they are present. Each test builds a Session or TestContext whose recording front end collects
 * output, errors and scripted answers, and the assertions read those and the resulting DataSet.
 * Files come from writeImportFile, which prefixes names with the suite and test name, so
 * Session::name must rebuild that prefix to refer to them relative to the data directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/import/format_table.h"
#include "files/input_file.h"
#include "files/text_scanner.h"
#include "import_test_support.h"
#include "shell/dispatcher.h"

namespace talvex {
namespace {

using testing::TestContext;
using testing::writeImportFile;

// A session whose data directory is the test's temporary directory.
struct Session {
  TestContext t;
  // With the data directory at TempDir, the relative names from name() resolve to the files
  // writeImportFile wrote there.
  Session() { t.options().dtaDir = ::testing::TempDir(); }
  void run(const std::string& line) { dispatchCommand(t.context, line); }
  DataSet* data() { return t.options().dataSet.get(); }
  // The name writeImportFile gives FILE, relative to the data directory.
  std::string name(const std::string& file) const {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Must match writeImportFile's prefix exactly: suite ImportCommand, test X and file "w.tps"
    // give "ImportCommand_X_w.tps".
    return test->test_suite_name() + std::string("_") + test->name() + "_" + file;
  }
};

TEST(ImportCommand, KeywordMayStandAnywhereAndTheLoadIsListed) {
  // Keyword first, an abbreviated command with the format after the file, and a long mixed-case
  // format word; each form gets a fresh Session, so an earlier load never raises a replace
  // question.
  for (const char* form : {"import tps %s", "imp %s TPS", "import TpSpline %s"}) {
    Session s;
    // Two LM=1 blocks of one point each give two objects of two coordinates, hence "2
    // 2-dimensional objects".
    writeImportFile("w.tps", "LM=1\n1 2\nLM=1\n3 4\n");
    char line[512];
    std::snprintf(line, sizeof line, form, s.name("w.tps").c_str());
    s.run(line);
    ASSERT_NE(s.data(), nullptr) << form << s.t.frontEnd.output;
    EXPECT_EQ(s.data()->objectCount(), 2);
    EXPECT_NE(s.t.frontEnd.output.find("2 2-dimensional objects loaded from"), std::string::npos);
    // Imported data are no native file: "save" alone must not write over the TPS file.
    EXPECT_FALSE(s.data()->nativeSource);
  }
}

TEST(ImportCommand, AFaultyLineIsRefusedBeforeTheDataAreTouched) {
  struct Case {
    std::string line;
    std::string error;
  } cases[] = {
      {"import", "See 'help import' for command syntax."},
      {"import tps", "See 'help import' for command syntax."},
      {"import wings.tps other.tps", "No file-format specification found."},
      {"import tps extra wings.tps", "Unrecognized import parameter (extra)."},
      {"import rkd points curves f.txt", "Ambiguous point/curve specification."},
      {"import rkd pts=3", "Cannot find filename."},
      {"import ntsys dim=x f.nts", "Invalid dimensionality specification."},
      {"import ntsys 3d", "Cannot find filename."},
  };
  for (const Case& c : cases) {
    Session s;
    // One object is loaded first, so each refused line can be checked against data that already
    // exist.
    writeImportFile("a.tps", "LM=1\n1 2\n");
    s.run("import tps " + s.name("a.tps"));
    ASSERT_NE(s.data(), nullptr);
    // Cleared so that only the faulty line's messages are counted.
    s.t.frontEnd.clear();
    // No answer is scripted: a question asked would read end of input and refuse.
    s.run(c.line);
    // Exactly one error, the one from the table, and nothing more.
    EXPECT_EQ(s.t.frontEnd.errors, std::vector<std::string>{c.error}) << c.line;
    // No "Replace?" prompt means the line was refused before the command reached the existing
    // data.
    EXPECT_EQ(s.t.frontEnd.output.find("Replace?"), std::string::npos) << c.line;
    ASSERT_NE(s.data(), nullptr) << c.line;
    EXPECT_EQ(s.data()->objectCount(), 1) << c.line;
  }
}

TEST(ImportCommand, ReplacesOnlyWhenAllowedAndAFailedReadKeepsTheCurrentData) {
  Session s;
  writeImportFile("a.tps", "LM=1\n1 2\n");
  writeImportFile("bad.tps", "LM=1\n1 2\nLM=2\n1 2\n");
  s.run("import tps " + s.name("a.tps"));
  // Answering "n" to the replace question keeps bad.tps from being read at all.
  s.t.frontEnd.answers = {"n"};
  s.run("import tps " + s.name("bad.tps"));
  EXPECT_NE(s.t.frontEnd.output.find(" New file not opened. Current data retained."),
            std::string::npos);
  ASSERT_NE(s.data(), nullptr);
  s.t.frontEnd.answers = {"y"};
  s.run("import tps " + s.name("bad.tps"));
  EXPECT_EQ(s.t.frontEnd.errors.back(), "Problem reading coordinates around line 4.");
  ASSERT_NE(s.data(), nullptr);
  // A failed read, even after consent to replace, leaves the first object with its point (1, 2).
  EXPECT_EQ(s.data()->objectCount(), 1);
  EXPECT_EQ(s.data()->objectAt(1)->pointAt(1)->coords, (std::vector<double>{1, 2}));
}

TEST(ImportCommand, AnImageBecomesOneObjectAndKeepsItsName) {
  // A data directory given relative to the working directory, as users usually set it.
  Session s;
  std::filesystem::path previous = std::filesystem::current_path();
  // The relative directory below resolves against TempDir; the old directory is restored before
  // any ASSERT, since a failing ASSERT returns at once and would leave later tests in the wrong
  // directory.
  std::filesystem::current_path(::testing::TempDir());
  // A per-test relative directory name ending in '/', so concatenation with "photo.bmp" gives a
  // path inside it.
  std::string directory = s.name("images/");
  std::filesystem::create_directories(directory);
  std::filesystem::copy_file(std::string(TALVEX_TEST_DATA_DIR) + "/photo.bmp",
                             directory + "photo.bmp",
                             std::filesystem::copy_options::overwrite_existing);
  s.t.options().dtaDir = directory;
  s.run("import bmp photo.bmp");
  std::filesystem::current_path(previous);
  ASSERT_NE(s.data(), nullptr) << s.t.frontEnd.output;
  ASSERT_EQ(s.data()->objectCount(), 1);
  const DataObject& o = *s.data()->objectAt(1);
  // The image yields an object with no points and one image entry.
  EXPECT_EQ(o.points.count(), 0);
  ASSERT_EQ(o.images.size(), 1u);
  EXPECT_EQ(o.images[0].label, "Imported bitmap");
  EXPECT_EQ(o.images[0].kind, ImageKind::kBmp);
  // Image names are looked up in the data directory: the name must not carry it again.
  EXPECT_EQ(o.images[0].fileName, "photo.bmp");
  EXPECT_EQ(s.t.frontEnd.output.find("IMAGE ERROR"), std::string::npos) << s.t.frontEnd.output;
  EXPECT_TRUE(s.t.frontEnd.errors.empty());
}

TEST(InputFile, OnlyRegularFilesAreRead) {
  TestContext t;
  std::string directory = ::testing::TempDir();
  std::string fifo = directory + "import_test_fifo";
  ::unlink(fifo.c_str());
  // The unlink above removes a leftover FIFO from an earlier run, since mkfifo fails on an
  // existing path.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A directory, a FIFO (with no writer, opening it for reading would block), a character device
  // and a missing file: each must be refused.
  for (const std::string& path :
       {directory, fifo, std::string("/dev/null"), directory + "no_such_file.tps"}) {
    t.frontEnd.clear();
    InputText contents;
    EXPECT_FALSE(readInputFile(t.ui(), path, contents)) << path;
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{"Unable to open input file - " + path});
    DataSet set;
    t.frontEnd.clear();
    // Format 8 through LoadDataFile must refuse the same paths, with one error each.
    EXPECT_FALSE(LoadDataFile(t.context, path, 8, set)) << path;
    EXPECT_EQ(t.frontEnd.errors.size(), 1u) << path;
  }
  ::unlink(fifo.c_str());
  // A NUL and a CR LF must come back byte for byte: the read neither stops at NUL nor converts
  // line ends.
  std::string path = writeImportFile("bytes.txt", std::string("a\0b\r\n", 5));
  InputText contents;
  ASSERT_TRUE(readInputFile(t.ui(), path, contents));
  EXPECT_EQ(contents.view(), std::string_view("a\0b\r\n", 5));
}

TEST(TextScanner, LinesTokensAndTrueLineNumbers) {
  TextScanner s("one two\r\n\r\n  three\nlast");
  EXPECT_EQ(s.nextToken(), "one");
  EXPECT_EQ(s.lineNumber(), 1u);
  std::string_view line;
  ASSERT_TRUE(s.nextLine(line));
  // nextLine returns the rest of the current line after the token, leading blank kept and line end
  // stripped.
  EXPECT_EQ(line, " two");
  EXPECT_EQ(s.lineNumber(), 1u);  // just after its line end, still the line read
  ASSERT_TRUE(s.nextLine(line));
  // The second "\r\n" is an empty line of its own.
  EXPECT_EQ(line, "");
  EXPECT_EQ(s.nextToken(), "three");
  EXPECT_EQ(s.lineNumber(), 3u);
  // nextNonBlankChar consumes the 'l', so the following nextLine yields "ast"; a last line with no
  // line end is still returned.
  EXPECT_EQ(s.nextNonBlankChar(), 'l');
  EXPECT_EQ(s.lineNumber(), 4u);
  ASSERT_TRUE(s.nextLine(line));
  EXPECT_EQ(line, "ast");
  EXPECT_FALSE(s.nextLine(line));
  // At end of text nextNonBlankChar gives -1.
  EXPECT_EQ(s.nextNonBlankChar(), -1);
}

// The files researchers published, when this machine has them: counts, coordinates, scales
// and missing points as a researcher expects them.
TEST(RealFiles, ImportWithTheirCountsAndValues) {
  // Beside the repository, or beside the folder of the work trees.
  std::string folder;
  // Both places are checked; when both hold the files, the deeper one wins because it is tried
  // last.
  for (const char* up : {"/../../../shared/realfiles/", "/../../../../shared/realfiles/"}) {
    std::string candidate = std::string(TALVEX_TEST_DATA_DIR) + up;
    if (std::filesystem::exists(candidate + "SOURCES.md")) folder = candidate;
  }
  if (folder.empty()) GTEST_SKIP() << "the published files are not on this machine";
  struct Expected {
    const char* file;
    int objects;
    int points;
    int curves;
  } files[] = {
      {"bee_wings.TPS", 445, 9, 0},           {"ktch_trilobite_cephala.tps", 300, 16, 4},
      {"momocs_outlines.tps", 2, 0, 1},       {"momocs_lm.tps", 2, 5, 0},
      {"orthetrum_forewing.tps", 120, 20, 0},
  };
  for (const Expected& e : files) {
    TestContext t;
    DataSet set;
    // Every object in a file must have the same point and curve counts as listed.
    ASSERT_TRUE(LoadDataFile(t.context, folder + e.file, 8, set)) << e.file << t.frontEnd.output;
    ASSERT_EQ(set.objectCount(), e.objects) << e.file;
    for (const auto& o : set.objects) {
      EXPECT_EQ(o->points.count(), e.points) << e.file;
      EXPECT_EQ(o->curves.count(), e.curves) << e.file;
    }
  }
  TestContext t;
  DataSet lm;
  ASSERT_TRUE(LoadDataFile(t.context, folder + "momocs_lm.tps", 8, lm));
  EXPECT_DOUBLE_EQ(lm.objectAt(1)->pointAt(1)->coords[0], 726.0 * 0.1234567);
  EXPECT_DOUBLE_EQ(lm.objectAt(2)->pointAt(1)->coords[0], 726.0 * 0.7654321);
  // SCALE= on 325 of the 445 bees: none is applied, so that the sample is in one unit, unless
  // asked (format 13, "import tps scale=apply"), when the 120 without it keep their pixels.
  auto unscaledBees = [](const DataSet& bees) {
    int unscaled = 0;
    // A first x above 100 is taken as still in pixels; each comparison adds 0 or 1.
    for (const auto& o : bees.objects) unscaled += o->pointAt(1)->coords[0] > 100.0;
    return unscaled;
  };
  t.frontEnd.clear();
  DataSet bees;
  ASSERT_TRUE(LoadDataFile(t.context, folder + "bee_wings.TPS", 8, bees));
  EXPECT_EQ(bees.objectAt(1)->label, "0");
  EXPECT_DOUBLE_EQ(bees.objectAt(1)->pointAt(1)->coords[0], 5184.0);
  // With format 8 all 445 bees stay unscaled, and the message reports 325 SCALE lines left unused.
  EXPECT_EQ(unscaledBees(bees), 445);
  EXPECT_NE(t.frontEnd.output.find(" SCALE on 325 of 445 specimens: no scale applied; "
                                   "coordinates are in the file's units\n"),
            std::string::npos);
  DataSet scaled;
  ASSERT_TRUE(LoadDataFile(t.context, folder + "bee_wings.TPS", 13, scaled));
  // Format 13 applies the first bee's scale: 5184 times 0.000372.
  EXPECT_DOUBLE_EQ(scaled.objectAt(1)->pointAt(1)->coords[0], 5184.0 * 0.000372);
  // 445 minus the 325 with SCALE leaves 120 still above 100.
  EXPECT_EQ(unscaledBees(scaled), 120);
  DataSet trilobites;
  ASSERT_TRUE(LoadDataFile(t.context, folder + "ktch_trilobite_cephala.tps", 8, trilobites));
  int missing = 0;
  for (const auto& o : trilobites.objects) {
    // Each Point's missing flag adds 0 or 1 to the count.
    for (const Point& p : o->points.items) missing += p.missing;
  }
  EXPECT_EQ(missing, 34);
  DataSet outlines;
  ASSERT_TRUE(LoadDataFile(t.context, folder + "momocs_outlines.tps", 8, outlines));
  EXPECT_EQ(outlines.objectAt(1)->curves.items[0].pointCount(), 200);
  EXPECT_EQ(outlines.objectAt(1)->curves.items[0].coords[0], 592.0);
  DataSet dragonflies;
  ASSERT_TRUE(LoadDataFile(t.context, folder + "orthetrum_forewing.tps", 8, dragonflies));
  EXPECT_EQ(dragonflies.objectAt(120)->label, "LIBDEP012");
  for (const auto& o : dragonflies.objects) {
    // No image name may keep an "image=" prefix from the file.
    EXPECT_EQ(o->images.at(0).fileName.find("image="), std::string::npos);
  }
}

}  // namespace
}  // namespace talvex
