/*
 * Drives the export command through dispatchCommand as a user would type it, then checks the
 * messages, the written files and how existing files are treated. ExportSession sets up a fresh
 * scratch data directory, overwrite mode and a data set of two objects, w1 and w2, with two points
 * each. run clears the recorded front end before each command, so every check sees only that
 * command's output. readFile and exists inspect the results on disk.
 */
#include "files/export/export_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "data/data_set.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::readFile;
using testing::ScratchDirectory;
using testing::TestContext;

// A path counts as existing when it can be opened for reading.
bool exists(const std::string& path) {
  return std::ifstream(path).good();
}

// A context whose data directory is a fresh scratch folder, holding two 2-D wings.
struct ExportSession {
  ExportSession() {
    t.options().dtaDir = dir;
    t.options().fileMode = FileMode::kOverwrite;
    t.options().dataSet = std::make_unique<DataSet>();
    DataSet& set = *t.options().dataSet;
    for (int k = 1; k <= 2; ++k) {
      DataObject* o = set.addObject(t.context, "w" + std::to_string(k), false);
      // Object k gets the points (k, 2) and (3, 4.5k). That gives w1 the points (1, 2) and (3,
      // 4.5) and w2 the points (2, 2) and (3, 9), which are the rows in the expected matrix files.
      double xy[] = {1.0 * k, 2.0, 3.0, 4.5 * k};
      o->addPoint(t.ui(), "", xy, false);
      o->addPoint(t.ui(), "", xy + 2, false);
    }
  }
  // Runs "export <arguments>" as typed.
  void run(const std::string& arguments) {
    t.frontEnd.clear();
    // The "export " prefix is added here, so cases pass only the arguments. Tests that call
    // dispatchCommand directly use the short word "exp".
    dispatchCommand(t.context, "export " + arguments);
  }
  // scratch must stay declared before dir, since dir's initialiser reads scratch.path() and
  // members are initialised in declaration order.
  ScratchDirectory scratch;
  std::string dir = scratch.path();
  TestContext t;
};

TEST(ExportCommand, RefusesBadLinesWithTheirMessages) {
  struct Case {
    std::string line;
    std::string error;
  };
  // The page-width error covers zero, a negative width, the pw word with no number, and "upwind",
  // which only contains the word. The ndim and npts errors echo the parameter in lower case. With
  // more than one object, an outline export needs an object number, and a number beyond the set is
  // refused.
  const Case cases[] = {
      {"pw=0 matrix out.txt", "Invalid pagewidth specification."},
      {"pw=-5 matrix out.txt", "Invalid pagewidth specification."},
      {"matrix pagewidth out.txt", "Invalid pagewidth specification."},
      // The page-width word is looked for anywhere in a token.
      {"tps upwind.txt", "Invalid pagewidth specification."},
      {"ndim=0 trajectory-to-shape t.txt", "Invalid parameter: ndim=0"},
      {"NPTS x trajectory-to-shape t.txt", "Invalid parameter: npts"},
      {"commas out.txt", "No file-format specification found."},
      {"ntsys commas", "No filename found."},
      {"mka outline 2", "No filename found."},
      {"mka outline out.txt", "Outline id required when there is more than one object."},
      {"mka outline 3 out.txt", "Error accessing object 3."},
      {"trajectory-to-shape t.txt", "'nDim' and 'nPts' must be specified."},
      {"trajectory_to_shape ndim 2 npts 10 t.txt", "All objects must have a complete trajectory."},
  };
  for (const Case& c : cases) {
    ExportSession s;
    s.run(c.line);
    // Each bad line must produce exactly this one error and no other.
    EXPECT_EQ(s.t.frontEnd.errors, std::vector<std::string>{c.error}) << c.line;
  }
}

TEST(ExportCommand, TheShellAsksForAFormatAndAFileAndForData) {
  ExportSession s;
  s.run("ntsys");
  // With only a format word, the shell answers with the help pointer, whereas "ntsys commas" gets
  // far enough to be told that no filename was found.
  EXPECT_EQ(s.t.frontEnd.errors, std::vector<std::string>{"See 'help export' for command syntax."});
  s.t.options().dataSet->objects.clear();
  s.run("tps out.tps");
  EXPECT_EQ(s.t.frontEnd.errors, std::vector<std::string>{"Nothing to export."});
  // An empty object list and a missing data set are both reported as nothing to export, including
  // through the short command word.
  s.t.options().dataSet.reset();
  s.t.frontEnd.clear();
  dispatchCommand(s.t.context, "exp tps out.tps");
  EXPECT_EQ(s.t.frontEnd.errors, std::vector<std::string>{"Nothing to export."});
}

TEST(ExportCommand, OptionsMayBeWrittenEitherWayAndTheLastFormatWins) {
  ExportSession s;
  // pw=20 and PW 20 are the same option and format words ignore case, so a.txt and b.txt must
  // match byte for byte. In c.txt the later word mx wins over tps, which gives the same matrix as
  // d.txt.
  s.run("pw=20 matrix a.txt");
  EXPECT_EQ(s.t.frontEnd.lines(),
            std::vector<std::string>{" Data exported to matrix file " + s.dir + "a.txt."});
  s.run("MATRIX PW 20 b.txt");
  s.run("tps mx c.txt");
  s.run("matrix d.txt");
  // Every field is nine characters wide, counting its trailing blank. Only two fit in a page width
  // of 20, so each object's four values take two lines.
  EXPECT_EQ(readFile(s.dir + "a.txt"),
            "   1.000    2.000 \n   3.000    4.500 \n   2.000    2.000 \n   3.000    9.000 \n");
  EXPECT_EQ(readFile(s.dir + "b.txt"), readFile(s.dir + "a.txt"));
  EXPECT_EQ(readFile(s.dir + "c.txt"), readFile(s.dir + "d.txt"));
  s.run("exp tps out.tps");
  EXPECT_EQ(s.t.frontEnd.lines(),
            std::vector<std::string>{" Data exported to tpspline file " + s.dir + "out.tps."});
  // With no outlines, the outline export of object 2 still says so and then lists the object's two
  // points.
  s.run("metrika outline 2 o.txt");
  EXPECT_EQ(readFile(s.dir + "o.txt"),
            "0\t{No outlines}\n2\t{Points}\n2.000\t2.000\n3.000\t9.000\n");
  EXPECT_EQ(s.t.frontEnd.lines().back(),
            " Data exported to morphometrika outline file " + s.dir + "o.txt.");
}

// The comma form is a CSV table that R's read.csv reads as numbers: no padding, no separator
// after the last field, no wrapping; quotes puts every text in double quotes, indices writes text
// variables as their codes, and a text holding a comma is quoted whatever is asked.
TEST(ExportCommand, CommasWriteACsvTableThatQuotesAndIndicesChange) {
  ExportSession s;
  DataSet& set = *s.t.options().dataSet;
  // The blank in "left wing" becomes an underscore unless quotes is asked for, in which case the
  // label keeps its blank inside the quotes.
  set.objectAt(1)->setLabel("left wing");
  set.objectAt(1)->addText(s.t.ui(), "site", "Lake, north", false);
  set.objectAt(1)->addDouble(s.t.ui(), "mass", 1.25, false);
  set.objectAt(2)->addText(s.t.ui(), "site", "Pond", false);
  set.objectAt(2)->addDouble(s.t.ui(), "mass", 2.0, false);
  struct Case {
    const char* options;
    std::string file;
  };
  // Without labels, the file has neither the ObjID column nor a header row, and pw=30 does not
  // wrap the comma form. indices writes "Lake, north" and "Pond" as 1 and 2.
  const Case cases[] = {
      {"commas labels",
       "ObjID,site,mass,X1,Y1,X2,Y2\n"
       "left_wing,\"Lake, north\",1.250,1.000,2.000,3.000,4.500\n"
       "w2,Pond,2.000,2.000,2.000,3.000,9.000\n"},
      {"commas quotes labels",
       "\"ObjID\",\"site\",\"mass\",\"X1\",\"Y1\",\"X2\",\"Y2\"\n"
       "\"left wing\",\"Lake, north\",1.250,1.000,2.000,3.000,4.500\n"
       "\"w2\",\"Pond\",2.000,2.000,2.000,3.000,9.000\n"},
      {"commas indices labels",
       "ObjID,site,mass,X1,Y1,X2,Y2\n"
       "left_wing,1,1.250,1.000,2.000,3.000,4.500\n"
       "w2,2,2.000,2.000,2.000,3.000,9.000\n"},
      {"pw=30 commas",
       "\"Lake, north\",1.250,1.000,2.000,3.000,4.500\n"
       "Pond,2.000,2.000,2.000,3.000,9.000\n"},
  };
  for (const Case& c : cases) {
    // Every case writes the same out.csv, and the session's overwrite mode lets each one replace
    // the last.
    s.run(std::string("matrix ") + c.options + " out.csv");
    EXPECT_TRUE(s.t.frontEnd.errors.empty()) << c.options;
    EXPECT_EQ(readFile(s.dir + "out.csv"), c.file) << c.options;
  }
}

// Every way an export can fail once its file is chosen: the file that was there stays as it
// was (whether it was to be replaced or appended to), and a file that was not there is not
// left behind.
TEST(ExportCommand, AFailedExportChangesNoFile) {
  struct Case {
    std::string format;
    void (*spoil)(DataSet&);
    std::string message;
  };
  // missingPoint marks point 2 of object 2 as missing with no coordinates. hugePoint sets a
  // coordinate of 2e36 to trip the overflow check. nothing leaves the data as they are, for the
  // case whose object number does not exist.
  auto missingPoint = [](DataSet& set) {
    Point& p = set.objectAt(2)->points.items[1];
    p.missing = true;
    p.coords.clear();
  };
  auto hugePoint = [](DataSet& set) { set.objectAt(2)->points.items[1].coords[0] = 2e36; };
  auto nothing = [](DataSet&) {};
  const Case cases[] = {
      {"tps", missingPoint, "Missing values not allowed."},
      {"tps", hugePoint, "Scale-generated over/underflow detected."},
      {"kale", missingPoint, "Missing values not allowed."},
      {"mka", missingPoint, "Missing values not allowed."},
      {"mka outline 3", nothing, "Error accessing object 3."},
      {"shape-to-trajectory", missingPoint, "Missing values not allowed."},
      {"matrix", missingPoint, " Missing point 2 for object 2, but no missing value defined."},
      {"ntsys", missingPoint, " Missing point 2 for object 2, but no missing value defined."},
      {"ntsys", hugePoint, "Scale-generated over/underflow detected."},
  };
  for (const Case& c : cases) {
    // Each case runs in both overwrite and append mode, with a fresh session each time, so data
    // spoiled by one run never reach the next.
    for (FileMode mode : {FileMode::kOverwrite, FileMode::kAppend}) {
      ExportSession s;
      c.spoil(*s.t.options().dataSet);
      s.t.options().fileMode = mode;
      std::ofstream(s.dir + "out.txt") << "old contents\n";
      s.run(c.format + " out.txt");
      EXPECT_EQ(readFile(s.dir + "out.txt"), "old contents\n") << c.format;
      // The message is checked only in overwrite mode, while the old contents must survive in both
      // modes.
      if (mode == FileMode::kOverwrite) {
        EXPECT_NE(s.t.frontEnd.output.find(c.message), std::string::npos)
            << c.format << ": " << s.t.frontEnd.output;
      }
      std::remove((s.dir + "out.txt").c_str());
      // The second run starts with no file, and the failed export must not create one.
      s.run(c.format + " out.txt");
      EXPECT_FALSE(exists(s.dir + "out.txt")) << c.format;
    }
  }
}

TEST(ExportCommand, ExistingFilesAreReplacedAppendedOrKeptAsAsked) {
  ExportSession s;
  const std::string path = s.dir + "out.txt";
  s.run("matrix out.txt");
  const std::string table = readFile(path);
  // In kInquire mode an existing file brings a question. The answer c cancels, and the
  // cancellation is printed on the same line as the question.
  s.t.options().fileMode = FileMode::kInquire;
  s.t.frontEnd.answers = {"c"};
  s.run("matrix out.txt");
  EXPECT_EQ(s.t.frontEnd.lines().back(),
            " QUESTION: File exists! Overwrite, Append, Cancel? (o/a/c)  Operation cancelled.");
  s.t.frontEnd.answers = {"a"};
  s.run("matrix out.txt");
  // Appending a matrix puts an empty line and the REM marker between the old table and the new
  // one.
  EXPECT_EQ(readFile(path), table + "\nREM ****** APPENDED TO EXISTING FILE ******\n" + table);

  // Formats that cannot be appended to ask only whether to replace.
  s.t.frontEnd.answers = {"n"};
  s.run("tps out.txt");
  EXPECT_EQ(s.t.frontEnd.lines().back(),
            " QUESTION: " + path + " exists! Overwrite? (y/n)  Operation cancelled.");
  EXPECT_EQ(readFile(path), table + "\nREM ****** APPENDED TO EXISTING FILE ******\n" + table);
  s.t.options().fileMode = FileMode::kAppend;
  s.run("tps out.txt");
  // In append mode a format that cannot be appended to is refused with this one error, and the
  // file keeps its appended contents.
  EXPECT_EQ(s.t.frontEnd.errors, std::vector<std::string>{"Append not allowed."});
  s.t.options().fileMode = FileMode::kInquire;
  s.t.frontEnd.answers = {"y"};
  s.run("tps out.txt");
  // After the answer y, the TPS output replaces the whole file, and it starts with LM=2 for the
  // two points.
  EXPECT_EQ(readFile(path).substr(0, 5), "LM=2\n");
}

}  // namespace
}  // namespace talvex
