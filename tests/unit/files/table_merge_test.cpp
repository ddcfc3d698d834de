// merge FILE [key=COLUMN]: a specimen table joined to the objects by their labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::ScratchDirectory;
using testing::TestContext;
using testing::writeFile;

// Every object's label and user variables, and the missing value: what a merge may change.
std::string snapshot(const DataSet& set) {
  // A type prints as its number, paired in the expected text as 1 TEXT, 2 INT and 3 DBL; a missing
  // value prints as ?, and order counts dataOrder entries, 7 after a merge: 2 points, age and 4
  // merged columns.
  std::string text = "missing=" + set.missingText.value_or("(none)") + "\n";
  for (const auto& o : set.objects) {
    text += o->label + ":";
    for (const UserVariable& v : o->userVariables) {
      text += " " + v.label + "/" + std::to_string(static_cast<int>(v.type)) + "=";
      if (v.missing) {
        text += "?";
      } else if (v.type == UserVariableType::kText) {
        text += "[" + v.text + "]";
      } else if (v.type == UserVariableType::kDbl) {
        text += std::to_string(v.dblValue);
      } else {
        text += std::to_string(v.intValue);
      }
    }
    text += " order=" + std::to_string(o->dataOrder.size()) + "\n";
  }
  return text;
}

// Five objects of two points with an INT variable "age"; W03 labels two objects, "w02 " ends in
// a blank and W04 has no row in the table.
struct Session {
  // A fresh directory for each Session, set as the data directory, so a bare table name resolves
  // there.
  ScratchDirectory scratch{"merge_"};
  TestContext t;

  Session() {
    t.options().dtaDir = scratch.path();
    // Saving over a file goes ahead without a question, so save as in later tests needs no reply.
    t.options().askToReplace = false;
    t.options().fileMode = FileMode::kOverwrite;
    auto set = std::make_unique<DataSet>();
    set->fileName = "wings.txt";
    int age = 1;
    // age runs from 1 to 5 in this order, and every object gets the same two points (1,2) and
    // (3,4).
    for (const char* label : {"W01", "w02 ", "W03", "W03", "W04"}) {
      DataObject* o = set->addObject(t.context, label, false);
      double xy[] = {1.0, 2.0, 3.0, 4.0};
      o->addIntOrChar(t.ui(), "age", age++, false, false);
      o->addPoint(t.ui(), "", xy, false);
      o->addPoint(t.ui(), "", xy + 2, false);
    }
    t.options().dataSet = std::move(set);
  }
  DataSet& data() { return *t.options().dataSet; }
  std::string path(const char* name) const { return scratch.file(name); }
  // The front end is cleared first, so lines() and errors hold only this command's replies.
  void run(const std::string& command) {
    t.frontEnd.clear();
    dispatchCommand(t.context, command);
  }
};

// CR LF lines with a quoted comma, doubled quotes inside a quoted value, an NA and an empty field;
// W99 has no object and code holds 007.
const char* const kTraits =
    "site,ID,mass,code,note\r\n"
    "lake,W01,1.5,007,ok\r\n"
    "\"river, upper\",W02,NA,12,\r\n"
    "hill,W03,2.25,3,\"said \"\"x\"\"\"\r\n"
    "sea,W99,4,5,z\r\n";

TEST(Merge, JoinsRowsToObjectsByLabelAndTypesEachColumn) {
  Session s;
  writeFile(s.path("traits.csv"), kTraits);
  // key=id finds column ID though its case differs; "w02 " matches W02 with its trailing blank and
  // case set aside, both W03 objects take the same row, and W04 gets every new variable missing.
  s.run("merge traits.csv key=id");
  EXPECT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
  // code becomes TEXT though all its values are digits, keeping 007 whole; NA and the empty note
  // are missing, and NA becomes the set's missing text.
  EXPECT_EQ(snapshot(s.data()),
            "missing=NA\n"
            "W01: age/2=1 site/1=[lake] mass/3=1.500000 code/1=[007] note/1=[ok] order=7\n"
            "w02 : age/2=2 site/1=[river, upper] mass/3=? code/1=[12] note/1=? order=7\n"
            "W03: age/2=3 site/1=[hill] mass/3=2.250000 code/1=[3] note/1=[said \"x\"] order=7\n"
            "W03: age/2=4 site/1=[hill] mass/3=2.250000 code/1=[3] note/1=[said \"x\"] order=7\n"
            "W04: age/2=5 site/1=? mass/3=? code/1=? note/1=? order=7\n");
  const std::string file = s.path("traits.csv");
  EXPECT_EQ(s.t.frontEnd.lines(),
            (std::vector<std::string>{
                " 4 of 5 objects matched a row of " + file + " by column ID.",
                " Variables added: site (TEXT), mass (DBL), code (TEXT), note (TEXT).",
                " 1 object has no row: Object 5 (W04).",
                " 1 row has no object: line 5 (W99).",
                " Missing values are written as NA.",
            }));
}

TEST(Merge, MergedVariablesSaveAndReadBack) {
  Session s;
  writeFile(s.path("traits.csv"), kTraits);
  s.run("merge traits.csv key=ID");
  const std::string merged = snapshot(s.data());
  // Saving and reopening must give the same snapshot, labels, types, missing values and NA
  // included.
  s.run("save as merged.txt");
  s.run("open merged.txt");
  EXPECT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
  EXPECT_EQ(snapshot(s.data()), merged);
  // Merged from a table whose numbers need every digit, the values come back exactly.
  writeFile(s.path("digits.csv"), "ID;ratio\nW01;0,1\nW03;1e-300\nw02;-123456.78901234567\n");
  s.run("merge digits.csv");
  s.run("save as digits.txt");
  s.run("open digits.txt");
  EXPECT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
  // In object order: W01, w02 and W03 twice; W04 has no row and comes back missing.
  const std::vector<double> expected = {0.1, -123456.78901234567, 1e-300, 1e-300};
  for (int k = 1; k <= 4; ++k) {
    const UserVariable& v = s.data().objectAt(k)->userVariables.back();
    EXPECT_EQ(v.label, "ratio");
    EXPECT_EQ(v.dblValue, expected[static_cast<std::size_t>(k - 1)]) << k;
  }
  EXPECT_TRUE(s.data().objectAt(5)->userVariables.back().missing);
}

TEST(Merge, LetterCaseOfKeysFollowsTheCaseSetting) {
  Session s;
  // With case on, w01 no longer matches W01 while w02 still matches "w02 ", so 3 of 5 match: w02
  // and both W03.
  s.t.options().caseSensitive = true;
  writeFile(s.path("t.csv"), "ID,mass\nw01,1\nw02,2\nW03,3\n");
  s.run("merge t.csv");
  EXPECT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
  EXPECT_EQ(s.t.frontEnd.lines().front(),
            " 3 of 5 objects matched a row of " + s.path("t.csv") + " by column ID.");
  EXPECT_EQ(s.t.frontEnd.lines()[2], " 2 objects have no row: Object 1 (W01), Object 5 (W04).");
  // lines()[1] is the Variables added line, hence the jump from 0 to 2.
  EXPECT_EQ(s.t.frontEnd.lines()[3], " 1 row has no object: line 2 (w01).");
  // With case on, keys that differ only in case are different keys.
  writeFile(s.path("u.csv"), "ID,size\nW01,1\nw01,2\n");
  s.run("merge u.csv");
  EXPECT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
}

TEST(Merge, ListsTenUnmatchedObjectsThenACount) {
  Session s;
  // Nine more objects X6 to X14 make fourteen, of which only W01 has a row.
  for (int k = 6; k <= 14; ++k) s.data().addObject(s.t.context, "X" + std::to_string(k), false);
  writeFile(s.path("t.csv"), "ID,mass\nW01,1\n");
  s.run("merge t.csv");
  EXPECT_EQ(s.t.frontEnd.lines()[2],
            " 13 objects have no row: Object 2 (w02 ), Object 3 (W03), Object 4 (W03),");
  EXPECT_EQ(s.t.frontEnd.lines()[4], "   Object 10 (X10), Object 11 (X11), and 3 more.");
}

TEST(Merge, RefusesAndChangesNothing) {
  struct Case {
    std::string table;  // written to t.csv; "(none)" writes no file
    std::string command;
    std::string error;  // with @PATH for the table's path
  };
  // One refusal each: duplicate keys, case-blind while case is off; an unknown key column; names
  // equal but for case; a column clashing with age; empty, header-only and absent files; no column
  // besides the key; a row without key; a value over two lines; 256 characters; and faulty command
  // words.
  const Case cases[] = {
      {"ID,mass\nW01,1\nw01 ,2\n", "merge t.csv",
       "Lines 2 and 3 of @PATH have the same key w01 (letter case does not count while 'set "
       "case' is off): each key may stand in one row only."},
      {"ID,mass\nW01,1\nW01,2\n", "merge t.csv",
       "Lines 2 and 3 of @PATH have the same key W01: each key may stand in one row only."},
      {"ID,mass\nW01,1\n", "merge t.csv key=specimen",
       "No column named specimen in @PATH; its columns are ID, mass."},
      {"ID,mass,Mass\nW01,1,2\n", "merge t.csv",
       "Columns 2 and 3 of @PATH have the same name (mass, Mass): every column needs a name of "
       "its own."},
      {"ID,Age\nW01,1\n", "merge t.csv",
       "The objects already have a variable named age: rename column Age of @PATH or leave it "
       "out."},
      {"", "merge t.csv", "@PATH is empty."},
      {"ID,mass\n", "merge t.csv", "@PATH has a header but no rows."},
      {"(none)", "merge t.csv", "Unable to open input file - @PATH"},
      {"ID\nW01\n", "merge t.csv",
       "@PATH has no column besides the key column ID: nothing to merge (is the separator a "
       "comma, semicolon or tab?)."},
      {"ID,mass\nW01,1\n,2\n", "merge t.csv",
       "Line 3 of @PATH has no key (column ID): every row needs one."},
      {"ID,note\nW01,\"a\nb\"\n", "merge t.csv",
       "Line 2 of @PATH: the value in column note runs over several lines; a label or text "
       "variable holds one line."},
      {"ID,note\nW01," + std::string(256, 'n') + "\n", "merge t.csv",
       "Line 2 of @PATH: the value in column note has more than 255 characters, more than a "
       "label or text variable holds."},
      {"ID,mass\nW01,1\n", "merge",
       "merge needs a table file: merge FILE [key=COLUMN]. See "
       "'help merge'."},
      {"ID,mass\nW01,1\n", "merge t.csv other.csv",
       "Unrecognized merge parameter (other.csv). See 'help merge'."},
  };
  // Every case gets its own Session and scratch directory, so no file or change reaches the next
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " | " + c.table);
    Session s;
    if (c.table != "(none)") writeFile(s.path("t.csv"), c.table);
    const std::string before = snapshot(s.data());
    s.run(c.command);
    std::string error = c.error;
    // Only the first @PATH is replaced, and each message holds at most one.
    if (std::size_t at = error.find("@PATH"); at != std::string::npos) {
      error.replace(at, 5, s.path("t.csv"));
    }
    // Exactly one error, and the snapshot must match the one taken before: a refused merge adds no
    // variable and leaves the missing text alone.
    EXPECT_EQ(s.t.frontEnd.errors, std::vector<std::string>{error});
    EXPECT_EQ(snapshot(s.data()), before);
  }
}

TEST(Merge, NeedsLoadedData) {
  // A context with no data set loaded.
  TestContext t;
  dispatchCommand(t.context, "merge t.csv");
  EXPECT_EQ(t.frontEnd.errors.size(), 1u);
  // The refused merge must not create a data set.
  EXPECT_EQ(t.options().dataSet, nullptr);
}

}  // namespace
}  // namespace talvex
