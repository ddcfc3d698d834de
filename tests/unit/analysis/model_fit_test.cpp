/*
 * Tests model formulas and model fitting. parseFormula is checked for term expansion and errors.
 * fitModel's sequential sums of squares are checked against closed forms built here from group
 * sums. The remaining tests work from the ModelFit that fitModel returns: permutation F values,
 * p-values, Box-Cox effect sizes, pairwise least-squares means and slopes, common allometry and
 * repeatability. Responses are flat row-major arrays of n objects by p values, indexed i * p + j.
 * A design lists its variables, and each term is a list of variable indices, where two indices
 * mean their interaction.
 */
#include "analysis/model/model_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysis/model/model_analysis.h"
#include "analysis/model/model_formula.h"

namespace talvex {
namespace {

TEST(ModelFormula, ExpandsAndOrdersTerms) {
  struct Case {
    const char* text;
    const char* terms;
  };
  // '*' expands into main effects and all interactions, and terms are ordered by how many
  // variables they join. Duplicates, including "b:a" after "a:b", are dropped. Variables inside an
  // interaction follow the order in which each first appeared, which is why "population:sex"
  // becomes "sex:population". Function names are lower-cased. ':' binds tighter than '*', so
  // "a*b:c" crosses a with b:c.
  const Case cases[] = {
      {"log(CSize) * species", "log(CSize) + species + log(CSize):species"},
      {"a*b + c", "a + b + c + a:b"},
      {"a * b * c", "a + b + c + a:b + a:c + b:c + a:b:c"},
      {"b:a + a", "a + b:a"},
      {"a + a + a:b + b:a", "a + a:b"},
      {"sex+population:sex", "sex + sex:population"},
      {"factor(family)+  LOG(x)", "factor(family) + log(x)"},
      {"a*b:c", "a + b:c + a:b:c"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto formula = parseFormula(c.text, error);
    ASSERT_TRUE(formula.has_value()) << c.text << ": " << error;
    EXPECT_EQ(formula->text(), c.terms) << c.text;
  }
}

TEST(ModelFormula, RefusesWhatIsNotAModel) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Columns count from 1: the '-' in "a - b" is at column 3. An unclosed "log(x" is reported as
  // the model ending early.
  const Case cases[] = {
      {"", "No terms after '~'."},
      {"a +", "The model ends where a term was expected."},
      {"a - b", "Unknown operator '-' at column 3: terms are joined by +, * and :."},
      {"(a + b) * c",
       "Unexpected '(' at column 1: brackets only go around a variable, in "
       "log(VAR) and factor(VAR)."},
      {"sqrt(x)",
       "Unknown function 'sqrt' at column 1: only log(VAR) and factor(VAR) are "
       "allowed."},
      {"log(x", "The model ends where a term was expected."},
      {"a b", "Unexpected 'b' at column 3."},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseFormula(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// The number of levels is the highest level plus one, named L0, L1 and so on. For example, {0, 1,
// 0, 1, 1, 0, 1} gives two levels.
ModelVariable factor(const std::string& name, std::vector<int> level) {
  ModelVariable v;
  v.name = name;
  v.factor = true;
  int levels = 0;
  for (int l : level) levels = std::max(levels, l + 1);
  for (int l = 0; l < levels; ++l) v.levelNames.push_back("L" + std::to_string(l));
  v.level = std::move(level);
  return v;
}

// A numeric variable with one value per object.
ModelVariable covariate(const std::string& name, std::vector<double> value) {
  ModelVariable v;
  v.name = name;
  v.value = std::move(value);
  return v;
}

// Returns n * p standard normal values in row-major order, repeatable for a given seed.
std::vector<double> randomResponse(int n, int p, unsigned seed) {
  std::mt19937 generator(seed);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> y(static_cast<std::size_t>(n * p));
  for (double& v : y) v = normal(generator);
  return y;
}

// With groups of 3 and 4 objects, the term's sum of squares is 3 * 4 / 7 times the squared
// distance between the group means. The term has 1 df and the residual has 7 - 1 - 1 = 5.
TEST(ModelFit, TwoLevelFactorMatchesTheDistanceBetweenMeans) {
  const int n = 7, p = 4;
  const std::vector<double> y = randomResponse(n, p, 3);
  ModelDesign design;
  design.objects = n;
  design.variables = {factor("g", {0, 1, 0, 1, 1, 0, 1})};
  design.terms = {{0}};
  ModelFit fit;
  ModelFault fault;
  ASSERT_TRUE(fitModel(design, y, p, fit, fault));
  std::vector<double> mean0(p, 0.0), mean1(p, 0.0), mean(p, 0.0);
  for (int i = 0; i < n; ++i) {
    auto& m = design.variables[0].level[i] == 0 ? mean0 : mean1;
    for (int j = 0; j < p; ++j) {
      m[j] += y[i * p + j];
      mean[j] += y[i * p + j] / n;
    }
  }
  double distance = 0.0, total = 0.0;
  for (int j = 0; j < p; ++j) distance += std::pow(mean0[j] / 3 - mean1[j] / 4, 2);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < p; ++j) total += std::pow(y[i * p + j] - mean[j], 2);
  }
  EXPECT_EQ(fit.termDf[0], 1);
  EXPECT_EQ(fit.residualDf, 5);
  EXPECT_NEAR(fit.termSs[0], 3.0 * 4.0 / 7.0 * distance, 1e-12);
  EXPECT_NEAR(fit.totalSs, total, 1e-12);
  EXPECT_NEAR(fit.residualSs, total - fit.termSs[0], 1e-12);
}

// Shape changing exactly linearly with a covariate leaves no residual.
TEST(ModelFit, ExactLinearChangeLeavesNoResidual) {
  const int n = 6, p = 3;
  // Each of the three columns is an exact linear function of x, so the fitted values must
  // reproduce y and the term must take all of the total sum of squares.
  const std::vector<double> x = {0.3, 1.1, 2.0, 2.2, 3.9, 5.0};
  std::vector<double> y;
  for (double xi : x) {
    y.push_back(1.0 + 0.5 * xi);
    y.push_back(-2.0 + 0.25 * xi);
    y.push_back(0.1 - xi);
  }
  ModelDesign design;
  design.objects = n;
  design.variables = {covariate("x", x)};
  design.terms = {{0}};
  ModelFit fit;
  ModelFault fault;
  ASSERT_TRUE(fitModel(design, y, p, fit, fault));
  EXPECT_LT(fit.residualSs, 1e-24);
  EXPECT_NEAR(fit.termSs[0], fit.totalSs, 1e-12 * fit.totalSs);
  const std::vector<double> fitted = fit.fitted();
  for (std::size_t i = 0; i < y.size(); ++i) EXPECT_NEAR(fitted[i], y[i], 1e-12);
}

// Sequential sums of squares of x * g against the regressions they stand for: x alone, a common
// slope with a level for each group, and a slope for each group, each computed from group sums.
TEST(ModelFit, CovariateByFactorMatchesSeparateRegressions) {
  // Degrees of freedom are 1 for x, 3 - 1 = 2 for g and 2 for x:g, which leaves 12 - 1 - 5 = 6 for
  // the residual.
  const int n = 12, p = 2, groups = 3;
  const std::vector<double> y = randomResponse(n, p, 11);
  const std::vector<int> g = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 1};
  const std::vector<double> x = {0.5, 1.5, 0.2, 2.5, 2.0, 1.1, 3.1, 0.4, 2.7, 1.3, 3.3, 0.9};
  ModelDesign design;
  design.objects = n;
  design.variables = {covariate("x", x), factor("g", g)};
  design.terms = {{0}, {1}, {0, 1}};
  ModelFit fit;
  ModelFault fault;
  ASSERT_TRUE(fitModel(design, y, p, fit, fault));
  EXPECT_EQ(fit.termDf, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(fit.residualDf, n - 6);

  // Residual sums of squares of regressions on x within the given partition of the objects,
  // with one slope per part (separate) or one for all (pooled).
  auto rss = [&](const std::vector<int>& part, int parts, bool separate) {
    std::vector<double> sx(parts), sxx(parts), count(parts);
    std::vector<std::vector<double>> sy(parts, std::vector<double>(p)), sxy = sy, syy = sy;
    for (int i = 0; i < n; ++i) {
      const int k = part[i];
      count[k] += 1;
      sx[k] += x[i];
      sxx[k] += x[i] * x[i];
      for (int j = 0; j < p; ++j) {
        sy[k][j] += y[i * p + j];
        sxy[k][j] += x[i] * y[i * p + j];
        syy[k][j] += y[i * p + j] * y[i * p + j];
      }
    }
    double total = 0.0;
    for (int j = 0; j < p; ++j) {
      double within = 0.0, cxyAll = 0.0, cxxAll = 0.0;
      for (int k = 0; k < parts; ++k) {
        const double cxx = sxx[k] - sx[k] * sx[k] / count[k];
        const double cxy = sxy[k][j] - sx[k] * sy[k][j] / count[k];
        const double cyy = syy[k][j] - sy[k][j] * sy[k][j] / count[k];
        within += cyy;
        if (separate) within -= cxy * cxy / cxx;
        cxyAll += cxy;
        cxxAll += cxx;
      }
      total += separate ? within : within - cxyAll * cxyAll / cxxAll;
    }
    return total;
  };
  const std::vector<int> one(n, 0);
  const double simple = rss(one, 1, true);
  const double common = rss(g, groups, false);
  const double separate = rss(g, groups, true);
  // Sequential sums: x explains total minus the plain regression's RSS, g the further drop to a
  // common slope, and x:g the drop to separate slopes. The separate-slopes RSS is what remains as
  // residual.
  EXPECT_NEAR(fit.termSs[0], fit.totalSs - simple, 1e-12);
  EXPECT_NEAR(fit.termSs[1], simple - common, 1e-12);
  EXPECT_NEAR(fit.termSs[2], common - separate, 1e-12);
  EXPECT_NEAR(fit.residualSs, separate, 1e-12);
}

TEST(ModelFit, RefusesTermsThatAddNothingAndExactDesigns) {
  const int p = 2;
  // Three of the four cells of a 2 x 2 design: the main effects already tell them apart.
  ModelDesign crossed;
  crossed.objects = 6;
  crossed.variables = {factor("a", {0, 0, 1, 0, 0, 1}), factor("b", {0, 1, 0, 0, 1, 0})};
  crossed.terms = {{0}, {1}, {0, 1}};
  ModelFit fit;
  ModelFault fault;
  EXPECT_FALSE(fitModel(crossed, randomResponse(6, p, 1), p, fit, fault));
  EXPECT_EQ(fault.kind, ModelFault::Kind::kTermAddsNothing);
  EXPECT_EQ(fault.term, 2);

  // A covariate that does not vary adds nothing to the intercept.
  ModelDesign constant;
  constant.objects = 4;
  constant.variables = {covariate("x", {2, 2, 2, 2})};
  constant.terms = {{0}};
  EXPECT_FALSE(fitModel(constant, randomResponse(4, p, 2), p, fit, fault));
  EXPECT_EQ(fault.kind, ModelFault::Kind::kTermAddsNothing);
  EXPECT_EQ(fault.term, 0);

  // One object per level: nothing is left for the residuals.
  ModelDesign saturated;
  saturated.objects = 3;
  saturated.variables = {factor("id", {0, 1, 2})};
  saturated.terms = {{0}};
  EXPECT_FALSE(fitModel(saturated, randomResponse(3, p, 3), p, fit, fault));
  EXPECT_EQ(fault.kind, ModelFault::Kind::kNoResidualDf);

  // All shapes alike.
  ModelDesign same;
  same.objects = 4;
  same.variables = {factor("g", {0, 0, 1, 1})};
  same.terms = {{0}};
  // Equal responses give a total sum of squares of zero.
  EXPECT_FALSE(fitModel(same, std::vector<double>(8, 1.5), p, fit, fault));
  EXPECT_EQ(fault.kind, ModelFault::Kind::kNoVariation);
}

// Species cycle 0, 1, 2 by object index, and the covariate is the log of a size drawn uniformly
// from [1, 3). The terms are covariate, species and their interaction.
ModelDesign allometryDesign(int n, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> size(1.0, 3.0);
  ModelDesign design;
  design.objects = n;
  std::vector<int> g;
  std::vector<double> x;
  for (int i = 0; i < n; ++i) {
    g.push_back(i % 3);
    x.push_back(std::log(size(generator)));
  }
  design.variables = {covariate("log(CSize)", x), factor("species", g)};
  design.terms = {{0}, {1}, {0, 1}};
  return design;
}

// permutedF results are indexed [term][k], with k = 0 the observed data. Exact equality across 1,
// 2 and 4 threads shows that permutation k depends only on the seed and k, as runPermutation(n,
// seed, k) below also shows.
TEST(ModelPermutations, SameValuesOnAnyNumberOfThreads) {
  const int n = 30, p = 6;
  const ModelDesign design = allometryDesign(n, 5);
  const std::vector<double> y = randomResponse(n, p, 6);
  ModelFit fit;
  ModelFault fault;
  ASSERT_TRUE(fitModel(design, y, p, fit, fault));
  const auto one = permutedF(fit, 300, 42, 1, nullptr);
  const auto two = permutedF(fit, 300, 42, 2, nullptr);
  const auto four = permutedF(fit, 300, 42, 4, nullptr);
  EXPECT_EQ(one, two);
  EXPECT_EQ(one, four);
  // The observed data come first, through the same computation as the permutations.
  for (int t = 0; t < fit.terms(); ++t) EXPECT_NEAR(one[t][0], fit.f(t), 1e-10 * fit.f(t));
  // Another seed gives other permutations.
  EXPECT_NE(permutedF(fit, 300, 43, 2, nullptr)[0], one[0]);
}

// The permuted F values against F computed by refitting the permuted data from scratch.
TEST(ModelPermutations, PermutedFIsTheFOfTheRandomizedData) {
  const int n = 15, p = 4;
  const ModelDesign design = allometryDesign(n, 8);
  const std::vector<double> y = randomResponse(n, p, 9);
  ModelFit fit;
  ModelFault fault;
  ASSERT_TRUE(fitModel(design, y, p, fit, fault));
  // Five permutations with seed 7. Permutation k is rebuilt below with runPermutation(n, 7, k),
  // for k from 1 to 5.
  const auto values = permutedF(fit, 5, 7, 1, nullptr);
  for (int t = 0; t < fit.terms(); ++t) {
    // The reduced model: the terms before t, fitted to the data.
    ModelDesign reduced = design;
    reduced.terms.resize(static_cast<std::size_t>(t));
    // fit.mean holds p values, so this is n * p. For t = 0 the reduced model is the intercept
    // alone, whose fitted values are the mean for every object.
    std::vector<double> reducedFitted(fit.mean.size() * n);
    if (t == 0) {
      for (int i = 0; i < n; ++i)
        std::copy(fit.mean.begin(), fit.mean.end(), reducedFitted.begin() + i * p);
    } else {
      ModelFit reducedFit;
      ASSERT_TRUE(fitModel(reduced, y, p, reducedFit, fault));
      reducedFitted = reducedFit.fitted();
    }
    for (int k = 1; k <= 5; ++k) {
      const std::vector<int> order = runPermutation(n, 7, k);
      std::vector<double> randomized(y.size());
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < p; ++j) {
          // Object i receives the reduced-model residual of object order[i], added to its own
          // fitted value.
          const int source = order[i];
          randomized[i * p + j] =
              reducedFitted[i * p + j] + y[source * p + j] - reducedFitted[source * p + j];
        }
      }
      ModelFit full;
      ModelDesign upToT = design;
      upToT.terms.resize(static_cast<std::size_t>(t + 1));
      ModelFit partial;
      ASSERT_TRUE(fitModel(design, randomized, p, full, fault));
      ASSERT_TRUE(fitModel(upToT, randomized, p, partial, fault));
      // F for term t is its mean square in the model that ends with t, over the residual mean
      // square of the full model, both fitted to the randomized data.
      const double expected =
          (partial.termSs[t] / partial.termDf[t]) / (full.residualSs / full.residualDf);
      EXPECT_NEAR(values[t][k], expected, 1e-9 * expected) << "term " << t << " permutation " << k;
    }
  }
}

TEST(ModelPermutations, PValuesOfDataWithoutEffectAreNearUniform) {
  const int n = 20, p = 3, runs = 200, permutations = 99;
  int atFive = 0;
  double sum = 0.0;
  for (int run = 0; run < runs; ++run) {
    const ModelDesign design = allometryDesign(n, 100 + run);
    ModelFit fit;
    ModelFault fault;
    ASSERT_TRUE(fitModel(design, randomResponse(n, p, 1000 + run), p, fit, fault));
    // values[1] is the species term. Because the observed value counts among the values, the
    // smallest possible p is 1 / (99 + 1).
    const auto values = permutedF(fit, permutations, 77 + run, 2, nullptr);
    const double pValue = permutationP(values[1]);
    EXPECT_GE(pValue, 1.0 / (permutations + 1));
    EXPECT_LE(pValue, 1.0);
    atFive += pValue <= 0.05;
    sum += pValue;
  }
  // Uniform: mean 0.5 (sd 0.02 here), 5% at or below 0.05 (sd 1.5%).
  EXPECT_NEAR(sum / runs, 0.5, 0.08);
  // The expected count is 5% of 200 runs, that is 10.
  EXPECT_GE(atFive, 2);
  EXPECT_LE(atFive, 22);
}

TEST(ModelPermutations, PCountsTheObservedAndTies) {
  // The p-value is the share of all values at least as large as the first (observed) one, counting
  // itself. {5, 1, 2, 3} gives 1 / 4 and {2, 2, 3, 1} gives 3 / 4. An empty input gives NaN.
  EXPECT_DOUBLE_EQ(permutationP(std::vector<double>{5, 1, 2, 3}), 0.25);
  EXPECT_DOUBLE_EQ(permutationP(std::vector<double>{2, 2, 3, 1}), 0.75);
  EXPECT_DOUBLE_EQ(permutationP(std::vector<double>{1, 5, 5, 1}), 1.0);
  EXPECT_TRUE(std::isnan(permutationP(std::vector<double>{})));
}

// Permuted values whose logs are symmetric about 0 make the likelihood symmetric in the
// exponent, so the log is chosen and Z is the observed log's standard score over all values.
TEST(ModelEffectSize, LogTransformForLogSymmetricValues) {
  // The observed log is 3.0. Fifty logistic quantiles scaled by 0.6 make up the permuted logs.
  std::vector<double> logs = {3.0};
  for (int i = 1; i <= 50; ++i) {
    const double u = (i - 0.5) / 50.0;
    // A symmetric, bell-shaped set of logs.
    logs.push_back(std::log(u / (1.0 - u)) * 0.6);
  }
  std::vector<double> values;
  for (double l : logs) values.push_back(std::exp(l));
  double mean = 0.0;
  for (double l : logs) mean += l;
  mean /= static_cast<double>(logs.size());
  double squares = 0.0;
  for (double l : logs) squares += (l - mean) * (l - mean);
  // The standard deviation divides by the count and includes the observed value, as effectSizeZ is
  // expected to do.
  const double expected = (logs[0] - mean) / std::sqrt(squares / static_cast<double>(logs.size()));
  EXPECT_NEAR(effectSizeZ(values), expected, 1e-9);
}

// Skewed values against the textbook Box-Cox likelihood of the unscaled permuted values (with
// its Jacobian term) maximized over a fine grid: the exponent and so Z must agree.
TEST(ModelEffectSize, AgreesWithTheTextbookLikelihoodOnAGrid) {
  // The observed value is 9. The permuted values are 3 times cubes of values symmetric about 1,
  // which skews them.
  std::vector<double> values = {9.0};
  for (int i = 1; i <= 60; ++i) {
    const double u = (i - 0.5) / 60.0;
    const double symmetric = 1.0 + 0.1 * std::log(u / (1.0 - u));
    values.push_back(3.0 * symmetric * symmetric * symmetric);
  }
  auto transform = [](double y, double lambda) {
    // Values of lambda within 1e-3 of zero use the logarithm, the limit of the Box-Cox transform.
    return std::fabs(lambda) < 1e-3 ? std::log(y) : (std::pow(y, lambda) - 1.0) / lambda;
  };
  const std::size_t m = values.size() - 1;
  double bestLambda = 0.0, best = -1e300;
  // The lambda grid runs from -5 to 5 in steps of 0.001. The likelihood uses only the m = 60
  // permuted values, starting from index 1.
  for (int g = -5000; g <= 5000; ++g) {
    const double lambda = g / 1000.0;
    double mean = 0.0, logs = 0.0;
    for (std::size_t i = 1; i <= m; ++i) {
      mean += transform(values[i], lambda);
      logs += std::log(values[i]);
    }
    mean /= static_cast<double>(m);
    double variance = 0.0;
    for (std::size_t i = 1; i <= m; ++i)
      variance += std::pow(transform(values[i], lambda) - mean, 2);
    variance /= static_cast<double>(m);
    const double likelihood =
        -0.5 * static_cast<double>(m) * std::log(variance) + (lambda - 1.0) * logs;
    if (likelihood > best) {
      best = likelihood;
      bestLambda = lambda;
    }
  }
  EXPECT_GT(std::fabs(bestLambda), 0.1);  // the case is not the logarithm's
  std::vector<double> t;
  for (double v : values) t.push_back(transform(v, bestLambda));
  double mean = 0.0;
  for (double x : t) mean += x;
  mean /= static_cast<double>(t.size());
  double squares = 0.0;
  for (double x : t) squares += (x - mean) * (x - mean);
  const double expected = (t[0] - mean) / std::sqrt(squares / static_cast<double>(t.size()));
  // Z is taken over all transformed values, observed included. The 1e-3 relative tolerance allows
  // for the grid's step in lambda.
  EXPECT_NEAR(effectSizeZ(values), expected, 1e-3 * std::fabs(expected));
  // Scaling every value changes nothing.
  std::vector<double> scaled;
  for (double v : values) scaled.push_back(v * 40.0);
  EXPECT_NEAR(effectSizeZ(scaled), effectSizeZ(values), 1e-9);
}

TEST(ModelEffectSize, UndefinedWithoutPositiveValuesOrSpread) {
  // In order: a value of 0 is not positive, equal permuted values have no spread, and a single
  // permuted value has no spread either.
  EXPECT_TRUE(std::isnan(effectSizeZ(std::vector<double>{2.0, 1.0, 0.0, 3.0})));
  EXPECT_TRUE(std::isnan(effectSizeZ(std::vector<double>{2.0, 1.0, 1.0, 1.0})));
  EXPECT_TRUE(std::isnan(effectSizeZ(std::vector<double>{2.0, 1.0})));
}

// Least-squares means against their closed forms: group means for one factor; with a common
// slope, each group's mean moved along the pooled within-group slope to the overall mean of x.
TEST(ModelPairwise, LeastSquaresMeansMatchTheirClosedForms) {
  const int n = 12, p = 3;
  const std::vector<double> y = randomResponse(n, p, 21);
  const std::vector<int> g = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 1};
  const std::vector<double> x = {0.5, 1.5, 0.2, 2.5, 2.0, 1.1, 3.1, 0.4, 2.7, 1.3, 3.3, 0.9};
  // groupMean and xMean first collect sums and become means in the loop below.
  std::vector<std::vector<double>> groupMean(3, std::vector<double>(p)), sxy = groupMean;
  std::vector<double> count(3), xMean(3), sxx(3);
  double xAll = 0.0;
  for (int i = 0; i < n; ++i) {
    count[g[i]] += 1;
    xMean[g[i]] += x[i];
    xAll += x[i] / n;
    for (int j = 0; j < p; ++j) groupMean[g[i]][j] += y[i * p + j];
  }
  for (int k = 0; k < 3; ++k) {
    xMean[k] /= count[k];
    for (double& v : groupMean[k]) v /= count[k];
  }
  for (int i = 0; i < n; ++i) {
    sxx[g[i]] += (x[i] - xMean[g[i]]) * (x[i] - xMean[g[i]]);
    for (int j = 0; j < p; ++j)
      sxy[g[i]][j] += (x[i] - xMean[g[i]]) * (y[i * p + j] - groupMean[g[i]][j]);
  }
  auto distance = [&](const std::vector<double>& a, const std::vector<double>& b) {
    double s = 0.0;
    for (int j = 0; j < p; ++j) s += (a[j] - b[j]) * (a[j] - b[j]);
    return std::sqrt(s);
  };

  for (const bool withSlope : {false, true}) {
    ModelDesign design;
    design.objects = n;
    design.variables = {covariate("x", x), factor("g", g)};
    design.terms =
        withSlope ? std::vector<std::vector<int>>{{0}, {1}} : std::vector<std::vector<int>>{{1}};
    ModelFit fit;
    ModelFault fault;
    ASSERT_TRUE(fitModel(design, y, p, fit, fault));
    std::vector<std::vector<double>> expected = groupMean;
    if (withSlope) {
      for (int j = 0; j < p; ++j) {
        // The pooled within-group slope is the sum of the groups' sxy over the sum of their sxx.
        // Each group's mean moves by b * (xMean[k] - xAll) to the overall mean of x.
        const double b = (sxy[0][j] + sxy[1][j] + sxy[2][j]) / (sxx[0] + sxx[1] + sxx[2]);
        for (int k = 0; k < 3; ++k) expected[k][j] -= b * (xMean[k] - xAll);
      }
    }
    const PairwiseValues values =
        pairwiseValues(fit, pairwiseRows(design, fit, 1, -1), false, 20, 3, 2, nullptr);
    // Three groups give 3 * 2 / 2 = 3 pairs, and column 0 of distance is the value for the data
    // themselves.
    ASSERT_EQ(values.pairs.size(), 3u);
    for (std::size_t pair = 0; pair < 3; ++pair) {
      const auto [a, b] = values.pairs[pair];
      EXPECT_NEAR(values.distance[pair][0], distance(expected[a], expected[b]), 1e-12)
          << "slope " << withSlope << " pair " << a << "-" << b;
    }
  }
}

// Slopes of x * g against each group's own regression slopes: their angles and lengths.
TEST(ModelPairwise, SlopesMatchTheGroupsOwnRegressions) {
  const int n = 12, p = 3;
  const std::vector<double> y = randomResponse(n, p, 31);
  const std::vector<int> g = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 1};
  const std::vector<double> x = {0.5, 1.5, 0.2, 2.5, 2.0, 1.1, 3.1, 0.4, 2.7, 1.3, 3.3, 0.9};
  std::vector<std::vector<double>> slope(3, std::vector<double>(p));
  for (int k = 0; k < 3; ++k) {
    double sx = 0, sxx = 0, c = 0;
    std::vector<double> sy(p), sxy(p);
    for (int i = 0; i < n; ++i) {
      if (g[i] != k) continue;
      c += 1;
      sx += x[i];
      sxx += x[i] * x[i];
      for (int j = 0; j < p; ++j) {
        sy[j] += y[i * p + j];
        sxy[j] += x[i] * y[i * p + j];
      }
    }
    // Each group's own least-squares slope per column is (sxy - sx * sy / c) / (sxx - sx * sx /
    // c).
    for (int j = 0; j < p; ++j) slope[k][j] = (sxy[j] - sx * sy[j] / c) / (sxx - sx * sx / c);
  }
  ModelDesign design;
  design.objects = n;
  design.variables = {covariate("x", x), factor("g", g)};
  design.terms = {{0}, {1}, {0, 1}};
  ModelFit fit;
  ModelFault fault;
  ASSERT_TRUE(fitModel(design, y, p, fit, fault));
  const PairwiseValues values =
      pairwiseValues(fit, pairwiseRows(design, fit, 1, 0), true, 30, 5, 2, nullptr);
  const PairwiseValues again =
      pairwiseValues(fit, pairwiseRows(design, fit, 1, 0), true, 30, 5, 1, nullptr);
  // A run with 1 thread instead of 2 must give the same angles exactly.
  EXPECT_EQ(values.angle, again.angle);
  for (std::size_t pair = 0; pair < values.pairs.size(); ++pair) {
    const auto& a = slope[values.pairs[pair].first];
    const auto& b = slope[values.pairs[pair].second];
    double ab = 0, aa = 0, bb = 0;
    for (int j = 0; j < p; ++j) {
      ab += a[j] * b[j];
      aa += a[j] * a[j];
      bb += b[j] * b[j];
    }
    // The angle between two slope vectors is taken in degrees through acos of their cosine, and
    // the length difference is absolute.
    EXPECT_NEAR(values.angle[pair][0], std::acos(ab / std::sqrt(aa * bb)) * 180.0 / M_PI, 1e-9);
    EXPECT_NEAR(values.lengthDifference[pair][0], std::fabs(std::sqrt(aa) - std::sqrt(bb)), 1e-12);
  }
}

// Shapes that change exactly along one direction with size, shifted per group: the common
// slope is that direction, each score is the centred shape projected on it, and the shapes
// predicted at the ends of the size range lie on the line through the mean shape.
TEST(ModelAllometry, CommonSlopeScoresAndPredictedShapes) {
  const int n = 8, p = 4;
  const std::vector<double> size = {1.0, 1.5, 2.0, 3.0, 1.2, 2.2, 2.8, 3.5};
  const std::vector<int> group = {0, 0, 0, 0, 1, 1, 1, 1};
  const std::vector<double> direction = {0.5, -0.25, 1.0, 0.0};
  const std::vector<double> shift = {0.0, 2.0, 0.0, -1.0};
  std::vector<double> y;
  for (int i = 0; i < n; ++i) {
    // y = 3 + direction * size + group * shift. Within each group, shape changes exactly along
    // direction, so the common slope must equal it.
    for (int j = 0; j < p; ++j) y.push_back(3.0 + direction[j] * size[i] + group[i] * shift[j]);
  }
  ModelDesign design;
  design.objects = n;
  design.variables = {covariate("size", size), factor("g", group)};
  design.terms = {{0}, {1}};
  ModelFit fit;
  ModelFault fault;
  ASSERT_TRUE(fitModel(design, y, p, fit, fault));
  Allometry allometry;
  ASSERT_TRUE(commonAllometry(fit, size, group, allometry));
  for (int j = 0; j < p; ++j) EXPECT_NEAR(allometry.slope[j], direction[j], 1e-12);
  // The length of direction is sqrt(1.3125), about 1.146. Scores project the centred shape onto
  // the unit direction.
  const double length = std::sqrt(0.25 + 0.0625 + 1.0);
  for (int i = 0; i < n; ++i) {
    double expected = 0.0;
    for (int j = 0; j < p; ++j) expected += (y[i * p + j] - fit.mean[j]) * direction[j] / length;
    EXPECT_NEAR(allometry.score[i], expected, 1e-12);
  }
  double meanSize = 0.0;
  for (double s : size) meanSize += s / n;
  for (int j = 0; j < p; ++j) {
    // The predicted shapes sit at the smallest size 1.0 and the largest 3.5, each moved from the
    // mean shape by direction times its distance from the mean size.
    EXPECT_NEAR(allometry.smallest[j], fit.mean[j] + direction[j] * (1.0 - meanSize), 1e-12);
    EXPECT_NEAR(allometry.largest[j], fit.mean[j] + direction[j] * (3.5 - meanSize), 1e-12);
  }
  // Size that does not vary within the groups gives no slope.
  const std::vector<double> constant = {1, 1, 1, 1, 2, 2, 2, 2};
  // Each group's sizes are constant, so there is no within-group spread to fit a slope from.
  EXPECT_FALSE(commonAllometry(fit, constant, group, allometry));
}

// Replicates within individuals: n0 as the number of replicates of an unbalanced design, and
// the repeatability against the intraclass correlation computed from the variance components.
TEST(ModelRepeatability, UnbalancedReplicates) {
  // Three individuals measured 2, 3 and 4 times.
  const std::vector<int> individual = {0, 0, 1, 1, 1, 2, 2, 2, 2};
  const int n = 9, p = 2;
  const std::vector<double> y = {1.0, 2.0,  1.1, 2.1,  3.0, 0.5,  3.2, 0.4,  2.9,
                                 0.6, -1.0, 1.0, -1.1, 1.2, -0.9, 0.9, -1.0, 1.1};
  ModelDesign design;
  design.objects = n;
  design.variables = {factor("id", individual)};
  design.terms = {{0}};
  ModelFit fit;
  ModelFault fault;
  ASSERT_TRUE(fitModel(design, y, p, fit, fault));
  double n0 = 0.0;
  const double r = repeatability(fit, design.variables[0], n0);
  // n0 = (N - sum of ni squared / N) / (groups - 1) = (9 - (4 + 9 + 16) / 9) / 2, about 2.889.
  EXPECT_NEAR(n0, (9.0 - 29.0 / 9.0) / 2.0, 1e-15);
  // The among-individual variance component over the total.
  const double among = (fit.termMs(0) - fit.residualMs()) / n0;
  EXPECT_NEAR(r, among / (among + fit.residualMs()), 1e-12);
  EXPECT_GT(r, 0.9);

  // Replicates that agree exactly: repeatability 1, and a balanced design's n0 is its count.
  std::vector<double> exact;
  // Both replicates of each individual are equal, so the residual mean square is 0 and
  // repeatability is 1. The balanced n0 is (6 - 12 / 6) / 2 = 2.
  for (int i : {0, 0, 1, 1, 2, 2}) {
    exact.push_back(i * 0.5);
    exact.push_back(1.0 - i);
  }
  design.objects = 6;
  design.variables = {factor("id", {0, 0, 1, 1, 2, 2})};
  ASSERT_TRUE(fitModel(design, exact, p, fit, fault));
  EXPECT_DOUBLE_EQ(repeatability(fit, design.variables[0], n0), 1.0);
  EXPECT_DOUBLE_EQ(n0, 2.0);
}

}  // namespace
}  // namespace talvex
