/*
 * Draws the allometry of the last fitted model as an SVG figure: the first size covariate against
 * the common-slope regression score, one marker per object in its group's style. Small insets show
 * the configurations at the smallest and largest sizes, and a legend is added when the model's
 * first factor has several levels. The figure is written through an export file, and only after
 * the model results, a size covariate and a slope have all been found.
 */
#include "analysis/plot/allometry_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "analysis/model/model_analysis.h"
#include "analysis/plot/svg_canvas.h"
#include "core/context.h"
#include "data/data_set.h"
#include "files/export/export_output.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// The plot area and the insets, in figure units.
constexpr double kLeft = 64.0;
constexpr double kTop = 20.0;
constexpr double kWidth = 316.0;
constexpr double kHeight = 316.0;
constexpr double kInset = 78.0;
// The plot area spans 64 to 380 across a 420-unit square, leaving 84 units below it for tick
// labels and the axis title.
constexpr double kFigure = 420.0;
constexpr double kPrintedMm = 85.0;

// A round step for about five ticks over the range.
double tickStep(double range) {
  // Ranges of zero or NaN get a step of 1. Otherwise, for a range of 7.3, raw is 1.46, power is 1
  // and the step is 2.
  if (!(range > 0.0)) return 1.0;
  const double raw = range / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= raw) return factor * power;
  }
  // Reached when raw lies above 5 times its power; for example, raw 7 gives a step of 10.
  return 10.0 * power;
}

std::string tickText(double value, double step) {
  // A step of 0.05 gives floor(-1.30) = -2, so two decimals; steps of 1 or more give none.
  const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step))));
  char text[32];
  // Ticks built by repeated addition can land near -1e-17 instead of 0, and would print as "-0.00"
  // without this.
  std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value) < step / 2 ? 0.0 : value);
  return text;
}

// The axes' data ranges, widened by 5% on every side.
struct Axis {
  double low = 0.0;
  double high = 1.0;
  Axis(const std::vector<double>& values) {
    low = *std::min_element(values.begin(), values.end());
    high = *std::max_element(values.begin(), values.end());
    double pad = 0.05 * (high - low);
    // A constant axis is padded by 5% of its magnitude (2 gives 1.9 to 2.1), and by a tiny floor
    // at zero, so fraction() never divides by zero.
    if (!(pad > 0.0)) pad = std::max(1e-12, std::fabs(low) * 0.05 + 1e-12);
    low -= pad;
    high += pad;
  }
  double fraction(double value) const { return (value - low) / (high - low); }
};

// A configuration drawn small in a box: its landmarks seen from above, joined by the data's
// plot links.
void drawInset(SvgCanvas& canvas, const std::vector<double>& shape, int dimension,
               const std::vector<PlotLink>& links, double left, double top,
               const std::string& label) {
  std::vector<Pixel> points;
  // The bounding box uses only the first two coordinates of each point; a third is ignored, which
  // gives the view from above.
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (std::size_t k = 0; k + static_cast<std::size_t>(dimension) <= shape.size();
       k += static_cast<std::size_t>(dimension)) {
    x0 = std::min(x0, shape[k]);
    x1 = std::max(x1, shape[k]);
    y0 = std::min(y0, shape[k + 1]);
    y1 = std::max(y1, shape[k + 1]);
  }
  const double extent = std::max(x1 - x0, y1 - y0);
  // The larger extent fills 66 of the box's 78 units, which keeps 6 units of margin on each side
  // and the aspect ratio.
  const double scale = extent > 0.0 ? (kInset - 12.0) / extent : 1.0;
  const double cx = left + kInset / 2;
  const double cy = top + kInset / 2;
  for (std::size_t k = 0; k + static_cast<std::size_t>(dimension) <= shape.size();
       k += static_cast<std::size_t>(dimension)) {
    points.push_back(
        {cx + (shape[k] - (x0 + x1) / 2) * scale, cy - (shape[k + 1] - (y0 + y1) / 2) * scale});
  }
  canvas.rectangle(left, top, kInset, kInset, "#b0b0b0");
  for (const PlotLink& link : links) {
    // Link ends are 1-based landmark numbers. Links with an end outside the drawn points are
    // skipped.
    const auto a = static_cast<std::size_t>(link.first - 1);
    const auto b = static_cast<std::size_t>(link.second - 1);
    if (link.first < 1 || a >= points.size() || b >= points.size()) continue;
    canvas.line(points[a], points[b], "#000000", 1.0);
  }
  for (const Pixel& p : points) canvas.circle(p, 1.6, "#000000");
  canvas.text({left + kInset / 2, top + kInset + 12.0}, label, 10.0, "middle");
}

}  // namespace

bool plotAllometry(Context& context, const std::string& fileName) {
  UiHooks& ui = context.ui;
  const mModelClass* model = analysisIn<mModelClass>(context);
  const ModelResults* results = model != nullptr ? model->results() : nullptr;
  if (results == nullptr) {
    ui.showError("No model results: fit one first, e.g. model shape ~ log(CSize) * species.");
    return false;
  }
  const ModelDesign& design = results->design;
  const ModelVariable* size = nullptr;
  const ModelVariable* groups = nullptr;
  // Size is the first non-factor variable and groups the first factor; any later ones are ignored.
  for (const ModelVariable& variable : design.variables) {
    if (!variable.factor && size == nullptr) size = &variable;
    if (variable.factor && groups == nullptr) groups = &variable;
  }
  if (size == nullptr) {
    ui.showError("The model has no size covariate: plot allometry needs one, e.g. model shape ~");
    ui.showText(" log(CSize) * species.");
    return false;
  }
  Allometry allometry;
  // Without a factor, an empty level list is passed.
  const std::vector<int> none;
  if (!commonAllometry(results->fit, size->value, groups != nullptr ? groups->level : none,
                       allometry)) {
    ui.showError(size->name + " does not vary within the groups: there is no slope to draw.");
    return false;
  }

  SvgCanvas canvas(kFigure, kFigure, kPrintedMm);
  const Axis xAxis(size->value);
  const Axis yAxis(allometry.score);
  // Maps data values into the plot area, inverting y so that larger scores sit higher.
  auto at = [&](double x, double y) {
    return Pixel{kLeft + xAxis.fraction(x) * kWidth, kTop + (1.0 - yAxis.fraction(y)) * kHeight};
  };
  canvas.rectangle(kLeft, kTop, kWidth, kHeight, "#000000");
  const double bottom = kTop + kHeight;
  const double xStep = tickStep(xAxis.high - xAxis.low);
  // Ticks start at the first multiple of the step at or above the padded low end.
  for (double t = std::ceil(xAxis.low / xStep) * xStep; t <= xAxis.high; t += xStep) {
    const Pixel p = at(t, yAxis.low);
    canvas.line({p.x, bottom}, {p.x, bottom + 4}, "#000000", 1.0);
    canvas.text({p.x, bottom + 16}, tickText(t, xStep), 11.0, "middle");
  }
  const double yStep = tickStep(yAxis.high - yAxis.low);
  for (double t = std::ceil(yAxis.low / yStep) * yStep; t <= yAxis.high; t += yStep) {
    const Pixel p = at(xAxis.low, t);
    canvas.line({kLeft - 4, p.y}, {kLeft, p.y}, "#000000", 1.0);
    canvas.text({kLeft - 6, p.y + 4}, tickText(t, yStep), 11.0, "end");
  }
  canvas.text({kLeft + kWidth / 2, bottom + 36}, size->name, 13.0, "middle");
  canvas.text({16, kTop + kHeight / 2}, "Regression score (common slope)", 13.0, "middle", true);

  const int groupCount = groups != nullptr ? static_cast<int>(groups->levelNames.size()) : 1;
  // Above 200 objects, markers become translucent so that overlapping ones show density.
  const double opacity = results->fit.n > 200 ? 0.35 : 1.0;
  for (int i = 0; i < results->fit.n; ++i) {
    // Without groups, every object takes group 0's style.
    const int g = groups != nullptr ? groups->level[static_cast<std::size_t>(i)] : 0;
    const GroupStyle style = groupStyle(g);
    canvas.marker(
        at(size->value[static_cast<std::size_t>(i)], allometry.score[static_cast<std::size_t>(i)]),
        3.0, style.colour, style.marker, opacity);
  }
  const std::vector<PlotLink> links =
      context.options.dataSet ? context.options.dataSet->plotLinks : std::vector<PlotLink>{};
  drawInset(canvas, allometry.smallest, results->dimension, links, kLeft + 6, kTop + 6, "smallest");
  // Scores rise with size, so the upper left and lower right corners stay clear.
  drawInset(canvas, allometry.largest, results->dimension, links, kLeft + kWidth - kInset - 6,
            kTop + kHeight - kInset - 20, "largest");
  if (groups != nullptr && groupCount > 1) {
    // A column of marks with the levels' names right of the plot.
    const double left = canvas.width() + 4.0;
    std::size_t longest = 0;
    for (int g = 0; g < groupCount; ++g) {
      const std::string& label = groups->levelNames[static_cast<std::size_t>(g)];
      const GroupStyle style = groupStyle(g);
      const double y = 40.0 + 16.0 * g;
      canvas.marker({left + 8, y - 4}, 4.0, style.colour, style.marker);
      canvas.text({left + 22, y}, label, 12.0, "start");
      longest = std::max(longest, label.size());
    }
    // The width is estimated at about 7 units per character of the longest level name, and the
    // height at 16 units per row.
    canvas.extend(left + 30.0 + 7.0 * static_cast<double>(longest), 50.0 + 16.0 * groupCount);
  }
  ExportFile file;
  // Nothing is written, and false is returned, when the file cannot be opened or committed.
  if (!file.open(context, fileName, false)) return false;
  file.text() = canvas.document();
  if (!file.commit(ui)) return false;
  ui.showText(" Figure saved to " + fileName + ".");
  return true;
}

}  // namespace talvex
