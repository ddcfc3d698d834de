/*
 * Checks CsvTable parsing against literal texts: the separator it picks from the header, the cells
 * and source lines each row ends up with, the texts it refuses and with what message, and how
 * classifyCell and checkColumnNames judge a parsed table. Each test parses with t.ui() from a
 * fresh TestContext, whose recording front end collects errors and output, under the name "t.csv",
 * which every expected message repeats. cellsOf flattens a table into rows of strings so that a
 * whole table compares with a single EXPECT_EQ.
 */
#include "files/csv_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_set.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

using Rows = std::vector<std::vector<std::string>>;

// The header and the rows of a parsed table.
Rows cellsOf(const CsvTable& table) {
  // Row 0 is the header taken from columnName, so a table with n data rows yields n + 1 rows here;
  // the one-column case gives {{"id"}, {"a"}}.
  Rows rows(1);
  for (int c = 0; c < table.columnCount(); ++c) rows[0].emplace_back(table.columnName(c));
  for (long r = 0; r < table.rowCount(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < table.columnCount(); ++c) rows.back().emplace_back(table.field(r, c));
  }
  return rows;
}

// Each case gives a text, the separator the parser must choose, the full table and the source line
// on which each data row starts.
TEST(CsvTable, ReadsTheWaysSpreadsheetsAndRWriteTables) {
  struct Case {
    std::string name;
    std::string text;
    char separator;
    Rows cells;
    std::vector<unsigned long> lines;  // of the rows
  };
  const Case cases[] = {
      {"comma, LF", "id,len\na,1\nb,2\n", ',', {{"id", "len"}, {"a", "1"}, {"b", "2"}}, {2, 3}},
      {"semicolon, CR LF, no final line end",
       "id;len\r\na;1,5\r\nb;2",
       ';',
       {{"id", "len"}, {"a", "1,5"}, {"b", "2"}},
       {2, 3}},
      {"tab, blanks kept inside a field",
       "id\tsite name\nA 1\tlake shore\n",
       '\t',
       {{"id", "site name"}, {"A 1", "lake shore"}},
       {2}},
      {"byte-order mark, CR line ends",
       "\xEF\xBB\xBFid,len\ra,1\r",
       ',',
       {{"id", "len"}, {"a", "1"}},
       {2}},
      {"quotes: separators, doubled quotes, a line end inside",
       "\"id\",\"note\"\n\"a,1\",\"say \"\"hi\"\"\"\n\"b\",\"two\nlines\"\nc,x\n",
       ',',
       {{"id", "note"}, {"a,1", "say \"hi\""}, {"b", "two\nlines"}, {"c", "x"}},
       {2, 3, 5}},
      {"blanks around fields dropped unless quoted",
       "id , len\n  a ,\" 1 \"\n",
       ',',
       {{"id", "len"}, {"a", " 1 "}},
       {2}},
      {"empty lines and rows of empty fields passed over",
       "\nid,len\n\n,\na,1\n,,\n\n",
       ',',
       {{"id", "len"}, {"a", "1"}},
       {5}},
      {"the header line decides: most semicolons",
       "a;b,c;d\n1;2,5;3\n",
       ';',
       {{"a", "b,c", "d"}, {"1", "2,5", "3"}},
       {2}},
      {"a separator inside a quoted name does not count",
       "\"a;b\",c\n1,2\n",
       ',',
       {{"a;b", "c"}, {"1", "2"}},
       {2}},
      {"one column", "id\na\n", ',', {{"id"}, {"a"}}, {2}},
  };
  for (const Case& c : cases) {
    // All cases share one test, so the trace names the case in every failure message.
    SCOPED_TRACE(c.name);
    TestContext t;
    CsvTable table;
    // On failure the recorded front-end output is printed, and it holds the parser's message.
    ASSERT_TRUE(table.parse(t.ui(), "t.csv", c.text)) << t.frontEnd.output;
    EXPECT_EQ(table.separator(), c.separator);
    EXPECT_EQ(cellsOf(table), c.cells);
    std::vector<unsigned long> lines;
    // lineOf takes a row index, counted from 0 and excluding the header.
    for (long r = 0; r < table.rowCount(); ++r) lines.push_back(table.lineOf(r));
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(CsvTable, RefusesWhatIsNotATableWithItsLine) {
  // The zero-byte text is built with an explicit length of 12 so that the '\0' stays in the
  // string. A text of only blanks, line ends and separators is reported as empty, just like no
  // text at all.
  const std::pair<std::string, std::string> cases[] = {
      {"", "t.csv is empty."},
      {"\n \n,,\n", "t.csv is empty."},
      {"id,len\n", "t.csv has a header but no rows."},
      {"id,len\na,1\nb,2,3\n", "Line 3 of t.csv: 3 fields where the header has 2."},
      {"id,len\n\"a\n\nb,1\n", "Line 2 of t.csv: a quote is opened and never closed."},
      {"id,len\n\"a\nb\"x,1\n", "Line 3 of t.csv: text follows the closing quote of a field."},
      {std::string("id,len\na\0,1\n", 12), "t.csv is not a text table (it holds zero bytes)."},
  };
  for (const auto& [text, error] : cases) {
    TestContext t;
    CsvTable table;
    // The errors vector must hold exactly this one message, so an extra or repeated error also
    // fails.
    EXPECT_FALSE(table.parse(t.ui(), "t.csv", text)) << text;
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{error}) << text;
  }
}

TEST(CsvTable, LeavesOutTheRowNumbersRWrites) {
  TestContext t;
  CsvTable table;
  ASSERT_TRUE(table.parse(t.ui(), "t.csv", "\"\",\"id\",\"x1\"\n\"1\",\"a\",1\n\"2\",\"b\",2\n"));
  // The dropped column has no header name and holds the numbers 1, 2 in row order. The loop below
  // shows that a first column stays when its header has a name (n) or when its numbers do not run
  // 1, 2, ... from the first row (1 then 3, or a lone 2).
  ASSERT_TRUE(table.dropRowNumberColumn());
  EXPECT_EQ(cellsOf(table), (Rows{{"id", "x1"}, {"a", "1"}, {"b", "2"}}));
  // After the drop, column 0 is the former "id" column, whose "a" was quoted, and column 1 holds
  // the unquoted 1.
  EXPECT_FALSE(table.quoted(0, 1));
  EXPECT_TRUE(table.quoted(0, 0));

  // Anything else in a first column without a name stays.
  for (const char* text : {",id\n1,a\n3,b\n", "n,id\n1,a\n2,b\n", ",id\n2,a\n"}) {
    CsvTable other;
    ASSERT_TRUE(other.parse(t.ui(), "t.csv", text));
    EXPECT_FALSE(other.dropRowNumberColumn()) << text;
    EXPECT_EQ(other.columnCount(), 2) << text;
  }
}

TEST(CsvTable, TypesCellsAsNumbersTextsOrMissing) {
  struct Case {
    std::string text;  // a table with one column "v" and this one row
    CellKind kind;
    double value;
  };
  // Leading zeros ("007", "-01") and quoting ("12", "NA") keep a cell as text. A decimal comma is
  // read only when the separator is a semicolon, and "1,2,5" is refused even then. "inf" does not
  // count as a number.
  const Case cases[] = {
      {"v\n1.5\n", CellKind::kNumber, 1.5},
      {"v\n-2e3\n", CellKind::kNumber, -2000},
      {"v\n0\n", CellKind::kNumber, 0},
      {"v\n0.25\n", CellKind::kNumber, 0.25},
      {"v\n007\n", CellKind::kText, 0},
      {"v\n-01\n", CellKind::kText, 0},
      {"v\n\"12\"\n", CellKind::kText, 0},
      {"v\n12a\n", CellKind::kText, 0},
      {"v\ninf\n", CellKind::kText, 0},
      {"v\nNA\n", CellKind::kMissing, 0},
      {"v\nNaN\n", CellKind::kMissing, 0},
      {"v\n\"NA\"\n", CellKind::kText, 0},
      {"v\n-999\n", CellKind::kMissing, 0},  // the data set's missing value
      {"v\n-999.0\n", CellKind::kMissing, 0},
      {"v;w\n1,25;x\n", CellKind::kNumber, 1.25},  // decimal comma with semicolons
      {"v;w\n1,2,5;x\n", CellKind::kText, 0},
      {"v;w\n1.5;x\n", CellKind::kNumber, 1.5},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set;
    // The missing value is set as the text "-999", yet "-999.0" is also classed as missing, so the
    // match is not only by text.
    set.setMissingValue("-999");
    CsvTable table;
    ASSERT_TRUE(table.parse(t.ui(), "t.csv", c.text)) << c.text;
    // value starts at -1, so the cases that expect 0 show that classifyCell also writes 0 for text
    // and missing cells.
    double value = -1;
    EXPECT_EQ(classifyCell(table, set, 0, 0, value), c.kind) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(CsvTable, ColumnNamesMustBeThereAndDiffer) {
  struct Case {
    std::string header;
    bool caseSensitive;
    std::string error;  // empty: accepted
  };
  const Case cases[] = {
      {"id,Sex,sex", true, ""},
      {"id,Sex,sex", false,
       "Columns 2 and 3 of t.csv have the same name (Sex, sex): every column needs a name of its "
       "own."},
      {"id,,len", false, "Column 2 of t.csv has no name: every column needs one in the header."},
  };
  for (const Case& c : cases) {
    TestContext t;
    CsvTable table;
    const std::string text = c.header + "\na,b,c\n";  // the table views it
    ASSERT_TRUE(table.parse(t.ui(), "t.csv", text));
    // The return value is true exactly when no error is expected. The message numbers columns from
    // 1 and quotes both clashing names. With case-sensitive comparison, Sex and sex both stand.
    // The data row "a,b,c" has three fields so that parse accepts each three-column header.
    EXPECT_EQ(checkColumnNames(t.ui(), "t.csv", table, c.caseSensitive), c.error.empty());
    EXPECT_EQ(t.frontEnd.errors,
              c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
  }
}

}  // namespace
}  // namespace talvex
