/*
 * Tests the Morphologika text reader. The full fixture is read and checked by expectSkulls, then
 * saved in the native format and loaded again, and expectSkulls must pass a second time on the
 * reloaded set. A short text checks CR LF line ends, upper-case section names and a file with no
 * names. A table of faulty texts checks that each one is refused with exactly one error message,
 * which gives the place and the reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/import/format_table.h"
#include "files/native/native_writer.h"
#include "import_test_support.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::Imported;

// Reads the whole fixture from the directory named by the macro TALVEX_TEST_DATA_DIR. The text is
// passed to the import helper, not a path.
std::string fixture() {
  return testing::readFile(std::string(TALVEX_TEST_DATA_DIR) + "/skulls.morphologika.txt");
}

// Renders each user variable as "label=text" in stored order, with "<missing>" in place of the
// text of a missing value. A comparison therefore checks the count, the order and the missing
// flags together.
std::vector<std::string> variableTexts(const DataObject& o) {
  std::vector<std::string> texts;
  for (const UserVariable& v : o.userVariables) {
    texts.push_back(v.label + "=" + (v.missing ? "<missing>" : v.text));
  }
  return texts;
}

// objectAt and pointAt count from 1. The [groups] section shows up as a "groups" user variable on
// each individual. The second skull's site is missing while its sex is read. Plot links are
// landmark-number pairs in stored order. The ASSERT on their count returns before any indexing, so
// a short list cannot be read past its end.
void expectSkulls(const DataSet& set) {
  ASSERT_EQ(set.objectCount(), 3);
  EXPECT_EQ(set.dimension, 3);
  EXPECT_EQ(set.objectAt(1)->label, "sk 01");
  EXPECT_EQ(set.objectAt(3)->label, "sk03");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(set.objectAt(k)->points.count(), 4);
  EXPECT_EQ(set.objectAt(1)->pointAt(3)->coords, (std::vector<double>{10, 5.5, 0}));
  EXPECT_EQ(set.objectAt(1)->pointAt(4)->coords, (std::vector<double>{0, 5, 2.25}));
  EXPECT_TRUE(set.objectAt(2)->pointAt(3)->missing);
  EXPECT_FALSE(set.objectAt(2)->pointAt(4)->missing);
  EXPECT_EQ(set.objectAt(3)->pointAt(4)->coords, (std::vector<double>{-2, 5, -0.001}));
  EXPECT_EQ(variableTexts(*set.objectAt(1)),
            (std::vector<std::string>{"sex=F", "site=north", "groups=adult"}));
  EXPECT_EQ(variableTexts(*set.objectAt(2)),
            (std::vector<std::string>{"sex=M", "site=<missing>", "groups=adult"}));
  EXPECT_EQ(variableTexts(*set.objectAt(3)),
            (std::vector<std::string>{"sex=F", "site=south", "groups=juvenile"}));
  ASSERT_EQ(set.plotLinks.size(), 3u);
  EXPECT_EQ(set.plotLinks[0].first, 1);
  EXPECT_EQ(set.plotLinks[0].second, 2);
  EXPECT_EQ(set.plotLinks[1].first, 1);
  EXPECT_EQ(set.plotLinks[1].second, 4);
  EXPECT_EQ(set.plotLinks[2].first, 2);
  EXPECT_EQ(set.plotLinks[2].second, 3);
}

TEST(MorphologikaReader, ReadsEverySectionAndKeepsItThroughASave) {
  Imported in("morphologika", fixture());
  ASSERT_TRUE(in.ok) << in.errors();
  expectSkulls(in.set);
  // The polygons have no place in the data: the reply says they were passed over.
  EXPECT_NE(in.t.frontEnd.output.find(" Note: the section [polygons] (line 40) was not read."),
            std::string::npos)
      << in.t.frontEnd.output;

  // The helper creates the file ahead of time, so kOverwrite is set to let the writer replace it.
  // Full precision is asked for because expectSkulls compares coordinates such as -0.001 and 2.25
  // exactly.
  std::string saved = testing::writeImportFile("saved.txt", "");
  in.t.options().fullPrecision = true;
  in.t.options().fileMode = FileMode::kOverwrite;
  ASSERT_TRUE(WriteNativeFile(in.t.context, in.set, saved)) << in.errors();
  // The reloaded set is separate from in.set, so passing expectSkulls here shows the values came
  // back through the file and not from memory.
  DataSet reopened;
  ASSERT_TRUE(LoadDataFile(in.t.context, saved, 0, reopened)) << in.errors();
  expectSkulls(reopened);
}

// "[INDIVIDUALS]" in capitals is accepted. The count for [landmarks] stands on the header's own
// line, and a blank line is skipped. The line starting with a quote inside [rawpoints] is not
// taken as a landmark line: two individuals of one landmark take exactly "1 2" and "3\t4". That
// second line shows that a tab separates coordinates too. With no [names] section, every label is
// empty.
TEST(MorphologikaReader, TakesCrLfUpperCaseSectionsAndNoNames) {
  Imported in("morphologika",
              "[INDIVIDUALS]\r\n2\r\n[landmarks] 1\r\n[dimensions]\r\n2\r\n\r\n"
              "[rawpoints]\r\n  ' first\r\n1 2\r\n3\t4\r\n");
  ASSERT_TRUE(in.ok) << in.errors();
  ASSERT_EQ(in.set.objectCount(), 2);
  EXPECT_EQ(in.set.dimension, 2);
  EXPECT_EQ(in.object(1).label, "");
  EXPECT_EQ(in.object(2).pointAt(1)->coords, (std::vector<double>{3, 4}));
}

TEST(MorphologikaReader, RefusesFaultyFilesNamingTheLine) {
  const std::string head = "[individuals]\n2\n[landmarks]\n2\n[dimensions]\n2\n";
  const std::string points = "[rawpoints]\n1 2\n3 4\n5 6\n7 8\n";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"2\n" + head + points, "line 1: text before the first section (2)"},
      {"[individuals\n2\n", "line 1: a section name without ']'"},
      {head + "[landmarks]\n2\n" + points, "line 7: a second [landmarks] section"},
      {"[landmarks]\n2\n[dimensions]\n2\n" + points, "no [individuals] section"},
      {"[individuals]\n2\n[landmarks]\n0\n",
       "line 4: [landmarks] must hold one whole number of "
       "at least 1, not 0"},
      {"[individuals]\n[landmarks]\n2\n", "line 1: the [individuals] section is empty"},
      {"[individuals]\n2\n[landmarks]\n2\n[dimensions]\n4\n" + points,
       "line 6: dimensions must be 2 or 3, not 4"},
      {head, "no [rawpoints] section"},
      {head + "[rawpoints]\n1 2\n3 4\n5 6\n",
       "line 7: [rawpoints] holds 3 landmark lines where 2 individuals of 2 landmarks need 4"},
      {head + points + "9 9\n",
       "line 12: a landmark line beyond the 4 that 2 individuals of 2 landmarks need"},
      {head + "[rawpoints]\n1 2\n3 4 5\n5 6\n7 8\n", "line 9: 3 coordinates where 2 are expected"},
      {head + "[rawpoints]\n1 2\n3 4\n5 x6\n7 8\n", "line 10: coordinate 2 is not a number (x6)"},
      {head + "[names]\na\n" + points, "line 7: [names] holds 1 name for 2 individuals"},
      {head + "[labels]\nsex\n" + points, "line 7: [labels] without [labelvalues]"},
      {head + "[labels]\nsex sex\n[labelvalues]\nF F\nM M\n" + points,
       "line 8: the label sex is named twice"},
      {head + "[labels]\nsex age\n[labelvalues]\nF 1\nM\n" + points,
       "line 11: 1 value for 2 labels"},
      {head + "[groups]\na 1 b\n" + points,
       "line 8: [groups] needs a name and a count for each group"},
      {head + "[groups]\na 1 b 0\n" + points,
       "line 8: the count of group b is no whole number above 0 (0)"},
      {head + "[groups]\na 3\n" + points, "line 7: [groups] counts 3 individuals of 2"},
      {head + points + "[wireframe]\n1 3\n",
       "line 13: a link is two landmark numbers from 1 to 2, "
       "not 1 3"},
  };
  for (const Case& c : cases) {
    Imported in("morphologika", c.text);
    EXPECT_FALSE(in.ok) << c.text;
    ASSERT_EQ(in.t.frontEnd.errors.size(), 1u) << c.text;
    // A fault tied to a line follows the file name after a comma. A fault of the whole file, such
    // as "no [rawpoints] section", follows a colon. Either ending passes.
    const std::string& error = in.t.frontEnd.errors[0];
    // Every message names the file, then the place and the reason.
    EXPECT_TRUE(error.ends_with("in.txt, " + c.error + ".") ||
                error.ends_with("in.txt: " + c.error + "."))
        << error;
  }
}

}  // namespace
}  // namespace talvex
