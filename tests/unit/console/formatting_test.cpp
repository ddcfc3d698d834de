/*
 * Checks the console helpers for number text, the time stamp, rounding and hypotenuse against
 * fixed expected results. Each test builds its own default ProgramOptions, so changed widths never
 * leak between tests.
 */
#include "console/formatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

#include "shell/program_options.h"

namespace talvex {
namespace {

TEST(FormatNumber, FieldWidthIsAMinimumAndFullPrecisionUsesExponents) {
  ProgramOptions options;
  // Default options give an eight-character field with three decimals here; a number longer than
  // the field, as on the next line, is never cut.
  EXPECT_EQ(formatNumber(options, 3.14159, false), "   3.142");
  EXPECT_EQ(formatNumber(options, 1234567.891, false), "1234567.891");
  EXPECT_EQ(formatNumber(options, 1234567.891, true), " 1.2345678910e+06");
  options.fieldWidth = 3;
  options.decPlaces = 0;
  // With no decimals -2.5 comes out as -2, while roundToInt below maps it to -3, so the two
  // helpers round halves differently.
  EXPECT_EQ(formatNumber(options, -2.5, false), " -2");
}

TEST(FormatNumber, HugeWidthsStayWithinTheTextLimit) {
  ProgramOptions options;
  options.fieldWidth = 100000;
  options.decPlaces = 100000;
  // Width and precision of 100000 each yield text of exactly kMaxNumberText characters: the result
  // is held at that limit.
  EXPECT_EQ(formatNumber(options, 1.0, false).size(), static_cast<std::size_t>(kMaxNumberText));
}

TEST(TimeStamp, HasTheDateAndTimeLayout) {
  std::regex layout(R"(DATE: \d{4}-\d{2}-\d{2}    TIME: \d{2}\.\d{2}\.\d{2})");
  EXPECT_TRUE(std::regex_match(timeStamp(), layout)) << timeStamp();
}

TEST(RoundToInt, HalvesGoAwayFromZero) {
  // 0.49999 stays 0 because only exact halves move away from zero; 1e6 + 0.5 is exactly
  // representable, so it tests a true half.
  const std::pair<double, int> cases[] = {{2.5, 3},  {-2.5, -3},    {-2.4, -2}, {0.49999, 0},
                                          {-0.5, -1}, {0.5, 1},     {0.0, 0},   {7.0, 7},
                                          {1e6 + 0.5, 1000001}};
  for (auto [x, expected] : cases) EXPECT_EQ(roundToInt(x), expected) << x;
}

TEST(Pythag, AvoidsOverflowAndUnderflow) {
  EXPECT_DOUBLE_EQ(pythag(3.0, 4.0), 5.0);
  EXPECT_DOUBLE_EQ(pythag(-4.0, 3.0), 5.0);
  EXPECT_EQ(pythag(0.0, 0.0), 0.0);
  // Squaring 3e200 would overflow a double and squaring 3e-200 would underflow to zero, so exact
  // results here show no plain sum of squares is used.
  EXPECT_DOUBLE_EQ(pythag(3e200, 4e200), 5e200);
  EXPECT_DOUBLE_EQ(pythag(3e-200, 4e-200), 5e-200);
  EXPECT_TRUE(std::isfinite(pythag(std::numeric_limits<double>::max() / 2, 1e300)));
}

}  // namespace
}  // namespace talvex
