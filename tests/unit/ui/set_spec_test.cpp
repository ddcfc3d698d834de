/*
 * Unit tests for the set-specification helpers. parseSetSpec turns a comma list of indices and
 * ranges into numbers and reports faults through the front end. formatSetSpec writes a list back
 * as such text. complementSet lists the indices a set lacks. Each parse case gets a fresh
 * TestContext, so errors recorded in one case never count in the next.
 */
#include "ui/set_spec.h"

#include <gtest/gtest.h>

#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

TEST(ParseSetSpec, ExpandsItemsAndRanges) {
  struct Case {
    const char* spec;
    int maximum;
    bool sorted;
    std::vector<int> expected;
  };
  // Empty items are skipped, a reversed range such as 4-2 gives 2,3,4, and an open end runs up to
  // the maximum or from 1. A repeated index, like the second 2 in "5,1-3,2", is dropped, and the
  // result is sorted only when asked.
  const Case cases[] = {
      {"1,,3", 5, false, {1, 3}},           {"4-2", 5, false, {2, 3, 4}},
      {"5,1-3,2", 10, false, {5, 1, 2, 3}}, {"5,1-3,2", 10, true, {1, 2, 3, 5}},
      {"3-", 5, false, {3, 4, 5}},          {"-2", 5, false, {1, 2}},
      {"-", 3, false, {1, 2, 3}},           {",", 3, false, {}},
  };
  for (const Case& c : cases) {
    TestContext t;
    EXPECT_EQ(parseSetSpec(t.ui(), c.spec, c.maximum, c.sorted), c.expected) << c.spec;
    EXPECT_TRUE(t.frontEnd.errors.empty()) << c.spec;
  }
}

TEST(ParseSetSpec, ReportsTheFirstFault) {
  // Each bad spec yields an empty result and exactly one error; "0" fails because indices start at
  // 1, and a number too large for int is reported as out of range.
  const std::pair<const char*, const char*> cases[] = {
      {"1 2", "Invalid character ' ' in set specification '1 2'."},
      {"0", "Index 0 out of range in 0."},
      {"2,7", "Index 7 out of range in 2,7."},
      {"3-9", "Index 9 out of range in 3-9."},
      {"99999999999", "Index 99999999999 out of range in 99999999999."},
      {"1-2-3", "Invalid range '1-2-3' in set specification '1-2-3'."},
  };
  for (auto [spec, message] : cases) {
    TestContext t;
    EXPECT_TRUE(parseSetSpec(t.ui(), spec, 5, false).empty()) << spec;
    ASSERT_EQ(t.frontEnd.errors.size(), 1u) << spec;
    EXPECT_EQ(t.frontEnd.errors[0], message);
  }
}

TEST(FormatSetSpec, WritesRunsAsRangesThatReadBackTheSame) {
  // Runs of two stay as separate items (3,4), while runs of three or more become ranges (7-9).
  const std::pair<std::vector<int>, const char*> cases[] = {
      {{}, ""},
      {{4}, "4"},
      {{3, 4}, "3,4"},
      {{3, 7, 8, 9}, "3,7-9"},
      {{1, 2, 3, 5, 6, 10, 12, 13, 14}, "1-3,5,6,10,12-14"},
  };
  for (const auto& [numbers, spec] : cases) {
    EXPECT_EQ(formatSetSpec(numbers), spec);
    TestContext t;
    EXPECT_EQ(parseSetSpec(t.ui(), spec, 20, true), numbers) << spec;
  }
}

TEST(ComplementSet, ListsTheMissingIndicesOrRefusesInconsistentInput) {
  // out starts non-empty, so the checks show it is replaced rather than appended to.
  std::vector<int> out = {9};
  EXPECT_TRUE(complementSet({2, 4}, 5, out));
  EXPECT_EQ(out, (std::vector<int>{1, 3, 5}));
  // A repeated index makes the input inconsistent: false, with out emptied.
  EXPECT_FALSE(complementSet({2, 2}, 3, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(complementSet({7}, 3, out));
  // A full set has an empty complement but is still consistent.
  EXPECT_TRUE(complementSet({1, 2, 3}, 3, out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace talvex
