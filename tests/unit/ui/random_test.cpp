#include "ui/random.h"

#include <gtest/gtest.h>

namespace talvex {
namespace {

// The reference values come from a separate rendering of the generator's definition in
// unbounded integer arithmetic, not from this implementation.
TEST(RandomUniform, FirstValuesOfASeededStream) {
  RandomState state;
  std::int32_t seed = -1;
  const double expected[] = {0.41599935685098144, 0.09196489075755929, 0.7564104859514211,
                             0.5297001933351626, 0.9304364947278223};
  for (double value : expected) EXPECT_DOUBLE_EQ(randomUniform(state, seed), value);
  EXPECT_EQ(seed, 1399125485);
}

TEST(RandomUniform, SameNegativeSeedGivesTheSameStreamAndValuesStayInside) {
  RandomState first;
  RandomState second;
  std::int32_t seedA = -12345;
  std::int32_t seedB = -12345;
  randomUniform(second, seedB);  // a used state is re-initialised by a negative seed
  seedB = -12345;
  for (int i = 0; i < 10000; ++i) {
    double a = randomUniform(first, seedA);
    ASSERT_EQ(a, randomUniform(second, seedB));
    ASSERT_GT(a, 0.0);
    ASSERT_LT(a, 1.0);
  }
}

TEST(RandomUniform, ExtremeSeedsStartAValidStream) {
  for (std::int32_t start : {0, -2147483647 - 1, 2147483647}) {
    RandomState state;
    std::int32_t seed = start;
    double value = randomUniform(state, seed);
    EXPECT_GT(value, 0.0) << start;
    EXPECT_LT(value, 1.0) << start;
  }
}

TEST(RandomNormal, FirstValuesOfASeededStream) {
  RandomState state;
  std::int32_t seed = -7;
  const double expected[] = {-0.19157206447955555, -1.010121142229674, -0.4819139528008297,
                             2.1578757713675727};
  for (double value : expected) EXPECT_DOUBLE_EQ(randomNormal(state, seed), value);
}

}  // namespace
}  // namespace talvex
