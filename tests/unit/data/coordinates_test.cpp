/*
 * Exercises Coordinates, a list of doubles with an inline capacity that moves to the heap for
 * longer runs, through copy, move, assign, clear and indexing, comparing its contents with
 * std::vector. A last test checks that DataObject point lists keep each point's label, missing
 * flag and values through 200 additions and copyDataFrom, in one, three and six dimensions.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/data_object.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// counting(3, 1.0) gives {1, 2, 3}; tests start ranges at 1 and 100, so values from the two sides
// never coincide.
std::vector<double> counting(std::size_t n, double from) {
  std::vector<double> values(n);
  for (std::size_t k = 0; k < n; ++k) values[k] = from + static_cast<double>(k);
  return values;
}

Coordinates holding(const std::vector<double>& values) {
  Coordinates c;
  c.assign(values.data(), values.data() + values.size());
  return c;
}

// Sizes on both sides of the inline capacity: every copy, move and reassignment between them
// must keep exactly the values given, and leave a moved-from object empty and reusable.
TEST(Coordinates, CopiesMovesAndReassignmentsKeepTheValuesAcrossInlineAndHeapSizes) {
  // Every ordered pair of sizes is tried, so copies and moves run inline to inline, inline to
  // heap, heap to inline and heap to heap.
  const std::vector<std::size_t> sizes = {0, 1, 2, 3, 4, 7};
  for (std::size_t from : sizes) {
    for (std::size_t to : sizes) {
      SCOPED_TRACE(::testing::Message() << from << " values over " << to);
      std::vector<double> a = counting(from, 1.0);
      std::vector<double> b = counting(to, 100.0);

      Coordinates copied = holding(b);
      Coordinates source = holding(a);
      copied = source;
      EXPECT_EQ(copied, a);
      EXPECT_EQ(source, a);
      EXPECT_EQ(copied.size(), from);

      Coordinates moved = holding(b);
      moved = std::move(copied);
      EXPECT_EQ(moved, a);
      // The moved-from object must be empty, then accept new values through assign.
      EXPECT_TRUE(copied.empty());
      copied.assign(b.data(), b.data() + b.size());
      EXPECT_EQ(copied, b);

      Coordinates constructed(std::move(moved));
      EXPECT_EQ(constructed, a);
      EXPECT_TRUE(moved.empty());

      Coordinates reassigned = holding(b);
      reassigned.assign(a.data(), a.data() + a.size());
      // Conversion to std::vector must give the same values as the comparison operators.
      EXPECT_EQ(std::vector<double>(reassigned), a);
    }
  }
}

TEST(Coordinates, SelfAssignmentAndAssigningFromItsOwnValuesChangeNothing) {
  for (std::size_t n : {2u, 3u, 5u}) {
    std::vector<double> values = counting(n, 0.5);
    Coordinates c = holding(values);
    const Coordinates& same = c;
    c = same;
    EXPECT_EQ(c, values);
    // The source range lies inside the destination itself, so assign must read its values before
    // replacing them.
    c.assign(c.begin(), c.end());
    EXPECT_EQ(c, values);
    // A shorter run of its own values: the tail, then fewer values than before.
    c.assign(c.begin() + 1, c.end());
    EXPECT_EQ(c, std::vector<double>(values.begin() + 1, values.end()));
  }
}

TEST(Coordinates, ClearEmptiesAndWritesThroughIndexReachTheValues) {
  Coordinates c = holding({1.0, 2.0, 3.0, 4.0});
  // Indexing returns a writable reference, so a change through it shows in later comparisons.
  c[3] = -4.0;
  EXPECT_EQ(c, (std::vector<double>{1.0, 2.0, 3.0, -4.0}));
  c.clear();
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(c.begin(), c.end());
  c = holding({9.0});
  c[0] *= 2.0;
  EXPECT_EQ(c, std::vector<double>{18.0});
}

// Points of many dimensions and many points in one list: growing the list moves every point.
TEST(Coordinates, PointListsKeepEveryPointThroughGrowthAndCopies) {
  TestContext t;
  for (int d : {1, 3, 6}) {
    DataObject o(d, false);
    for (int k = 0; k < 200; ++k) {
      std::vector<double> v = counting(static_cast<std::size_t>(d), k * 10.0);
      // Every seventh point, from k = 3, is added as missing even though values are passed, and
      // must then hold no coordinates.
      ASSERT_TRUE(o.addPoint(t.ui(), std::to_string(k), v.data(), k % 7 == 3));
    }
    DataObject copy(d, false);
    // The copy goes into a fresh object of the same dimension; both objects are then checked point
    // by point.
    ASSERT_TRUE(copy.copyDataFrom(t.ui(), o));
    for (const DataObject* object : {&o, &copy}) {
      for (int k = 0; k < 200; ++k) {
        const Point& p = object->points.items[static_cast<std::size_t>(k)];
        EXPECT_EQ(p.label, std::to_string(k));
        if (k % 7 == 3) {
          EXPECT_TRUE(p.missing && p.coords.empty());
        } else {
          EXPECT_EQ(p.coords, counting(static_cast<std::size_t>(d), k * 10.0));
        }
      }
    }
  }
}

}  // namespace
}  // namespace talvex
