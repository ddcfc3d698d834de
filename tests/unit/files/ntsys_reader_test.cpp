/*
 * Tests the NTSYS-style matrix import through the Imported helper, which reads a text under a
 * command line of words and keeps the data set, an ok flag and the errors. The cases trace the
 * header line and row and column labels spread over lines. They also cover DIM and CLASS settings
 * in the header or on the command line, missing values, curves, and the exact message for each
 * refused file or parameter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import_test_support.h"

namespace talvex {
namespace {

using testing::Imported;

TEST(NtsysReader, ReadsLabelledRowsAndKeepsComments) {
  // Traced: the quoted first line is a comment and the blank line is skipped. Header 1 3L 4L 0
  // gives matrix type 1, three labelled rows and four labelled columns. The labels run over lines,
  // and row 2 is read from 5 6 and 7 8 on two lines, so its second point is (7, 8).
  Imported in("ntsys",
              "\"wing data\n\n1 3L 4L 0\nw1 w2\nw3\ncA cB cC cD\n1 2 3 4\n5 6\n7 8\n9 10 11 12\n");
  ASSERT_TRUE(in.ok) << in.errors();
  EXPECT_EQ(in.set.fileComments, std::vector<std::string>{"wing data"});
  ASSERT_EQ(in.set.objectCount(), 3);
  EXPECT_EQ(in.object(3).label, "w3");
  EXPECT_EQ(in.object(2).pointAt(2)->coords, (std::vector<double>{7, 8}));
  EXPECT_FALSE(in.set.missingText.has_value());
}

TEST(NtsysReader, HeaderDefinesDimensionClassColumnsAndMissingValue) {
  // Tabs between the fields; a user variable, then two 3-D points (the second missing).
  Imported in("ntsys", "1\t2\t7\t1\t-999\tDIM=3 CLASS=1\n5 1 2 3 -999 0 0\n6 4 5 6 7 8 9\n");
  ASSERT_TRUE(in.ok) << in.errors();
  EXPECT_EQ(in.set.dimension, 3);
  const DataObject& a = in.object(1);
  ASSERT_EQ(a.userVariables.size(), 1u);
  EXPECT_EQ(a.userVariables[0].type, UserVariableType::kDbl);
  EXPECT_EQ(a.userVariables[0].dblValue, 5.0);
  EXPECT_EQ(a.pointAt(1)->coords, (std::vector<double>{1, 2, 3}));
  EXPECT_TRUE(a.pointAt(2)->missing);
  EXPECT_EQ(in.object(2).pointAt(2)->coords, (std::vector<double>{7, 8, 9}));
}

TEST(NtsysReader, ZeroIsAValueWithoutAMissingField) {
  // Only three header fields, so no missing value is set; four columns make two 2-D points, the
  // first (0, 0).
  Imported in("ntsys", "1 1 4\n0 0 NA nan\n");
  ASSERT_TRUE(in.ok) << in.errors();
  EXPECT_FALSE(in.object(1).pointAt(1)->missing);
  EXPECT_EQ(in.object(1).pointAt(1)->coords, (std::vector<double>{0, 0}));
  // NA and nan mark a missing point even though the file defines no missing value.
  EXPECT_TRUE(in.object(1).pointAt(2)->missing);
  EXPECT_TRUE(in.set.missingText.has_value());
}

TEST(NtsysReader, CommandLineParameters) {
  const std::string twelve = "1 1 12 0\n1 2 3 4 5 6 7 8 9 10 11 12\n";
  {
    // Each spelling asks for three dimensions, so twelve columns give four points.
    for (const char* words :
         {"ntsys 3d", "ntsys 3 dimensional", "ntsys 3-dimensional", "ntsys dim=3", "ntsys d=3"}) {
      Imported in(words, twelve);
      ASSERT_TRUE(in.ok) << words << in.errors();
      EXPECT_EQ(in.set.dimension, 3) << words;
      EXPECT_EQ(in.object(1).points.count(), 4) << words;
    }
  }
  {
    // Two columns become user variables, and the remaining ten make one curve of five 2-D points
    // and no separate points.
    Imported in("ntsys class=1-2 curves", twelve);
    ASSERT_TRUE(in.ok) << in.errors();
    const DataObject& o = in.object(1);
    EXPECT_EQ(o.userVariables.size(), 2u);
    ASSERT_EQ(o.curves.count(), 1);
    EXPECT_EQ(o.curves.items[0].pointCount(), 5);
    EXPECT_EQ(o.points.count(), 0);
  }
  {
    // Columns 3 to 12 are coordinates, so the two before them become user variables and the first
    // point is (3, 4).
    Imported in("kale-xt coords=3-12", twelve);
    ASSERT_TRUE(in.ok) << in.errors();
    EXPECT_EQ(in.object(1).userVariables.size(), 2u);
    EXPECT_EQ(in.object(1).pointAt(1)->coords, (std::vector<double>{3, 4}));
  }
  {
    // The token keeps its case: the file's NA is missing, and so is -999.
    Imported in("ntsys missing=-999", "1 1 6\n1 2 -999 4 NA 6\n");
    ASSERT_TRUE(in.ok) << in.errors();
    EXPECT_TRUE(in.object(1).pointAt(2)->missing);
    EXPECT_TRUE(in.object(1).pointAt(3)->missing);
    EXPECT_EQ(in.set.missingText, "-999");
  }
  {
    // A missing value inside a curve is left out, as in native files.
    Imported in("ntsys missing=x curves", "1 1 6\n1 2 x 4 5 6\n");
    ASSERT_TRUE(in.ok) << in.errors();
    EXPECT_EQ(in.object(1).curves.items[0].coords, (std::vector<double>{1, 2, 5, 6}));
  }
}

TEST(NtsysReader, FileNamesThatLookLikeParameters) {
  // The name holds =3, yet it is taken as the file name and the dimension stays 2.
  Imported in("ntsys", "1 1 2\n1 2\n", "wind=3.nts");
  ASSERT_TRUE(in.ok) << in.errors();
  EXPECT_EQ(in.set.dimension, 2);
}

TEST(NtsysReader, RefusesFaultyFilesAndParameters) {
  struct Case {
    std::string words;
    std::string text;
    std::string error;
  } cases[] = {
      {"ntsys", "\"only a comment\n", "End of file detected before finding matrix-parameter line."},
      {"ntsys", "2 3 4 0\n", "Invalid matrix type. Must be '1'."},
      {"ntsys", "1 x 4 0\n", "Invalid row specification in file."},
      {"ntsys", "1 2 0 0\n", "Invalid column specification in file."},
      {"ntsys", "1 2 99999999999 0\n", "Invalid column specification in file."},
      {"ntsys", "1 1 2 0 dim=0\n1 2\n", "Invalid dimension specification in file."},
      {"ntsys", "1 2L 2 0\nonlyone\n", "Error reading row labels."},
      {"ntsys", "1 1 2L 0\nc1\n", "Error reading column labels."},
      {"ntsys", "1 2 2 0\n1 2\n3\n", "End of file detected in row 2 around line 3."},
      {"ntsys", "1 1 2 0\n\n1 x\n", "Invalid coordinate (x) around line 3."},
      {"ntsys class=1", "1 1 3 0\ny 1 2\n",
       "Invalid user-defined DOUBLE variable (y) around line 2."},
      {"ntsys class=1 coords=1-10", "1 1 10 0\n1 2 3 4 5 6 7 8 9 10\n",
       "User/Coordinate specification does not "
       "equal number of columns."},
      {"ntsys class=1-2 coords=2-9", "1 1 10 0\n1 2 3 4 5 6 7 8 9 10\n",
       "Duplicate uservar/coordinate specification."},
      {"ntsys 3d", "1 1 4 0\n", "Inconsistent dimensionality specification."},
      {"ntsys class=1-2", "1 1 5 0\n", "Inconsistent dimensionality specification."},
      {"ntsys", "1 1 5 0 class=1-2\n",
       "File coordinate specification not a multiple of "
       "dimension."},
      // A typed missing token keeps its case: X is not the file's x.
      {"ntsys missing=X", "1 1 2 0\n1 x\n", "Invalid coordinate (x) around line 2."},
      {"ntsys dimensional", "1 1 2 0\n", "Invalid dimensionality specification."},
      {"ntsys dim=x", "1 1 2 0\n", "Invalid dimensionality specification."},
      // The word takes the next token as its columns, leaving no file name.
      {"ntsys class", "1 1 2 0\n", "Cannot find filename."},
  };
  for (const Case& c : cases) {
    Imported in(c.words, c.text);
    // Every case must fail with exactly its one message, ended by a newline.
    EXPECT_FALSE(in.ok) << c.words << " | " << c.text;
    EXPECT_EQ(in.errors(), c.error + "\n") << c.words << " | " << c.text;
  }
}

}  // namespace
}  // namespace talvex
