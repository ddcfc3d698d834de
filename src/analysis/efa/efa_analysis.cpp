/*
 * Computes harmonic coefficients of each object's chosen outline curve and rebuilds outlines from
 * them. run clears earlier results and calls computeCoefficients, computeMeans, makeInverseObjects
 * and makeInverseMeans in that order; && stops at the first failure. Coefficient work and
 * rebuilding run in parallel over objects, each thread writing only its objects' slots, then a
 * serial pass reports in object order. objectRecords, frames_ and analysed_ tie the stages
 * together: means average only analysed records, and rebuilding measures errors against analysed
 * outlines. command parses "efa" and "save ..." lines and writes the stored results.
 */
#include "analysis/efa/efa_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>

#include "analysis/efa/efa_coefficient_file.h"
#include "analysis/efa/efa_settings.h"
#include "core/command_line.h"
#include "core/context.h"
#include "data/data_set.h"
#include "files/native/native_writer.h"
#include "numeric/parallel_for.h"
#include "ui/formatting.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Group labels are carried over with room for this many characters; a longer one reads empty.
constexpr std::size_t kGroupLabelCapacity = 100;
// Outlines are shared out among the cores in runs of this many.
constexpr std::size_t kOutlinesPerChunk = 32;

// The analysed outline: primary curve `curve` (1-based, `set efa curve`), unless the object
// has no such curve or it is missing.
const Curve* outlineOf(const DataObject& object, int curve) {
  // curve is 1-based. Out of range or marked missing gives nullptr, and the object is then skipped
  // as having no outline.
  if (curve < 1 || static_cast<std::size_t>(curve) > object.curves.items.size()) return nullptr;
  const Curve& chosen = object.curves.items[static_cast<std::size_t>(curve - 1)];
  return chosen.missing ? nullptr : &chosen;
}

// An outline is open when its ends lie more than three median steps apart: a closed outline's
// gap is about one step, while an arc digitized as an outline leaves a gap of many.
bool isOpenOutline(const Curve& outline) {
  // Fewer than three points never counts as open; with none or one point there would be no step to
  // take a median of.
  const long m = outline.pointCount();
  if (m < 3) return false;
  const int d = outline.dimension;
  auto distance = [d](const double* a, const double* b) {
    double sum = 0.0;
    for (int j = 0; j < d; ++j) sum += (a[j] - b[j]) * (a[j] - b[j]);
    return std::sqrt(sum);
  };
  std::vector<double> steps(static_cast<std::size_t>(m - 1));
  for (long i = 1; i < m; ++i) {
    steps[static_cast<std::size_t>(i - 1)] = distance(outline.point(i - 1), outline.point(i));
  }
  // For example, m = 5 gives 4 steps with the third smallest as the median. Steps 1, 1, 1 and 10
  // give median 1, so an end gap above 3 is open.
  auto middle = steps.begin() + static_cast<long>(steps.size() / 2);
  std::nth_element(steps.begin(), middle, steps.end());
  return distance(outline.point(0), outline.point(m - 1)) > 3.0 * *middle;
}

// The outline's points brought into the frame of its reconstruction: centred when the
// reconstruction is, and rotated and scaled as standardization moved the harmonics.
std::vector<double> outlineInFrame(const Curve& outline, const EfaRecord& record,
                                   const EfaFrame& frame, bool atOrigin) {
  int d = record.dimension();
  std::vector<double> points(outline.coords.begin(), outline.coords.end());
  std::size_t m = points.size() / static_cast<std::size_t>(d);
  // Only 2D points are rotated by psi and divided by size; other dimensions are translated only.
  double cp = std::cos(frame.psi), sp = std::sin(frame.psi);
  for (std::size_t p = 0; p < m; ++p) {
    double* x = points.data() + p * static_cast<std::size_t>(d);
    // Subtracting the record's constant terms makes the rotation and scaling act about the
    // outline's centre.
    for (int j = 0; j < d; ++j) x[j] -= record.constantTerms(1, j + 1);
    if (d == 2) {
      double u = x[0], v = x[1];
      x[0] = (cp * u + sp * v) / frame.size;
      x[1] = (-sp * u + cp * v) / frame.size;
    }
    // When the reconstruction keeps its location, the centre is added back.
    if (!atOrigin) {
      for (int j = 0; j < d; ++j) x[j] += record.constantTerms(1, j + 1);
    }
  }
  return points;
}

}  // namespace

// Without a data set, objectRecords stays unset and run returns at once. meanRecords has one
// record per group plus a last one for the grand mean.
mEFAClass::mEFAClass(Context& context, const EfaSettings& settings) : settings_(settings) {
  data = context.options.dataSet.get();
  if (data == nullptr) return;
  int d = data->dimension;
  int h = settings.nHarmonics;
  std::vector<EfaRecord> records(static_cast<std::size_t>(data->objectCount()));
  for (EfaRecord& record : records) {
    // A failed make becomes bad_alloc, which createEfaAnalysis turns into nullptr.
    if (!record.make(d, h)) throw std::bad_alloc();
  }
  objectRecords = std::move(records);
  meanRecords.resize(static_cast<std::size_t>(data->grouped ? data->groupCount + 1 : 1));
  for (EfaRecord& record : meanRecords) {
    if (!record.make(d, h)) throw std::bad_alloc();
  }
  if (d != 2) context.ui.showText("*** Standardizations available for 2D data only.");
}

// nullptr means the records could not be allocated.
std::unique_ptr<mAnalysisClass> createEfaAnalysis(Context& context, const EfaSettings& settings) {
  try {
    return std::make_unique<mEFAClass>(context, settings);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// nullptr when no EFA analysis exists or its mean outlines are not built.
const DataSet* efaMeanOutlines(Context& context) {
  const mEFAClass* efa = analysisIn<mEFAClass>(context);
  return efa != nullptr ? efa->inverseMeans.get() : nullptr;
}

void mEFAClass::command(Context& context, CommandLine& line) {
  const TokenArray& tokens = line.tokens;
  if (tokens.count() == 1 && lowerCased(tokens[0]) == "efa") {
    run(context);
    return;
  }
  bool efa = false, save = false, objects = false, coefficients = false, means = false;
  bool allKnown = true;
  // Every token is classified. The file name is the one unknown word, so it makes allKnown false.
  for (int i = 0; i < tokens.count(); ++i) {
    // Words are compared in lower case; the file name keeps its case, as file names here are
    // case-sensitive.
    std::string word = lowerCased(tokens[i]);
    if (word == "efa") {
      efa = true;
    } else if (word == "save") {
      save = true;
    } else if (word == "objects" || word == "objs") {
      objects = true;
    } else if (word == "coefficients" || word == "coefficient" || word == "coeffs" ||
               word == "coeff") {
      coefficients = true;
    } else if (word == "means" || word == "mean") {
      means = true;
    } else {
      allKnown = false;
    }
  }
  // Without "save", a line runs the analysis only if it contains "efa" somewhere.
  if (!save) {
    if (efa) run(context);
    return;
  }
  if (allKnown) {
    context.ui.showError("Can't find filename.");
    return;
  }
  // The last token is taken as the file name. Coefficients take precedence over objects, and
  // objects over means.
  std::string fileName = makePath(context.options.dtaDir, tokens[tokens.count() - 1]);
  if (coefficients) {
    saveCoefficients(context, fileName);
  } else if (objects) {
    saveObjects(context, fileName);
  } else if (means) {
    saveMeans(context, fileName);
  } else {
    context.ui.showError("Unrecognized EFA request.");
  }
}

void mEFAClass::run(Context& context) {
  if (!objectRecords) return;
  UiHooks& ui = context.ui;
  // Points read as points are no outline: analysed, they would give coefficients of zero.
  const int curve = settings_.curve;
  // Refuses before touching earlier results when no object has the chosen curve.
  if (std::none_of(data->objects.begin(), data->objects.end(),
                   [curve](const auto& object) { return outlineOf(*object, curve) != nullptr; })) {
    std::string which = curve == 1 ? "an outline curve" : "a curve " + std::to_string(curve);
    ui.showError("No object has " + which +
                 ": EFA analyses outlines. Read them as curves ('import ntsys ... curves'), make"
                 " each object's points its outline ('curves from points'), or choose the"
                 " outline with 'set efa curve N'.");
    return;
  }
  // A run starts from nothing: results of an earlier run never outlive a failed one.
  coefficientsComputed = false;
  inverseObjects.reset();
  inverseMeans.reset();
  // bad_alloc from any stage drops both rebuilt data sets.
  try {
    listEfaSettings(ui, settings_);
    ui.showText("");
    ui.showText("Calculating EFA coefficients...");
    bool ok = computeCoefficients(context);
    ui.showText("Calculating parameter means...");
    ok = ok && computeMeans(context);
    ui.showText("Calculating inverse EFA objects...");
    ok = ok && makeInverseObjects(context);
    ui.showText("Calculating inverse EFA means...");
    ok = ok && makeInverseMeans(context);
  } catch (const std::bad_alloc&) {
    inverseObjects.reset();
    inverseMeans.reset();
    ui.showError("Not enough memory for the EFA results.");
  }
}

namespace {

// What became of one object's outline in the computing pass; reported in object order after it.
enum class OutlineOutcome : std::uint8_t {
  kNoOutline,
  kAnalysed,
  kWrongDimension,
  kNoPoints,
  kZeroLength,
  kTooLarge,
  kNotStandardizable
};

// Bundles the pass so that one const reference reaches every thread. Each thread writes only
// element k of each vector.
struct CoefficientPass {
  const DataSet* data;
  std::vector<EfaRecord>* records;
  std::vector<EfaFrame>* frames;
  std::vector<OutlineOutcome>* outcomes;
  std::vector<char>* open;
  const EfaSettings* settings;
  bool standardize;
};

// The objects [begin, end): each object's record, frame and outcome are its own, so ranges run
// on separate threads and give the same numbers on any number of them.
void computeRange(const CoefficientPass& pass, std::size_t begin, std::size_t end) {
  // One workspace per range, reused by each object in it.
  EfaWorkspace workspace;
  for (std::size_t k = begin; k < end; ++k) {
    OutlineOutcome& outcome = (*pass.outcomes)[k];
    EfaRecord& record = (*pass.records)[k];
    const Curve* outline = outlineOf(*pass.data->objects[k], pass.settings->curve);
    if (outline == nullptr) {
      outcome = OutlineOutcome::kNoOutline;
    } else if (outline->dimension != record.dimension()) {
      outcome = OutlineOutcome::kWrongDimension;
    } else {
      switch (computeOutlineCoefficients(*outline, record, workspace)) {
        case OutlineStatus::kNoPoints:
          outcome = OutlineOutcome::kNoPoints;
          break;
        case OutlineStatus::kZeroLength:
          outcome = OutlineOutcome::kZeroLength;
          break;
        case OutlineStatus::kTooLarge:
          outcome = OutlineOutcome::kTooLarge;
          break;
        case OutlineStatus::kOk:
          (*pass.open)[k] = isOpenOutline(*outline) ? 1 : 0;
          // Only 2D data are standardized. A failure means the first harmonic vanished, and
          // frames_[k] holds the frame otherwise.
          outcome = !pass.standardize || standardizeRecord(record, *pass.settings, workspace.length,
                                                           (*pass.frames)[k])
                        ? OutlineOutcome::kAnalysed
                        : OutlineOutcome::kNotStandardizable;
          break;
      }
    }
  }
}

// Once per run: EFA closes every outline with a straight line, which on an arc adds an edge
// the specimen does not have.
void warnOfOpenOutlines(UiHooks& ui, const std::vector<char>& open) {
  // Counts objects flagged 1; unflagged objects hold 0.
  const auto count = std::count(open.begin(), open.end(), 1);
  if (count == 0) return;
  ui.showText(" WARNING: " + std::to_string(count) + (count == 1 ? " object's" : " objects'") +
              " outline curve is open (its ends lie more than 3 median steps apart); EFA closes"
              " it with a straight line. 'set efa curve N' chooses which curve is the outline.");
}

}  // namespace

bool mEFAClass::computeCoefficients(Context& context) {
  UiHooks& ui = context.ui;
  std::vector<EfaRecord>& records = *objectRecords;
  int count = static_cast<int>(records.size());
  // The records were sized when the analysis was made, so a changed object count makes them stale.
  if (data->objectCount() != count) {
    ui.showError("The data changed since the EFA began; run it again.");
    return false;
  }
  analysed_.assign(static_cast<std::size_t>(count), false);
  frames_.assign(static_cast<std::size_t>(count), EfaFrame{});
  std::vector<OutlineOutcome> outcomes(static_cast<std::size_t>(count));
  std::vector<char> open(static_cast<std::size_t>(count), 0);
  CoefficientPass pass{
      data, &records, &frames_, &outcomes, &open, &settings_, data->dimension == 2};
  // Outlines are independent: the cores share them.
  parallelFor(records.size(), {.chunk = kOutlinesPerChunk},
              [&](std::size_t begin, std::size_t end) { computeRange(pass, begin, end); });

  // The first error stops the report and returns false. Objects without an outline pass silently
  // and stay unanalysed.
  for (int k = 1; k <= count; ++k) {
    ui.showText("Obj" + std::to_string(k) + " EFA");
    const DataObject& object = *data->objects[static_cast<std::size_t>(k - 1)];
    switch (outcomes[static_cast<std::size_t>(k - 1)]) {
      case OutlineOutcome::kNoOutline:
        break;
      case OutlineOutcome::kAnalysed:
        analysed_[static_cast<std::size_t>(k - 1)] = true;
        break;
      case OutlineOutcome::kWrongDimension:
        ui.showError(objectName(k, object) + ": the outline's dimension differs from the data's.");
        return false;
      case OutlineOutcome::kNoPoints:
        ui.showError(objectName(k, object) + ": the outline has no points.");
        return false;
      case OutlineOutcome::kZeroLength:
        ui.showError(objectName(k, object) + ": the outline has length 0.");
        return false;
      case OutlineOutcome::kTooLarge:
        ui.showError(objectName(k, object) + ": the outline is too large to measure.");
        return false;
      case OutlineOutcome::kNotStandardizable:
        ui.showError(objectName(k, object) +
                     ": the first harmonic vanishes; the outline cannot be standardized for size.");
        return false;
    }
    ui.yieldToInterface();
  }
  // Warns once, after every object is reported.
  warnOfOpenOutlines(ui, open);
  coefficientsComputed = true;
  return true;
}

bool mEFAClass::computeMeans(Context& context) {
  UiHooks& ui = context.ui;
  const std::vector<EfaRecord>& records = *objectRecords;
  // Ungrouped data have only the grand mean, at index groups.
  int groups = data->grouped ? data->groupCount : 0;
  if (static_cast<int>(meanRecords.size()) != groups + 1) {
    ui.showError("The data changed since the EFA began; run it again.");
    return false;
  }
  // Skipped objects have no coefficients: only analysed outlines enter a mean.
  auto average = [&](EfaRecord& mean, auto belongs) {
    mean.constantTerms.zero();
    mean.coefficients.zero();
    int members = 0;
    for (std::size_t k = 0; k < records.size(); ++k) {
      // Objects that are unanalysed or outside the group are left out.
      if (!analysed_[k] || !belongs(*data->objects[k])) continue;
      ++members;
      const EfaRecord& r = records[k];
      for (int j = 1; j <= r.dimension(); ++j) {
        mean.constantTerms(1, j) += r.constantTerms(1, j);
        const double* from = r.coefficients.row(j);
        double* to = mean.coefficients.row(j);
        for (int c = 0; c < r.coefficients.cols(); ++c) to[c] += from[c];
      }
    }
    // With no members, the mean stays all zeros.
    if (members == 0) return;
    for (int j = 1; j <= mean.dimension(); ++j) {
      mean.constantTerms(1, j) /= members;
      double* to = mean.coefficients.row(j);
      for (int c = 0; c < mean.coefficients.cols(); ++c) to[c] /= members;
    }
  };
  // object.group is compared 0-based, while the message counts from 1.
  for (int g = 0; g < groups; ++g) {
    ui.showText("Calculating means for group " + std::to_string(g + 1) + ".");
    average(meanRecords[static_cast<std::size_t>(g)],
            [g](const DataObject& object) { return object.group == g; });
  }
  average(meanRecords[static_cast<std::size_t>(groups)], [](const DataObject&) { return true; });
  ui.showText("Mean parameter calculations done.");
  return true;
}

// The reconstruction is centred only for 2D data with the location setting on.
bool mEFAClass::atOrigin() const {
  return data->dimension == 2 && settings_.location;
}

void mEFAClass::addRebuilt(Context& context, int number, DataObject& target,
                           RebuiltOutline& outline) {
  UiHooks& ui = context.ui;
  target.addCurve(ui, "", false);
  ui.showText(" Obj" + std::to_string(number) + " invEFA");
  if (!outline.errors.empty()) {
    ui.showText("  Harmonic error estimates...");
    // Right-aligns the harmonic numbers. For example, 12 errors give width 3, so " 1." lines up
    // with "12.".
    std::size_t width = std::to_string(outline.errors.size()).size() + 1;
    for (std::size_t n = 1; n <= outline.errors.size(); ++n) {
      std::string harmonic = std::to_string(n);
      ui.showText(
          "  " + std::string(width - harmonic.size(), ' ') + harmonic + ". " +
          formatNumber(context.options, outline.errors[n - 1], context.options.fullPrecision));
    }
  }
  // The points are moved, leaving outline.points empty.
  target.curves.items.back().coords = std::move(outline.points);
}

namespace {

// The outline of `record` rebuilt harmonic after harmonic, with its distance from `source` (the
// analysed outline, when given) after each.
RebuiltOutline rebuildOutline(const EfaRecord& record, const EfaAngleTable& angles, bool atOrigin,
                              const Curve* source, const EfaFrame& frame,
                              std::vector<double> storage = {}) {
  RebuiltOutline rebuilt;
  // The reconstruction starts from the first harmonic, so its error is taken before the loop. The
  // storage passed in is reused for the points.
  EfaReconstruction outline(record, angles, atOrigin, std::move(storage));
  std::vector<double> reference;
  if (source != nullptr) {
    reference = outlineInFrame(*source, record, frame, atOrigin);
    rebuilt.errors.push_back(nearestPointError(reference, outline.points(), record.dimension()));
  }
  // With a source, there is one error per harmonic; for example, 10 harmonics give 10 errors.
  for (int n = 2; n <= record.harmonics(); ++n) {
    outline.addHarmonic(n);
    if (source != nullptr) {
      rebuilt.errors.push_back(nearestPointError(reference, outline.points(), record.dimension()));
    }
  }
  rebuilt.points = outline.takePoints();
  return rebuilt;
}

struct RebuildPass {
  const DataSet* data;
  const std::vector<EfaRecord>* records;
  const std::vector<EfaFrame>* frames;
  const std::vector<bool>* analysed;
  int curve;
  bool computeError;
  const EfaAngleTable* angles;
  bool atOrigin;
  std::vector<RebuiltOutline>* outlines;
};

// The objects [begin, end): each rebuilt outline is its own, so ranges run on separate threads.
void rebuildRange(const RebuildPass& pass, std::size_t begin, std::size_t end) {
  for (std::size_t k = begin; k < end; ++k) {
    // Objects without an outline have nothing to measure the error against.
    const bool measured = pass.computeError && (*pass.analysed)[k];
    const Curve* source = measured ? outlineOf(*pass.data->objects[k], pass.curve) : nullptr;
    RebuiltOutline& outline = (*pass.outlines)[k];
    // Passing the old points back in reuses the storage reserved before the threads started.
    outline = rebuildOutline((*pass.records)[k], *pass.angles, pass.atOrigin, source,
                             (*pass.frames)[k], std::move(outline.points));
  }
}

}  // namespace

bool mEFAClass::makeInverseObjects(Context& context) {
  inverseObjects.reset();
  auto result = std::make_unique<DataSet>();
  result->setDimension(data->dimension);
  // All records share one harmonic count, so one angle table serves them all; with no records it
  // is built for 0 harmonics.
  angles_.make(objectRecords->empty() ? 0 : objectRecords->front().harmonics(), settings_.nInvPts);
  // The outlines are rebuilt (and their errors measured) on all cores first; the objects that
  // receive them are then made, and the progress printed, in object order.
  const std::size_t count = objectRecords->size();
  // The memory of the rebuilt points is taken here, before the threads start: taken by the
  // threads, it would come from heaps of their own, made of small pages.
  std::vector<RebuiltOutline> outlines(count);
  const std::size_t values =
      static_cast<std::size_t>(settings_.nInvPts) * static_cast<std::size_t>(data->dimension);
  for (RebuiltOutline& outline : outlines) outline.points.reserve(values);
  RebuildPass pass{data,       &*objectRecords, &frames_,
                   &analysed_, settings_.curve, settings_.computeError,
                   &angles_,   atOrigin(),      &outlines};
  parallelFor(count, {.chunk = kOutlinesPerChunk},
              [&](std::size_t begin, std::size_t end) { rebuildRange(pass, begin, end); });
  // Every object gets a target, analysed or not, in object order.
  for (int k = 1; k <= data->objectCount(); ++k) {
    const DataObject& object = *data->objects[static_cast<std::size_t>(k - 1)];
    std::string label = object.label.empty() ? "invEFA" : object.label + " invEFA";
    DataObject* target = result->addObject(context, label, false);
    // On failure, inverseObjects stays reset.
    if (target == nullptr) return false;
    target->group = object.group;
    addRebuilt(context, k, *target, outlines[static_cast<std::size_t>(k - 1)]);
    context.ui.yieldToInterface();
  }
  result->groupingDescription = data->groupingDescription;
  result->grouped = data->grouped;
  result->groupCount = data->groupCount;
  for (std::size_t i = 0; i < data->groupLabels.size(); ++i) {
    std::string text;
    // A label longer than kGroupLabelCapacity reads empty.
    textAt(data->groupLabels, i, kGroupLabelCapacity, text);
    result->groupLabels.push_back(text);
  }
  inverseObjects = std::move(result);
  return true;
}

bool mEFAClass::makeInverseMeans(Context& context) {
  inverseMeans.reset();
  auto result = std::make_unique<DataSet>();
  result->setDimension(data->dimension);
  int groups = data->grouped ? data->groupCount : 0;
  // The last index, groups, is the grand mean.
  for (int g = 0; g <= groups; ++g) {
    std::string label = g == groups ? "Grand Mean" : "Group " + std::to_string(g + 1) + " Mean";
    DataObject* target = result->addObject(context, label, false);
    if (target == nullptr) return false;
    target->group = g;
    RebuiltOutline outline = rebuildOutline(meanRecords[static_cast<std::size_t>(g)], angles_,
                                            atOrigin(), nullptr, EfaFrame{});
    addRebuilt(context, g + 1, *target, outline);
  }
  result->groupingDescription = data->groupingDescription;
  result->grouped = data->grouped;
  // The grand mean is its own group, after the data's groups, and its label is pushed last to
  // match.
  result->groupCount = groups + 1;
  if (data->grouped) {
    for (std::size_t i = 0; i < data->groupLabels.size(); ++i) {
      std::string text;
      textAt(data->groupLabels, i, kGroupLabelCapacity, text);
      result->groupLabels.push_back(text);
    }
  }
  result->groupLabels.push_back("Grand Mean");
  inverseMeans = std::move(result);
  return true;
}

void mEFAClass::saveCoefficients(Context& context, const std::string& fileName) {
  if (!coefficientsComputed) {
    context.ui.showError("No coefficients to save.");
    return;
  }
  // A .csv name asks for the table with the specimens' names, for R and spreadsheets.
  if (lowerCased(fileName).ends_with(".csv")) {
    writeEfaCoefficientCsv(context, *data, coefficientTable(), fileName);
    return;
  }
  writeEfaCoefficientFile(context, *data, settings_, *objectRecords, fileName);
}

EfaCoefficientTable mEFAClass::coefficientTable() const {
  // An empty table comes back until coefficients are computed.
  if (!coefficientsComputed || !objectRecords) return {};
  return makeEfaCoefficientTable(*objectRecords, analysed_);
}

const mEFAClass* efaResults(Context& context) {
  const mEFAClass* efa = analysisIn<mEFAClass>(context);
  // nullptr until a run has computed coefficients.
  return efa != nullptr && efa->coefficientsComputed ? efa : nullptr;
}

void mEFAClass::saveObjects(Context& context, const std::string& fileName) {
  if (!inverseObjects) {
    context.ui.showError("No objects to save.");
    return;
  }
  WriteNativeFile(context, *inverseObjects, fileName);
}

void mEFAClass::saveMeans(Context& context, const std::string& fileName) {
  if (!inverseMeans) {
    context.ui.showError("No means to save.");
    return;
  }
  WriteNativeFile(context, *inverseMeans, fileName);
}

}  // namespace talvex
