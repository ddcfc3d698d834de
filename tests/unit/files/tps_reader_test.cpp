/*
 * Checks the TPS reader through Imported with the words tps or tps scale=apply: each LM= or LM3=
 * line opens an object whose landmarks run freely over lines, and the keyword lines after it (ID,
 * IMAGE, COMMENT, VARIABLES, SCALE, CURVES, OUTLINES) add to that object. A refused file must give
 * one message whose line number counts every line read, blank and CR LF ones included. SCALE is
 * tested as a choice over the whole sample, and the last test writes the result with
 * WriteNativeFile and reads it back with LoadDataFile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/import/format_table.h"
#include "files/native/native_writer.h"
#include "import_test_support.h"

namespace talvex {
namespace {

using testing::Imported;

// The coordinates of point i of o, counted from 1.
std::vector<double> coords(const DataObject& o, int i) {
  return o.pointAt(i)->coords;
}

TEST(TpsReader, ReadsObjectsWithTheirItems) {
  Imported in("tps",
              "lm=3 left wing\n1 2\n3\n4\n5 6\nIMAGE=Wing01.JPG\nID=specimen 7\n"
              "COMMENT=first  one\nVARIABLES=sex=f\nLM = 1\n7 8 IMAGE=wing.jpg\n"
              "FOO=1\nno keyword here\n");
  ASSERT_TRUE(in.ok) << in.errors();
  ASSERT_EQ(in.set.objectCount(), 2);
  const DataObject& a = in.object(1);
  EXPECT_EQ(a.label, "specimen 7");
  EXPECT_EQ(coords(a, 1), (std::vector<double>{1, 2}));
  EXPECT_EQ(coords(a, 2), (std::vector<double>{3, 4}));
  EXPECT_EQ(coords(a, 3), (std::vector<double>{5, 6}));
  ASSERT_EQ(a.images.size(), 1u);
  // The image name comes back lowercased, and a .jpg file is of unsupported kind.
  EXPECT_EQ(a.images[0].fileName, "wing01.jpg");
  EXPECT_EQ(a.images[0].kind, ImageKind::kUnsupported);
  // The comment's double blank comes back as one.
  EXPECT_EQ(a.comments, std::vector<std::string>{"first one"});
  ASSERT_EQ(a.userVariables.size(), 1u);
  // VARIABLES= becomes one text variable named Variables, holding all that follows the first =.
  EXPECT_EQ(a.userVariables[0].label, "Variables");
  EXPECT_EQ(a.userVariables[0].text, "sex=f");
  EXPECT_EQ(in.object(2).points.count(), 1);
  EXPECT_EQ(in.set.dimension, 2);
  // The load is recorded like every other.
  ASSERT_EQ(in.set.programComments.size(), 2u);
  EXPECT_NE(in.set.programComments[0].find("2 2-dimensional objects loaded from"),
            std::string::npos);
}

TEST(TpsReader, CurvesAsPointsOrChainCodes) {
  Imported in("tps",
              "LM=0\nCURVES=2\nPOINTS=2 outer rim\n1 1 2 2\njunk line\nCHAIN=4\n10 10\n02\n4 6\n"
              "OUTLINES=1\nPOINTS=1\n5 5\n");
  ASSERT_TRUE(in.ok) << in.errors();
  const DataObject& o = in.object(1);
  ASSERT_EQ(o.curves.count(), 3);
  EXPECT_EQ(o.curves.items[0].label, "outer rim");
  EXPECT_EQ(o.curves.items[0].coords, (std::vector<double>{1, 1, 2, 2}));
  // The chain keeps its start point 10 10; codes 0, 2, 4, 6, written as 02 and 4 6, step to 11 10,
  // 11 11, 10 11 and back to 10 10, five points for four codes.
  EXPECT_EQ(o.curves.items[1].coords,
            (std::vector<double>{10, 10, 11, 10, 11, 11, 10, 11, 10, 10}));
  EXPECT_EQ(o.curves.items[2].coords, (std::vector<double>{5, 5}));
}

// Each case: a file that must be refused, and the message with its true line number.
TEST(TpsReader, ReportsFaultsWithTheirLines) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"LM=12.0\n", "Invalid number of landmarks around line 1."},
      {"LM=+3\n", "Invalid number of landmarks around line 1."},
      {"LM=99999999999\n", "Invalid number of landmarks around line 1."},
      {"\r\nLM=2\r\n1 2\r\n3\r\nID=x\r\n", "Problem reading coordinates around line 5."},
      {"LM=1\n1 2\nCURVES=x\n", "Invalid curve spec around line 3."},
      {"LM=1\n1 2\nCURVES=1\nFOO=3\n",
       "Problem reading curve (POINTS/CHAIN) specification "
       "around line 4."},
      {"LM=1\n1 2\nCURVES=1\n=3\n", "Problem reading curve spec around line 4."},
      {"LM=1\n1 2\nCURVES=1\n", "Problem reading curve spec around line 3."},
      {"LM=1\n1 2\nCURVES=1\nPOINTS=a\n", "Invalid point specification around line 4."},
      {"LM=1\n1 2\nCURVES=1\nPOINTS=2\n1 1\n", "Problem reading coordinate data around line 5."},
      {"LM=1\n1 2\nCURVES=1\nCHAIN=2\nx 1\n", "Problem chain starting point around line 5."},
      {"LM=1\n1 2\nCURVES=1\nCHAIN=2\n1 1\n09\n", "Problem reading chain code around line 6."},
      {"LM=1\n1 2\nCURVES=1\nCHAIN=3\n1 1\n0x\n", "Problem reading chain code around line 6."},
      {"LM=1\n1 2\nCURVES=1\nCHAIN=3\n1 1\n00", "Problem reading chain code around line 6."},
      {"LM=1\n1 2\nSCALE=abc\n", "Invalid scale specification around line 3."},
      {"LM=1\n1 2\nLM3=1\n1 2 3\n", "Dimension change after first object around line 3."},
  };
  for (const Case& c : cases) {
    Imported in("tps", c.text);
    EXPECT_FALSE(in.ok) << c.text;
    EXPECT_EQ(in.errors(), c.error + "\n") << c.text;
  }
}

// The features of TPS files that researchers publish, each in a few lines.
TEST(TpsReader, ReadsWhatRealFilesHold) {
  // 300 c's and then LM=5 on one COMMENT line: the comment is kept cut to 255 characters and LM=5
  // opens no object, so there are 4 objects.
  std::string longComment = "COMMENT=" + std::string(300, 'c') + " LM=5\n";
  Imported in("tps scale=apply",
              "SCALE=9\r\n"  // before any object: dropped
              "LM=2\r\n1.5\t2.5  \r\n3.13045250691872E-001 -4E+000\r\n"
              "IMAGE=IMAGE=C:\\Photos\\Spec A.JPG\r\n"  // a doubled key
              "ID=ORT 001 \r\n"                         // a trailing blank
              "SCALE=0.5\r\n"                           // this specimen only
              "\r\n\r\n" +
                  longComment +                              // the rest is no keyword
                  "LM=2\r\nnan nan\r\n10 20\r\nSCALE=0\r\n"  // a placeholder scale
                  "LM=0\r\nOUTLINES=1\r\nPOINTS=2\r\n1 2\r\nNA 5\r\n"
                  "IMAGE=shape.jpg\r\nLM=1\r\n7 8");  // no final line end
  ASSERT_TRUE(in.ok) << in.errors();
  ASSERT_EQ(in.set.objectCount(), 4);
  const DataObject& a = in.object(1);
  EXPECT_EQ(a.label, "ORT 001");
  // SCALE=0.5 after object 1 scales it: 1.5 and 2.5 become 0.75 and 1.25, and -4 becomes -2.
  EXPECT_EQ(coords(a, 1), (std::vector<double>{0.75, 1.25}));
  EXPECT_EQ(coords(a, 2), (std::vector<double>{0.5 * 3.13045250691872E-001, -2}));
  // IMAGE=IMAGE= yields one name, and the path keeps its backslashes and blank but is lowercased.
  EXPECT_EQ(a.images[0].fileName, "c:\\photos\\spec a.jpg");
  EXPECT_DOUBLE_EQ(a.images[0].scale, 0.5);
  EXPECT_EQ(a.comments, std::vector<std::string>{std::string(255, 'c')});
  const DataObject& b = in.object(2);
  // nan nan marks object 2's point 1 missing; the set's missing text is nan, the spelling met
  // first, though NA comes later, and SCALE=0 leaves 10 20 unscaled.
  EXPECT_TRUE(b.pointAt(1)->missing);
  EXPECT_EQ(coords(b, 2), (std::vector<double>{10, 20}));
  // The outline's point with a missing value is left out.
  EXPECT_EQ(in.object(3).curves.items.at(0).coords, (std::vector<double>{1, 2}));
  EXPECT_EQ(coords(in.object(4), 1), (std::vector<double>{7, 8}));
  EXPECT_EQ(in.set.missingText, "nan");
}

// One sample, one unit: SCALE is applied when every specimen has one, to none when some lack it
// (with a word on it), and where present when asked.
TEST(TpsReader, ScaleIsAppliedToAllOrNoneUnlessAskedOtherwise) {
  // Two landmarks and an image; the cases differ only in the SCALE lines that follow.
  std::string specimen = "LM=2\n726 1580\n773 1457\nIMAGE=plop.jpg\n";
  // Objects 1 and 3 carry a scale, object 2 none.
  std::string partial = specimen + "SCALE=0.5\n" + specimen + specimen + "SCALE=0.25\n";
  struct Case {
    std::string words;
    std::string text;
    std::vector<double> first, second, third;
    std::string reply;
  };
  // SCALE=0 counts as none, so case 1 has 2 of 3 and nothing is applied; with scale=apply, 726 and
  // 1580 times 0.5 give 363 and 790, and 773 and 1457 times 0.25 give 193.25 and 364.25; when all
  // three carry a scale, each is applied (726 times 2 is 1452) and no SCALE on line is written.
  const Case cases[] = {
      {"tps",
       specimen + "SCALE=0.5\n" + specimen + "SCALE=0\n" + specimen + "SCALE=0.25\n",
       {726, 1580},
       {726, 1580},
       {773, 1457},
       " SCALE on 2 of 3 specimens: no scale applied; coordinates are in the file's units"},
      {"tps",
       partial,
       {726, 1580},
       {726, 1580},
       {773, 1457},
       " SCALE on 2 of 3 specimens: no scale applied; coordinates are in the file's units"},
      {"tps scale=apply",
       partial,
       {363, 790},
       {726, 1580},
       {193.25, 364.25},
       " SCALE on 2 of 3 specimens: applied to those 2 only; the other 1 is in the file's units"},
      {"tps",
       specimen + "SCALE=0.5\n" + specimen + "SCALE=2\n" + specimen + "SCALE=0.25\n",
       {363, 790},
       {1452, 3160},
       {193.25, 364.25},
       ""},
  };
  for (const Case& c : cases) {
    Imported in(c.words, c.text);
    ASSERT_TRUE(in.ok) << in.errors();
    EXPECT_EQ(coords(in.object(1), 1), c.first) << c.words;
    EXPECT_EQ(coords(in.object(2), 1), c.second) << c.words;
    EXPECT_EQ(coords(in.object(3), 2), c.third) << c.words;
    const std::string& output = in.t.frontEnd.output;
    if (c.reply.empty()) {
      EXPECT_EQ(output.find("SCALE on"), std::string::npos) << output;
    } else {
      // The reply is sought with its line end, so it must close a line.
      EXPECT_NE(output.find(c.reply + "\n"), std::string::npos) << output;
    }
  }
}

TEST(TpsReader, Lm3LinesGiveThreeDimensionalData) {
  // LM3= gives three-dimensional objects, and the ID line between them belongs to object 1.
  Imported in("tps", "LM3=2\n1 2 3\n4 5 6\nID=a\nLM3=1\n7 8 9\n");
  ASSERT_TRUE(in.ok) << in.errors();
  EXPECT_EQ(in.set.dimension, 3);
  ASSERT_EQ(in.set.objectCount(), 2);
  EXPECT_EQ(coords(in.object(1), 2), (std::vector<double>{4, 5, 6}));
  std::string message;
  // checkDimension(3, message) must accept object 2, read from a single landmark.
  EXPECT_TRUE(in.object(2).checkDimension(3, message));
}

TEST(TpsReader, CurvesBeforeTheFirstObjectAreReadAndDropped) {
  // The curve, IMAGE and ID before the first LM= are all dropped, so object 1 has no curve, no
  // image and an empty label.
  Imported in("tps", "CURVES=1\nPOINTS=2\n1 1\n2 2\nIMAGE=a.bmp\nID=x\nLM=1\n3 4\n");
  ASSERT_TRUE(in.ok) << in.errors();
  ASSERT_EQ(in.set.objectCount(), 1);
  EXPECT_EQ(in.object(1).curves.count(), 0);
  EXPECT_TRUE(in.object(1).images.empty());
  EXPECT_EQ(in.object(1).label, "");
}

TEST(TpsReader, MissingLandmarksAndQuotedLabelsSurviveSaveAndReopen) {
  // A double quote would end the label in a saved file: a single quote stands in for it.
  Imported in("tps", "LM=3\n1 2\nNaN NaN\n5 6\nLM=3\nNA NA\n3 4\n5 6\nID=wing \"A\"\n");
  ASSERT_TRUE(in.ok) << in.errors();
  // An empty file at a known path, written over once the file mode is set to overwrite.
  std::string saved = testing::writeImportFile("saved.txt", "");
  in.t.options().fileMode = FileMode::kOverwrite;
  ASSERT_TRUE(WriteNativeFile(in.t.context, in.set, saved));
  DataSet back;
  // Reading back with LoadDataFile must keep which landmarks are missing.
  ASSERT_TRUE(LoadDataFile(in.t.context, saved, 0, back)) << in.t.frontEnd.output;
  ASSERT_EQ(back.objectCount(), 2);
  EXPECT_TRUE(back.objectAt(1)->pointAt(2)->missing);
  EXPECT_TRUE(back.objectAt(2)->pointAt(1)->missing);
  EXPECT_FALSE(back.objectAt(2)->pointAt(2)->missing);
  EXPECT_EQ(back.objectAt(1)->pointAt(3)->coords, (std::vector<double>{5, 6}));
  EXPECT_EQ(back.objectAt(2)->label, "wing 'A'");
}

}  // namespace
}  // namespace talvex
