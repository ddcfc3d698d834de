#include "ui/formatting.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/program_options.h"

namespace talvex {
namespace {

TEST(FormatNumber, FieldWidthIsAMinimumAndFullPrecisionUsesExponents) {
  ProgramOptions options;
  EXPECT_EQ(formatNumber(options, 3.14159, false), "   3.142");
  EXPECT_EQ(formatNumber(options, 1234567.891, false), "1234567.891");
  EXPECT_EQ(formatNumber(options, 1234567.891, true), " 1.2345678910e+06");
  options.fieldWidth = 3;
  options.decPlaces = 0;
  EXPECT_EQ(formatNumber(options, -2.5, false), " -2");
}

// The fast path must write exactly what printf writes, ties and extremes included.
TEST(FormatNumber, WritesWhatPrintfWrites) {
  const double values[] = {
      0.0,     -0.0,    0.125, 0.375,   2.5,          -2.5,
      1e-300,  5e-324,  1e300, -1e22,   123456.5,     0.0009995,
      1.0 / 3, 9.99995, 1e-5,  -7.25e9, std::nan(""), -std::numeric_limits<double>::infinity()};
  const int settings[][2] = {{8, 3}, {0, 0}, {3, 2}, {12, 7}, {1, 20}, {-6, 2}, {300, 2}};
  ProgramOptions options;
  char expected[kMaxNumberText + 1];
  for (double value : values) {
    for (const auto& setting : settings) {
      options.fieldWidth = setting[0];
      options.decPlaces = setting[1];
      std::snprintf(expected, sizeof expected, "%*.*f", setting[0], setting[1], value);
      EXPECT_EQ(formatNumber(options, value, false), expected) << value << " " << setting[0];
    }
    std::snprintf(expected, sizeof expected, "%17.10e", value);
    EXPECT_EQ(formatNumber(options, value, true), expected) << value;
  }
}

TEST(FormatNumber, HugeWidthsStayWithinTheTextLimit) {
  ProgramOptions options;
  options.fieldWidth = 100000;
  options.decPlaces = 100000;
  EXPECT_EQ(formatNumber(options, 1.0, false).size(), static_cast<std::size_t>(kMaxNumberText));
}

TEST(FormatNumberKeepingValue, FallsBackToTheShortestExactTextOnlyWhenDigitsWouldBeLost) {
  ProgramOptions options;
  EXPECT_EQ(formatNumberKeepingValue(options, 2.25, false), "   2.250");
  EXPECT_EQ(formatNumberKeepingValue(options, 0.1, false), "   0.100");
  EXPECT_EQ(formatNumberKeepingValue(options, 2.2501, false), "  2.2501");
  EXPECT_EQ(formatNumberKeepingValue(options, 1e-12, false), "   1e-12");
  // Full precision keeps 11 digits: more need the exact text.
  EXPECT_EQ(formatNumberKeepingValue(options, 0.123456789012345, true), "0.123456789012345");
  EXPECT_EQ(formatNumberKeepingValue(options, 1.0 / 3.0, false), "0.3333333333333333");
  EXPECT_EQ(formatNumberKeepingValue(options, 2.25, true), " 2.2500000000e+00");
}

// A field so wide that the text limit cuts it leaves only blanks, which hold no number: even a
// zero is then written as its exact text rather than lost from the file.
TEST(FormatNumberKeepingValue, AFieldOfBlanksOnlyIsNeverTakenForTheValue) {
  ProgramOptions options;
  options.fieldWidth = 300;
  EXPECT_EQ(formatNumberKeepingValue(options, 0.0, false), "0");
  EXPECT_EQ(formatNumberKeepingValue(options, -1.5, false), "-1.5");
  options.fieldWidth = 12;
  EXPECT_EQ(formatNumberKeepingValue(options, -0.0, false), "      -0.000");
  EXPECT_EQ(formatNumberKeepingValue(options, 1e20, false), "100000000000000000000.000");
  // Cut by the text limit, the fixed form no longer holds the value.
  EXPECT_EQ(formatNumberKeepingValue(options, 1e300, false), "1e+300");
}

// The display form is tried only where it could hold the value; a quick test skips it for
// most measured data. The choice must be the one a full trial makes: checked against that trial
// (display form read back by strtod) over decimals of every length, their neighbours and random
// doubles, for several numbers of decimal places.
TEST(FormatNumberKeepingValue, ChoosesAsAFullTrialOfTheDisplayFormWould) {
  std::mt19937_64 generator(17);
  std::uniform_real_distribution<double> uniform(-1000.0, 1000.0);
  std::vector<double> values;
  for (int k = 0; k < 4000; ++k) {
    const double decimal = std::round(uniform(generator) * 1e4) / std::pow(10.0, k % 8);
    values.insert(values.end(), {decimal, std::nextafter(decimal, 1e300),
                                 std::nextafter(decimal, -1e300), uniform(generator)});
  }
  values.insert(values.end(), {1.005, 0.1, 0.7, 1e15 + 0.5, 4503599627370497.0, 1e-320, 0.0,
                               // near powers of ten, where rounding adds a digit
                               9.9995, 9.99951, -9.99996, 0.99996, 99.99999999, 999999.9999996,
                               1e15 - 0.3, 1e14 + 0.3, -0.0001, -0.0, 5e-324});
  for (int e = -3; e <= 15; ++e) {
    const double power = std::pow(10.0, e);
    values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300),
                                 -std::nextafter(power, 0.0)});
  }
  ProgramOptions options;
  for (const auto& setting : {std::pair{8, 0}, {8, 1}, {8, 3}, {3, 4}, {8, 7}, {20, 12}, {0, 3}}) {
    options.fieldWidth = setting.first;
    const int decimals = setting.second;
    options.decPlaces = decimals;
    for (double value : values) {
      const std::string display = formatNumber(options, value, false);
      std::string expected = display;
      const std::size_t start = display.find_first_not_of(' ');
      if (start == std::string::npos || std::strtod(display.c_str() + start, nullptr) != value) {
        char shortest[64];
        auto result = std::to_chars(shortest, shortest + sizeof shortest, value);
        std::string exact(shortest, result.ptr);
        expected =
            std::string(display.size() > exact.size() ? display.size() - exact.size() : 0, ' ') +
            exact;
      }
      EXPECT_EQ(formatNumberKeepingValue(options, value, false), expected)
          << value << " with " << decimals << " decimals";
    }
  }
}

TEST(TimeStamp, HasTheDateAndTimeLayout) {
  // Every 9 stands for a digit.
  const std::string layout = "DATE: 9999-99-99    TIME: 99.99.99";
  std::string stamp = timeStamp();
  ASSERT_EQ(stamp.size(), layout.size()) << stamp;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i] == '9') {
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(stamp[i]))) << stamp;
    } else {
      EXPECT_EQ(stamp[i], layout[i]) << stamp;
    }
  }
}

TEST(RoundToInt, HalvesGoAwayFromZero) {
  const std::pair<double, int> cases[] = {{2.5, 3},     {-2.5, -3}, {-2.4, -2},
                                          {0.49999, 0}, {-0.5, -1}, {0.5, 1},
                                          {0.0, 0},     {7.0, 7},   {1e6 + 0.5, 1000001}};
  for (auto [x, expected] : cases) EXPECT_EQ(roundToInt(x), expected) << x;
}

TEST(Pythag, AvoidsOverflowAndUnderflow) {
  EXPECT_DOUBLE_EQ(pythag(3.0, 4.0), 5.0);
  EXPECT_DOUBLE_EQ(pythag(-4.0, 3.0), 5.0);
  EXPECT_EQ(pythag(0.0, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(pythag(3e200, 4e200), 5e200);
  EXPECT_DOUBLE_EQ(pythag(3e-200, 4e-200), 5e-200);
  EXPECT_TRUE(std::isfinite(pythag(std::numeric_limits<double>::max() / 2, 1e300)));
}

}  // namespace
}  // namespace talvex
