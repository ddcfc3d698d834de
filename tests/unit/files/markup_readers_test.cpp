// The .fcsv and .mrk.json readers and the import of several of their files at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "import_test_support.h"
#include "shell/dispatcher.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::Imported;

std::string dataFile(const std::string& name) {
  return testing::readFile(std::string(TALVEX_TEST_DATA_DIR) + "/" + name);
}

std::string pointText(const Point& p) {
  if (p.missing) return p.label + ":missing";
  std::string text = p.label + ":";
  for (double v : p.coords) text += " " + std::to_string(v);
  return text;
}

std::vector<std::string> pointTexts(const DataObject& o) {
  std::vector<std::string> texts;
  for (const Point& p : o.points.items) texts.push_back(pointText(p));
  return texts;
}

// The same three landmarks written as LPS, as RAS and as JSON holding RAS: read, all give the
// LPS coordinates, the missing point and the labels.
TEST(MarkupReaders, EveryFixtureGivesTheSameLpsLandmarks) {
  struct Case {
    std::string words;
    std::string file;
    std::string lastLabel;
    std::vector<std::string> notes;
  } cases[] = {
      {"fcsv", "ant01.fcsv", "lambda, left", {}},
      {"fcsv",
       "ant02.fcsv",
       "lambda",
       {" Note: 1 file in RAS coordinates converted to LPS (x and y negated): "
        "EveryFixtureGivesTheSameLpsLandmarks_ant02."}},
      {"mrk",
       "ant03.mrk.json",
       "lambda \xC3\xA9",
       {" Note: EveryFixtureGivesTheSameLpsLandmarks_ant03 holds 2 markups; the first point list "
        "(markup 2) was "
        "read.",
        " Note: 1 file in RAS coordinates converted to LPS (x and y negated): "
        "EveryFixtureGivesTheSameLpsLandmarks_ant03."}},
  };
  for (const Case& c : cases) {
    // The label is the file's name: the test's file name begins with the test's name.
    Imported in(c.words, dataFile(c.file), c.file);
    ASSERT_TRUE(in.ok) << c.file << in.errors();
    ASSERT_EQ(in.set.objectCount(), 1);
    EXPECT_EQ(in.set.dimension, 3);
    EXPECT_EQ(in.object(1).label, "EveryFixtureGivesTheSameLpsLandmarks_" + c.file.substr(0, 5));
    EXPECT_EQ(pointTexts(in.object(1)),
              (std::vector<std::string>{"nasion: -12.500000 30.250000 7.000000", "bregma:missing",
                                        c.lastLabel + ": 4.750000 -8.000000 12.500000"}))
        << c.file;
    // A missing point must stay missing through a save: the data set has a missing value.
    EXPECT_TRUE(in.set.missingText.has_value());
    std::vector<std::string> notes;
    for (const std::string& line : in.t.frontEnd.lines()) {
      if (line.starts_with(" Note:")) notes.push_back(line);
    }
    EXPECT_EQ(notes, c.notes) << c.file;
  }
}

TEST(FcsvReader, ReadsHeadersOfEveryAgeAndColumnsInAnyOrder) {
  struct Case {
    std::string text;
    std::vector<std::string> points;
    bool assumedRas;
  } cases[] = {
      // No header at all: the columns of old files, and RAS, which they were written in.
      {"0,1,2,3,0,0,0,1,1,1,0,F-1,,\n\n1,4,5,6,0,0,0,1,1,1,0,F-2\n",
       {"F-1: -1.000000 -2.000000 3.000000", "F-2: -4.000000 -5.000000 6.000000"},
       true},
      {"# coordinatesystem=lps\n#columns = label ,Z,y,x\n\"a \"\"b\"\"\",3,2,1\nc,NaN,2,1\n",
       // A doubled quote is a quote; a label cannot hold one and keeps a single quote.
       {"a 'b': 1.000000 2.000000 3.000000", "c:missing"},
       false},
      {"# CoordinateSystem = 1\n# columns = x,y,z\n 1 , 2 , 3 \n",
       {": 1.000000 2.000000 3.000000"},
       false},
      {"# CoordinateSystem = LPS\n", {}, false},
  };
  for (const Case& c : cases) {
    Imported in("fcsv", c.text, "f.fcsv");
    ASSERT_TRUE(in.ok) << c.text << in.errors();
    EXPECT_EQ(pointTexts(in.object(1)), c.points) << c.text;
    EXPECT_EQ(
        in.t.frontEnd.output.find("without a coordinate system taken as RAS") != std::string::npos,
        c.assumedRas)
        << in.t.frontEnd.output;
    EXPECT_EQ(in.t.frontEnd.output.find("without landmarks") != std::string::npos, c.points.empty())
        << in.t.frontEnd.output;
  }
}

TEST(FcsvReader, RefusesFaultyFilesNamingTheLine) {
  const std::string head = "# Markups fiducial file version = 4.11\n# CoordinateSystem = LPS\n";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"# CoordinateSystem = IJK\n",
       "line 1: unknown coordinate system (IJK): RAS, LPS, 0 or 1 "
       "expected"},
      {head + "# columns = id,x,y,label\n", "line 3: the columns line names no x, y and z columns"},
      {head + "\n0,1,2\n", "line 4: 3 fields, too few for the z column (field 4)"},
      {head + "0,1,2,3\n1,1,two,3\n", "line 4: y is not a number (two)"},
      {head + "0,1,2,3,\"open\n", "line 3: a quoted field has no closing quote"},
  };
  for (const Case& c : cases) {
    Imported in("fcsv", c.text, "f.fcsv");
    EXPECT_FALSE(in.ok) << c.text;
    ASSERT_EQ(in.t.frontEnd.errors.size(), 1u) << c.text;
    EXPECT_TRUE(in.t.frontEnd.errors[0].ends_with("f.fcsv, " + c.error + "."))
        << in.t.frontEnd.errors[0];
  }
}

TEST(MrkReader, RefusesFaultyFilesNamingLineAndColumn) {
  auto markup = [](const std::string& inside) {
    return "{\"markups\": [{\"type\": \"Fiducial\", " + inside + "}]}";
  };
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"[1, 2]", "line 1, column 1: the file holds no JSON object"},
      {"{\"markup\": []}", "line 1, column 1: no \"markups\" list"},
      {"{\"markups\": {}}", "line 1, column 13: \"markups\" is not a list"},
      {"{\"markups\": [{\"type\": \"Line\"}]}",
       "line 1, column 13: no point list (a markup of type \"Fiducial\")"},
      {"{\"markups\": [3]}", "line 1, column 14: a markup is not a JSON object"},
      {markup("\"coordinateSystem\": \"IJK\""),
       "line 1, column 55: unknown coordinate system (IJK): LPS or RAS expected"},
      {markup("\"controlPoints\": [{\"position\": [1, 2]}]"),
       "line 1, column 66: a position of 2 numbers; 3 expected"},
      {markup("\"controlPoints\": [{\"position\": [1, \"2\", 3]}]"),
       "line 1, column 70: a number expected"},
      {markup("\"controlPoints\": [{\"label\": \"a\"}]"),
       "line 1, column 53: control point 1 has no position"},
      {markup("\"controlPoints\": [{\"positionStatus\": \"gone\"}]"),
       "line 1, column 72: unknown positionStatus (gone): defined, preview, undefined or "
       "missing expected"},
      {markup("\"controlPoints\": [{\"label\": 7}]"), "line 1, column 63: \"label\" is not a text"},
      {"{\"markups\": [\n  {\"type\": \"Fiducial\",,}]}",
       "line 2, column 23: a member name in double quotes expected"},
      {"{\"markups\": []} {}", "line 1, column 17: text after the end of the document"},
  };
  for (const Case& c : cases) {
    Imported in("mrk", c.text, "m.mrk.json");
    EXPECT_FALSE(in.ok) << c.text;
    ASSERT_EQ(in.t.frontEnd.errors.size(), 1u) << c.text;
    EXPECT_TRUE(in.t.frontEnd.errors[0].ends_with("m.mrk.json, " + c.error + "."))
        << in.t.frontEnd.errors[0];
  }
}

TEST(MrkReader, StatusesAndEmptyLists) {
  Imported in("mrk",
              "{\"markups\": [{\"controlPoints\": [\n"
              " {\"position\": [1, 2, 3], \"positionStatus\": \"undefined\"},\n"
              " {\"positionStatus\": \"missing\"},\n"
              " {\"position\": [1, null, 3]},\n"
              " {\"position\": [-0.0, 0, 1e-3], \"positionStatus\": \"preview\"}]}]}",
              "m.mrk.json");
  ASSERT_TRUE(in.ok) << in.errors();
  EXPECT_EQ(pointTexts(in.object(1)), (std::vector<std::string>{":missing", ":missing", ":missing",
                                                                ": -0.000000 0.000000 0.001000"}));
  Imported empty("mrk", "{\"markups\": [{\"type\": \"Fiducial\", \"controlPoints\": []}]}",
                 "e.mrk.json");
  ASSERT_TRUE(empty.ok) << empty.errors();
  EXPECT_EQ(empty.object(1).points.count(), 0);
  EXPECT_NE(empty.t.frontEnd.output.find(" Note: 1 file without landmarks: "), std::string::npos);
}

// A session in a directory of its own holding markup files.
struct MarkupSession {
  testing::ScratchDirectory dir;
  testing::TestContext t;
  MarkupSession() {
    t.options().dtaDir = dir.path();
    for (const char* name : {"ant02.fcsv", "ant01.fcsv", "ant10.fcsv"}) {
      testing::writeFile(dir.file(name), "# CoordinateSystem = LPS\n1,1,2,3\n");
    }
    testing::writeFile(dir.file("bad.fcsv"), "# CoordinateSystem = LPS\n1,1,x,3\n");
    testing::writeFile(dir.file(".hidden.fcsv"), "1,1,2,3\n");
    std::filesystem::create_directories(dir.file("dir.fcsv"));
  }
  void run(const std::string& line) { dispatchCommand(t.context, line); }
  std::vector<std::string> labels() {
    std::vector<std::string> result;
    if (t.options().dataSet == nullptr) return result;
    for (const auto& object : t.options().dataSet->objects) result.push_back(object->label);
    return result;
  }
};

TEST(MarkupImport, PatternsInNameOrderNamesInTheOrderTyped) {
  MarkupSession s;
  s.run("import fcsv ant*.fcsv");
  EXPECT_EQ(s.labels(), (std::vector<std::string>{"ant01", "ant02", "ant10"}));
  EXPECT_NE(s.t.frontEnd.output.find("3 3-dimensional objects loaded from " + s.dir.path() +
                                     "ant*.fcsv."),
            std::string::npos)
      << s.t.frontEnd.output;
  s.t.options().askToReplace = false;
  s.run("import fcsv ant10.fcsv a?t0?.FCSV ant01.fcsv");
  EXPECT_EQ(s.t.frontEnd.errors,
            std::vector<std::string>{"No file matches " + s.dir.path() + "a?t0?.FCSV."});
  s.t.frontEnd.clear();
  s.run("import fcsv ant10.fcsv ant0?.fcsv");
  EXPECT_EQ(s.labels(), (std::vector<std::string>{"ant10", "ant01", "ant02"}));
  EXPECT_NE(s.t.frontEnd.output.find("3 3-dimensional objects loaded from multiple files."),
            std::string::npos)
      << s.t.frontEnd.output;
  // A hidden file and a directory are no match, as in a shell.
  std::filesystem::remove(s.dir.file("bad.fcsv"));
  s.run("import fcsv *.fcsv");
  EXPECT_EQ(s.labels(), (std::vector<std::string>{"ant01", "ant02", "ant10"}));
  EXPECT_TRUE(s.t.frontEnd.errors.empty());
}

TEST(MarkupImport, AFaultyFileOrLineChangesNothing) {
  struct Case {
    std::string line;
    std::string error;
  } cases[] = {
      {"import fcsv ant01.fcsv *.fcsv", "The file DIR/ant01.fcsv is named twice."},
      {"import fcsv zz*.fcsv", "No file matches DIR/zz*.fcsv."},
      {"import fcsv ant01.fcsv bad.fcsv", "DIR/bad.fcsv, line 2: y is not a number (x)."},
      {"import fcsv ant01.fcsv none.fcsv", "Unable to open input file - DIR/none.fcsv"},
      {"import mrk ant01.fcsv", "DIR/ant01.fcsv, line 1, column 1: the file holds no JSON object."},
  };
  for (const Case& c : cases) {
    MarkupSession s;
    s.run("import fcsv ant02.fcsv");
    ASSERT_EQ(s.labels(), std::vector<std::string>{"ant02"});
    s.t.frontEnd.clear();
    s.t.frontEnd.answers = {"y"};
    s.run(c.line);
    std::string error = c.error;
    error.replace(error.find("DIR/"), 4, s.dir.path());
    EXPECT_EQ(s.t.frontEnd.errors, std::vector<std::string>{error}) << c.line;
    EXPECT_EQ(s.labels(), std::vector<std::string>{"ant02"}) << c.line;
  }
}

}  // namespace
}  // namespace talvex
