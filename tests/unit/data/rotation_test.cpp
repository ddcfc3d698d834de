/*
 * Checks angle parsing, rotation and single-axis reflection of a data set's point coordinates,
 * calling the functions through a TestContext whose recording front end collects output lines and
 * errors. objectWith builds objects from chosen points and appends a missing point after them.
 * line turns literals into a TokenArray, and the tests pass on the words after the command name.
 * The tests check the moved coordinates and the exact messages, which appear both in the output
 * and in the set's program comments. They also check that refused commands leave every object's
 * coordinates untouched.
 */
#include "data/rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/command_line.h"
#include "data/data_set.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// kRotationPi is the pi the rotation code itself uses. Expected angles are built from it so the
// exact comparisons hold, and the end of the first test shows this matters.
constexpr double kPi = kRotationPi;

// Builds a token line from literals in order; tests pass tokens.arguments(1), the words after the
// command name, to the command functions.
TokenArray line(std::initializer_list<const char*> entries) {
  TokenArray tokens;
  for (const char* e : entries) tokens.append(e);
  return tokens;
}

// One object with the given points (each of the set's dimension) and, in 2-D, a missing point.
DataObject* objectWith(TestContext& t, DataSet& set, const std::vector<std::vector<double>>& pts) {
  DataObject* o = set.addObject(t.context, "", false);
  for (const auto& p : pts) o->addPoint(t.ui(), "", p.data(), false);
  // The missing point has no coordinates and comes after the supplied ones, so with two points it
  // sits at index 2, as the 90-degree test checks.
  o->addPoint(t.ui(), "gap", nullptr, true);
  return o;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                double tolerance = 1e-12) {
  // ASSERT stops the helper on a size mismatch before the loop could index past the shorter
  // vector.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < actual.size(); ++k) {
    EXPECT_NEAR(actual[k], expected[k], tolerance) << "coordinate " << k;
  }
}

TEST(Rotation, ParseAngleAcceptsNumbersAndMultiplesOfPi) {
  struct Case {
    const char* text;
    double radians;
  };
  // A plain number is radians. A sign and a multiplier may come before the pi word, and p, pie and
  // PI all count. A divisor may follow: 0.5pi/0.25 gives 0.5 × pi / 0.25 = 2pi.
  const Case cases[] = {
      {"0.5", 0.5},        {"pi", kPi},
      {"-pi/2", -kPi / 2}, {"2pi/3", 2 * kPi / 3},
      {"p/4", kPi / 4},    {"3pie/2", 1.5 * kPi},
      {"PI", kPi},         {"-2.5", -2.5},
      {"-xpi", -kPi},      {"0.5pi/0.25", 2 * kPi},
  };
  TestContext t;
  for (const Case& c : cases) {
    // The angle starts at 99, so a parse that reported success without writing the angle would
    // fail the equality below.
    double angle = 99.0;
    EXPECT_TRUE(parseAngle(t.ui(), t.options(), angle, c.text)) << c.text;
    EXPECT_DOUBLE_EQ(angle, c.radians) << c.text;
  }
  EXPECT_TRUE(t.frontEnd.errors.empty());
  // The value of pi is the program's, not the full double.
  double angle = 0.0;
  parseAngle(t.ui(), t.options(), angle, "pi");
  EXPECT_NE(angle, std::numbers::pi);
}

TEST(Rotation, ParseAngleRefusals) {
  TestContext t;
  // Covers a missing divisor, text before the multiplier, non-numbers, division by zero, a
  // quotient that overflows and infinity. Each must leave the angle at 7 and report exactly one
  // error naming the text.
  for (const char* text : {"pi/", "x2pi", "abc", "2pi/x", "pi/0", "1e308pi/1e-308", "inf"}) {
    t.frontEnd.clear();
    double angle = 7.0;
    EXPECT_FALSE(parseAngle(t.ui(), t.options(), angle, text)) << text;
    EXPECT_EQ(angle, 7.0);
    EXPECT_EQ(t.frontEnd.errors,
              std::vector<std::string>{std::string("Invalid rotation angle - ") + text});
  }
}

TEST(Rotation, DegreesScaleEitherForm) {
  TestContext t;
  // With degrees set, both forms are scaled by pi/180. So "90" becomes pi/2, while "pi/2" is about
  // 1.5708 degrees and yields pi²/360 ≈ 0.0274156 radians.
  t.options().degrees = true;
  double angle = 0.0;
  ASSERT_TRUE(parseAngle(t.ui(), t.options(), angle, "90"));
  EXPECT_DOUBLE_EQ(angle, kPi / 2);
  ASSERT_TRUE(parseAngle(t.ui(), t.options(), angle, "pi/2"));
  EXPECT_NEAR(angle, 0.0274156, 1e-7);
}

TEST(Rotation, NinetyDegreesTurnsTheXAxisOntoTheYAxis) {
  TestContext t;
  t.options().degrees = true;
  DataSet set;
  DataObject* o = objectWith(t, set, {{1.0, 0.0}, {2.0, 3.0}});
  TokenArray tokens = line({"rotate", "90"});
  t.frontEnd.clear();
  // The turn is counter-clockwise: x' = x cos − y sin and y' = x sin + y cos. So at 90 degrees
  // (1,0) goes to (0,1) and (2,3) to (-3,2).
  ASSERT_TRUE(rotateData(t.context, &set, tokens.arguments(1)));
  // pi is short of full precision, so the turn misses 90 degrees by about 4e-9.
  expectNear(o->points.items[0].coords, {0.0, 1.0}, 1e-8);
  expectNear(o->points.items[1].coords, {-3.0, 2.0}, 1e-8);
  // The missing point stays missing with no coordinates, so the rotation leaves it out.
  EXPECT_TRUE(o->points.items[2].missing);
  EXPECT_TRUE(o->points.items[2].coords.empty());
  EXPECT_EQ(t.frontEnd.lines(), std::vector<std::string>{" Data rotated:  90 (degrees)"});
  EXPECT_EQ(set.programComments, std::vector<std::string>{" Data rotated:  90 (degrees)"});
}

TEST(Rotation, PlanesFollowInOrderAndOneCommandEqualsSuccessiveOnes) {
  const std::vector<double> start = {0.3, -1.2, 2.5};
  // Each run starts from a fresh context and a 3-D set holding start, applies the commands in
  // order and returns the first point's coordinates.
  auto run = [&](const std::vector<std::vector<const char*>>& commands) {
    TestContext t;
    DataSet set;
    set.setDimension(3);
    DataObject* o = objectWith(t, set, {start});
    for (const auto& angles : commands) {
      TokenArray tokens;
      tokens.append("rotate");
      for (const char* a : angles) tokens.append(a);
      EXPECT_TRUE(rotateData(t.context, &set, tokens.arguments(1)));
    }
    return o->points.items[0].coords;
  };
  std::vector<double> once = run({{"0.1", "0.2", "0.3"}});
  // A zero angle leaves its plane alone. So three commands, each with one nonzero angle in its own
  // position, must match one command carrying all three.
  std::vector<double> stepwise = run({{"0.1"}, {"0", "0.2"}, {"0", "0", "0.3"}});
  expectNear(once, stepwise);
  // The first angle alone turns in the plane (1,2) and leaves the third axis alone.
  double c = std::cos(0.1), s = std::sin(0.1);
  expectNear(run({{"0.1"}}), {0.3 * c + 1.2 * s, 0.3 * s - 1.2 * c, 2.5});
  // The second turns from axis 1 towards axis 3.
  c = std::cos(0.2), s = std::sin(0.2);
  expectNear(run({{"0", "0.2"}}), {0.3 * c - 2.5 * s, -1.2, 0.3 * s + 2.5 * c});
  // Rotations keep lengths.
  double length = std::hypot(start[0], start[1], start[2]);
  EXPECT_NEAR(std::hypot(once[0], once[1], once[2]), length, 1e-12);
}

TEST(Rotation, RefusalsLeaveEveryObjectAsItWas) {
  struct Case {
    int dimension;
    std::vector<const char*> entries;
    std::string error;
  };
  // 2-D takes one angle and 3-D up to three. In the last case the first angle is valid and the
  // second is not, yet neither object may have turned.
  const Case cases[] = {
      {2, {"rotate"}, "Must specify angle(s)."},
      {3, {"rotate", "0.1", "0.2", "0.3", "0.4"}, "Too many angles."},
      {2, {"rotate", "1", "2"}, "Too many angles."},
      {3, {"rotate", "1", "abc"}, "Invalid rotation angle - abc"},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set;
    set.setDimension(c.dimension);
    // Every coordinate is 1.5, so any turn would show in the equality checks below.
    std::vector<double> p(static_cast<std::size_t>(c.dimension), 1.5);
    DataObject* a = objectWith(t, set, {p});
    DataObject* b = objectWith(t, set, {p});
    TokenArray tokens;
    for (const char* e : c.entries) tokens.append(e);
    t.frontEnd.clear();
    EXPECT_FALSE(rotateData(t.context, &set, tokens.arguments(1)));
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(a->points.items[0].coords, p);
    EXPECT_EQ(b->points.items[0].coords, p);
    EXPECT_TRUE(set.programComments.empty());
  }
  TestContext t;
  TokenArray tokens = line({"rotate", "1"});
  // A null data set is refused with its own message.
  EXPECT_FALSE(rotateData(t.context, nullptr, tokens.arguments(1)));
  EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{"No data."});
}

TEST(Rotation, ReflectAxisForms) {
  struct Case {
    int dimension;
    std::vector<const char*> entries;
    std::string reply;  // empty when refused
    int axis;
  };
  // Accepted forms are lower-case x, y, z, the word zed, numbers from 1 to the dimension, and an
  // ordinal such as 4th. Upper case, 0, axes past the dimension, negatives, huge numbers, no axis
  // or two axes all give the same error.
  const Case cases[] = {
      {2, {"reflect", "y"}, " Y-axis reflected.", 2},
      {3, {"reflect", "x"}, " X-axis reflected.", 1},
      {3, {"reflect", "zed"}, " Z-axis reflected.", 3},
      {2, {"reflect", "2"}, " Axis 2 reflected.", 2},
      {4, {"reflect", "4th"}, " Axis 4 reflected.", 4},
      {2, {"reflect", "Y"}, "", 0},
      {2, {"reflect", "0"}, "", 0},
      {2, {"reflect", "z"}, "", 0},
      {2, {"reflect", "3"}, "", 0},
      {2, {"reflect", "-1"}, "", 0},
      {2, {"reflect", "99999999999999"}, "", 0},
      {2, {"reflect"}, "", 0},
      {2, {"reflect", "x", "y"}, "", 0},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set;
    set.setDimension(c.dimension);
    std::vector<double> p;
    // Coordinates 1..dimension are all different, so negating the wrong axis would show.
    for (int k = 1; k <= c.dimension; ++k) p.push_back(k);
    DataObject* o = objectWith(t, set, {p});
    TokenArray tokens;
    for (const char* e : c.entries) tokens.append(e);
    t.frontEnd.clear();
    bool ok = reflectData(t.context, &set, tokens.arguments(1));
    std::vector<double> expected = p;
    if (c.reply.empty()) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{"Invalid axis specification."});
      EXPECT_TRUE(set.programComments.empty());
    } else {
      EXPECT_TRUE(ok);
      // Only the chosen axis is negated: reflecting y in 2-D turns (1,2) into (1,-2).
      expected[static_cast<std::size_t>(c.axis - 1)] *= -1.0;
      EXPECT_EQ(t.frontEnd.lines(), std::vector<std::string>{c.reply});
      EXPECT_EQ(set.programComments, std::vector<std::string>{c.reply});
    }
    EXPECT_EQ(o->points.items[0].coords, expected);
  }
}

TEST(Rotation, ObjectsOfAnotherDimensionStopTheCommandBeforeAnythingMoves) {
  TestContext t;
  DataSet set;
  DataObject* a = objectWith(t, set, {{1.0, 2.0}});
  DataObject* b = objectWith(t, set, {{3.0, 4.0}});
  // An object whose own dimension disagrees with the set's (its lists being empty, the
  // consistency check lets it pass).
  set.addObject(t.context, "", false)->dimension = 1;
  TokenArray rotate = line({"rotate", "1"});
  // Both commands refuse because of the third object, yet the first two objects, whose dimension
  // matches, keep their coordinates.
  EXPECT_FALSE(rotateData(t.context, &set, rotate.arguments(1)));
  EXPECT_FALSE(reflectData(t.context, &set, line({"reflect", "2"}).arguments(1)));
  EXPECT_EQ(a->points.items[0].coords, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(b->points.items[0].coords, (std::vector<double>{3.0, 4.0}));
}

}  // namespace
}  // namespace talvex
