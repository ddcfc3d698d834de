#pragma once

#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/superimposition/superimposition.h"
#include "core/command_line.h"
#include "data/data_set.h"
#include "support/recording_front_end.h"

namespace talvex::testing {

// One configuration: `dimension` values per point, row by row; NaN marks a missing landmark.
using Config = std::vector<double>;

inline TokenArray words(const std::string& line) {
  TokenArray tokens;
  std::istringstream in(line);
  std::string word;
  while (in >> word) tokens.append(word);
  return tokens;
}

// Loads the configurations as the data set of the context and returns it.
inline DataSet& loadConfigs(TestContext& t, int dimension, const std::vector<Config>& configs) {
  auto set = std::make_unique<DataSet>();
  set->setDimension(dimension);
  for (std::size_t k = 0; k < configs.size(); ++k) {
    DataObject* o = set->addObject(t.context, "obj" + std::to_string(k + 1), false);
    for (std::size_t i = 0; i + dimension <= configs[k].size(); i += dimension) {
      bool missing = std::isnan(configs[k][i]);
      o->addPoint(t.ui(), "", missing ? nullptr : &configs[k][i], missing);
    }
  }
  t.context.options.dataSet = std::move(set);
  return *t.context.options.dataSet;
}

// Primary coordinates of an object, NaN for a missing landmark.
inline Config coordsOf(const DataObject& o) {
  Config out;
  for (const Point& p : o.points.items) {
    for (int j = 0; j < o.dimension; ++j) {
      out.push_back(p.missing || p.coords.empty() ? NAN : p.coords[static_cast<std::size_t>(j)]);
    }
  }
  return out;
}

// Centroid size of the present landmarks.
inline double centroidSizeOf(const Config& c, int d) {
  std::vector<double> mean(static_cast<std::size_t>(d), 0.0);
  int n = 0;
  for (std::size_t i = 0; i < c.size(); i += d) {
    if (std::isnan(c[i])) continue;
    for (int j = 0; j < d; ++j) mean[static_cast<std::size_t>(j)] += c[i + j];
    ++n;
  }
  double sum = 0.0;
  for (std::size_t i = 0; i < c.size(); i += d) {
    if (std::isnan(c[i])) continue;
    for (int j = 0; j < d; ++j) {
      double v = c[i + j] - mean[static_cast<std::size_t>(j)] / n;
      sum += v * v;
    }
  }
  return std::sqrt(sum);
}

// A rotation in the plane (2-D) or about a unit axis (3-D), row by row.
inline std::vector<double> rotationMatrix(int d, double angle,
                                          std::vector<double> axis = {0, 0, 1}) {
  double c = std::cos(angle), s = std::sin(angle);
  if (d == 2) return {c, -s, s, c};
  double n = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  double x = axis[0] / n, y = axis[1] / n, z = axis[2] / n, C = 1 - c;
  return {c + x * x * C,     x * y * C - z * s, x * z * C + y * s, y * x * C + z * s, c + y * y * C,
          y * z * C - x * s, z * x * C - y * s, z * y * C + x * s, c + z * z * C};
}

// v -> scale * v R + shift for every landmark.
inline Config similar(const Config& c, int d, const std::vector<double>& r, double scale,
                      const std::vector<double>& shift) {
  Config out(c.size());
  for (std::size_t i = 0; i < c.size(); i += d) {
    for (int k = 0; k < d; ++k) {
      double sum = 0.0;
      for (int j = 0; j < d; ++j) sum += c[i + j] * r[static_cast<std::size_t>(j * d + k)];
      out[i + k] = scale * sum + shift[static_cast<std::size_t>(k)];
    }
  }
  return out;
}

// Random shapes around a common mean, each in its own size, orientation and place.
inline std::vector<Config> noisySample(int objects, int points, int d, double noise,
                                       unsigned seed) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  Config mean(static_cast<std::size_t>(points * d));
  for (double& v : mean) v = normal(gen);
  std::vector<Config> out;
  for (int k = 0; k < objects; ++k) {
    Config shape = mean;
    for (double& v : shape) v += noise * normal(gen);
    std::vector<double> axis = {normal(gen), normal(gen), normal(gen)};
    std::vector<double> shift(static_cast<std::size_t>(d));
    for (double& v : shift) v = 10 * normal(gen);
    out.push_back(similar(shape, d, rotationMatrix(d, 6.283 * uniform(gen), axis),
                          0.5 + 3 * uniform(gen), shift));
  }
  return out;
}

}  // namespace talvex::testing
