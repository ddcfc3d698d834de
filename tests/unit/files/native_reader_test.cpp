/*
 * Tests the native text reader, ReadNativeFile, with Load: each text goes into a temporary file,
 * which is read into a DataSet while a recording front end collects output and errors. The tests
 * check the items read, the comments, the file-order codes, and the single error each faulty text
 * must produce, with the line where reading stopped. Further tests check that parseNumberToken
 * accepts the same tokens as parseReal, with the same values. The last test checks the summary
 * comments that LoadDataFile adds, and its report of a missing file.
 */
#include "files/native/native_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "data/data_set.h"
#include "files/import/format_table.h"
#include "support/recording_front_end.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

using testing::TestContext;

// The ofstream is a temporary, so it is flushed and closed at the end of that statement, and the
// file is complete before the path is returned. Binary mode keeps any "\r" in the text exactly as
// written.
std::string writeTemp(const std::string& name, const std::string& text) {
  // Tests run in parallel processes: each names its files after itself.
  std::string path = ::testing::TempDir() +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Reading happens in the constructor, and ok holds ReadNativeFile's result. path is kept because
// some messages name the file and the tests rebuild them from it.
struct Load {
  TestContext t;
  DataSet set;
  bool ok = false;
  std::string path;
  explicit Load(const std::string& text) {
    path = writeTemp("reader.txt", text);
    ok = ReadNativeFile(t.context, path, set, false);
  }
};

// MISSING -999 makes that value mean missing everywhere after it. The curve tuple "7 -999 9" is
// dropped, point "m" holds -999.0 and reads as missing, and object "b" with -999 reads as missing.
// Keywords are matched without regard to case, and short forms such as P, SP, C, UI, UC, UT and UD
// are accepted. Text after ENDOBJ is ignored.
TEST(NativeReader, ReadsEveryItemKind) {
  Load l(
      "REM file note\nMISSING -999\nDIM 3\nLINK 4 2\nLINK 1 2\nDIST \"d\" 1 2\n"
      "obj \"a\"\n REM  indented note\r\n P \"1\" 1 2 3\n SP \"s\" 4 5 6\n"
      " C \"c\" 1 2 3\n 4 5 6 7 -999 9 10 11 12\n"
      " P \"m\" 1 -999.0 3\n UI \"i\" -12\n UC \"ch\" x\n UT \"t\"  two words \n"
      " UD \"dd\" 1.5e-3\n ENDOBJ trailing text ignored\nREM after\nO \"b\" -999\n");
  ASSERT_TRUE(l.ok) << l.t.frontEnd.output;
  DataSet& s = l.set;
  EXPECT_TRUE(s.nativeSource);
  EXPECT_EQ(s.dimension, 3);
  // A REM keeps everything after the single blank that follows the keyword, so "REM  indented
  // note" gives " indented note" further down.
  EXPECT_EQ(s.fileComments, (std::vector<std::string>{"file note", "after"}));
  EXPECT_EQ(s.plotLinks.size(), 2u);
  // Links come back sorted, with each pair's smaller number first: "LINK 4 2" is stored as (2, 4)
  // and placed after (1, 2).
  EXPECT_EQ(s.plotLinks[0].first, 1);
  EXPECT_EQ(s.plotLinks[1].second, 4);
  ASSERT_EQ(s.objectCount(), 2);
  const DataObject& a = *s.objectAt(1);
  EXPECT_EQ(a.comments, std::vector<std::string>{" indented note"});
  EXPECT_EQ(a.points.items[0].coords, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(a.secondaryPoints.items[0].label, "s");
  // The tuple with a missing coordinate is dropped; the curve goes on.
  EXPECT_EQ(a.curves.items[0].coords, (std::vector<double>{1, 2, 3, 4, 5, 6, 10, 11, 12}));
  EXPECT_TRUE(a.points.items[1].missing);
  EXPECT_EQ(a.userVariables[0].intValue, -12);
  EXPECT_EQ(a.userVariables[1].charValue, 'x');
  // The UT value "  two words " loses its outer blanks but keeps the inner one.
  EXPECT_EQ(a.userVariables[2].text, "two words");
  EXPECT_DOUBLE_EQ(a.userVariables[3].dblValue, 1.5e-3);
  EXPECT_TRUE(s.objectAt(2)->missing);
  // Only the file-level comments, the missing value and the objects appear here. DIM, LINK and
  // DIST add no code.
  EXPECT_EQ(s.fileOrder,
            (std::vector<FileOrderCode>{FileOrderCode::kFileComment, FileOrderCode::kMissingValue,
                                        FileOrderCode::kObject, FileOrderCode::kFileComment,
                                        FileOrderCode::kObject}));
}

TEST(NativeReader, ErrorsCarryTheirLineNumbers) {
  const std::string longLabel(256, 'x');
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"DIM 2\n\nP \"a\" 1 2\n", "Attempt to add data before defining object."},
      {"OBJ \"a\"\nP \"1\" 1.0\nENDOBJ\n", "Problem reading coordinate data around line 3."},
      {"OBJ \"a\"\nP \"1\" 1.0 nan\n", "Problem reading coordinate data around line 2."},
      {"OBJ \"a\"\nP \"1\" 1.0 inf\n", "Problem reading coordinate data around line 2."},
      {"OBJ \"a\"\nP \"1\" 1.0 1e400\n", "Problem reading coordinate data around line 2."},
      {"OBJ \"a\"\nP \"1\" 1.0", "Problem reading coordinate data around line 2."},
      {"OBJ \"a\"\nP 1 2 3\n", "Error reading label around line 2."},
      {"OBJ \"" + longLabel + "\"\n", "Error reading label around line 1."},
      {"OBJ \"never closed\nP 1 2\n", "Error reading label around line 2."},
      // A label runs to the next quote, also across a line end.
      {"OBJ \"not closed\nP \"1\" 1 2\n", "Unrecognized keyword (1\") in PATH"},
      {"DIM -2\n", "Invalid data dimension (-2) around line 1."},
      {"DIM 0\n", "Invalid data dimension (0) around line 1."},
      {"DIM 99999999999\n", "Invalid data dimension (99999999999) around line 1."},
      {"OBJ \"a\"\nDIM 3\n", "Dimension change after first object around line 2."},
      {"LINK 0 3\n", "Plot link <1 around line 1."},
      {"LINK 1 x\n", "Invalid plot link around line 1."},
      {"OBJ \"a\"\n\nUSERCHAR \"c\" mf\n",
       "Invalid user-defined CHAR variable (mf) around line 3."},
      {"OBJ \"a\"\nUSERINT \"c\" 1.5\n", "Invalid user-defined INT variable (1.5) around line 2."},
      {"OBJ \"a\"\nUSERDBL \"c\" x\n", "Invalid user-defined DOUBLE variable (x) around line 2."},
      {"OBJ \"a\"\nIMAGEPARMS \"\" 1 2 3 4\n", "No image to parameterize around line 2."},
      {"OBJ \"a\"\nIMAGEPARMS \"\" 1 q 3 4\n", "Invalid image parameter (q) around line 2."},
      {"AREA d 1\n", "Problem with measurement label around line 1."},
      {"ANGLE \"a\" 1 2 x\n", "Problem with measurement parameter around line 1."},
      {"TRIAREA \"a\" 1 0 2\n", "Measurement parameter <1 around line 1."},
      {"MISSING NA\nOBJ \"a\" NA\nP \"1\" 1 2\n",
       "Attempt to add data to object marked as MISSING"},
  };
  // Comparing the whole errors vector requires exactly one message. A case whose message ends in
  // "PATH" has that word replaced by the temporary file's path, which is known only at run time.
  for (const Case& c : cases) {
    Load l(c.text);
    EXPECT_FALSE(l.ok) << c.text;
    std::string error = c.error;
    if (error.ends_with("PATH")) error.replace(error.size() - 4, 4, l.path);
    EXPECT_EQ(l.t.frontEnd.errors, std::vector<std::string>{error}) << c.text;
  }
}

// The keyword message names the file. The line number follows as a separate output line, so both
// are checked.
TEST(NativeReader, UnrecognizedKeywordNamesTheFileAndShowsTheLineAsText) {
  Load l("DIM 2\nOBJ \"a\"\n  WHAT 1 2\n");
  EXPECT_FALSE(l.ok);
  ASSERT_EQ(l.t.frontEnd.errors.size(), 1u);
  EXPECT_EQ(l.t.frontEnd.errors[0], "Unrecognized keyword (WHAT) in " + l.path);
  EXPECT_EQ(l.t.frontEnd.lines().back(), " around line 3.");
  // A file of white space holds no keyword to name: it reads as no objects, which the command
  // that opened it reports.
  for (const char* text : {"", "  \n\t\n"}) {
    Load blank(text);
    EXPECT_TRUE(blank.ok);
    EXPECT_TRUE(blank.t.frontEnd.errors.empty());
  }
}

// With no DIM, points here are pairs. CURVE "c" reads numbers across lines until P: of 1 2 3 4 5,
// only the two whole pairs are kept. The bare REM gives an empty comment and does not swallow the
// following CURVE "d", which ends at ENDOBJ with no points.
TEST(NativeReader, CurvesEndAtTheNextKeywordAndBareRemarksKeepTheNextLine) {
  Load l("OBJ \"a\"\nCURVE \"c\" 1 2\n3 4 5\nP \"p\" 7 8\nREM\nCURVE \"d\"\nENDOBJ\n");
  ASSERT_TRUE(l.ok) << l.t.frontEnd.output;
  const DataObject& a = *l.set.objectAt(1);
  EXPECT_EQ(a.curves.items[0].coords, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(a.points.count(), 1);
  EXPECT_EQ(a.comments, std::vector<std::string>{""});
  EXPECT_EQ(a.curves.count(), 2);
  EXPECT_EQ(a.curves.items[1].pointCount(), 0);
}

// Lines of a file converted to CR LF twice end in CR CR LF; none of the CRs belongs to the
// text, which would otherwise change when the file is saved and read again.
TEST(NativeReader, EveryCarriageReturnBeforeTheLineEndIsDropped) {
  // The last line, "REM last\r\r", has no line feed, and its CRs are dropped too. The blanks
  // inside " note " are kept.
  Load l("REM  note \r\r\nOBJ \"a\"\r\r\nP \"p\" 7 8\r\r\nREM last\r\r");
  ASSERT_TRUE(l.ok) << l.t.frontEnd.output;
  EXPECT_EQ(l.set.fileComments, std::vector<std::string>{" note "});
  EXPECT_EQ(l.set.objectAt(1)->comments, std::vector<std::string>{"last"});
  EXPECT_EQ(l.set.objectAt(1)->points.items[0].coords[1], 8.0);
}

// A text value or image name cut at 255 characters right after a blank keeps no trailing
// blank, so that it reads back the same after a save.
TEST(NativeReader, ACutTextValueEndsWithoutBlanks) {
  // Cutting at 255 characters leaves 254 x's and one blank. Dropping that trailing blank gives
  // exactly 254 x's for both the user text and the image file name.
  const std::string cut = std::string(254, 'x') + "  and more\n";
  Load l("OBJ \"a\"\nUSERTEXT \"site\" " + cut + "UNSUPPORTED \"photo\" " + cut);
  ASSERT_TRUE(l.ok) << l.t.frontEnd.output;
  EXPECT_EQ(l.set.objectAt(1)->userVariables[0].text, std::string(254, 'x'));
  EXPECT_EQ(l.set.objectAt(1)->images[0].fileName, std::string(254, 'x'));
}

TEST(NativeReader, EmbeddedCommandsAreQueued) {
  // Both COMMAND and CMD queue their text. The blanks before and after the text are dropped, and
  // each queued command sets embeddedCommandsPending.
  Load l("COMMAND group 1 1\nCMD   label a b  \n");
  ASSERT_TRUE(l.ok);
  EXPECT_TRUE(l.t.context.embeddedCommandsPending);
  EXPECT_EQ(l.t.context.embeddedCommands, (std::vector<std::string>{"group 1 1", "label a b"}));
}

TEST(NativeReader, LongRemarksAndCommandsNeverSpillIntoKeywords) {
  // A comment of any length reads back (its first 255 characters); a command too long to run
  // whole stays too long instead of running cut short.
  std::string comment(300, 'c');
  std::string command = "label" + std::string(300, ' ') + "\"x\"";
  Load l("REM *" + comment + "\nREM " + comment + " OBJ\nCOMMAND " + command +
         "\nOBJ \"a\"\nP \"1\" 1 2\nENDOBJ\n");
  ASSERT_TRUE(l.ok) << l.t.frontEnd.output;
  EXPECT_EQ(l.set.objectCount(), 1);
  ASSERT_EQ(l.set.fileComments.size(), 2u);
  EXPECT_EQ(l.set.fileComments[0], "*" + std::string(254, 'c'));
  EXPECT_EQ(l.set.fileComments[1], std::string(255, 'c'));
  ASSERT_EQ(l.t.context.embeddedCommands.size(), 1u);
  EXPECT_GT(l.t.context.embeddedCommands[0].size(), 255u);
}

// A curve's coordinates may fill one line of any length; none is dropped or cut at a buffer
// boundary. (That the time grows linearly with the line is measured in
// bench/native_file/long_line.sh.)
TEST(NativeReader, AMillionTokensOnOneLineAllArrive) {
  // Each of the 500000 passes adds one two-coordinate point. Even points are (1.5, -2.25) and odd
  // points (3, 0.4), so any lost or split token would shift or corrupt every point after it.
  std::string text = "DIM 2\nOBJ \"a\"\nCURVE \"c\"";
  for (int i = 0; i < 500000; ++i) text += i % 2 == 0 ? " 1.5 -2.25" : " 3 4e-1";
  text += "\n";
  Load l(text);
  ASSERT_TRUE(l.ok);
  const Curve& curve = l.set.objectAt(1)->curves.items[0];
  ASSERT_EQ(curve.pointCount(), 500000);
  for (long k = 0; k < curve.pointCount(); ++k) {
    const double* p = curve.point(k);
    const bool even = k % 2 == 0;
    ASSERT_EQ(p[0], even ? 1.5 : 3.0) << k;
    ASSERT_EQ(p[1], even ? -2.25 : 0.4) << k;
  }
}

// For each token, parseNumberToken must accept exactly when parseReal accepts. Values are compared
// only for accepted tokens, since a refused token leaves its output with no checked meaning.
TEST(NativeReader, NumberTokensFollowTheGrammarOfParseReal) {
  for (const char* token : {"12",
                            "-3.5",
                            "+2",
                            "1.2e-03",
                            "1.",
                            ".5",
                            "1e",
                            "1e+",
                            "e5",
                            ".",
                            "-",
                            "0x10",
                            "nan",
                            "inf",
                            "1e400",
                            "1e-400",
                            "1.5x",
                            "--1",
                            "12345678901234567890",
                            "1E5",
                            "-0"}) {
    double a = 0.0;
    double b = 0.0;
    bool expected = parseReal(a, token);
    EXPECT_EQ(parseNumberToken(token, b), expected) << token;
    if (expected) {
      EXPECT_EQ(a, b) << token;
    }
  }
}

TEST(LoadDataFile, RecordsSummaryAndTimeStampOrReportsAMissingFile) {
  TestContext t;
  DataSet set;
  std::string path = writeTemp("load.txt", "OBJ \"a\"\nP \"1\" 1 2\n");
  // A successful load adds two program comments: a summary with the object count, the dimension
  // and the path, then a "DATE: " line. The loading flag is cleared afterwards.
  ASSERT_TRUE(LoadDataFile(t.context, path, 0, set));
  ASSERT_EQ(set.programComments.size(), 2u);
  EXPECT_EQ(set.programComments[0], "1 2-dimensional object loaded from " + path + ".");
  EXPECT_TRUE(set.programComments[1].starts_with("DATE: "));
  EXPECT_FALSE(t.options().loading);
  DataSet other;
  // A path that does not exist makes LoadDataFile return false, and the last error names that
  // path.
  EXPECT_FALSE(LoadDataFile(t.context, path + ".none", 0, other));
  EXPECT_EQ(t.frontEnd.errors.back(), "Unable to open input file - " + path + ".none");
}

}  // namespace
}  // namespace talvex
