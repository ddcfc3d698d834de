/*
 * Runs a canonical variate analysis on the grouped data set and keeps its results in the analysis
 * object for later list and save commands. run checks the data (grouping, group sizes, complete
 * landmarks) and reduces the coordinates to principal component scores. It then fits the CVA on as
 * many components as carry variance and the leave-one-out limit allow, classifies the objects by
 * resubstitution and leave-one-out, and counts permutations for the pairwise distance P-values;
 * two groups add a discriminant function and Hotelling's test. The report is built once, printed,
 * added to the data set's program comments and shown again by list cva, while the save commands
 * write CSV from the kept results and refuse while there are none.
 */
#include "analysis/cva/cva_analysis.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "analysis/cva/cva_settings.h"
#include "analysis/pca/pca_computation.h"
#include "core/command_line.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "data/landmark_matrix.h"
#include "data/run_seed.h"
#include "files/export/export_output.h"
#include "files/text_scanner.h"
#include "ui/formatting.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Shown when cva has words but no save, and when save is followed by more than a kind and a file
// name.
constexpr std::string_view kUnrecognized = "Unrecognized cva request. See 'help cva'.";
// The distance tables' row labels and cells are at least this wide; they widen so that every
// label shows whole and a blank stays between neighbours.
constexpr std::size_t kRowLabelWidth = 8;
constexpr std::size_t kCellWidth = 10;
// Caps the widening in pValue at 12 decimals, however many permutations were run.
constexpr int kMostPValueDecimals = 12;

std::string number(const ProgramOptions& options, double value) {
  return std::string(formatNumber(options, value, options.fullPrecision));
}

// Used for every number written to the CSV files; trimming keeps the field-width padding out of
// the fields.
std::string exact(const ProgramOptions& options, double value) {
  return std::string(trimmed(formatNumberKeepingValue(options, value, options.fullPrecision)));
}

// A permutation P-value with at least the decimals that show its floor, 1 / (permutations + 1):
// 0.0001 for 9,999 permutations, 0.00010 for 10,000, never a bare 0.000.
std::string pValue(const ProgramOptions& options, double value, int permutations) {
  // With full precision the value is printed like every other number, without the decimal rule
  // below.
  if (options.fullPrecision) return number(options, value);
  int decimals = options.decPlaces;
  // Decimals grow from decPlaces until 10^decimals reaches permutations + 1 and never drop below
  // decPlaces. With decPlaces 3 and 99 permutations, 1000 is not below 100, so 3 decimals stay.
  while (decimals < kMostPValueDecimals && std::pow(10.0, decimals) < permutations + 1.0) {
    ++decimals;
  }
  // %*.*f right-aligns the value in the field width with the chosen number of decimals.
  return printed("%*.*f", options.fieldWidth, decimals, value);
}

// One decimal and no width; classificationTable aligns it in a 12-wide column.
std::string percent(double value) {
  return printed("%.1f", value);
}

// A lower-triangular table of the pairs of groups: row i holds the pairs (i, j), j < i.
std::vector<std::string> triangle(const std::vector<std::string>& labels,
                                  const std::vector<std::string>& cells) {
  const int groups = static_cast<int>(labels.size());
  // Row labels get at least 8 columns and cells at least 10. Each widens to the longest label or
  // cell, and cells get one more column so that a blank separates neighbours: a label "Population"
  // makes rows 10 wide and cells 11.
  std::size_t rowWidth = kRowLabelWidth;
  std::size_t cellWidth = kCellWidth;
  for (const std::string& label : labels) {
    rowWidth = std::max(rowWidth, label.size());
    cellWidth = std::max(cellWidth, label.size() + 1);
  }
  for (const std::string& cell : cells) cellWidth = std::max(cellWidth, cell.size() + 1);
  std::vector<std::string> lines;
  std::string header = " " + std::string(rowWidth, ' ');
  // The columns are groups 0 to G-2: the last group is never the lower member of a pair, so it has
  // no column.
  for (int g = 0; g + 1 < groups; ++g) {
    header += rightAligned(labels[static_cast<std::size_t>(g)], static_cast<int>(cellWidth));
  }
  lines.push_back(header);
  // Row 0 is left out because it would be empty; with three groups, row 1 holds (1,0) and row 2
  // holds (2,0) and (2,1).
  for (int i = 1; i < groups; ++i) {
    std::string row = " " + labels[static_cast<std::size_t>(i)] +
                      std::string(rowWidth - labels[static_cast<std::size_t>(i)].size(), ' ');
    for (int j = 0; j < i; ++j) {
      // cells is indexed by pairIndex, the same index reportLines uses when it fills the per-pair
      // values.
      row += rightAligned(cells[static_cast<std::size_t>(pairIndex(i, j))],
                          static_cast<int>(cellWidth));
    }
    lines.push_back(row);
  }
  return lines;
}

// The table of one classification: true groups in rows, assigned groups in columns, the
// percentage correct of each group and of all.
std::vector<std::string> classificationTable(const CvaResults& results,
                                             const std::vector<int>& assigned) {
  const int groups = results.groups();
  std::vector<std::vector<int>> counts(static_cast<std::size_t>(groups),
                                       std::vector<int>(static_cast<std::size_t>(groups), 0));
  // The counts are indexed as counts[true group][assigned group]; both values must lie in 0..G-1
  // for the indexes to stay in range.
  for (int i = 0; i < results.objects(); ++i) {
    ++counts[static_cast<std::size_t>(results.input.group[static_cast<std::size_t>(i)])]
            [static_cast<std::size_t>(assigned[static_cast<std::size_t>(i)])];
  }
  // Seven is the length of "Overall", so the blanks after it on the last line never go negative.
  std::size_t rowWidth = 7;  // "Overall"
  std::size_t cellWidth = 6;
  for (const std::string& label : results.groupLabels) {
    rowWidth = std::max(rowWidth, label.size());
    cellWidth = std::max(cellWidth, label.size() + 1);
  }
  // Cells widen to fit n, the largest count any cell can hold.
  cellWidth = std::max(cellWidth, std::to_string(results.objects()).size() + 1);
  const int cell = static_cast<int>(cellWidth);
  std::vector<std::string> lines;
  std::string header = " " + std::string(rowWidth, ' ') + rightAligned("n", cell);
  for (const std::string& label : results.groupLabels) header += rightAligned(label, cell);
  header += "   % correct";
  lines.push_back(header);
  int correct = 0;
  for (int g = 0; g < groups; ++g) {
    const std::string& label = results.groupLabels[static_cast<std::size_t>(g)];
    const auto& row = counts[static_cast<std::size_t>(g)];
    // The n column shows the group's size from the fit, and the percentage divides by it: 9 of 12
    // on the diagonal prints 75.0.
    const int size = results.fit.counts[static_cast<std::size_t>(g)];
    std::string line = " " + label + std::string(rowWidth - label.size(), ' ') +
                       rightAligned(std::to_string(size), cell);
    for (int h = 0; h < groups; ++h) {
      line += rightAligned(std::to_string(row[static_cast<std::size_t>(h)]), cell);
    }
    const int right = row[static_cast<std::size_t>(g)];
    correct += right;
    line += rightAligned(percent(100.0 * right / size), 12);
    lines.push_back(line);
  }
  // The Overall line leaves the per-group columns blank, G times cellWidth spaces, and prints the
  // diagonal total over all objects.
  lines.push_back(" Overall" + std::string(rowWidth - 7, ' ') +
                  rightAligned(std::to_string(results.objects()), cell) +
                  std::string(static_cast<std::size_t>(groups) * cellWidth, ' ') +
                  rightAligned(percent(100.0 * correct / results.objects()), 12));
  return lines;
}

// Which principal components the analysis used, and why.
std::vector<std::string> pcsLines(const CvaResults& results, int chosen, int limit) {
  const int used = results.input.variables;
  const std::string carry = std::to_string(results.carrying);
  if (chosen > 0) {
    return {" Principal components: the first " + std::to_string(used) + " of the " + carry +
            " that carry variance (set cva pcs " + std::to_string(chosen) + ")."};
  }
  if (used == results.carrying) {
    return {" Principal components: all " + carry + " that carry variance (eigenvalue above",
            " realzero times the largest)."};
  }
  return {" Principal components: the first " + std::to_string(used) + " of the " + carry +
              " that carry variance: at most n - G - 1 = " + std::to_string(limit) + ",",
          " so that the pooled covariance stays invertible with any object left out."};
}

// The report the run prints and "list cva" shows again.
std::vector<std::string> reportLines(const Context& context, const CvaResults& results,
                                     const std::vector<std::string>& pcs,
                                     std::optional<std::uint32_t> seed) {
  const ProgramOptions& options = context.options;
  const CvaFit& fit = results.fit;
  const int groups = results.groups();
  std::vector<std::string> lines;
  lines.push_back(" Canonical variate analysis of " + std::to_string(results.objects()) +
                  " objects in " + std::to_string(groups) +
                  " groups: " + std::to_string(results.points) + " landmarks in " +
                  std::to_string(results.dimension) + " dimensions.");
  lines.insert(lines.end(), pcs.begin(), pcs.end());
  lines.push_back("");
  // Eigenvalues and their shares of the among-group variation.
  double total = 0.0;
  // The shares are of the eigenvalues' sum: eigenvalues 3 and 1 give 75.0% and 25.0%, cumulative
  // 75.0% and 100.0%.
  for (double value : fit.eigenvalues) total += value;
  std::vector<std::array<std::string, 3>> cells;
  // The starting widths are those of the headings "Eigenvalue", "% variation" and "Cumulative %";
  // each grows to fit its longest cell.
  std::size_t widths[3] = {10, 11, 12};
  double cumulative = 0.0;
  for (double value : fit.eigenvalues) {
    const double share = 100.0 * value / total;
    cumulative += share;
    cells.push_back({number(options, value), number(options, share), number(options, cumulative)});
    for (std::size_t c = 0; c < 3; ++c) widths[c] = std::max(widths[c], cells.back()[c].size());
  }
  lines.push_back("   CV  " + rightAligned("Eigenvalue", static_cast<int>(widths[0])) + "  " +
                  rightAligned("% variation", static_cast<int>(widths[1])) + "  " +
                  rightAligned("Cumulative %", static_cast<int>(widths[2])));
  for (std::size_t j = 0; j < cells.size(); ++j) {
    lines.push_back(rightAligned(std::to_string(j + 1), 5) + "  " +
                    rightAligned(cells[j][0], static_cast<int>(widths[0])) + "  " +
                    rightAligned(cells[j][1], static_cast<int>(widths[1])) + "  " +
                    rightAligned(cells[j][2], static_cast<int>(widths[2])));
  }
  // The distances between the group means and their permutation P-values.
  const std::size_t pairs = results.procrustes.size();
  // Each pair gets its four cells at its pairIndex slot, the layout that triangle reads.
  std::vector<std::string> d(pairs), pd(pairs), proc(pairs), pproc(pairs);
  for (int i = 1; i < groups; ++i) {
    for (int j = 0; j < i; ++j) {
      const auto k = static_cast<std::size_t>(pairIndex(i, j));
      // fit.mahalanobis is a full G by G matrix stored by rows, while the P-values and Procrustes
      // distances hold one value per pair: with 3 groups, pair (2,1) reads element 7.
      d[k] = number(options, fit.mahalanobis[static_cast<std::size_t>(i * groups + j)]);
      pd[k] = pValue(options, results.pMahalanobis[k], results.permutations);
      proc[k] = number(options, results.procrustes[k]);
      pproc[k] = pValue(options, results.pProcrustes[k], results.permutations);
    }
  }
  const std::string permutations = " P-values (" + std::to_string(results.permutations) +
                                   (results.permutations == 1 ? " permutation" : " permutations") +
                                   " of the groups among the objects):";
  auto table = [&](const std::string& title, const std::vector<std::string>& values) {
    lines.push_back("");
    lines.push_back(title);
    for (std::string& line : triangle(results.groupLabels, values)) lines.push_back(line);
  };
  // Without permutations, both P-value tables are left out and a line says why.
  const bool tested = results.permutations > 0;
  table(" Mahalanobis distances (D) between the group means:", d);
  if (tested) table(permutations, pd);
  table(" Procrustes distances between the group means:", proc);
  if (tested) table(permutations, pproc);
  // The seed is shown only when run drew one, which it does only for a run with permutations.
  if (seed) lines.push_back(" Random seed: " + std::to_string(*seed));
  if (!tested) lines.push_back(" No permutations (set cva permutations N), no P-values.");

  // Two groups add the discriminant function, Hotelling's test and the scores; more groups get
  // only the classification that follows.
  if (groups == 2) {
    const std::string& first = results.groupLabels[0];
    const std::string& second = results.groupLabels[1];
    const HotellingTest& t = results.hotelling;
    lines.push_back("");
    lines.push_back(" Discriminant function " + first + " - " + second +
                    ": score = (x - midpoint of the means) . a,");
    lines.push_back(" the log posterior odds of " + first + " under equal priors.");
    lines.push_back(" Coefficients a by landmark:");
    std::vector<std::string> coefficientCells;
    std::size_t width = 10;
    // results.discriminant holds points times dimension coefficients, landmark by landmark, read
    // at p * dimension + c below.
    for (double value : results.discriminant) {
      coefficientCells.push_back(number(options, value));
      width = std::max(width, coefficientCells.back().size() + 1);
    }
    std::string header = "   Landmark";
    static constexpr const char* kAxes[] = {"x", "y", "z"};
    for (int c = 0; c < results.dimension; ++c) {
      // Axes past the third are named by their number, from 4 onward.
      header += rightAligned(c < 3 ? kAxes[c] : std::to_string(c + 1), static_cast<int>(width));
    }
    lines.push_back(header);
    for (int p = 0; p < results.points; ++p) {
      std::string row = rightAligned(std::to_string(p + 1), 11);
      for (int c = 0; c < results.dimension; ++c) {
        row += rightAligned(coefficientCells[static_cast<std::size_t>(p * results.dimension + c)],
                            static_cast<int>(width));
      }
      lines.push_back(row);
    }
    lines.push_back("");
    lines.push_back(" Hotelling's T-square: " + std::string(trimmed(number(options, t.t2))) +
                    "   F: " + std::string(trimmed(number(options, t.f))) + " (df " +
                    std::to_string(t.df1) + ", " + std::to_string(t.df2) + ")");
    std::string pLine = "   P (F distribution): " + std::string(trimmed(number(options, t.p)));
    if (tested) {
      // With two groups the only pair sits at index 0, so the permutation P shown beside the
      // F-test P is that of the Mahalanobis distance between the two means.
      pLine += "   P (" + std::to_string(results.permutations) + " permutations): " +
               std::string(trimmed(pValue(options, results.pMahalanobis[0], results.permutations)));
    }
    lines.push_back(pLine);
    lines.push_back("");
    lines.push_back(" Discriminant scores (positive: " + first + "):");
    std::size_t labelWidth = 6;
    std::size_t groupWidth = 5;
    for (const std::string& label : results.objectLabels)
      labelWidth = std::max(labelWidth, label.size());
    for (const std::string& label : results.groupLabels)
      groupWidth = std::max(groupWidth, label.size());
    std::vector<std::array<std::string, 2>> scoreCells;
    std::size_t scoreWidth = 10;
    for (int i = 0; i < results.objects(); ++i) {
      scoreCells.push_back(
          {number(options, results.discriminantScores[static_cast<std::size_t>(i)]),
           number(options, results.cvDiscriminantScores[static_cast<std::size_t>(i)])});
      scoreWidth =
          std::max({scoreWidth, scoreCells.back()[0].size() + 1, scoreCells.back()[1].size() + 1});
    }
    // The headings "Object" (6 letters) and "Group" (5 letters) set the least widths, so these
    // blank counts never go negative. The cross-validated column is at least 17 wide to fit its
    // 15-letter heading.
    lines.push_back(" " + std::string("Object") + std::string(labelWidth - 6, ' ') + "  " +
                    "Group" + std::string(groupWidth - 5, ' ') +
                    rightAligned("Score", static_cast<int>(scoreWidth)) +
                    rightAligned("Cross-validated",
                                 static_cast<int>(std::max<std::size_t>(scoreWidth + 1, 17))));
    for (int i = 0; i < results.objects(); ++i) {
      const std::string& label = results.objectLabels[static_cast<std::size_t>(i)];
      const std::string& group = results.groupLabels[static_cast<std::size_t>(
          results.input.group[static_cast<std::size_t>(i)])];
      lines.push_back(
          " " + label + std::string(labelWidth - label.size(), ' ') + "  " + group +
          std::string(groupWidth - group.size(), ' ') +
          rightAligned(scoreCells[static_cast<std::size_t>(i)][0], static_cast<int>(scoreWidth)) +
          rightAligned(scoreCells[static_cast<std::size_t>(i)][1],
                       static_cast<int>(std::max<std::size_t>(scoreWidth + 1, 17))));
    }
  }

  lines.push_back("");
  lines.push_back(std::string(" Classification (") +
                  (results.proportionalPriors ? "priors: the group proportions" : "equal priors") +
                  "): rows are the groups, columns the groups assigned.");
  lines.push_back(" Resubstitution (all objects):");
  // Resubstitution and leave-one-out use the same table layout; only the assignments differ.
  for (std::string& line : classificationTable(results, results.classification.assigned)) {
    lines.push_back(line);
  }
  lines.push_back(" Leave-one-out cross-validation:");
  for (std::string& line : classificationTable(results, results.classification.cvAssigned)) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// Any "cva" word is dropped, and "save" only sets a flag; the other words are kept lower-cased.
// fileToken is the first word after save once the kind is in words. For "cva save scores Out.csv",
// words are scores and out.csv and fileToken is 3, so the file name keeps its case.
void mCvaClass::command(Context& context, CommandLine& line) {
  const TokenArray& tokens = line.tokens;
  std::vector<std::string> words;
  int fileToken = -1;
  bool save = false;
  for (int i = 0; i < tokens.count(); ++i) {
    const std::string word = lowerCased(tokens[i]);
    if (word == "cva") continue;
    if (word == "save") {
      save = true;
      continue;
    }
    if (save && !words.empty() && fileToken < 0) fileToken = i;
    words.push_back(word);
  }
  // Plain cva runs the analysis; any other word without save is refused.
  if (!save) {
    if (!words.empty()) {
      context.ui.showError(std::string(kUnrecognized));
      return;
    }
    run(context);
    return;
  }
  // The checks run in this order: kind, file name, extra words, then results. A mistyped command
  // is therefore reported even before any run.
  if (words.empty() ||
      (words[0] != "scores" && words[0] != "classification" && words[0] != "distances")) {
    context.ui.showError("Save what? cva save scores|classification|distances FILE.csv");
    return;
  }
  if (fileToken < 0) {
    context.ui.showError("No filename.");
    return;
  }
  if (words.size() > 2) {
    context.ui.showError(std::string(kUnrecognized));
    return;
  }
  if (!results_) {
    context.ui.showError("No CVA results: run cva first.");
    return;
  }
  // The name as typed, not lower-cased, is passed with options.dtaDir to makePath.
  const std::string fileName = makePath(context.options.dtaDir, tokens[fileToken]);
  if (words[0] == "scores") {
    saveScores(context, fileName);
  } else if (words[0] == "classification") {
    saveClassification(context, fileName);
  } else {
    saveDistances(context, fileName);
  }
}

namespace {

// The objects' labels as tables show them.
std::string objectLabel(const DataObject& object, int index) {
  // Numbered from 1, as the user sees objects.
  return object.label.empty() ? "Object " + std::to_string(index + 1) : object.label;
}

// Unlabelled groups get "Group N", numbered from 1.
std::string groupName(const DataSet& data, int g) {
  std::string label = groupLabel(data, g, kGroupLabelCapacity);
  return label.empty() ? "Group " + std::to_string(g + 1) : label;
}

// Refuses, with the way out, what the analysis cannot take; fills the coordinates.
bool checkedData(Context& context, const DataSet& data, std::vector<double>& values, int& points,
                 std::vector<int>& groupOf, int& groups) {
  UiHooks& ui = context.ui;
  // Each check stops at its fault with a message that names a command to fix it, and nothing is
  // filled until all the group checks pass.
  if (!isGrouped(data)) {
    ui.showError(
        "cva compares groups, and the data are not grouped: group them first (`group by "
        "VARIABLE` or `group SIZE SIZE ...`).");
    return false;
  }
  groups = groupCount(data);
  // max keeps a negative group count from sizing the vector.
  std::vector<int> sizes(static_cast<std::size_t>(std::max(groups, 0)), 0);
  groupOf.clear();
  for (int i = 0; i < data.objectCount(); ++i) {
    const int g = data.objectAt(i + 1)->group;
    // Every object must sit in a group in 0..G-1, or the size counts and the later indexing by
    // group would go out of range.
    if (g < 0 || g >= groups) {
      ui.showError("Object " + std::to_string(i + 1) +
                   " is in no group: group the data again (`group by VARIABLE`).");
      return false;
    }
    ++sizes[static_cast<std::size_t>(g)];
    groupOf.push_back(g);
  }
  if (groups < 2) {
    ui.showError(
        "cva needs at least two groups, and the data form one: group them by another variable "
        "(`group by VARIABLE`).");
    return false;
  }
  // Every group needs two objects. A group of one is named with its member, whose index in groupOf
  // is shown from 1 in the delete command offered.
  for (int g = 0; g < groups; ++g) {
    const int size = sizes[static_cast<std::size_t>(g)];
    if (size >= 2) continue;
    std::string wayOut = "group the data otherwise (`group by VARIABLE`)";
    if (size == 1) {
      const auto member = std::find(groupOf.begin(), groupOf.end(), g) - groupOf.begin();
      wayOut += " or delete the object (`delete objects " + std::to_string(member + 1) + "`)";
    }
    ui.showError("Group " + groupName(data, g) + " has " + std::to_string(size) +
                 (size == 1 ? " object" : " objects") +
                 "; cva needs at least two in every group: " + wayOut + ".");
    return false;
  }
  // build returns either the matrix or a fault, and the fault's kind chooses the advice given.
  auto built = LandmarkMatrix::build(data, LandmarkRules{});
  if (const LandmarkFault* fault = std::get_if<LandmarkFault>(&built)) {
    switch (fault->kind) {
      case LandmarkFault::Kind::kMissingLandmarks:
        ui.showError("cva needs every landmark: " + fault->describe() +
                     ". Estimate the missing landmarks (`pmissing impute`) or delete the object "
                     "(`delete objects " +
                     std::to_string(fault->object) + "`).");
        break;
      case LandmarkFault::Kind::kMissingObject:
        ui.showError("cva needs every object: " + fault->describe() +
                     ". Delete it (`delete objects " + std::to_string(fault->object) + "`).");
        break;
      default:
        ui.showError("cva needs the same landmarks in every object: " + fault->describe() + ".");
        break;
    }
    return false;
  }
  LandmarkMatrix& matrix = std::get<LandmarkMatrix>(built);
  points = matrix.landmarks();
  if (points < 1) {
    ui.showError("cva needs landmarks: the objects have none.");
    return false;
  }
  // From here on, values hold the coordinates that run passes on, points times dimension per
  // object.
  values = matrix.takeValues();
  return true;
}

}  // namespace

void mCvaClass::run(Context& context) {
  UiHooks& ui = context.ui;
  // Old results go first, so a run that stops on any error leaves none; list and save then say so
  // instead of showing results from other data.
  results_.reset();
  DataSet* data = context.options.dataSet.get();
  if (data == nullptr) {
    ui.showError("No data.");
    return;
  }
  const CvaSettings& settings = cvaSettings(context);
  std::vector<double> coordinates;
  std::vector<int> groupOf;
  int points = 0;
  int groups = 0;
  if (!checkedData(context, *data, coordinates, points, groupOf, groups)) return;
  const int n = data->objectCount();
  const int width = points * data->dimension;
  CvaResults results;
  results.dimension = data->dimension;
  results.points = points;
  // Any bad_alloc from the steps below ends the run with a message, and results_ stays empty.
  try {
    PcaResult pca;
    switch (computePca(coordinates, n, width, pca)) {
      case PcaStatus::kOk:
        break;
      case PcaStatus::kNoVariance:
        ui.showError("The configurations are all alike: there is nothing to tell apart.");
        return;
      case PcaStatus::kNotFinite:
        ui.showError("A coordinate is not a finite number.");
        return;
      default:
        ui.showError("The principal components could not be computed: CVA failed.");
        return;
    }
    // eigenvalues[0] is taken as the largest, and counting stops at the first eigenvalue not above
    // realzero times it. With realzero 1e-10 and eigenvalues 4, 2, 1e-12, two components carry
    // variance.
    const double largest = pca.eigenvalues.empty() ? 0.0 : pca.eigenvalues[0];
    int carrying = 0;
    while (carrying < pca.components() && pca.eigenvalues[static_cast<std::size_t>(carrying)] >
                                              context.options.realzero * largest) {
      ++carrying;
    }
    results.carrying = carrying;
    // checkedData makes n at least 2G, so the limit is at least G - 1 and never below 1: with 20
    // objects in 3 groups it is 16.
    const int limit = n - groups - 1;
    int used = std::min(carrying, limit);
    // A set count is refused, not cut, when it exceeds either bound.
    if (settings.pcs > 0) {
      if (settings.pcs > carrying) {
        ui.showError("set cva pcs " + std::to_string(settings.pcs) + ": only " +
                     std::to_string(carrying) +
                     " principal components carry variance. Set fewer, or `set cva pcs auto`.");
        return;
      }
      if (settings.pcs > limit) {
        ui.showError("set cva pcs " + std::to_string(settings.pcs) +
                     ": at most n - G - 1 = " + std::to_string(limit) +
                     " components keep the pooled covariance invertible with any object left "
                     "out. Set fewer, or `set cva pcs auto`.");
        return;
      }
      used = settings.pcs;
    }
    CvaInput& input = results.input;
    input.objects = n;
    input.variables = used;
    input.groups = groups;
    input.group = groupOf;
    // input.values holds n rows of used scores each, with object i's component j at i * used + j.
    input.values.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(used));
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < used; ++j) {
        input.values[static_cast<std::size_t>(i * used + j)] = pca.score(i, j);
      }
    }
    switch (fitCva(input, context.options.realzero, results.fit)) {
      case CvaStatus::kOk:
        break;
      case CvaStatus::kSingularWithin:
        ui.showError("The pooled within-group covariance of the " + std::to_string(used) +
                     " principal components is singular: use fewer (`set cva pcs N`).");
        return;
      case CvaStatus::kNotConverged:
        ui.showError("The eigen-decomposition did not converge: CVA failed.");
        return;
    }
    // With no canonical axes nothing past this point could be reported, so the run stops here.
    if (results.fit.axes() == 0) {
      ui.showError("The group means coincide: there are no canonical axes.");
      return;
    }
    results.proportionalPriors = settings.proportionalPriors;
    // Proportional priors follow fit.counts: groups of 12 and 8 among 20 objects get 0.6 and 0.4,
    // while equal priors give 0.5 each.
    for (int g = 0; g < groups; ++g) {
      results.priors.push_back(
          settings.proportionalPriors
              ? static_cast<double>(results.fit.counts[static_cast<std::size_t>(g)]) / n
              : 1.0 / groups);
    }
    int failed = 0;
    // failed comes back 0-based and is shown from 1.
    if (!classifyObjects(input, results.fit, results.priors, results.classification, failed)) {
      ui.showError("Leaving object " + std::to_string(failed + 1) +
                   " out makes the pooled covariance singular: use fewer principal components "
                   "(`set cva pcs N`).");
      return;
    }
    for (int i = 0; i < n; ++i) {
      results.objectLabels.push_back(objectLabel(*data->objectAt(i + 1), i));
    }
    for (int g = 0; g < groups; ++g) results.groupLabels.push_back(groupName(*data, g));

    // Distances between the means, and how often permuted groups are as far apart.
    const std::size_t pairs = static_cast<std::size_t>(groups * (groups - 1) / 2);
    results.procrustes.assign(pairs, 0.0);
    {
      // PairDistances fills a Mahalanobis vector too, but the report takes those from
      // fit.mahalanobis, so this one is dropped at the end of the block.
      std::vector<double> unused(pairs);
      PairDistances observed(input, coordinates, width);
      observed.compute(input.group, unused, results.procrustes);
    }
    std::optional<std::uint32_t> seed;
    results.permutations = settings.permutations;
    // A seed is drawn only when there are permutations; otherwise countPermutations gets 0.
    if (settings.permutations > 0) seed = runSeed(context, settings.seed);
    const PermutationCounts counts = countPermutations(
        ui, input, coordinates, width, seed.value_or(0), settings.permutations, threads_);
    // Each P-value counts the observed grouping among the arrangements: (1 + count) / (N + 1).
    // With 999 permutations of which 4 are as far apart, P = 5/1000 = 0.005.
    const double arrangements = settings.permutations + 1.0;
    for (std::size_t k = 0; k < pairs; ++k) {
      results.pMahalanobis.push_back((1.0 + static_cast<double>(counts.mahalanobis[k])) /
                                     arrangements);
      results.pProcrustes.push_back((1.0 + static_cast<double>(counts.procrustes[k])) /
                                    arrangements);
    }

    if (groups == 2) {
      // The coefficients on the used components are taken back to the coordinates: coefficient c
      // sums a[j] times component j's vector at c, giving one coefficient per landmark coordinate.
      const std::vector<double> a = discriminantCoefficients(results.fit);
      results.discriminant.assign(static_cast<std::size_t>(width), 0.0);
      for (int j = 0; j < used; ++j) {
        const double* vector = pca.vector(j);
        for (int c = 0; c < width; ++c) {
          results.discriminant[static_cast<std::size_t>(c)] +=
              a[static_cast<std::size_t>(j)] * vector[c];
        }
      }
      const CvaClassification& k = results.classification;
      for (int i = 0; i < n; ++i) {
        // The score is half of distance2 to group 1 minus distance2 to group 0. An object nearer
        // group 0, the first label, scores positive, matching the report's heading.
        results.discriminantScores.push_back(0.5 *
                                             (k.at(k.distance2, i, 1) - k.at(k.distance2, i, 0)));
        results.cvDiscriminantScores.push_back(
            0.5 * (k.at(k.cvDistance2, i, 1) - k.at(k.cvDistance2, i, 0)));
      }
      // mahalanobis[1] is element (0, 1) of the 2 by 2 matrix, the distance between the two means.
      results.hotelling = hotellingTest(results.fit.mahalanobis[1], results.fit.counts[0],
                                        results.fit.counts[1], used);
    }
    // The report is built inside the try, so a failure while formatting it also leaves no results.
    results.report = reportLines(context, results, pcsLines(results, settings.pcs, limit), seed);
  } catch (const std::bad_alloc&) {
    ui.showError("Not enough memory for the CVA.");
    return;
  }
  // Results are kept only once every step has succeeded; each report line is both shown and added
  // to the data set's program comments.
  results_ = std::move(results);
  for (const std::string& text : results_->report) {
    ui.showText(text);
    data->addProgramComment(text);
  }
}

// Expects results_ to be set; command checks this before calling any save.
bool mCvaClass::saveScores(Context& context, const std::string& fileName) const {
  const CvaResults& results = *results_;
  const ProgramOptions& options = context.options;
  ExportFile file;
  if (!file.open(context, fileName, false)) return false;
  std::string& out = file.text();
  out += "label,group";
  // There is one CV column per canonical axis: with 3 axes the header is label,group,CV1,CV2,CV3.
  for (int j = 1; j <= results.fit.axes(); ++j) out += ",CV" + std::to_string(j);
  out += '\n';
  for (int i = 0; i < results.objects(); ++i) {
    out += csvField(results.objectLabels[static_cast<std::size_t>(i)]);
    out += ',';
    out += csvField(results.groupLabels[static_cast<std::size_t>(
        results.input.group[static_cast<std::size_t>(i)])]);
    for (int j = 0; j < results.fit.axes(); ++j) {
      out += ',';
      out += exact(options, results.fit.score(i, j));
    }
    out += '\n';
  }
  // Nothing is reported as saved unless commit succeeds; a failed open or commit returns false.
  if (!file.commit(context.ui)) return false;
  context.ui.showText(" Scores saved to " + fileName + ".");
  return true;
}

bool mCvaClass::saveClassification(Context& context, const std::string& fileName) const {
  const CvaResults& results = *results_;
  const CvaClassification& k = results.classification;
  const ProgramOptions& options = context.options;
  ExportFile file;
  if (!file.open(context, fileName, false)) return false;
  std::string& out = file.text();
  out += "label,group,assigned,cv_assigned";
  // The posteriors get one column per group, prefixed p_ and cvp_: for groups A and B the header
  // ends p_A,p_B,cvp_A,cvp_B.
  for (const std::string& label : results.groupLabels) out += "," + csvField("p_" + label);
  for (const std::string& label : results.groupLabels) out += "," + csvField("cvp_" + label);
  out += '\n';
  auto group = [&](int g) { return csvField(results.groupLabels[static_cast<std::size_t>(g)]); };
  for (int i = 0; i < results.objects(); ++i) {
    const auto row = static_cast<std::size_t>(i);
    // The group columns carry labels, not indexes, each passed through csvField.
    out += csvField(results.objectLabels[row]) + "," + group(results.input.group[row]) + "," +
           group(k.assigned[row]) + "," + group(k.cvAssigned[row]);
    for (int g = 0; g < results.groups(); ++g) out += "," + exact(options, k.at(k.posterior, i, g));
    for (int g = 0; g < results.groups(); ++g)
      out += "," + exact(options, k.at(k.cvPosterior, i, g));
    out += '\n';
  }
  if (!file.commit(context.ui)) return false;
  context.ui.showText(" Classification saved to " + fileName + ".");
  return true;
}

bool mCvaClass::saveDistances(Context& context, const std::string& fileName) const {
  const CvaResults& results = *results_;
  const ProgramOptions& options = context.options;
  ExportFile file;
  if (!file.open(context, fileName, false)) return false;
  std::string& out = file.text();
  out += "group1,group2,mahalanobis,p_mahalanobis,procrustes,p_procrustes\n";
  // Without permutations there are no P-values: their fields stay empty.
  auto pText = [&](double p) {
    return results.permutations > 0 ? exact(options, p) : std::string();
  };
  const int groups = results.groups();
  // Pairs are written in the triangle's order, with row i against each earlier group j.
  for (int i = 1; i < groups; ++i) {
    for (int j = 0; j < i; ++j) {
      const auto k = static_cast<std::size_t>(pairIndex(i, j));
      out += csvField(results.groupLabels[static_cast<std::size_t>(i)]) + "," +
             csvField(results.groupLabels[static_cast<std::size_t>(j)]) + "," +
             exact(options, results.fit.mahalanobis[static_cast<std::size_t>(i * groups + j)]) +
             "," + pText(results.pMahalanobis[k]) + "," + exact(options, results.procrustes[k]) +
             "," + pText(results.pProcrustes[k]) + "\n";
    }
  }
  if (!file.commit(context.ui)) return false;
  context.ui.showText(" Distances saved to " + fileName + ".");
  return true;
}

// Null while the context holds no CVA analysis object; otherwise whatever results() gives.
const CvaResults* cvaResults(Context& context) {
  const mCvaClass* analysis = analysisIn<mCvaClass>(context);
  return analysis != nullptr ? analysis->results() : nullptr;
}

// The context is not needed: the object starts without results and reads its settings when it
// runs.
std::unique_ptr<mAnalysisClass> createCva(Context& /*context*/) {
  return std::make_unique<mCvaClass>();
}

namespace {

std::vector<std::string> settingLines(Context& context) {
  const CvaSettings& settings = cvaSettings(context);
  return {" CVA options...",
          "",
          "          pcs: " + (settings.pcs > 0 ? std::to_string(settings.pcs)
                                                : std::string("auto (those that carry variance, "
                                                              "at most n - G - 1)")),
          " permutations: " + std::to_string(settings.permutations),
          "       priors: " + std::string(settings.proportionalPriors ? "proportional" : "equal"),
          "         seed: " + seedSettingText(settings.seed)};
}

}  // namespace

void listCvaOptions(Context& context, CommandLine& /*line*/) {
  for (const std::string& text : settingLines(context)) context.ui.showText(text);
  const CvaResults* results = cvaResults(context);
  context.ui.showText("");
  if (results == nullptr) {
    context.ui.showText(" No CVA results yet.");
    return;
  }
  // The stored report is shown again exactly as the run printed it.
  for (const std::string& text : results->report) context.ui.showText(text);
}

void setCvaOptions(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  const TokenArray& tokens = line.tokens;
  // Fewer than three tokens means no item was given, so every setting is shown.
  if (tokens.count() < 3) {
    for (const std::string& text : settingLines(context)) ui.showText(text);
    return;
  }
  CvaSettings& settings = cvaSettings(context);
  const std::string item = lowerCased(tokens[2]);
  const bool hasValue = tokens.count() > 3;
  const std::string value = hasValue ? lowerCased(tokens[3]) : "";
  // Anything past the value is refused before any setting changes.
  if (tokens.count() > 4) {
    ui.showError("Too many words. See 'help set cva'.");
    return;
  }
  if (item == "pcs") {
    if (!hasValue) {
      ui.showText(settingLines(context)[2]);
      return;
    }
    int count = 0;
    // "0" and "auto" both choose the automatic count.
    if (value == "auto" || value == "0") {
      settings.pcs = 0;
    } else if (parseInteger(count, value) && count > 0) {
      settings.pcs = count;
    } else {
      ui.showError("set cva pcs takes a positive whole number, or auto.");
      return;
    }
    ui.showText(" CVA principal components set to: " +
                (settings.pcs > 0 ? std::to_string(settings.pcs) : std::string("auto")));
  } else if (item == "permutations") {
    if (!hasValue) {
      ui.showText(settingLines(context)[3]);
      return;
    }
    int count = 0;
    // 0 is accepted; the run then computes no P-values.
    if (!parseInteger(count, value) || count < 0) {
      ui.showError("set cva permutations takes a whole number, 0 or more.");
      return;
    }
    settings.permutations = count;
    ui.showText(" CVA permutations set to: " + std::to_string(count));
  } else if (item == "priors") {
    if (!hasValue) {
      ui.showText(settingLines(context)[4]);
      return;
    }
    if (value != "equal" && value != "proportional") {
      ui.showError("set cva priors takes equal or proportional.");
      return;
    }
    settings.proportionalPriors = value == "proportional";
    ui.showText(" CVA priors set to: " + value);
  } else if (item == "seed") {
    // The seed's parsing and messages belong to setSeedSetting, which gets the value even when
    // none was typed.
    setSeedSetting(ui, "CVA seed", settings.seed, value);
  } else {
    // The item is echoed as typed, before lower-casing.
    ui.showError("Unrecognized cva setting '" + tokens[2] +
                 "': pcs, permutations, priors or seed. See 'help set cva'.");
  }
}

}  // namespace talvex
