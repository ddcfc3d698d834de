/*
 * Checks that a data set written in the native text format has a fixed layout, obeys the file mode
 * when the target already exists, refuses values that could not come back intact, and reads back
 * as the same data. Each test builds or loads a DataSet with a TestContext and writes it with
 * WriteNativeFile or saveDataSet. It then compares the file's bytes, the errors the recording
 * front end collected, or what ReadNativeFile, LoadDataFile or the open command make of the file.
 * Paths come from tempPath, and most tests remove them first so that each write starts with no
 * file in the way.
 */
#include "files/native/native_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "data/data_set.h"
#include "data/grouping.h"
#include "data/listings.h"
#include "files/import/format_table.h"
#include "files/native/native_reader.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::readFile;
using testing::TestContext;

// Prefixes the running test's name, so tests that use the same short name still write separate
// files.
std::string tempPath(const std::string& name) {
  return ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
         "_" + name;
}

// The example data set: one object wing1 with a comment, a point and a missing point.
void buildExample(TestContext& t, DataSet& set) {
  // Program comments come out at the head of the file as REM * lines.
  set.addProgramComment("1 2-dimensional object loaded from wing.txt.");
  set.addProgramComment("DATE: 2011-03-09    TIME: 14.05.37");
  // The missing text is written in place of each coordinate of a missing point.
  set.setMissingValue("-999");
  // Becomes the LINK 1 2 line.
  set.addPlotLink(1, 2);
  DataObject* o = set.addObject(t.context, "wing1", false);
  o->addComment(t.ui(), "left wing");
  double xy[] = {1.5, -2.25};
  o->addPoint(t.ui(), "1", xy, false);
  // No coordinates and the missing flag, so this point is written as -999 -999.
  o->addPoint(t.ui(), "2", nullptr, true);
}

TEST(NativeWriter, WritesTheExampleLayoutByteForByte) {
  TestContext t;
  DataSet set;
  buildExample(t, set);
  std::string path = tempPath("example.txt");
  // With the file removed, the write meets no existing file and the file mode plays no part.
  std::remove(path.c_str());
  ASSERT_TRUE(WriteNativeFile(t.context, set, path));
  // Traced layout: REM * comment lines, a blank line, DIM and MISSING, blank lines around the LINK
  // section, then the object with its own comment as an indented REM. Present coordinates are
  // padded to one width with three decimals, missing ones are the missing text, and each point
  // line ends in a space.
  EXPECT_EQ(readFile(path),
            "REM *1 2-dimensional object loaded from wing.txt.\n"
            "REM *DATE: 2011-03-09    TIME: 14.05.37\n"
            "\n"
            "DIM 2\n"
            "MISSING -999\n"
            "\n"
            "\n"
            "LINK 1 2\n"
            "\n"
            "\n"
            "OBJ \"wing1\"\n"
            " REM left wing\n"
            " P \"1\"    1.500   -2.250 \n"
            " P \"2\" -999 -999 \n"
            "ENDOBJ\n");
}

TEST(NativeWriter, EmptyDataSetGivesOnlyAnEmptyLine) {
  TestContext t;
  DataSet set;
  std::string path = tempPath("empty.txt");
  std::remove(path.c_str());
  ASSERT_TRUE(WriteNativeFile(t.context, set, path));
  // With nothing to write, the file is still not empty: it holds a single newline.
  EXPECT_EQ(readFile(path), "\n");
}

TEST(NativeWriter, FileModeDecidesWhatHappensToAnExistingFile) {
  TestContext t;
  DataSet set;
  buildExample(t, set);
  std::string path = tempPath("modes.txt");
  std::remove(path.c_str());
  ASSERT_TRUE(WriteNativeFile(t.context, set, path));
  std::string once = readFile(path);

  // Append keeps the first copy, then adds a blank line, a marker line and the whole content
  // again.
  t.options().fileMode = FileMode::kAppend;
  ASSERT_TRUE(WriteNativeFile(t.context, set, path));
  EXPECT_EQ(readFile(path), once + "\nREM ****** APPENDED TO EXISTING FILE ******\n" + once);

  t.options().fileMode = FileMode::kInquire;
  // The answer c cancels, so the write reports failure and the question line ends with the
  // cancellation.
  t.frontEnd.answers = {"c"};
  EXPECT_FALSE(WriteNativeFile(t.context, set, path));
  EXPECT_EQ(t.frontEnd.lines().back(),
            " QUESTION: File exists! Overwrite, Append, Cancel? (o/a/c)  Operation cancelled.");
  // The answer o replaces the doubled file with a single copy.
  t.frontEnd.answers = {"o"};
  ASSERT_TRUE(WriteNativeFile(t.context, set, path));
  EXPECT_EQ(readFile(path), once);

  // The appended file reads back as both data sets merged.
  t.options().fileMode = FileMode::kAppend;
  ASSERT_TRUE(WriteNativeFile(t.context, set, path));
  DataSet merged;
  // Read with its second header in the middle, the doubled file gives both objects and both links,
  // so the repeated header does not clear what was read before it.
  ASSERT_TRUE(ReadNativeFile(t.context, path, merged, false));
  EXPECT_EQ(merged.objectCount(), 2);
  EXPECT_EQ(merged.plotLinks.size(), 2u);
}

TEST(NativeWriter, ACoordinateOutOfRangeStopsTheSaveAndLeavesTheFileAlone) {
  TestContext t;
  DataSet set;
  DataObject* o = set.addObject(t.context, "a", false);
  // 2e36 is beyond the 1e36 limit the writer keeps, so the save must fail.
  double xy[] = {1.0, 2e36};
  o->addPoint(t.ui(), "", xy, false);
  std::string path = tempPath("range.txt");
  std::ofstream(path) << "old contents\n";
  // Overwrite mode would replace the file without a question, so unchanged contents after the
  // failure show the range check runs before the target is touched.
  t.options().fileMode = FileMode::kOverwrite;
  EXPECT_FALSE(saveDataSet(t.context, set, path));
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>{"Scale-generated over/underflow detected."});
  EXPECT_EQ(readFile(path), "old contents\n");
}

TEST(NativeWriter, SavingNeverLosesDigitsToTheDisplaySettings) {
  TestContext t;
  DataSet set;
  DataObject* o = set.addObject(t.context, "fitted", false);
  // Neither value survives three decimals: 0.123456789 would round to 0.123 and 1e-12 to 0.000, so
  // both must be written with more digits.
  double xy[] = {0.123456789, 1e-12};
  o->addPoint(t.ui(), "1", xy, false);
  double plain[] = {1.5, -2.25};
  // 1.5 and -2.25 are exact in three decimals and so keep the padded display form.
  o->addPoint(t.ui(), "2", plain, false);
  std::string path = tempPath("fitted.txt");
  std::remove(path.c_str());
  ASSERT_TRUE(WriteNativeFile(t.context, set, path));
  std::string text = readFile(path);
  // Values the display format holds exactly keep it; the others are written exactly.
  EXPECT_NE(text.find("\"1\" 0.123456789    1e-12 \n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"2\"    1.500   -2.250 \n"), std::string::npos) << text;

  DataSet back;
  ASSERT_TRUE(ReadNativeFile(t.context, path, back, false));
  const Point& p = back.objectAt(1)->points.items.front();
  // The tolerances lie far below the display's 0.001 step, so a rounded write would fail here.
  EXPECT_NEAR(p.coords[0], 0.123456789, 1e-15);
  EXPECT_NEAR(p.coords[1], 1e-12, 1e-22);
}

TEST(NativeWriter, GroupsAreSavedAsEmbeddedCommands) {
  TestContext t;
  DataSet set;
  // Objects 1 and 2 go to group 0, object 3 to group 1.
  for (int k = 0; k < 3; ++k) set.addObject(t.context, "", false)->group = k < 2 ? 0 : 1;
  set.grouped = true;
  set.groupCount = 2;
  // A label too long to read back keeps its place ("*"), so later labels keep their groups.
  set.groupLabels = {"males", std::string(300, 'x')};
  std::string path = tempPath("groups.txt");
  std::remove(path.c_str());
  ASSERT_TRUE(WriteNativeFile(t.context, set, path));
  // The sizes 2 and 1 are the counts of groups 0 and 1, and the group commands sit between blank
  // lines.
  EXPECT_NE(readFile(path).find("\n\nCOMMAND group 2 1\nCOMMAND label \"males\" *\n\n"),
            std::string::npos);
}

TEST(NativeWriter, TwentyGroupsWithLongLabelsRegroupOnReopening) {
  TestContext t;
  // Turned off so the open command below goes ahead without asking.
  t.options().askToReplace = false;
  auto set = std::make_unique<DataSet>();
  for (int k = 0; k < 25; ++k) set->addObject(t.context, "s" + std::to_string(k + 1), false);
  // Nineteen sizes of one for twenty-five objects leave six over; the count of twenty checked
  // below shows they form a group of their own.
  std::vector<std::string> sizes(19, "1");
  ASSERT_TRUE(groupObjects(t.context, *set, sizes, false));
  std::vector<std::string> labels;
  for (int g = 1; g <= 19; ++g) labels.push_back("population " + std::to_string(g) + " north");
  ASSERT_TRUE(labelGroups(t.context, *set, labels, false));
  ASSERT_EQ(set->groupCount, 20);
  std::string path = tempPath("twenty.txt");
  std::remove(path.c_str());
  ASSERT_TRUE(WriteNativeFile(t.context, *set, path));

  t.frontEnd.clear();
  // Reopening through the shell runs the embedded group and label commands the way a user's open
  // would.
  dispatchCommand(t.context, "open " + path);
  EXPECT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
  ASSERT_NE(t.options().dataSet, nullptr);
  const DataSet& back = *t.options().dataSet;
  ASSERT_TRUE(back.grouped);
  ASSERT_EQ(back.groupCount, 20);
  for (int g = 0; g < 20; ++g) {
    // Every group's label, up to 256 characters, must match, including the twentieth, which got no
    // label.
    EXPECT_EQ(groupLabel(back, g, 256), groupLabel(*set, g, 256)) << g;
  }
  for (int k = 1; k <= 25; ++k) EXPECT_EQ(back.objectAt(k)->group, set->objectAt(k)->group);
}

TEST(NativeWriter, GroupsByAVariableBeyondWhatSizesCarryRegroupOnReopening) {
  for (int species : {3, 30}) {
    TestContext t;
    t.options().askToReplace = false;
    auto set = std::make_unique<DataSet>();
    for (int k = 0; k < 2 * species; ++k) {
      DataObject* o = set->addObject(t.context, "s" + std::to_string(k + 1), false);
      // Object k gets species k mod species, so each species holds exactly two objects; with 3 the
      // order is sp 0, sp 1, sp 2, sp 0, sp 1, sp 2.
      o->addText(t.ui(), "species", "sp " + std::to_string(k % species), false);
    }
    ASSERT_TRUE(groupByVariable(t.context, *set, "species", false, false));
    ASSERT_TRUE(labelGroups(t.context, *set, {"first species"}, false));
    std::string path = tempPath("by_variable.txt");
    std::remove(path.c_str());
    ASSERT_TRUE(WriteNativeFile(t.context, *set, path));
    // Sizes while a group command holds them all, the variable beyond.
    std::string text = readFile(path);
    // The 30 species take the group by form, and the 3 take sizes, one size of two per group.
    EXPECT_EQ(text.find("COMMAND group by \"species\"\n") != std::string::npos, species > 19);
    EXPECT_EQ(text.find("COMMAND group 2 2 2\n") != std::string::npos, species == 3);

    t.frontEnd.clear();
    dispatchCommand(t.context, "open " + path);
    EXPECT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
    ASSERT_NE(t.options().dataSet, nullptr);
    const DataSet& back = *t.options().dataSet;
    ASSERT_TRUE(back.grouped);
    ASSERT_EQ(back.groupCount, species);
    for (int g = 0; g < species; ++g) {
      EXPECT_EQ(groupLabel(back, g, 256), groupLabel(*set, g, 256)) << g;
    }
    for (int k = 1; k <= 2 * species; ++k) {
      // Labels are compared as well, so each group is checked against the same objects and not
      // just the same positions.
      EXPECT_EQ(back.objectAt(k)->label, set->objectAt(k)->label);
      EXPECT_EQ(back.objectAt(k)->group, set->objectAt(k)->group);
    }
  }
}

// Everything a listing shows of the data (not the program comments, which record the loads).
std::string listingOf(const std::string& path) {
  TestContext t;
  // A page long enough for any listing, so the output is not broken into pages.
  t.ui().linesPerPage = 100000;
  t.options().dtaDir = std::string(TALVEX_TEST_DATA_DIR) + "/";
  DataSet set;
  // A failed load returns its output, so the comparison shows why it failed.
  if (!LoadDataFile(t.context, path, 0, set)) return "load failed: " + t.frontEnd.output;
  t.frontEnd.clear();
  listObjects(t.context, set, true);
  for (int i = 1; i <= set.objectCount(); ++i) listObject(t.context, set, true, i, {});
  listLinks(t.context, set);
  listMeasurements(t.context, set);
  listMissing(t.context, set);
  std::string text = t.frontEnd.output;
  return text.substr(text.find('\n'));  // the summary line names the file
}

TEST(NativeWriter, FixturesReadBackToTheSameListings) {
  for (const char* fixture : {"wings.txt", "all_items_3d.txt"}) {
    TestContext t;
    t.options().dtaDir = std::string(TALVEX_TEST_DATA_DIR) + "/";
    std::string source = std::string(TALVEX_TEST_DATA_DIR) + "/" + fixture;
    DataSet set;
    ASSERT_TRUE(LoadDataFile(t.context, source, 0, set)) << fixture;
    // Both precision settings must give the same listing as the original file.
    for (bool fullPrecision : {false, true}) {
      t.options().fullPrecision = fullPrecision;
      std::string saved = tempPath(std::string("saved_") + fixture);
      std::remove(saved.c_str());
      ASSERT_TRUE(WriteNativeFile(t.context, set, saved));
      EXPECT_EQ(listingOf(saved), listingOf(source)) << fixture;
    }
  }
}

// IMAGEPARMS always sets the first image when read, so only the first image's parameters may
// be written: written after a second image as well, they overwrote the first image's on reopening.
TEST(NativeWriter, TheFirstImageKeepsItsParametersWhenAnObjectHasSeveral) {
  TestContext t;
  const std::string source = tempPath("two_images.txt");
  // Two images, with parameters (scale 2, offsets 1 and 1, angle 0.5) after the first only; the
  // second keeps the defaults checked below.
  std::ofstream(source, std::ios::binary) << "DIM 2\nOBJ \"a\"\n P \"1\" 1 2\n UNSUPPORTED "
                                             "\"photo\" a.png\n  IMAGEPARMS \"\" 2 1 1 0.5\n"
                                             " UNSUPPORTED \"sketch\" a.jpg\nENDOBJ\n";
  DataSet set;
  ASSERT_TRUE(LoadDataFile(t.context, source, 0, set));
  const std::string saved = tempPath("two_images_saved.txt");
  std::remove(saved.c_str());
  ASSERT_TRUE(WriteNativeFile(t.context, set, saved));
  DataSet reopened;
  ASSERT_TRUE(LoadDataFile(t.context, saved, 0, reopened));
  const std::vector<ImageRecord>& images = reopened.objectAt(1)->images;
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].scale, 2.0);
  EXPECT_EQ(images[0].xOff, 1.0);
  EXPECT_EQ(images[0].yOff, 1.0);
  EXPECT_EQ(images[0].theta, 0.5);
  // Scale 1 and angle 0 for the second image show that the first image's parameters were not
  // written again after it.
  EXPECT_EQ(images[1].scale, 1.0);
  EXPECT_EQ(images[1].theta, 0.0);
}

TEST(DataSetClone, IsWrittenExactlyAsTheOriginal) {
  TestContext t;
  t.options().dtaDir = std::string(TALVEX_TEST_DATA_DIR) + "/";
  DataSet set;
  ASSERT_TRUE(
      LoadDataFile(t.context, std::string(TALVEX_TEST_DATA_DIR) + "/all_items_3d.txt", 0, set));
  // Grouping and a label give the clone group state to copy besides the loaded objects.
  ASSERT_TRUE(groupObjects(t.context, set, {"1"}, false));
  ASSERT_TRUE(labelGroups(t.context, set, {"first"}, false));
  std::unique_ptr<DataSet> copy = set.clone();
  ASSERT_EQ(copy->objectCount(), set.objectCount());
  // Every object is a distinct instance, so the clone shares no objects with the original.
  for (int k = 1; k <= set.objectCount(); ++k) EXPECT_NE(copy->objectAt(k), set.objectAt(k));
  std::string original = tempPath("original.txt");
  std::string cloned = tempPath("clone.txt");
  std::remove(original.c_str());
  std::remove(cloned.c_str());
  ASSERT_TRUE(WriteNativeFile(t.context, set, original));
  ASSERT_TRUE(WriteNativeFile(t.context, *copy, cloned));
  // Byte-equal files show the clone carries everything the writer reads.
  EXPECT_EQ(readFile(cloned), readFile(original));
  EXPECT_EQ(summaryLine(copy.get()), summaryLine(&set));
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

// Saved coordinates read back bit for bit, whatever their magnitude (within the writer's
// limit of 1e36) and the display settings.
TEST(NativeWriter, RandomDoublesOfEveryMagnitudeSaveAndReopenBitIdentical) {
  std::mt19937_64 generator(20261216);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-300, 110);
  for (bool fullPrecision : {false, true}) {
    TestContext t;
    t.options().fullPrecision = fullPrecision;
    DataSet set;
    DataObject* o = set.addObject(t.context, "random", false);
    std::vector<double> values;
    for (int k = 0; k < 2000; ++k) {
      // The first coordinate scales a mantissa in (-1, 1) by a power of two from 2^-300 to 2^110.
      // The second scales one by a power of ten from 10^-75 to 10^27, the exponent divided by 4 in
      // integer arithmetic. Both stay under 1e36.
      double xy[] = {std::ldexp(mantissa(generator), exponent(generator)),
                     mantissa(generator) * std::pow(10.0, exponent(generator) / 4)};
      o->addPoint(t.ui(), std::to_string(k + 1), xy, false);
      values.insert(values.end(), {xy[0], xy[1]});
    }
    std::string path = tempPath(fullPrecision ? "random_fp.txt" : "random.txt");
    std::remove(path.c_str());
    ASSERT_TRUE(WriteNativeFile(t.context, set, path));
    DataSet back;
    ASSERT_TRUE(ReadNativeFile(t.context, path, back, false)) << t.frontEnd.output;
    const auto& points = back.objectAt(1)->points.items;
    ASSERT_EQ(points.size() * 2, values.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
      // Exact equality, not a tolerance: each double must come back unchanged under both precision
      // settings.
      EXPECT_EQ(points[k].coords[0], values[2 * k]) << k;
      EXPECT_EQ(points[k].coords[1], values[2 * k + 1]) << k;
    }
  }
}

// A present value equal to the missing value would read back as missing (a curve point would
// even be dropped), so it stops the save; values the reader gives back unchanged do not.
TEST(NativeWriter, AValueThatWouldReadBackAsMissingStopsTheSave) {
  struct Case {
    const char* name;
    const char* file;
    bool saves;
  };
  const Case cases[] = {
      // The missing value changes after the data were read: 0 was a value, now it is missing.
      {"point", "MISSING NA\nOBJ \"a\"\n P \"1\" 0 1\nMISSING -000\n", false},
      {"curve", "MISSING NA\nOBJ \"a\"\n CURVE \"c\" 1 1  0 0  2 1\nMISSING 0\n", false},
      {"int", "MISSING NA\nOBJ \"a\"\n USERINT \"n\" 5\nMISSING 5.0\n", false},
      {"text", "MISSING -9\nOBJ \"a\"\n USERTEXT \"t\" NA\nMISSING NA\n", false},
      {"image", "MISSING NA\nOBJ \"a\"\n BMP \"i\" 7\nMISSING 7\n", false},
      {"imageparms",
       "MISSING NA\nOBJ \"a\"\n BMP \"i\" x.bmp\n IMAGEPARMS \"\" 2 0 3 0\n"
       "MISSING 0\n",
       false},
      // Default image parameters read back as themselves even where they equal the value.
      {"defaults", "MISSING 0\nOBJ \"a\"\n P \"1\" 1 2\n BMP \"i\" x.bmp\n", true},
      {"missing point", "MISSING 0\nOBJ \"a\"\n P \"1\" 0 3\n P \"2\" 1 2\n", true},
  };
  for (const Case& c : cases) {
    TestContext t;
    const std::string source = tempPath(std::string(c.name) + "_in.txt");
    std::ofstream(source, std::ios::binary) << c.file;
    DataSet set;
    // No image file named in the cases is created, so image errors are silenced for loading.
    set.imageErrorsSilenced = true;
    ASSERT_TRUE(LoadDataFile(t.context, source, 0, set)) << c.name << t.frontEnd.output;
    const std::string saved = tempPath(std::string(c.name) + "_out.txt");
    // The target exists with known contents and overwrite mode is on, so a refused save can be
    // seen to leave it alone.
    std::ofstream(saved) << "old contents\n";
    t.options().fileMode = FileMode::kOverwrite;
    EXPECT_EQ(WriteNativeFile(t.context, set, saved), c.saves) << c.name;
    if (!c.saves) {
      // The message names the object by number and label and quotes the current missing text.
      EXPECT_EQ(t.frontEnd.errors,
                std::vector<std::string>{"Object 1 (\"a\") holds a value equal to the missing "
                                         "value " +
                                         *set.missingText +
                                         "; saved, it would read back as missing. Data not saved: "
                                         "choose another missing value first (set missing "
                                         "NEW_VAL)."})
          << c.name;
      EXPECT_EQ(readFile(saved), "old contents\n") << c.name;
      // With another missing value the same data save and come back whole.
      set.setMissingValue("-12345");
      ASSERT_TRUE(WriteNativeFile(t.context, set, saved)) << c.name;
    }
    DataSet back;
    back.imageErrorsSilenced = true;
    // The reloaded object must match the one saved, whether it was saved under the first missing
    // value or after the change.
    ASSERT_TRUE(LoadDataFile(t.context, saved, 0, back)) << c.name;
    const DataObject& before = *set.objectAt(1);
    const DataObject& after = *back.objectAt(1);
    EXPECT_EQ(after.points.items.size(), before.points.items.size()) << c.name;
    for (std::size_t k = 0; k < before.points.items.size(); ++k) {
      EXPECT_EQ(after.points.items[k].missing, before.points.items[k].missing) << c.name;
      EXPECT_EQ(after.points.items[k].coords, before.points.items[k].coords) << c.name;
    }
    ASSERT_EQ(after.curves.items.size(), before.curves.items.size()) << c.name;
    if (!before.curves.items.empty()) {
      EXPECT_EQ(after.curves.items[0].coords, before.curves.items[0].coords) << c.name;
    }
    ASSERT_EQ(after.userVariables.size(), before.userVariables.size()) << c.name;
    for (std::size_t k = 0; k < before.userVariables.size(); ++k) {
      // No user variable may come back missing, the text NA case included.
      EXPECT_FALSE(after.userVariables[k].missing) << c.name;
      EXPECT_EQ(after.userVariables[k].intValue, before.userVariables[k].intValue) << c.name;
      EXPECT_EQ(after.userVariables[k].text, before.userVariables[k].text) << c.name;
    }
    ASSERT_EQ(after.images.size(), before.images.size()) << c.name;
    for (std::size_t k = 0; k < before.images.size(); ++k) {
      EXPECT_EQ(after.images[k].missing, before.images[k].missing) << c.name;
      EXPECT_EQ(after.images[k].fileName, before.images[k].fileName) << c.name;
      EXPECT_EQ(after.images[k].scale, before.images[k].scale) << c.name;
      EXPECT_EQ(after.images[k].yOff, before.images[k].yOff) << c.name;
    }
  }
}

}  // namespace
}  // namespace talvex
