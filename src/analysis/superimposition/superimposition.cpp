#include "analysis/superimposition/superimposition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "analysis/superimposition/procrustes_kernel.h"
#include "core/command_line.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "numeric/decompositions.h"
#include "numeric/parallel_ranges.h"
#include "ui/formatting.h"
#include "ui/progress_line.h"
#include "ui/random.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Below this many points per thread the threads cost more than they save.
constexpr std::size_t kPointsPerThread = 4096;

// Neumaier's compensated summation.
class CompensatedSum {
 public:
  void add(double x) {
    const double t = sum_ + x;
    if (std::fabs(sum_) >= std::fabs(x)) {
      compensation_ += (sum_ - t) + x;
    } else {
      compensation_ += (x - t) + sum_;
    }
    sum_ = t;
  }
  double value() const { return sum_ + compensation_; }

 private:
  double sum_ = 0.0;
  double compensation_ = 0.0;
};

int missingPoints(const DataObject& object) {
  int missing = 0;
  for (int i = 0; i < object.points.count(); ++i) {
    if (!hasCoordinates(object, i)) ++missing;
  }
  return missing;
}

// Everything a fit pass shares between its threads.
struct FitPass {
  const DataObject* reference = nullptr;
  DataSet* dataSet = nullptr;
  std::vector<ObjectTransform>* transforms = nullptr;
  bool allowReflections = false;
  int referenceMissing = 0;
  std::vector<unsigned char> objectMissing;
};

// Fits objects [begin, end) to the reference: centring on the common points, rotation, scale,
// and back to the reference's centroid of those points.
void fitRange(void* state, std::size_t begin, std::size_t end) {
  auto& pass = *static_cast<FitPass*>(state);
  const int d = pass.dataSet->dimension;
  std::vector<double> x;
  std::vector<double> y;
  double t1[3];
  double t2[3];
  double m[9];
  double r[9];
  double minusT1[3];
  for (std::size_t k = begin; k < end; ++k) {
    DataObject& object = *pass.dataSet->objects[k];
    int rows = 0;
    pairPoints(*pass.reference, object, x, y, rows);
    pass.objectMissing[k] = rows < object.points.count() - pass.referenceMissing ? 1 : 0;
    centringTranslation(x.data(), rows, d, t1);
    centringTranslation(y.data(), rows, d, t2);
    bool shift = false;
    for (int j = 0; j < d; ++j) shift = shift || t1[j] != 0.0 || t2[j] != 0.0;
    if (shift) {
      for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < d; ++j) {
          x[static_cast<std::size_t>(i * d + j)] += t1[j];
          y[static_cast<std::size_t>(i * d + j)] += t2[j];
        }
      }
    }
    // Every sum runs over the rows in order, whatever the dimension.
    const double* xs = x.data();
    const double* ys = y.data();
    for (int e = 0; e < d * d; ++e) m[e] = 0.0;
    for (int i = 0; i < rows; ++i) {
      const double* xi = xs + i * d;
      const double* yi = ys + i * d;
      for (int a = 0; a < d; ++a) {
        for (int c = 0; c < d; ++c) m[a * d + c] += xi[a] * yi[c];
      }
    }
    optimalRotation(m, d, pass.allowReflections, r);
    double cross = 0.0;
    double square = 0.0;
    for (int i = 0; i < rows; ++i) {
      const double* xi = xs + i * d;
      const double* yi = ys + i * d;
      for (int c = 0; c < d; ++c) {
        double rotated = 0.0;
        for (int j = 0; j < d; ++j) rotated += yi[j] * r[j * d + c];
        cross += xi[c] * rotated;
        square += rotated * rotated;
      }
    }
    const double b = square > 0.0 ? cross / square : 1.0;
    for (int j = 0; j < d; ++j) minusT1[j] = -t1[j];
    applySimilarity(object, (*pass.transforms)[k], t2, b, r, shift ? minusT1 : nullptr);
  }
}

}  // namespace

mSuperimpositionClass::mSuperimpositionClass(Context& context, DataSet* dataSet)
    : context_(context), ui_(context.ui), dataSet_(dataSet) {
  if (dataSet_ == nullptr) return;
  const int d = dataSet_->dimension;
  referenceTransform_.reset(d);
  transforms_.assign(static_cast<std::size_t>(dataSet_->objectCount()), ObjectTransform(d));
}

mSuperimpositionClass::~mSuperimpositionClass() = default;

void mSuperimpositionClass::beforeResultsCleared() {
  if (dataSet_ == nullptr) return;
  for (std::size_t k = 0; k < dataSet_->objects.size() && k < transforms_.size(); ++k) {
    dataSet_->objects[k]->sizeFactor *= transforms_[k].factor();
  }
}

void mSuperimpositionClass::say(const std::string& text) {
  ui_.showText(text);
  if (dataSet_ != nullptr) dataSet_->addProgramComment(text);
}

void mSuperimpositionClass::note(const std::string& text) {
  if (dataSet_ != nullptr) dataSet_->addProgramComment(text);
}

void mSuperimpositionClass::command(Context& /*context*/, CommandLine& line) {
  run(line.tokens);
}

struct mSuperimpositionClass::Scan {
  enum class Method { kNone, kGpa, kOpa, kGrf, kRf, kBookstein };
  Method method = Method::kNone;
  int b1 = 0;
  int b2 = 0;
  bool norm = false;
  bool lsref = false;
  bool ss = false;
  std::string ssWhat;
  bool restore = false;
  RestoreKind restoreKind = RestoreKind::kPrescale;
  bool restoreKindNamed = false;
  bool save = false;
  bool saveMeans = false;
  bool saveScales = false;
  bool savePrescales = false;
  int groupToken = -1;
};

bool mSuperimpositionClass::run(TokenArray& tokens) {
  Scan scan;
  using Method = Scan::Method;
  for (int i = 0; i < tokens.count(); ++i) {
    const std::string word = lowerCased(tokens[i]);
    auto chooseMethod = [&](Method m) {
      if (scan.method == Method::kNone) scan.method = m;
    };
    if (word == "gls" || word == "gpa") {
      chooseMethod(Method::kGpa);
    } else if (word == "ls" || word == "opa") {
      chooseMethod(Method::kOpa);
    } else if (word == "grf") {
      chooseMethod(Method::kGrf);
    } else if (word == "rf") {
      chooseMethod(Method::kRf);
    } else if (word == "bookstein" || word == "book") {
      if (i + 2 >= tokens.count()) {
        ui_.showError("Baseline not specified.");
        return false;
      }
      int values[2] = {0, 0};
      for (int j = 0; j < 2; ++j) {
        if (!parseInteger(values[j], tokens[i + 1 + j])) {
          ui_.showError("Bad baseline point spec - " + tokens[i + 1 + j]);
          return false;
        }
      }
      if (scan.method == Method::kNone) {
        scan.b1 = values[0];
        scan.b2 = values[1];
      }
      chooseMethod(Method::kBookstein);
    } else if (word == "norm" || word == "normalize") {
      scan.norm = true;
    } else if (word == "lsref" || word == "lsreference") {
      scan.lsref = true;
    } else if (word == "ss") {
      scan.ss = true;
    } else if (word == "ref" || word == "mean" || word == "median") {
      scan.ssWhat = word;
    } else if (word == "restore") {
      scan.restore = true;
    } else if (word == "prescale" || word == "prescaling") {
      scan.restoreKind = RestoreKind::kPrescale;
      scan.restoreKindNamed = true;
      scan.savePrescales = true;
    } else if (word == "scale" || word == "scales" || word == "size") {
      if (word == "scale") {
        scan.restoreKind = RestoreKind::kScale;
        scan.restoreKindNamed = true;
      }
      scan.saveScales = true;
    } else if (word == "translation") {
      scan.restoreKind = RestoreKind::kTranslation;
      scan.restoreKindNamed = true;
    } else if (word == "rotation") {
      scan.restoreKind = RestoreKind::kRotation;
      scan.restoreKindNamed = true;
    } else if (word == "strict" || word == "strictfit") {
      scan.restoreKind = RestoreKind::kStrict;
      scan.restoreKindNamed = true;
    } else if (word == "save" || word == "saveas") {
      scan.save = true;
    } else if (word == "group") {
      if (scan.groupToken < 0) scan.groupToken = i;
    }
    if (word == "mean" || word == "means") scan.saveMeans = true;
  }

  if (scan.groupToken >= 0) {
    tokens.set(scan.groupToken, "");
    return fitByGroups(tokens);
  }
  if (scan.norm) {
    if (!scan.lsref) {
      ui_.showError("Normalize how?");
      return false;
    }
    return normalizeLSReference();
  }
  if (scan.ss) {
    if (scan.ssWhat.empty()) {
      ui_.showError("SS to what?");
      return false;
    }
    return sumOfSquaresRun(scan.ssWhat);
  }
  if (scan.restore) {
    if (!scan.restoreKindNamed) {
      ui_.showError("What to restore?");
      return false;
    }
    // The request reports its own troubles; the command itself goes on as a success.
    restore(scan.restoreKind);
    return true;
  }
  if (scan.save) {
    if (!scan.saveMeans && !scan.saveScales && !scan.savePrescales) {
      ui_.showError("Can't determine what to save.");
      return false;
    }
    if (tokens.count() < 4) {
      ui_.showError("No filename found.");
      return false;
    }
    return saveResults(makePath(context_.options.dtaDir, tokens[tokens.count() - 1]),
                       scan.saveMeans, scan.savePrescales, scan.saveScales);
  }

  switch (scan.method) {
    case Method::kGrf:
      ui_.showText("Not yet able to GRF.");
      return false;
    case Method::kRf:
      ui_.showText("Not yet able to RF.");
      return false;
    case Method::kNone:
      ui_.showError("Unrecognized request. See 'help list superimposition'.");
      return false;
    default:
      break;
  }
  int pointCount = 0;
  if (!checkData(pointCount)) return false;
  bool ok = false;
  if (scan.method == Method::kBookstein) {
    ok = prepareReference() && doBookstein(pointCount, scan.b1, scan.b2);
  } else {
    ok = fitProcrustes(scan.method == Method::kGpa);
  }
  if (ok && superimpositionOptions(context_).strictFit) {
    ui_.showText("");
    ui_.showText("Strict fitting...");
    ui_.showText("");
    ok = restore(RestoreKind::kStrict);
  }
  return ok;
}

bool mSuperimpositionClass::checkData(int& pointCount) {
  if (dataSet_ == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  int d = 0;
  if (!dataSet_->checkDimensions(ui_, d)) {
    ui_.showText(" All coordinate data must be of the same dimension.");
    return false;
  }
  int all = -1;
  if (!dataSet_->checkAllPoints(ui_, all)) {
    ui_.showText(" All objects must have the same number of points.");
    return false;
  }
  pointCount = dataSet_->objects.empty() ? 0 : dataSet_->objects.front()->points.count();
  return true;
}

bool mSuperimpositionClass::ensureReference() {
  reference_ = std::make_unique<DataObject>(dataSet_->dimension, false);
  return true;
}

bool mSuperimpositionClass::prepareReference() {
  if (dataSet_ == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  if (dataSet_->objectCount() < 1) {
    ui_.showError("No objects in data file.");
    return false;
  }
  SuperimpositionOptions& options = superimpositionOptions(context_);
  if (options.initialRefI > dataSet_->objectCount()) {
    ui_.showError("Initial reference id greater than sample size.");
    return false;
  }
  int chosen = options.initialRefI;
  if (chosen < 1) {
    // "random": any object may start the fit; the one taken is named so the run can be
    // repeated.
    std::int32_t seed = -static_cast<std::int32_t>(std::time(nullptr) % 1000000) - 1;
    double u = randomUniform(context_.random, seed);
    chosen = 1 + static_cast<int>(u * dataSet_->objectCount());
    if (chosen > dataSet_->objectCount()) chosen = dataSet_->objectCount();
    ui_.showText(" Initial reference: object " + std::to_string(chosen) + " (random).");
  }
  referenceObject_ = chosen;
  ensureReference();
  return reference_->copyDataFrom(ui_, *dataSet_->objectAt(chosen));
}

bool mSuperimpositionClass::fitProcrustes(bool generalized) {
  return prepareReference() && procrustesRun(generalized);
}

bool mSuperimpositionClass::computeResiduals(ResidualStats& stats) {
  stats = ResidualStats{};
  if (dataSet_ == nullptr || reference_ == nullptr) {
    ui_.showError("Invalid obj specification in calcObjResiduals().");
    return false;
  }
  const DataObject& ref = *reference_;
  // Compensated sums: the convergence test compares consecutive sums whose difference falls
  // far below the rounding error of a plain sum over many thousand points.
  CompensatedSum sumD;
  CompensatedSum sumD2;
  for (const auto& objectPtr : dataSet_->objects) {
    const DataObject& object = *objectPtr;
    if (object.points.count() == 0 || ref.points.count() == 0) {
      ui_.showError("Invalid number of points in calcObjResiduals().");
      return false;
    }
    const int n = std::min(object.points.count(), ref.points.count());
    const auto d = static_cast<std::size_t>(dataSet_->dimension);
    for (int i = 0; i < n; ++i) {
      if (!hasCoordinates(object, i) || !hasCoordinates(ref, i)) continue;
      const Coordinates& a = object.points.items[static_cast<std::size_t>(i)].coords;
      const Coordinates& b = ref.points.items[static_cast<std::size_t>(i)].coords;
      double square = 0.0;
      for (std::size_t j = 0; j < d && j < a.size() && j < b.size(); ++j) {
        const double diff = a[j] - b[j];
        square += diff * diff;
      }
      ++stats.n;
      sumD2.add(square);
      sumD.add(std::sqrt(square));
    }
  }
  stats.sumD = sumD.value();
  stats.sumD2 = sumD2.value();
  residuals_ = stats;
  return true;
}

void mSuperimpositionClass::reportResiduals(const ResidualStats& stats, const std::string& label,
                                            bool record) {
  const ProgramOptions& options = context_.options;
  const bool full = options.fullPrecision;
  char count[64];
  std::snprintf(count, sizeof count, "%*d", full ? 0 : options.fieldWidth, stats.n);
  const std::string lines[3] = {
      " " + label + " n    :" + (full ? " " : "") + count,
      " " + label + " sumD :" + formatNumber(options, stats.sumD, full),
      " " + label + " sumD2:" + formatNumber(options, stats.sumD2, full),
  };
  ui_.showText("");
  for (const std::string& line : lines) {
    if (record) {
      say(line);
    } else {
      ui_.showText(line);
    }
  }
}

bool mSuperimpositionClass::normalizeObject(DataObject& object, ObjectTransform& record) {
  std::vector<double> x;
  std::vector<double> y;
  int rows = 0;
  if (!pairPoints(object, object, x, y, rows) || rows == 0) return false;
  double t[8];
  const int d = dataSet_->dimension;
  if (d > 8) return false;
  centringTranslation(x.data(), rows, d, t);
  double size = 0.0;
  if (!centroidSize(x.data(), rows, d, t, size)) return false;
  applySimilarity(object, record, t, 1.0 / size, nullptr, nullptr);
  return true;
}

bool mSuperimpositionClass::normalizeReference() {
  return reference_ != nullptr && normalizeObject(*reference_, referenceTransform_);
}

bool mSuperimpositionClass::meanConfiguration() {
  if (dataSet_ == nullptr || dataSet_->objects.empty()) return false;
  const int d = dataSet_->dimension;
  auto mean = std::make_unique<DataObject>(d, false);
  const DataObject& first = *dataSet_->objects.front();
  const auto du = static_cast<std::size_t>(d);
  std::vector<double> sum;
  std::vector<int> present;
  // Objects in the outer loop keep the memory walk short; every coordinate still adds its
  // objects in data-set order.
  auto average = [&](bool secondary, int count) {
    const auto n = static_cast<std::size_t>(count);
    sum.assign(n * du, 0.0);
    present.assign(n, 0);
    for (const auto& object : dataSet_->objects) {
      const PointList& list = secondary ? object->secondaryPoints : object->points;
      const std::size_t m = std::min(n, list.items.size());
      for (std::size_t p = 0; p < m; ++p) {
        const Point& point = list.items[p];
        if (point.missing || point.coords.size() < du) continue;
        const double* v = point.coords.data();
        double* s = sum.data() + p * du;
        for (std::size_t j = 0; j < du; ++j) s[j] += v[j];
        ++present[p];
      }
    }
    for (std::size_t p = 0; p < n; ++p) {
      bool added = false;
      double* s = sum.data() + p * du;
      if (present[p] == 0) {
        added = secondary ? mean->addSecondaryPoint(ui_, "", nullptr, true)
                          : mean->addPoint(ui_, "", nullptr, true);
      } else {
        for (std::size_t j = 0; j < du; ++j) s[j] /= present[p];
        added = secondary ? mean->addSecondaryPoint(ui_, "", s, false)
                          : mean->addPoint(ui_, "", s, false);
      }
      if (!added) return false;
    }
    return true;
  };
  if (!average(false, first.points.count()) || !average(true, first.secondaryPoints.count())) {
    return false;
  }
  reference_ = std::move(mean);
  return true;
}

bool mSuperimpositionClass::fitAllToReference() {
  const DataObject& ref = *reference_;
  const int referenceMissing = missingPoints(ref);
  if (referenceMissing > 0) say(" Fitting -> reference has missing data.");
  const int n = ref.points.count();
  // Every way a fit can fail is found here, before any object moves, so that the threads
  // below cannot fail half-way.
  for (const auto& object : dataSet_->objects) {
    if (n == 0 || object->points.count() != n) return false;
    bool common = false;
    for (int i = 0; i < n && !common; ++i)
      common = hasCoordinates(ref, i) && hasCoordinates(*object, i);
    if (!common) return false;
  }
  const int d = dataSet_->dimension;
  FitPass pass;
  pass.reference = &ref;
  pass.dataSet = dataSet_;
  pass.transforms = &transforms_;
  pass.allowReflections = superimpositionOptions(context_).allowReflections;
  pass.referenceMissing = referenceMissing;
  pass.objectMissing.assign(dataSet_->objects.size(), 0);
  if (d == 2 || d == 3) {
    const std::size_t perThread =
        std::max<std::size_t>(1, kPointsPerThread / static_cast<std::size_t>(std::max(1, n)));
    parallelRanges(dataSet_->objects.size(), threads_, threads_ > 0 ? 0 : perThread, fitRange,
                   &pass);
  } else if (!fitAllGeneral(pass.objectMissing, referenceMissing)) {
    return false;
  }
  for (std::size_t k = 0; k < dataSet_->objects.size(); ++k) {
    ui_.yieldToInterface();
    if (pass.objectMissing[k]) {
      say(printed(" Fitting -> object %d has missing data.", static_cast<int>(k) + 1));
    }
  }
  return true;
}

// Fits in dimensions other than two and three through the general decomposition.
bool mSuperimpositionClass::fitAllGeneral(std::vector<unsigned char>& objectMissing,
                                          int referenceMissing) {
  const int d = dataSet_->dimension;
  const bool allowReflections = superimpositionOptions(context_).allowReflections;
  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> t1(static_cast<std::size_t>(d));
  std::vector<double> t2(static_cast<std::size_t>(d));
  std::vector<double> minusT1(static_cast<std::size_t>(d));
  std::vector<double> r(static_cast<std::size_t>(d * d));
  Matrix m(d, d);
  MatrixSlot u;
  MatrixSlot w;
  MatrixSlot v;
  for (std::size_t k = 0; k < dataSet_->objects.size(); ++k) {
    DataObject& object = *dataSet_->objects[k];
    int rows = 0;
    if (!pairPoints(*reference_, object, x, y, rows)) return false;
    objectMissing[k] = rows < object.points.count() - referenceMissing ? 1 : 0;
    centringTranslation(x.data(), rows, d, t1.data());
    centringTranslation(y.data(), rows, d, t2.data());
    bool shift = false;
    for (int j = 0; j < d; ++j)
      shift =
          shift || t1[static_cast<std::size_t>(j)] != 0.0 || t2[static_cast<std::size_t>(j)] != 0.0;
    if (shift) {
      for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < d; ++j) {
          x[static_cast<std::size_t>(i * d + j)] += t1[static_cast<std::size_t>(j)];
          y[static_cast<std::size_t>(i * d + j)] += t2[static_cast<std::size_t>(j)];
        }
      }
    }
    for (int a = 1; a <= d; ++a) {
      for (int b = 1; b <= d; ++b) {
        double sum = 0.0;
        for (int i = 0; i < rows; ++i) {
          sum += x[static_cast<std::size_t>(i * d + a - 1)] *
                 y[static_cast<std::size_t>(i * d + b - 1)];
        }
        m(a, b) = sum;
      }
    }
    if (!SVD(ui_, u, w, v, &m)) return false;
    auto rotationFromFactors = [&]() {
      for (int i = 1; i <= d; ++i) {
        for (int c = 1; c <= d; ++c) {
          double sum = 0.0;
          for (int j = 1; j <= d; ++j) sum += (*v)(i, j) * (*u)(c, j);
          r[static_cast<std::size_t>((i - 1) * d + c - 1)] = sum;
        }
      }
    };
    rotationFromFactors();
    if (!allowReflections) {
      Matrix rm(d, d);
      for (int i = 1; i <= d; ++i) {
        for (int c = 1; c <= d; ++c) rm(i, c) = r[static_cast<std::size_t>((i - 1) * d + c - 1)];
      }
      double det = 0.0;
      if (mxDETA(ui_, det, &rm) && det < 0.0) {
        int smallest = 1;
        for (int j = 2; j <= d; ++j) {
          if ((*w)(1, j) < (*w)(1, smallest)) smallest = j;
        }
        for (int i = 1; i <= d; ++i) (*v)(i, smallest) = -(*v)(i, smallest);
        rotationFromFactors();
      }
    }
    double cross = 0.0;
    double square = 0.0;
    for (int i = 0; i < rows; ++i) {
      for (int c = 0; c < d; ++c) {
        double rotated = 0.0;
        for (int j = 0; j < d; ++j) {
          rotated +=
              y[static_cast<std::size_t>(i * d + j)] * r[static_cast<std::size_t>(j * d + c)];
        }
        cross += x[static_cast<std::size_t>(i * d + c)] * rotated;
        square += rotated * rotated;
      }
    }
    const double b = square > 0.0 ? cross / square : 1.0;
    for (int j = 0; j < d; ++j)
      minusT1[static_cast<std::size_t>(j)] = -t1[static_cast<std::size_t>(j)];
    applySimilarity(object, transforms_[k], t2.data(), b, r.data(),
                    shift ? minusT1.data() : nullptr);
  }
  return true;
}

bool mSuperimpositionClass::checkNormalizable() {
  std::vector<double> x;
  std::vector<double> y;
  const int d = dataSet_->dimension;
  std::vector<double> t(static_cast<std::size_t>(d));
  for (int k = 1; k <= dataSet_->objectCount(); ++k) {
    int rows = 0;
    double size = 0.0;
    const DataObject& object = *dataSet_->objectAt(k);
    bool ok = pairPoints(object, object, x, y, rows) && rows > 0;
    if (ok) {
      centringTranslation(x.data(), rows, d, t.data());
      ok = centroidSize(x.data(), rows, d, t.data(), size);
    }
    if (!ok) {
      ui_.showError(printed("Object %d cannot be normalized: its landmarks have no extent.", k));
      return false;
    }
  }
  return true;
}

bool mSuperimpositionClass::procrustesRun(bool generalized) {
  const SuperimpositionOptions& options = superimpositionOptions(context_);
  // An object without size would stop the fit half-way; refuse before anything moves.
  if (!checkNormalizable()) return false;
  note("");
  note(generalized ? "GENERALIZED PROCRUSTES ANALYSIS (GPA)"
                   : "ORDINARY PROCRUSTES ANALYSIS (OPA)");
  note("");
  listSuperimpositionOptions(ui_, context_.options, options, true, dataSet_);
  note("");

  ResidualStats stats;
  bool ok = computeResiduals(stats);
  if (ok) reportResiduals(stats, "Initial", true);
  if (ok) ok = prescaleObjects();
  if (ok) ok = normalizeReference();
  if (ok) {
    say("");
    say("Normalizing...");
    for (std::size_t k = 0; ok && k < dataSet_->objects.size(); ++k) {
      ui_.yieldToInterface();
      ok = normalizeObject(*dataSet_->objects[k], transforms_[k]);
      if (!ok) {
        ui_.showError(printed("Object %d cannot be normalized: its landmarks have no extent.",
                              static_cast<int>(k) + 1));
      }
    }
  }
  double previous = 0.0;
  if (ok) ok = computeResiduals(stats);
  if (ok) {
    reportResiduals(stats, "Normalized", true);
    previous = stats.sumD2;
    say("");
    say("Fitting...");
  }
  int iteration = 1;
  // A fit of many objects can take a while; past a second the terminal shows which iteration
  // runs. The residuals printed after each fit clear the line.
  ProgressLine progress(ui_);
  while (ok) {
    if (progress.due()) progress.show(printed(" Fitting: iteration %d", iteration));
    ok = fitAllToReference() && computeResiduals(stats);
    if (!ok) break;
    reportResiduals(stats, generalized ? printed("iter%d", iteration) : "Superimposition", true);
    if (!generalized) break;
    ++iteration;
    const double criterion = previous - stats.sumD2;
    previous = stats.sumD2;
    const bool converged = criterion < options.glsCritical;
    say(" criterion: " + formatNumber(context_.options, criterion, true));
    ok = meanConfiguration() && normalizeReference();
    if (!ok || converged) break;
    if (iteration > options.maxIterations) {
      say(printed(" *** stopping after maximum (%d) iterations. ***", options.maxIterations));
      break;
    }
  }
  progress.erase();
  if (ok) {
    say("");
    say("Final scaling...");
    ok = finalScaling();
    if (options.finalOrientation == FinalOrientation::kPca) {
      say("Final orientation...");
      ok = pcaOrientation();
    }
    if (ok) ok = computeResiduals(stats);
    if (ok) reportResiduals(stats, "Final", true);
  }
  const bool built = buildMeans(generalized ? "Grand Mean" : "Reference", true);
  dataSet_->computeCurveStatistics();
  return ok && built;
}

bool mSuperimpositionClass::groupMeans() {
  means_.reset();
  if (!isGrouped(*dataSet_)) return true;
  auto means = std::make_unique<DataSet>();
  means->setDimension(dataSet_->dimension);
  means->missingText = dataSet_->missingText;
  means->missingValue = dataSet_->missingValue;
  const int d = dataSet_->dimension;
  const DataObject& first = *dataSet_->objects.front();
  std::vector<double> sum(static_cast<std::size_t>(d));
  for (int g = 1; g <= groupCount(*dataSet_); ++g) {
    DataObject* mean =
        means->addObject(context_, groupLabel(*dataSet_, g - 1, kGroupLabelCapacity), false);
    if (mean == nullptr) return false;
    for (int secondary = 0; secondary < 2; ++secondary) {
      const int count = secondary ? first.secondaryPoints.count() : first.points.count();
      for (int p = 0; p < count; ++p) {
        std::fill(sum.begin(), sum.end(), 0.0);
        int present = 0;
        for (const auto& object : dataSet_->objects) {
          if (object->group != g - 1) continue;
          const PointList& list = secondary ? object->secondaryPoints : object->points;
          if (p >= list.count()) continue;
          const Point& point = list.items[static_cast<std::size_t>(p)];
          if (point.missing || point.coords.size() < static_cast<std::size_t>(d)) continue;
          for (int j = 0; j < d; ++j)
            sum[static_cast<std::size_t>(j)] += point.coords[static_cast<std::size_t>(j)];
          ++present;
        }
        if (present > 0) {
          for (double& v : sum) v /= present;
        }
        bool added =
            secondary
                ? mean->addSecondaryPoint(ui_, "", present ? sum.data() : nullptr, present == 0)
                : mean->addPoint(ui_, "", present ? sum.data() : nullptr, present == 0);
        if (!added) return false;
      }
    }
  }
  means_ = std::move(means);
  return true;
}

bool mSuperimpositionClass::newMeansIfAbsent() {
  if (means_) return true;
  means_ = std::make_unique<DataSet>();
  means_->setDimension(dataSet_->dimension);
  means_->missingText = dataSet_->missingText;
  means_->missingValue = dataSet_->missingValue;
  return true;
}

bool mSuperimpositionClass::buildMeans(const std::string& finalLabel, bool scaleGroupMeans) {
  const bool built = groupMeans();
  if (built && means_ && scaleGroupMeans) scaleMeans();
  newMeansIfAbsent();
  DataObject* last = means_->addObject(context_, finalLabel, false);
  if (last != nullptr && reference_ != nullptr) last->copyDataFrom(ui_, *reference_);
  return built;
}

bool mSuperimpositionClass::sumOfSquaresRun(const std::string& what) {
  bool ok = true;
  if (what == "ref") {
    ui_.showText("Loading reference configuration... ");
    ok = prepareReference();
  } else if (what == "mean") {
    ui_.showText("Computing mean configuration... ");
    if (dataSet_ == nullptr) {
      ui_.showError("No data.");
      return false;
    }
    ok = meanConfiguration();
    if (ok) {
      groupMeans();
      newMeansIfAbsent();
      DataObject* last = means_->addObject(context_, "Grand Mean", false);
      if (last != nullptr) last->copyDataFrom(ui_, *reference_);
    }
  } else if (reference_ == nullptr && dataSet_ != nullptr) {
    ensureReference();
  }
  if (!ok) return false;
  ui_.showText("Residuals... ");
  ResidualStats stats;
  if (!computeResiduals(stats)) return false;
  reportResiduals(stats, "  ", false);
  return true;
}

}  // namespace talvex
