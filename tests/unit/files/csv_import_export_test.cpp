// export csv and import csv: the tidy table with a row for each specimen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

using testing::readFile;
using testing::ScratchDirectory;
using testing::TestContext;
using testing::writeFile;

// Each test gets its own scratch directory as the data directory, with overwrite on and no replace
// prompt, so export writes there without asking.
struct Session {
  ScratchDirectory scratch{"csv_"};
  TestContext t;

  Session() {
    t.options().dtaDir = scratch.path();
    t.options().askToReplace = false;
    t.options().fileMode = FileMode::kOverwrite;
  }
  std::string path(const char* name) const { return scratch.file(name); }
  // Clearing first means the errors and lines seen after run belong to that command alone.
  void run(const std::string& command) {
    t.frontEnd.clear();
    dispatchCommand(t.context, command);
  }
  // The session's current data set, or null when no command has loaded one.
  const DataSet* data() { return t.options().dataSet.get(); }
};

// Three objects in two groups, values that need every digit, a missing point and a missing
// variable, labels and texts that need quotes, a text that looks like a number.
std::unique_ptr<DataSet> makeStudy(TestContext& t, int dimension) {
  auto set = std::make_unique<DataSet>();
  set->fileName = "study.txt";
  set->setDimension(dimension);
  set->setMissingValue("-999");
  // A label with a comma or a leading space, and notes holding quotes or digits, all need quoting
  // in the table. "12" and "007" check that texts which look like numbers come back as texts.
  const char* labels[] = {"left, wing", " w2", "w3"};
  const char* notes[] = {"say \"hi\"", "12", "007"};
  for (int k = 0; k < 3; ++k) {
    DataObject* o = set->addObject(t.context, labels[k], false);
    o->addIntOrChar(t.ui(), "sex", k == 1 ? 'F' : 'M', true, false);
    o->addText(t.ui(), "note", notes[k], false);
    // count is 0, -1000 and -2000 for objects 1 to 3.
    o->addIntOrChar(t.ui(), "count", -k * 1000, false, false);
    // ratio is 0.1 + 0.2 = 0.30000000000000004 for object 1, 1e-300 for object 2 and missing for
    // object 3. This exercises shortest exact digits, tiny values and empty cells.
    o->addDouble(t.ui(), "ratio", k == 0 ? 0.1 + 0.2 : 1e-300 * k, k == 2);
    for (int p = 0; p < 3; ++p) {
      // At p = 0 the y value is -123456.78901234567 × 0 = -0.0, so each object's first landmark
      // holds a negative zero. The third value shows up only when the set is 3-D.
      double values[] = {1.0 / 3.0 + k, -123456.78901234567 * p, 2.5e-12 * (k + 1)};
      // Point 3 of object 2 is missing and is added without coordinates.
      bool missing = k == 1 && p == 2;
      o->addPoint(t.ui(), "", missing ? nullptr : values, missing);
    }
  }
  // Objects 1 and 3 share group 0 while object 2 sits between them in group 1, so the groups are
  // not contiguous.
  set->objects[0]->group = 0;
  set->objects[1]->group = 1;
  set->objects[2]->group = 0;
  set->grouped = true;
  set->groupCount = 2;
  set->groupLabels = {"wild type", "g,2"};
  return set;
}

// A variable's value as text, whatever its type: CHR comes back as TEXT, INT as DBL.
std::string valueOf(const UserVariable& v) {
  // Missing is checked first, so two missing values compare equal whatever they store.
  if (v.missing) return "(missing)";
  switch (v.type) {
    case UserVariableType::kChar:
      return std::string(1, v.charValue);
    case UserVariableType::kText:
      return v.text;
    case UserVariableType::kInt:
      // INT is printed as a double plus its sign so it compares equal to the DBL it becomes after
      // import: -1000 gives "-1000.000000/1".
      return std::to_string(static_cast<double>(v.intValue)) + "/" + std::to_string(v.intValue < 0);
    case UserVariableType::kDbl:
      // std::to_string prints six decimals, so 1e-300 and 0 look alike here; signbit keeps -0.0
      // apart from 0.
      return std::to_string(v.dblValue) + "/" + std::to_string(std::signbit(v.dblValue));
  }
  return {};
}

TEST(CsvTables, ExportThenImportGivesBackTheSameData) {
  for (int dimension : {2, 3}) {
    SCOPED_TRACE(dimension);
    Session s;
    auto original = makeStudy(s.t, dimension);
    // The session gets a clone, so original stays intact for comparison once import replaces the
    // session's data.
    s.t.options().dataSet = original->clone();
    s.run("export csv study.csv");
    EXPECT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
    s.run("import csv study.csv");
    EXPECT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
    ASSERT_NE(s.data(), nullptr);
    const DataSet& back = *s.data();
    ASSERT_EQ(back.objectCount(), 3);
    EXPECT_EQ(back.dimension, dimension);
    ASSERT_TRUE(back.grouped);
    EXPECT_EQ(back.groupLabels, original->groupLabels);
    // Groups become runs: object 3 of the first group comes before the second group.
    const int order[] = {1, 3, 2};
    for (int k = 1; k <= 3; ++k) {
      const DataObject& a = *original->objectAt(order[k - 1]);
      const DataObject& b = *back.objectAt(k);
      SCOPED_TRACE(a.label);
      EXPECT_EQ(b.label, a.label);
      EXPECT_EQ(b.group, a.group);
      ASSERT_EQ(b.points.count(), 3);
      for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(b.pointAt(p)->missing, a.pointAt(p)->missing) << p;
        EXPECT_EQ(std::vector<double>(b.pointAt(p)->coords),
                  std::vector<double>(a.pointAt(p)->coords))
            << p;
      }
      ASSERT_EQ(b.userVariables.size(), a.userVariables.size());
      for (std::size_t i = 0; i < a.userVariables.size(); ++i) {
        EXPECT_EQ(b.userVariables[i].label, a.userVariables[i].label);
        EXPECT_EQ(valueOf(b.userVariables[i]), valueOf(a.userVariables[i]))
            << a.userVariables[i].label;
        // Texts that look like numbers stay texts.
        if (a.userVariables[i].type == UserVariableType::kText) {
          EXPECT_EQ(b.userVariables[i].type, UserVariableType::kText);
        }
      }
      // Index 3 is ratio (sex, note, count, ratio). It is compared exactly because valueOf's six
      // decimals would hide a lost 1e-300.
      EXPECT_EQ(b.userVariables[3].dblValue, a.userVariables[3].dblValue);
    }
    // And the imported data save and reopen as they are.
    s.run("save as back.txt");
    s.run("open back.txt");
    EXPECT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
    EXPECT_EQ(s.data()->objectAt(3)->userVariables[3].dblValue, 1e-300);
    EXPECT_TRUE(s.data()->objectAt(3)->pointAt(3)->missing);
  }
}

TEST(CsvTables, AThreeDimensionalMorphologikaFileComesBackFromItsTable) {
  // The way a 3-D study reaches R: read from the digitizing format, exported as a table.
  Session s;
  // The fixture is copied into the scratch directory, which is where commands look for files.
  writeFile(s.path("skulls.txt"),
            readFile(std::string(TALVEX_TEST_DATA_DIR) + "/skulls.morphologika.txt"));
  s.run("import morphologika skulls.txt");
  ASSERT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
  ASSERT_NE(s.data(), nullptr);
  // The file's groups arrive as a text variable.
  s.run("group by groups");
  // Cloned before exporting, because import csv replaces the session's data set.
  std::unique_ptr<DataSet> original = s.data()->clone();
  // What the fixture holds, so that the comparison below covers it: groups, text variables
  // with a missing value, a missing landmark.
  ASSERT_EQ(original->objectCount(), 3);
  ASSERT_TRUE(original->grouped);
  ASSERT_EQ(original->objectAt(2)->userVariables.size(), 3u);
  ASSERT_TRUE(original->objectAt(2)->userVariables[1].missing);
  ASSERT_TRUE(original->objectAt(2)->pointAt(3)->missing);
  s.run("export csv skulls.csv");
  EXPECT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
  s.run("import csv skulls.csv");
  EXPECT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
  ASSERT_NE(s.data(), nullptr);
  const DataSet& back = *s.data();
  EXPECT_EQ(back.dimension, 3);
  ASSERT_EQ(back.objectCount(), original->objectCount());
  EXPECT_EQ(back.grouped, original->grouped);
  EXPECT_EQ(back.groupLabels, original->groupLabels);
  for (int k = 1; k <= back.objectCount(); ++k) {
    const DataObject& a = *original->objectAt(k);
    const DataObject& b = *back.objectAt(k);
    SCOPED_TRACE(a.label);
    EXPECT_EQ(b.label, a.label);
    EXPECT_EQ(b.group, a.group);
    ASSERT_EQ(b.points.count(), a.points.count());
    for (int p = 1; p <= a.points.count(); ++p) {
      EXPECT_EQ(b.pointAt(p)->missing, a.pointAt(p)->missing) << p;
      EXPECT_EQ(std::vector<double>(b.pointAt(p)->coords),
                std::vector<double>(a.pointAt(p)->coords))
          << p;
    }
    ASSERT_EQ(b.userVariables.size(), a.userVariables.size());
    for (std::size_t i = 0; i < a.userVariables.size(); ++i) {
      EXPECT_EQ(b.userVariables[i].label, a.userVariables[i].label);
      EXPECT_EQ(valueOf(b.userVariables[i]), valueOf(a.userVariables[i]));
    }
  }
}

TEST(CsvTables, ExportWritesOneRowPerObject) {
  Session s;
  s.t.options().dataSet = makeStudy(s.t, 2);
  s.t.options().dataSet->grouped = false;
  s.run("export csv study.csv");
  // With grouping off, the group column is empty. Labels with a comma or leading space and all the
  // note texts are quoted, with inner quotes doubled, while CHAR sex stays bare. Numbers use the
  // shortest digits that read back exactly, and -0.0 is written as -0.000. The missing ratio is an
  // empty cell and the missing point two empty cells.
  EXPECT_EQ(readFile(s.path("study.csv")),
            "label,group,sex,note,count,ratio,x1,y1,x2,y2,x3,y3\n"
            "\"left, wing\",,M,\"say \"\"hi\"\"\",0,0.30000000000000004,0.3333333333333333,-0.000,"
            "0.3333333333333333,-123456.78901234567,0.3333333333333333,-246913.57802469135\n"
            "\" w2\",,F,\"12\",-1000,1e-300,1.3333333333333333,-0.000,1.3333333333333333,"
            "-123456.78901234567,,\n"
            "w3,,M,\"007\",-2000,,2.3333333333333335,-0.000,2.3333333333333335,-123456.78901234567,"
            "2.3333333333333335,-246913.57802469135\n");
}

TEST(CsvTables, ImportsTablesFromROrASpreadsheet) {
  struct Case {
    std::string name;
    std::string text;
    std::string command;
    std::vector<std::string> labels;
    std::vector<std::vector<double>> firstObjectPoints;
    std::vector<std::string> variables;  // of object 1: "name=value"
    std::vector<std::string> reply;      // the lines before the summary
  };
  // The cases cover R row names, which are dropped, and semicolon separators with decimal commas
  // and CRLF line ends. There, landmarks=2 dim=3 takes the last 2 × 3 = 6 numeric columns, A to F,
  // reading 1,5 as 1.5. They also cover label=CODE finding column code whatever its case, and a
  // row whose last two coordinates are empty.
  const Case cases[] = {
      {"R's write.csv with row names",
       "\"\",\"id\",\"species\",\"size\",\"x1\",\"y1\",\"x2\",\"y2\"\n"
       "\"1\",\"a\",\"sp A\",10.5,1,2,3,4\n\"2\",\"b\",\"sp B\",NA,5,6,7,8\n",
       "import csv t.csv",
       {"a", "b"},
       {{1, 2}, {3, 4}},
       {"species=sp A", "size=10.500000/0"},
       {" Labels from column id; row numbers left out.",
        " 2 2-dimensional landmarks from columns x1 to y2.",
        " Variables: species (TEXT), size (DBL)."}},
      {"semicolons with decimal commas, landmarks=N dim=3",
       "Specimen;Age;A;B;C;D;E;F\r\ns1;3;1,5;2;3;4;5;6,25\r\n",
       "import csv landmarks=2 dim=3 t.csv",
       {"s1"},
       {{1.5, 2, 3}, {4, 5, 6.25}},
       {"Age=3.000000/0"},
       {" Labels from column Specimen.", " 2 3-dimensional landmarks from columns A to F.",
        " Variables: Age (DBL)."}},
      {"label= names the label column; upper-case coordinate names",
       "n,code,X1,Y1\n1,k1,0.5,1\n2,k2,3,4\n",
       "import csv label=CODE t.csv",
       {"k1", "k2"},
       {{0.5, 1}},
       {"n=1.000000/0"},
       {" Labels from column code.", " 1 2-dimensional landmark from columns X1 to Y1.",
        " Variables: n (DBL)."}},
      {"coordinates only, after R's row names: no labels",
       "\"\",\"x1\",\"y1\"\n\"1\",1,2\n\"2\",3,4\n",
       "import csv t.csv",
       {"", ""},
       {{1, 2}},
       {},
       {" No label column: objects unlabelled; row numbers left out.",
        " 1 2-dimensional landmark from columns x1 to y1."}},
      {"an empty coordinate is a missing point",
       "label,x1,y1,x2,y2\na,1,2,,\n",
       "import csv t.csv",
       {"a"},
       {{1, 2}, {}},
       {},
       {" Labels from column label.", " 2 2-dimensional landmarks from columns x1 to y2."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    writeFile(s.path("t.csv"), c.text);
    s.run(c.command);
    ASSERT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
    ASSERT_NE(s.data(), nullptr);
    std::vector<std::string> labels;
    for (const auto& o : s.data()->objects) labels.push_back(o->label);
    EXPECT_EQ(labels, c.labels);
    const DataObject& first = *s.data()->objectAt(1);
    for (std::size_t p = 0; p < c.firstObjectPoints.size(); ++p) {
      const Point& point = first.points.items[p];
      // An empty expected vector marks a missing point, which must also have no coordinates.
      EXPECT_EQ(point.missing, c.firstObjectPoints[p].empty()) << p;
      EXPECT_EQ(std::vector<double>(point.coords), c.firstObjectPoints[p]) << p;
    }
    std::vector<std::string> variables;
    for (const UserVariable& v : first.userVariables) {
      variables.push_back(v.label + "=" + valueOf(v));
    }
    EXPECT_EQ(variables, c.variables);
    std::vector<std::string> lines = s.t.frontEnd.lines();
    // Only the leading lines are compared; resizing drops the summary that follows them.
    lines.resize(c.reply.size());
    EXPECT_EQ(lines, c.reply);
  }
}

TEST(CsvTables, AGroupColumnGroupsTheObjectsInRuns) {
  Session s;
  writeFile(s.path("t.csv"), "label,Group,x1,y1\na,B,1,1\nb,a,2,2\nc,b,3,3\nd,C,4,4\ne,A,5,5\n");
  s.run("import csv t.csv");
  ASSERT_TRUE(s.t.frontEnd.errors.empty()) << s.t.frontEnd.output;
  const DataSet& set = *s.data();
  std::vector<std::string> labels;
  std::vector<int> groups;
  for (const auto& o : set.objects) {
    labels.push_back(o->label);
    groups.push_back(o->group);
  }
  // Group values match whatever their case (b joins B, A joins a), and groups are numbered by
  // first appearance, keeping the spelling seen first. Objects are regrouped into runs in their
  // relative order: a, c | b, e | d.
  EXPECT_EQ(labels, (std::vector<std::string>{"a", "c", "b", "e", "d"}));
  EXPECT_EQ(groups, (std::vector<int>{0, 0, 1, 1, 2}));
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"B", "a", "C"}));
  // The group column is the grouping, not a variable.
  for (const auto& o : set.objects) EXPECT_TRUE(o->userVariables.empty());
}

TEST(CsvTables, MoreGroupsThanADataFileSavesAreKeptWithANote) {
  const std::string note =
      " Note: a saved data file keeps 20 groups, the last of them all objects after the 19th "
      "group; export csv keeps every group.";
  // With 20 groups no note appears; with 21 all groups are kept and the note is printed once.
  for (int groups : {20, 21}) {
    Session s;
    std::string text = "label,group,x1,y1\n";
    for (int g = 1; g <= groups; ++g)
      text += "s" + std::to_string(g) + ",g" + std::to_string(g) + ",1,2\n";
    writeFile(s.path("t.csv"), text);
    s.run("import csv t.csv");
    ASSERT_NE(s.data(), nullptr) << s.t.frontEnd.output;
    EXPECT_EQ(s.data()->groupCount, groups);
    const auto lines = s.t.frontEnd.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), note), groups > 20 ? 1 : 0) << groups;
  }
}

TEST(CsvTables, ImportRefusesWithAClearReason) {
  struct Case {
    std::string text;
    std::string command;
    std::string error;  // @PATH stands for the table's path
  };
  const Case cases[] = {
      {"id,size,age,a,b\nk,1,2,3,4\n", "import csv t.csv",
       "No landmark columns in @PATH: name them x1, y1[, z1], x2, ... or give landmarks=N "
       "[dim=3] to take the last N x dim numeric columns (they are size, age, a, b)."},
      {"id,sex\nk,F\n", "import csv t.csv",
       "No landmark columns in @PATH: name them x1, y1[, z1], x2, ... or give landmarks=N "
       "[dim=3] to take the last N x dim numeric columns (it has none)."},
      {"id,size,a,b\nk,1,2,3\n", "import csv landmarks=2 t.csv",
       "@PATH has 3 numeric columns; landmarks=2 with dim=2 needs 4."},
      {"id,x1,y1,x2\nk,1,2,3\n", "import csv t.csv",
       "@PATH has landmark columns up to x2 but no column y2."},
      {"id,x1,y1,z1\nk,1,2,3\n", "import csv dim=2 t.csv",
       "@PATH has z columns: import it with dim=3, or without dim=."},
      {"id,x1,y1\nk,1,two\n", "import csv t.csv",
       "Line 2 of @PATH: column y1 holds two, not a coordinate."},
      {"id,group,x1,y1\nk,A,1,2\nl,,3,4\n", "import csv t.csv",
       "Line 3 of @PATH has no group (column group): give every row a group, or none."},
      {"id,x1,y1\nk,1,2\n", "import csv label=name t.csv",
       "No column named name in @PATH for the labels."},
      {"id,x1,y1\nk,1,2\n", "import csv landmarks=0 t.csv",
       "landmarks= takes the number of landmarks, such as landmarks=12."},
      {"id,x1,y1\nk,1,2\n", "import csv dim=4 t.csv", "dim= takes 2 or 3."},
      {"id,x1,y1\nk,1,2\n", "import csv pts=3 t.csv", "Unrecognized import parameter (pts=3)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " | " + c.text);
    Session s;
    writeFile(s.path("t.csv"), c.text);
    s.run(c.command);
    std::string error = c.error;
    // Only the first @PATH is replaced; each expected message holds at most one.
    if (std::size_t at = error.find("@PATH"); at != std::string::npos) {
      error.replace(at, 5, s.path("t.csv"));
    }
    EXPECT_EQ(s.t.frontEnd.errors, std::vector<std::string>{error});
    // Every refusal leaves the session without a data set.
    EXPECT_EQ(s.data(), nullptr);
  }
}

TEST(CsvTables, ExportRefusesWhatATableCannotHold) {
  struct Case {
    std::string name;
    // A lambda without captures converts to this function pointer; each one breaks the study in
    // one way.
    void (*change)(DataSet&);
    std::string error;
  };
  const Case cases[] = {
      {"a variable named group",
       [](DataSet& set) {
         // userVariables[1] is note. Renaming it Group shows that reserved names are matched
         // whatever their letter case.
         for (auto& o : set.objects) o->userVariables[1].label = "Group";
       },
       "A user variable is named Group, a name the table keeps for its label, group or "
       "coordinate columns: import csv would read it back as one of them."},
      {"a variable named like a coordinate",
       [](DataSet& set) {
         for (auto& o : set.objects) o->userVariables[0].label = "z12";
       },
       "A user variable is named z12, a name the table keeps for its label, group or "
       "coordinate columns: import csv would read it back as one of them."},
      {"objects with different numbers of points",
       [](DataSet& set) { set.objects[2]->points.items.pop_back(); },
       "Inconsistency in number of points found in object 3."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    auto set = makeStudy(s.t, 2);
    c.change(*set);
    s.t.options().dataSet = std::move(set);
    // The file is filled beforehand, so the check below shows that a refused export writes nothing
    // over it.
    writeFile(s.path("study.csv"), "before");
    s.run("export csv study.csv");
    EXPECT_EQ(s.t.frontEnd.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(readFile(s.path("study.csv")), "before");
  }
}

}  // namespace
}  // namespace talvex
