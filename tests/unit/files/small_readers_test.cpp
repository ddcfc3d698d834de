// The links, KALE, MorphoSys, Morphometrika and rk-digit readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import_test_support.h"

namespace talvex {
namespace {

using testing::Imported;

// One refused import: the words handed to Imported, the file text, and the single message
// expected, written without the line end that errors() adds after each message.
struct Refusal {
  std::string words;
  std::string text;
  std::string error;
};

// Each case gets a fresh Imported and must fail with exactly its own message and one newline, so a
// second or extra message also fails; words and text go into the failure output to name the case.
void expectRefusals(const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    Imported in(c.words, c.text);
    EXPECT_FALSE(in.ok) << c.words << " | " << c.text;
    EXPECT_EQ(in.errors(), c.error + "\n") << c.words << " | " << c.text;
  }
}

TEST(LinksReader, ReadsAndSortsLinks) {
  // Blank and blank-only lines before the count are skipped, and a pair may span lines: "3 1" is
  // the first link, then "2" and "4" on separate lines make the second.
  Imported in("links", "\n  \n2\n3 1\n2\n4\n");
  ASSERT_TRUE(in.ok) << in.errors();
  EXPECT_EQ(in.set.objectCount(), 0);
  // Each link comes back with its smaller number first, so the pair written 3 1 is stored as 1 and
  // 3.
  ASSERT_EQ(in.set.plotLinks.size(), 2u);
  EXPECT_EQ(in.set.plotLinks[0].first, 1);
  EXPECT_EQ(in.set.plotLinks[0].second, 3);
  EXPECT_EQ(in.set.plotLinks[1].first, 2);
  EXPECT_EQ(in.set.plotLinks[1].second, 4);
}

TEST(LinksReader, RefusesFaultyFiles) {
  // The spelling lnks reaches the same reader, as every message here is a link message; the count
  // must stand alone on its line, a zero or negative number refuses the link holding it, and a
  // file ending before the counted links names the first link it lacks.
  expectRefusals({
      {"lnks", "2 links\n1 2\n3 4\n", "Invalid link number specification."},
      {"lnks", "", "Invalid link number specification."},
      {"lnks", "\n\n", "Invalid link number specification."},
      {"lnks", "2\n0 5\n1 2\n", "Invalid specification for link 1."},
      {"lnks", "2\n1 5\n1 -2\n", "Invalid specification for link 2."},
      {"lnks", "3\n1 5\n1 2\n", "End of file detected at link 3."},
  });
}

TEST(KaleReader, ReadsSpecimensOfDifferentSizes) {
  // Only the first specimen line carries the object count (3 points, 2 objects); later ones give a
  // label and a point count. Coordinates run freely over lines, so 1 2 3 4, then 5, then 6 make
  // the points (1,2), (3,4) and (5,6).
  Imported in("kale", "wingA 3 2\n1 2 3 4\n5\n6\nwingB 2\n7 8 9 10\n");
  ASSERT_TRUE(in.ok) << in.errors();
  ASSERT_EQ(in.set.objectCount(), 2);
  EXPECT_EQ(in.object(1).label, "wingA");
  EXPECT_EQ(in.object(1).pointAt(3)->coords, (std::vector<double>{5, 6}));
  EXPECT_EQ(in.object(2).label, "wingB");
  EXPECT_EQ(in.object(2).points.count(), 2);
}

TEST(KaleReader, RefusesFaultyFiles) {
  // "a 1" lacks the object count of the first line, and in "a 1 2\n1 2\n" the second specimen's
  // line never comes, so its label is what is refused.
  expectRefusals({
      {"kale", "a x 2\n", "Invalid number of points for first specimen."},
      {"kale", "a 1\n", "Invalid number of objects specified."},
      {"kale", "a 2 1\n1 2\n3 y\n", "Problem reading coordinate data around line 3."},
      {"kale", "a 1 2\n1 2\n", "Invalid label for specimen 2."},
      {"kale", "a 1 2\n1 2\nb z\n", "Invalid number of points for specimen 2."},
  });
}

TEST(MorphoSysReader, ReadsSpecimensOutlinesAndLandmarks) {
  // The quoted text after F is the label, the next line is skipped, and in "0 0 2 4" the third and
  // fourth numbers divide x and y, so the landmark 4 8 becomes 2 2.
  Imported in("morphosys",
              "F 1 \"spec1\" rest\nignored line\n0 0 2 4 tail\n"
              "C outline\n10 20 4 01\n2 3\nP  tip\n4 8\nX skipped\n");
  ASSERT_TRUE(in.ok) << in.errors();
  ASSERT_EQ(in.set.objectCount(), 1);
  const DataObject& o = in.object(1);
  EXPECT_EQ(o.label, "spec1");
  ASSERT_EQ(o.curves.count(), 1);
  // The curve starts at 10 20 with 4 chain codes, written as 01 and 2 3; each point is stored
  // after its step, then scaled: 0 goes to 11 20 (5.5 5), 1 to 11 21 (5.5 5.25), 2 to 10 21 (5
  // 5.25), 3 back to 10 20 (5 5).
  EXPECT_EQ(o.curves.items[0].coords, (std::vector<double>{5.5, 5, 5.5, 5.25, 5, 5.25, 5, 5}));
  // The label is everything on the line after P, its leading blanks kept.
  EXPECT_EQ(o.pointAt(1)->label, "  tip");
  EXPECT_EQ(o.pointAt(1)->coords, (std::vector<double>{2, 2}));
}

TEST(MorphoSysReader, RefusesFaultyFiles) {
  const std::string specimen = "F 1 \"s\"\nline\n0 0 1 1\n";
  // A zero or unreadable y scale is refused, and chain codes that run out before their count, or
  // hold a letter, both end as a premature end of file.
  expectRefusals({
      {"morphosys", "F 1 \"s\"\nline\n0 0 1 0\n", "Invalid x/y scale factor detected."},
      {"morphosys", "F 1 \"s\"\nline\n0 0 1 x\n",
       "Invalid x/y scale factor detected. around line 3."},
      {"morphosys", "P tip\n1 2\n", "Attempt to add data before defining object around line 1."},
      {"morphosys", specimen + "P tip\n1 y\n", "Problem reading coordinate data around line 5."},
      {"morphosys", specimen + "C\n0 0 3 0 1\n", "Premature end-of-file around line 5."},
      {"morphosys", specimen + "C\n0 0 2 0 a\n", "Premature end-of-file around line 5."},
  });
}

TEST(MorphometrikaReader, ReadsATableAndTypesItsVariables) {
  // The header gives 3 specimens, 2 points, 3 variables and dimension 2, with the trailing word
  // ignored; the names line has an empty second name between its two tabs.
  Imported in("mka",
              "3 2 3 2 extra\r\nage\t\tsite\r\n"
              "1\t1.5\tA\t1\t2\t3\t4\r\n"
              "-2\t2\t1\t5\t6\t7\t8\r\n"
              "3\t3e1\tB\t9\t10\t11\t12\trest\r\n");
  ASSERT_TRUE(in.ok) << in.errors();
  ASSERT_EQ(in.set.objectCount(), 3);
  const DataObject& o = in.object(2);
  EXPECT_EQ(o.label, "Obj2");
  ASSERT_EQ(o.userVariables.size(), 3u);
  EXPECT_EQ(o.userVariables[0].label, "age");
  // Each column is typed by all its values: 1, -2 and 3 make INT, 1.5, 2 and 3e1 make DBL, and A,
  // 1, B make TEXT, so object 2's 1 stays the text "1".
  EXPECT_EQ(o.userVariables[0].type, UserVariableType::kInt);
  EXPECT_EQ(o.userVariables[0].intValue, -2);
  // The empty name becomes Var plus its column number.
  EXPECT_EQ(o.userVariables[1].label, "Var2");
  EXPECT_EQ(o.userVariables[1].type, UserVariableType::kDbl);
  EXPECT_EQ(in.object(3).userVariables[1].dblValue, 30.0);
  EXPECT_EQ(o.userVariables[2].type, UserVariableType::kText);
  EXPECT_EQ(o.userVariables[2].text, "1");
  // After the three variables each row holds 2 points of 2 coordinates, so 9 10 11 12 gives object
  // 3 the point 11 12, and the trailing field rest is ignored.
  EXPECT_EQ(in.object(3).pointAt(2)->coords, (std::vector<double>{11, 12}));
}

TEST(MorphometrikaReader, RefusesFaultyTables) {
  // A row missing at the end gives Unexpected EOF, an empty variable is refused, and an
  // unreadable, empty or absent coordinate is named by coordinate and point, each with its own
  // leading number.
  expectRefusals({
      {"mka", "x 1 0 2\n", "Invalid number of specimens (x) around line 1."},
      {"mka", "1 1 0 0\n", "Invalid dimension (0) around line 1."},
      {"mka", "2 1 0 2\n\n1\t2\n", "Unexpected EOF"},
      {"mka", "1 1 1 2\nv\n\t1\t2\n", "Empty value of variable 1 around line 3."},
      {"mka", "1 2 0 2\n\n1\tx\t3\t4\n",
       "1. Problem reading coordinate 2 for point 1 around "
       "line 3."},
      {"mka", "1 2 0 2\n\n1\t2\t\t4\n",
       "2. Problem reading coordinate 1 for point 2 around "
       "line 3."},
      {"mka", "1 2 0 2\n\n1\t2\t3\n",
       "3. Problem reading coordinate 2 for point 2 around "
       "line 3."},
  });
}

TEST(MorphometrikaOutline, ReadsPointsAndLabelledOutlines) {
  Imported in("mka outline", "2\n2\n1 2 {tip}\n3\t4\n3 {Curve1}\n0 0\n1 1\n2 2\n0 MISSING CURVE\n");
  ASSERT_TRUE(in.ok) << in.errors();
  ASSERT_EQ(in.set.objectCount(), 1);
  const DataObject& o = in.object(1);
  EXPECT_EQ(o.label, "Morphometrika outline");
  EXPECT_EQ(o.pointAt(1)->label, "tip");
  EXPECT_EQ(o.pointAt(2)->coords, (std::vector<double>{3, 4}));
  ASSERT_EQ(o.curves.count(), 2);
  EXPECT_EQ(o.curves.items[0].label, "Curve1");
  EXPECT_EQ(o.curves.items[0].pointCount(), 3);
  EXPECT_EQ(o.curves.items[1].label, "MISSING CURVE");
  EXPECT_EQ(o.curves.items[1].pointCount(), 0);
}

TEST(MorphometrikaOutline, RefusesFaultyFiles) {
  // Both word orders reach this reader; an empty first line shows as an empty count in the
  // message.
  expectRefusals({
      {"outline mka", "\n1\n", "Invalid number of outlines () around line 1."},
      {"mka outline", "0\nq\n", "Invalid number of points (q) around line 2."},
      {"mka outline", "0\n2\n1 2\n3\n", "Problem reading point 2 around line 4."},
      {"mka outline", "1\n0\nx\n", "Problem reading number of points in curve 1 around line 3."},
      {"mka outline", "1\n0\n2\n1 1\n", "Problem reading curve 1 point 2 around line 4."},
  });
}

TEST(DigitizerReader, CutsTheFileIntoObjectsByTheCounts) {
  std::string lines;
  // Six lines of three coordinates, from (1,10,0) to (6,60,0).
  for (int i = 1; i <= 6; ++i) lines += std::to_string(i) + " " + std::to_string(10 * i) + " 0\n";
  {
    // With no count the whole file is one object, and the three numbers per line set the dimension
    // to 3.
    Imported in("rkd", lines);
    ASSERT_TRUE(in.ok) << in.errors();
    EXPECT_EQ(in.set.dimension, 3);
    ASSERT_EQ(in.set.objectCount(), 1);
    EXPECT_EQ(in.object(1).points.count(), 6);
  }
  {
    Imported in("rkd 2 points", lines);
    ASSERT_TRUE(in.ok) << in.errors();
    ASSERT_EQ(in.set.objectCount(), 3);
    EXPECT_EQ(in.object(3).pointAt(2)->coords, (std::vector<double>{6, 60, 0}));
  }
  {
    // A file name holding "pts=" is no count.
    Imported in("rkd", lines, "pts=4.txt");
    ASSERT_TRUE(in.ok) << in.errors();
    EXPECT_EQ(in.set.objectCount(), 1);
  }
  {
    // Six lines do not fill objects of 4 points, and the fault is placed at the last line.
    Imported in("rkd pts=4", lines);
    EXPECT_FALSE(in.ok);
    EXPECT_EQ(in.errors(), "Incomplete set of points around line 6.\n");
  }
}

TEST(DigitizerReader, PointsCurvesCommentsAndMissingValues) {
  // Each object holds 2 points then 1 curve; a quoted line is the object's comment, a blank line
  // ends the curve, and -999 marks a missing value.
  Imported in("rkd 2 points 1 curve m=-999",
              "\"specimen A\"\n1 2\n-999 4\n5 6\n7 8\n\n\"specimen B\"\n1 1\n2 2\n"
              "3 3\n-999 9\n4 4\n");
  ASSERT_TRUE(in.ok) << in.errors();
  ASSERT_EQ(in.set.objectCount(), 2);
  const DataObject& a = in.object(1);
  EXPECT_EQ(a.comments, std::vector<std::string>{"specimen A"});
  // -999 4 is point 2 of specimen A, so the point is kept but marked missing.
  EXPECT_TRUE(a.pointAt(2)->missing);
  ASSERT_EQ(a.curves.count(), 1);
  EXPECT_EQ(a.curves.items[0].coords, (std::vector<double>{5, 6, 7, 8}));
  const DataObject& b = in.object(2);
  EXPECT_EQ(b.comments, std::vector<std::string>{"specimen B"});
  // The tuple with the missing value is left out of the curve.
  EXPECT_EQ(b.curves.items[0].coords, (std::vector<double>{3, 3, 4, 4}));
}

TEST(DigitizerReader, TheCommentEndingACurveStaysWithTheNextObject) {
  // With one point and one curve per object, the comment "second" ends object 1's curve after 2
  // tuples and opens object 2.
  Imported in("rkd 1 points 1 curve", "\"first\"\n9 9\n1 1\n2 2\n\"second\"\n8 8\n3 3\n4 4\n");
  ASSERT_TRUE(in.ok) << in.errors();
  ASSERT_EQ(in.set.objectCount(), 2);
  EXPECT_EQ(in.object(1).comments, std::vector<std::string>{"first"});
  EXPECT_EQ(in.object(1).curves.items[0].pointCount(), 2);
  EXPECT_EQ(in.object(2).comments, std::vector<std::string>{"second"});
  EXPECT_EQ(in.object(2).pointAt(1)->coords, (std::vector<double>{8, 8}));
}

TEST(DigitizerReader, RefusesFaultyFilesAndCounts) {
  // Comments alone give no data; a short or unreadable tuple is refused even when m=X is given;
  // count words without numbers, or one number between two words, are ambiguous; three
  // blank-separated curves do not fill objects of two.
  expectRefusals({
      {"rkd", "\"only comments\"\n\n", "No data found in file."},
      {"rkd", "1 2\n3\n", "Problem reading coordinate data around line 2."},
      {"rkd", "1 2\n3 x\n", "Problem reading coordinate data around line 2."},
      {"rkd m=X", "1 2\n3 x\n", "Problem reading coordinate data around line 2."},
      {"rkd points curves", "1 2\n", "Ambiguous point/curve specification."},
      {"rkd pts 2 curves", "1 2\n", "Ambiguous point/curve specification."},
      {"rkd 2 curves", "1 1\n\n2 2\n\n3 3\n", "Incomplete set of points around line 5."},
  });
}

}  // namespace
}  // namespace talvex
