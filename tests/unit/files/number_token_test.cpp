#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "files/native/native_reader.h"

namespace talvex {
namespace {

// The C library's conversion rounds correctly: a token read as a number must give the very
// same double, bit for bit (the sign of a zero included).
void expectSameAsStrtod(const std::string& token) {
  double value = 0.0;
  ASSERT_TRUE(parseNumberToken(token, value)) << token;
  double expected = std::strtod(token.c_str(), nullptr);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected))
      << token << " read as " << value << ", not " << expected;
}

TEST(NumberToken, EdgesOfTheExactShortCutGiveTheCorrectlyRoundedDouble) {
  std::string manyZeros(400, '0');
  for (const std::string& token : {
           std::string("9007199254740992"),  // 2^53, the largest significand taken directly
           std::string("9007199254740993"),  // 2^53 + 1 rounds
           std::string("9007199254740993e-5"),
           std::string("1e22"),
           std::string("1e23"),
           std::string("1e-22"),
           std::string("1e-23"),
           std::string("123456789e-22"),
           std::string("1234567890123456789"),   // 19 digits
           std::string("12345678901234567891"),  // 20 digits
           std::string("0.1"),
           std::string("0.3"),
           std::string("-0.0"),
           std::string("-0"),
           std::string("+0.000"),
           std::string("00000000000000000000000000012.5"),
           std::string("84.018772"),
           std::string("100.000000"),
           std::string("1.7976931348623157e308"),
           std::string("4.9e-324"),
           std::string("2.2250738585072014e-308"),
           "0." + manyZeros + "1e401",  // leading zeros after the point, undone by the exponent
           "1" + manyZeros + "e-400",   // trailing zeros, undone by the exponent
           "0." + manyZeros + "5e-2",   // beneath the smallest double: zero
           std::string("1e999999"),     // the exponent alone is too large: no number
           std::string("0e9999999999999999999"),
           std::string("5e-999999999999"),
       }) {
    double ignored = 0.0;
    if (!parseNumberToken(token, ignored)) {
      // Only a number too large for a double is refused.
      EXPECT_FALSE(std::isfinite(std::strtod(token.c_str(), nullptr))) << token;
      continue;
    }
    expectSameAsStrtod(token);
  }
}

// Many formats and magnitudes, as programs write them and as people type them.
TEST(NumberToken, RandomNumbersInEveryWrittenFormReadAsStrtodReadsThem) {
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> power(-30, 30);
  std::uniform_int_distribution<int> precision(0, 18);
  std::uniform_int_distribution<int> digitCount(1, 25);
  std::uniform_int_distribution<int> digit(0, 9);
  const char* formats[] = {"%.*f", "%.*e", "%.*g", "%.*E"};
  char text[128];
  for (int k = 0; k < 200000; ++k) {
    double x = mantissa(random) * std::pow(10.0, power(random));
    std::snprintf(text, sizeof text, formats[k % 4], precision(random), x);
    expectSameAsStrtod(text);
    // Plain digit strings with a point somewhere and an exponent.
    std::string digits;
    int n = digitCount(random);
    for (int j = 0; j < n; ++j) digits += static_cast<char>('0' + digit(random));
    digits.insert(static_cast<std::size_t>(k) % (digits.size() + 1), ".");
    if (digits == ".") digits = "0.";
    expectSameAsStrtod(digits + "e" + std::to_string(power(random)));
    if (::testing::Test::HasFailure()) return;  // one report is enough
  }
}

}  // namespace
}  // namespace talvex
