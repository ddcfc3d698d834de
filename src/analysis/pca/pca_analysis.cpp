/*
 * Runs principal component analyses on the current data set's landmark coordinates or on the EFA
 * coefficients, and keeps the result inside the analysis object. command sorts the words of a pca
 * line and dispatches them. A bare request goes to run, which builds the matrix, calls computePca,
 * records object and group labels and prints tableLines. "save scores" writes the component scores
 * as CSV. Shape requests turn component values into a configuration held in shape_, which
 * showShape, saveShape and addShape read. run clears both results_ and shape_ first, so a failed
 * run leaves neither, and every other request needs results_ from an earlier run.
 */
#include "analysis/pca/pca_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "analysis/efa/efa_analysis.h"
#include "core/command_line.h"
#include "core/context.h"
#include "core/results_guard.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "data/landmark_matrix.h"
#include "files/export/export_output.h"
#include "files/native/native_writer.h"
#include "files/text_scanner.h"
#include "ui/formatting.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Any word holding '=' counts as a component request, such as "1=-0.05" or "pc2=0.1".
bool isAssignment(const std::string& token) {
  return token.find('=') != std::string::npos;
}

}  // namespace

// j is 1-based. The value is the square root of eigenvalue j - 1.
double PcaResults::standardDeviation(int j) const {
  return std::sqrt(pca.eigenvalues[static_cast<std::size_t>(j - 1)]);
}

// Checks run in this order: at least two objects, then dimension and curve faults, then object 1's
// point count, then faults tied to one object, each reported with that object's name. On success
// `points` is replaced by the matrix's landmark count, the semilandmark count and labels are
// filled when asked for, and the values are moved out of the matrix.
bool landmarkMatrix(UiHooks& ui, const DataSet& dataSet, std::vector<double>& matrix, int& points,
                    int* semilandmarks, std::vector<std::string>* labels) {
  const int n = dataSet.objectCount();
  if (n < 2) {
    ui.showError("PCA needs at least 2 objects.");
    return false;
  }
  auto built = LandmarkMatrix::build(dataSet, LandmarkRules{});
  const LandmarkFault* fault = std::get_if<LandmarkFault>(&built);
  if (fault != nullptr && fault->kind == LandmarkFault::Kind::kDimension) {
    showDataSetFault(ui, *fault);
    return false;
  }
  if (fault != nullptr && fault->kind == LandmarkFault::Kind::kCurves) {
    ui.showError(fault->describe() + ".");
    return false;
  }
  // Objects are numbered from 1 here. This count only feeds the checks and the point-count
  // message, and it is overwritten on success.
  points = dataSet.objectAt(1)->points.count();
  if (points < 1) {
    ui.showError("Object 1 has no landmarks.");
    return false;
  }
  if (fault != nullptr) {
    const std::string name = objectName(fault->object, *dataSet.objectAt(fault->object));
    switch (fault->kind) {
      case LandmarkFault::Kind::kMissingObject:
        ui.showError(name + " is missing.");
        break;
      case LandmarkFault::Kind::kPointCount:
        ui.showError(name + " has " + std::to_string(fault->count) + " landmarks, object 1 has " +
                     std::to_string(points) + ".");
        ui.showText(" All objects must have the same number of points.");
        break;
      // Every remaining fault kind is reported as a missing landmark of that object.
      default:
        ui.showError(name + ": landmark " + std::to_string(fault->landmark) + " is missing.");
        ui.showText(" Estimate missing landmarks (pmissing) or delete them first.");
        break;
    }
    return false;
  }
  // No fault is left at this point, so `built` holds the matrix.
  LandmarkMatrix& y = std::get<LandmarkMatrix>(built);
  points = y.landmarks();
  if (semilandmarks != nullptr) *semilandmarks = y.semilandmarks();
  if (labels != nullptr) *labels = y.pointLabels();
  matrix = y.takeValues();
  return true;
}

// Accepted forms include "pca", "pca efa", "pca save scores FILE", "pca shape 1=-0.05 2=0.02",
// "pca shape 1=0.1 add" and "pca save shape FILE". Keywords are matched in lower case, while
// requests and the file name keep their original case.
void mPcaClass::command(Context& context, CommandLine& line) {
  const TokenArray& tokens = line.tokens;
  bool save = false, scores = false, shapeWanted = false, add = false, efa = false;
  bool unknown = false;
  std::vector<std::string> requests;
  std::vector<int> others;  // indexes of words that are none of the above
  for (int i = 0; i < tokens.count(); ++i) {
    std::string word = lowerCased(tokens[i]);
    if (word == "pca") continue;
    if (word == "save") {
      save = true;
    } else if (word == "scores" || word == "score") {
      scores = true;
    } else if (word == "shape") {
      shapeWanted = true;
    } else if (word == "add") {
      add = true;
    } else if (word == "efa") {
      efa = true;
    } else if (isAssignment(word)) {
      requests.push_back(tokens[i]);
    } else {
      others.push_back(i);
    }
  }
  // A save request ends with the file name; anything else unknown is an error.
  std::string fileName;
  // Only the last word can be the file name, and only when "save" is present. In "pca save scores
  // out.csv" word 3 is last, so it becomes a path under the data directory.
  if (save && !others.empty() && others.back() == tokens.count() - 1) {
    fileName = makePath(context.options.dtaDir, tokens[others.back()]);
    others.pop_back();
  }
  // The rejected mixes are scores with shape, component values without shape, add without shape or
  // together with save, and efa with save or shape.
  unknown = !others.empty() || (scores && shapeWanted) || (!shapeWanted && !requests.empty()) ||
            (add && (!shapeWanted || save)) || (efa && (save || shapeWanted));
  if (unknown) {
    context.ui.showError("Unrecognized PCA request. See 'help pca'.");
    return;
  }
  // With none of save, scores or shape the command is a new run, on EFA coefficients when efa was
  // given.
  if (!save && !scores && !shapeWanted) {
    run(context, efa);
    return;
  }
  if (!results_) {
    context.ui.showError("No PCA data.");
    return;
  }
  if (save && fileName.empty()) {
    context.ui.showError("No filename.");
    return;
  }
  // "pca scores" alone has nothing to do, since scores are only written to a file.
  if (scores) {
    if (!save) {
      context.ui.showError("Unrecognized PCA request. See 'help pca'.");
      return;
    }
    saveScores(context, fileName);
    return;
  }
  // Components of EFA coefficients have no landmark configuration to rebuild, so shape requests
  // are refused.
  if (results_->fromEfa) {
    context.ui.showError(
        "The components are of EFA coefficients: shapes come from landmark components (pca).");
    return;
  }
  shape(context, requests, save ? &fileName : nullptr, add);
}

namespace {

// The EFA coefficient table as the PCA's matrix, with the objects it holds.
bool efaMatrix(Context& context, std::vector<double>& matrix, int& rows, int& columns,
               std::vector<int>& objects) {
  // rows and columns come from the table. `objects` lists the data-set indexes of the objects the
  // table holds, and run uses them for the labels.
  const mEFAClass* efa = efaResults(context);
  if (efa == nullptr) {
    context.ui.showError("No EFA coefficients: run efa first.");
    return false;
  }
  EfaCoefficientTable table = efa->coefficientTable();
  if (table.rows() < 2) {
    context.ui.showError("PCA needs at least 2 objects.");
    return false;
  }
  rows = table.rows();
  columns = table.cols();
  matrix = std::move(table.values);
  objects = std::move(table.objects);
  return true;
}

}  // namespace

void mPcaClass::run(Context& context, bool efa) {
  UiHooks& ui = context.ui;
  // Both are cleared before any check, so every early return below leaves the analysis without
  // results or shape.
  results_.reset();
  shape_.reset();
  DataSet* data = context.options.dataSet.get();
  if (data == nullptr) {
    ui.showError("No data.");
    return;
  }
  std::vector<double> matrix;
  int points = 0;
  int semilandmarks = 0;
  std::vector<std::string> pointLabels;
  // In the EFA case efaMatrix overwrites n with the table's row count.
  int n = data->objectCount();
  int variables = 0;
  std::vector<int> objects;
  if (efa) {
    if (!efaMatrix(context, matrix, n, variables, objects)) return;
  } else {
    if (!landmarkMatrix(ui, *data, matrix, points, &semilandmarks, &pointLabels)) return;
    variables = points * data->dimension;
    // Landmark rows are all objects in data-set order.
    for (int k = 0; k < n; ++k) objects.push_back(k);
  }
  PcaResults results;
  results.dimension = data->dimension;
  results.points = points;
  results.semilandmarks = semilandmarks;
  results.fromEfa = efa;
  // The matrix is moved into computePca. An allocation failure during the decomposition is
  // reported as a message instead of being thrown further.
  try {
    switch (computePca(std::move(matrix), n, variables, results.pca)) {
      case PcaStatus::kOk:
        break;
      case PcaStatus::kTooFewObjects:
        ui.showError("PCA needs at least 2 objects.");
        return;
      case PcaStatus::kNoVariance:
        ui.showError(efa ? "The coefficients are all alike: no component carries variance."
                         : "The configurations are all alike: no component carries variance.");
        return;
      case PcaStatus::kNotFinite:
        ui.showError(efa ? "A coefficient is not a finite number."
                         : "A coordinate is not a finite number.");
        return;
      case PcaStatus::kNotConverged:
        ui.showError("The eigen-decomposition did not converge.");
        ui.showText(" PCA failed.");
        return;
    }
  } catch (const std::bad_alloc&) {
    ui.showError("Not enough memory for the PCA.");
    return;
  }
  // Without groups every object records group 0 and no group labels are kept.
  results.grouped = isGrouped(*data);
  if (!efa) results.pointLabels = std::move(pointLabels);
  for (int k : objects) {
    // k is a 0-based index into the object vector, unlike objectAt's 1-based numbering.
    const DataObject& object = *data->objects[static_cast<std::size_t>(k)];
    results.objectLabels.push_back(object.label);
    results.objectGroups.push_back(results.grouped ? object.group : 0);
  }
  if (results.grouped) {
    for (int g = 0; g < groupCount(*data); ++g) {
      results.groupLabels.push_back(groupLabel(*data, g, kGroupLabelCapacity));
    }
  }
  // Results are stored only after success. Each printed table line is also added to the data set
  // as a program comment.
  results_ = std::move(results);
  for (const std::string& text : tableLines(context)) {
    ui.showText(text);
    data->addProgramComment(text);
  }
}

// Returns nothing when there are no results, and listPcaOptions relies on that. Percent is 100 *
// eigenvalue / total variance and is summed into the cumulative column: eigenvalues 3 and 1 with a
// total of 4 give 75 and 25, cumulative 75 and 100. Column widths start at the header widths and
// grow to fit the widest cell.
std::vector<std::string> mPcaClass::tableLines(const Context& context) const {
  std::vector<std::string> lines;
  if (!results_) return lines;
  const PcaResult& pca = results_->pca;
  const ProgramOptions& options = context.options;
  if (results_->fromEfa) {
    lines.push_back(" Principal components of the EFA coefficients of " +
                    std::to_string(pca.observations) + " objects (" +
                    std::to_string(pca.variables) + " variables).");
  } else {
    const int fixed = results_->points - results_->semilandmarks;
    const std::string points = results_->semilandmarks == 0
                                   ? std::to_string(results_->points) + " landmarks"
                                   : std::to_string(fixed) + " landmarks and " +
                                         std::to_string(results_->semilandmarks) + " semilandmarks";
    lines.push_back(" Principal components of " + std::to_string(pca.observations) +
                    " objects: " + points + " in " + std::to_string(results_->dimension) +
                    " dimensions (" + std::to_string(pca.variables) + " variables).");
  }
  lines.push_back("");
  std::vector<std::string> rows;
  std::size_t eigenWidth = 10, percentWidth = 10, cumulativeWidth = 12;
  std::vector<std::array<std::string, 3>> cells;
  double cumulative = 0.0;
  for (int j = 0; j < pca.components(); ++j) {
    double value = pca.eigenvalues[static_cast<std::size_t>(j)];
    double percent = 100.0 * value / pca.totalVariance;
    cumulative += percent;
    cells.push_back({formatNumber(options, value, true),
                     formatNumber(options, percent, options.fullPrecision),
                     formatNumber(options, cumulative, options.fullPrecision)});
    eigenWidth = std::max(eigenWidth, cells.back()[0].size());
    percentWidth = std::max(percentWidth, cells.back()[1].size());
    cumulativeWidth = std::max(cumulativeWidth, cells.back()[2].size());
  }
  // At least 4 wide, or the component count's digits plus 2: 150 components give 5.
  std::size_t numberWidth = std::max<std::size_t>(4, std::to_string(pca.components()).size() + 2);
  lines.push_back(rightAligned("PC", numberWidth) + "  " + rightAligned("Eigenvalue", eigenWidth) +
                  "  " + rightAligned("% variance", percentWidth) + "  " +
                  rightAligned("Cumulative %", cumulativeWidth));
  for (int j = 0; j < pca.components(); ++j) {
    const auto& cell = cells[static_cast<std::size_t>(j)];
    lines.push_back(rightAligned(std::to_string(j + 1), numberWidth) + "  " +
                    rightAligned(cell[0], eigenWidth) + "  " + rightAligned(cell[1], percentWidth) +
                    "  " + rightAligned(cell[2], cumulativeWidth));
  }
  lines.push_back("");
  lines.push_back(
      " Total variance: " + std::string(trimmed(formatNumber(options, pca.totalVariance, true))) +
      "; " + std::to_string(pca.components()) +
      (pca.components() == 1 ? " component carries" : " components carry") + " variance.");
  return lines;
}

// Writes a header of object, group, PC1, PC2 and so on, then one row per observation. An
// unlabelled object is named "Object i" with i counted from 1. The group cell stays empty when
// ungrouped or when the group index has no label. A failed open or commit returns without the
// confirmation message.
void mPcaClass::saveScores(Context& context, const std::string& fileName) {
  const PcaResults& results = *results_;
  const ProgramOptions& options = context.options;
  ExportFile file;
  if (!file.open(context, fileName, false)) return;
  std::string& out = file.text();
  out += "object,group";
  for (int j = 1; j <= results.components(); ++j) out += ",PC" + std::to_string(j);
  out += '\n';
  for (int i = 0; i < results.pca.observations; ++i) {
    const std::string& label = results.objectLabels[static_cast<std::size_t>(i)];
    out += csvField(label.empty() ? "Object " + std::to_string(i + 1) : label);
    out += ',';
    if (results.grouped) {
      std::size_t g = static_cast<std::size_t>(results.objectGroups[static_cast<std::size_t>(i)]);
      if (g < results.groupLabels.size()) out += csvField(results.groupLabels[g]);
    }
    for (int j = 0; j < results.components(); ++j) {
      out += ',';
      out += trimmed(
          formatNumberKeepingValue(options, results.pca.score(i, j), options.fullPrecision));
    }
    out += '\n';
  }
  if (!file.commit(context.ui)) return;
  context.ui.showText(" Scores saved to " + fileName + ".");
}

// With no values, "pca save shape FILE" and "pca shape add" reuse the last shape, and a bare "pca
// shape" is an error. Each request may start with "pc" in any case: "PC2=0.1" sets weight 2 to
// 0.1. Components not named keep weight 0. The label repeats the values as typed, such as
// "PC1=-0.05 PC2=0.02".
void mPcaClass::shape(Context& context, const std::vector<std::string>& requests,
                      const std::string* fileName, bool add) {
  UiHooks& ui = context.ui;
  const PcaResults& results = *results_;
  if (requests.empty()) {
    // "pca save shape FILE" and "pca shape add" use the shape already made.
    if (shape_ && (fileName != nullptr || add)) {
      if (fileName != nullptr) {
        saveShape(context, *fileName);
      } else {
        addShape(context);
      }
      return;
    }
    ui.showError("No component values. Example: pca shape 1=-0.05 2=0.02");
    return;
  }
  std::vector<double> weights(static_cast<std::size_t>(results.components()), 0.0);
  std::vector<bool> given(weights.size(), false);
  std::string label;
  for (const std::string& request : requests) {
    std::size_t at = request.find('=');
    std::string component = request.substr(0, at);
    std::string valueText = request.substr(at + 1);
    // A prefix that is "p" without "c" stays in place and fails the integer parse below.
    if (!component.empty() && (component[0] == 'p' || component[0] == 'P')) {
      if (lowerCased(component.substr(0, 2)) == "pc") component = component.substr(2);
    }
    int j = 0;
    double value = 0.0;
    if (!parseInteger(j, component) || j < 1) {
      ui.showError("Bad component number: " + request);
      return;
    }
    if (j > results.components()) {
      ui.showError("Component " + std::to_string(j) + " is beyond the " +
                   std::to_string(results.components()) + " computed.");
      return;
    }
    if (!parseReal(value, valueText) || !std::isfinite(value)) {
      ui.showError("Bad component value: " + request);
      return;
    }
    // "1=0.1 pc1=0.2" names component 1 twice and is refused.
    if (given[static_cast<std::size_t>(j - 1)]) {
      ui.showError("Component " + std::to_string(j) + " is given twice.");
      return;
    }
    given[static_cast<std::size_t>(j - 1)] = true;
    weights[static_cast<std::size_t>(j - 1)] = value;
    if (!label.empty()) label += ' ';
    label += "PC" + std::to_string(j) + "=" + valueText;
  }
  // The new shape replaces any earlier one, even when the save or add below then fails.
  shape_ = Shape{label, results.configurationAt(weights)};
  if (fileName != nullptr) {
    saveShape(context, *fileName);
  } else if (add) {
    addShape(context);
  } else {
    showShape(context);
  }
}

namespace {

// The configuration is stored point by point with d coordinates each, so point i starts at i * d.
// Points take their names from the PCA's point labels, and the first point the object refuses
// stops the fill with false.
bool fillShape(UiHooks& ui, const PcaResults& results, const std::vector<double>& configuration,
               DataObject& object) {
  const int d = results.dimension;
  for (int i = 0; i < results.points; ++i) {
    const std::string& name = results.pointLabels[static_cast<std::size_t>(i)];
    if (!object.addPoint(ui, name, configuration.data() + static_cast<std::size_t>(i * d), false)) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The configuration as a table of landmarks; the data set is left as it is.
void mPcaClass::showShape(Context& context) const {
  // Numbers share one width, that of the widest formatted value plus one. The point-number column
  // is the point count's digits plus 3 wide.
  UiHooks& ui = context.ui;
  const ProgramOptions& options = context.options;
  const int d = results_->dimension;
  ui.showText(" Shape at " + shape_->label +
              " (kept with the PCA results: 'pca save shape FILE'"
              " writes it, 'pca shape add' adds it to the data):");
  std::vector<std::string> cells;
  std::size_t width = 0;
  for (double value : shape_->configuration) {
    cells.push_back(std::string(trimmed(formatNumber(options, value, options.fullPrecision))));
    width = std::max(width, cells.back().size());
  }
  std::size_t numberWidth = std::to_string(results_->points).size() + 3;
  for (int i = 0; i < results_->points; ++i) {
    std::string row = rightAligned(std::to_string(i + 1), numberWidth);
    for (int j = 0; j < d; ++j) {
      // A blank stays between the numbers however wide they are.
      row += " " +
             rightAligned(cells[static_cast<std::size_t>(i * d + j)], static_cast<int>(width) + 1);
    }
    ui.showText(row);
  }
}

// Builds a fresh one-object data set in the PCA's dimension and copies the missing-value markers
// and plot links from the current data when there is any. Returns false when the object cannot be
// made or filled, otherwise whatever saving the set returns.
bool mPcaClass::saveShape(Context& context, const std::string& fileName) const {
  const DataSet* data = context.options.dataSet.get();
  DataSet out;
  out.setDimension(results_->dimension);
  if (data != nullptr) {
    out.missingText = data->missingText;
    out.missingValue = data->missingValue;
    out.plotLinks = data->plotLinks;
  }
  DataObject* object = out.addObject(context, shape_->label, false);
  if (object == nullptr || !fillShape(context.ui, *results_, shape_->configuration, *object)) {
    return false;
  }
  return saveDataSet(context, out, fileName);
}

bool mPcaClass::addShape(Context& context) {
  UiHooks& ui = context.ui;
  DataSet* data = context.options.dataSet.get();
  if (data == nullptr) {
    ui.showError("No data.");
    return false;
  }
  // The new object changes the data under every other analysis; these results stay, as they
  // say where the shape came from (the object is not part of them). The slot is emptied while
  // the guard runs so that the guard leaves this object alone.
  const std::string label = shape_->label;
  // The shape and results are copied here, and the code after the guard reads only these copies.
  const std::vector<double> configuration = shape_->configuration;
  const PcaResults results = *results_;
  std::unique_ptr<mAnalysisClass> self = std::move(context.slot(AnalysisKind::kPca));
  bool added = false;
  if (confirmResultsInvalidation(context, true)) {
    // The shape's label names both the new object and its group.
    DataObject* object = addObjectInOwnGroup(context, *data, label, label);
    if (object != nullptr && fillShape(ui, results, configuration, *object)) {
      added = true;
      ui.showText(" Object " + std::to_string(data->objectCount()) + " (" + label + ") added" +
                  (data->grouped ? " in a group of its own." : "."));
    }
  }
  // The analysis goes back into its slot whether the user declined, the object failed or it was
  // added.
  context.slot(AnalysisKind::kPca) = std::move(self);
  return added;
}

// Null when no PCA analysis exists or it holds no results.
const PcaResults* pcaResults(Context& context) {
  const mPcaClass* analysis = analysisIn<mPcaClass>(context);
  return analysis != nullptr ? analysis->results() : nullptr;
}

std::unique_ptr<mAnalysisClass> createPca(Context& /*context*/) {
  return std::make_unique<mPcaClass>();
}

// Having no settings of its own, the listing shows the current results table instead, or a note
// when there are none.
void listPcaOptions(Context& context, CommandLine& /*line*/) {
  const mPcaClass* analysis = analysisIn<mPcaClass>(context);
  std::vector<std::string> lines;
  if (analysis != nullptr) lines = analysis->tableLines(context);
  if (lines.empty()) {
    context.ui.showText(" PCA has no settings, and no results yet.");
    return;
  }
  for (const std::string& text : lines) context.ui.showText(text);
}

void setPcaOptions(Context& context, CommandLine& /*line*/) {
  context.ui.showError("PCA has no settings.");
}

}  // namespace talvex
