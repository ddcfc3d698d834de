/*
 * Draws the canonical variates figure from stored CVA results. plotCva checks that results exist
 * and that the requested axes are valid. With a single canonical axis it hands over to histograms,
 * which bins every score on shared bins and draws each group's bar outline. Otherwise it collects
 * two axes' scores by group, adds each group's confidence ellipse of the mean and frames all of
 * them together for drawGroupScatter. Both paths end in writeSvgFigure.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/cva/cva_analysis.h"
#include "analysis/plot/plot_figures.h"
#include "core/context.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Points per group ellipse, passed to confidenceEllipse.
constexpr int kEllipseSegments = 90;
// Histogram bars: about the square root of the objects, within these bounds.
constexpr int kFewestBins = 5;
constexpr int kMostBins = 30;

// Labels axis cv (counted from 1) with its eigenvalue's share of the summed eigenvalues:
// eigenvalues 3 and 1 give "CV1 (75.0%)".
std::string axisLabel(const CvaResults& results, int cv) {
  double total = 0.0;
  for (double value : results.fit.eigenvalues) total += value;
  char text[64];
  std::snprintf(text, sizeof text, "CV%d (%.1f%%)", cv,
                100.0 * results.fit.eigenvalues[static_cast<std::size_t>(cv - 1)] / total);
  return text;
}

// Two groups have one canonical axis: each group's scores as a histogram (the outline of its
// bars), the groups overlaid on common bins.
bool histograms(Context& context, const std::string& fileName, const CvaResults& results) {
  // The range starts from object 0, so at least one object is needed.
  const int n = results.objects();
  double low = results.fit.score(0, 0), high = low;
  for (int i = 1; i < n; ++i) {
    low = std::min(low, results.fit.score(i, 0));
    high = std::max(high, results.fit.score(i, 0));
  }
  // For 40 objects, sqrt gives 6.32, rounded up to 7 bins. For 10 objects, 4 is raised to 5. For
  // 1000 objects, 32 is cut to 30.
  const int bins = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))),
                              kFewestBins, kMostBins);
  // Equal scores get a unit span, so the bin width and the x mapping never divide by zero.
  const double span = high > low ? high - low : 1.0;
  const double width = span / bins;
  std::vector<std::vector<int>> counts(static_cast<std::size_t>(results.groups()),
                                       std::vector<int>(static_cast<std::size_t>(bins), 0));
  // Starting at 1 keeps the y mapping finite when no bin is filled.
  int tallest = 1;
  for (int i = 0; i < n; ++i) {
    // The highest score falls exactly at index bins and is kept in the last bin. With low 0, high
    // 10 and 5 bins the width is 2, and a score of 10 gives 5, clamped to 4.
    const int bin = std::min(bins - 1, static_cast<int>((results.fit.score(i, 0) - low) / width));
    int& count = counts[static_cast<std::size_t>(results.input.group[static_cast<std::size_t>(i)])]
                       [static_cast<std::size_t>(bin)];
    tallest = std::max(tallest, ++count);
  }
  SvgCanvas canvas(kFigureSize, kFigureSize, kPrintedWidthMm);
  const double left = kPcaAreaLeft, top = kPcaAreaTop, size = kPcaAreaSize;
  const double bottom = top + size;
  canvas.rectangle(left, top, size, size, "#000000");
  auto x = [&](double value) { return left + size * (value - low) / span; };
  // The tallest bar reaches 95% of the area's height.
  auto y = [&](double count) { return bottom - 0.95 * size * count / tallest; };
  const double step = axisStep(span);
  // Ticks start at the first multiple of step at or above low. The small tolerance keeps a tick at
  // high despite rounding in the repeated additions.
  for (double t = std::ceil(low / step) * step; t <= high + 1e-12 * span; t += step) {
    canvas.line({x(t), bottom}, {x(t), bottom + 4}, "#000000", 1.0);
    canvas.text({x(t), bottom + 16}, axisNumberText(t, step), 11.0, "middle");
  }
  // Counts are whole numbers, so a fractional step becomes 1: axisStep(1) is 0.2, which truncates
  // to 0 and is raised to 1.
  const int countStep = std::max(1, static_cast<int>(axisStep(tallest)));
  for (int c = 0; c <= tallest; c += countStep) {
    canvas.line({left - 4, y(c)}, {left, y(c)}, "#000000", 1.0);
    canvas.text({left - 6, y(c) + 4}, std::to_string(c), 11.0, "end");
  }
  canvas.text({left + size / 2, bottom + 36}, axisLabel(results, 1), 13.0, "middle");
  canvas.text({18, top + size / 2}, "Objects", 13.0, "middle", true);
  for (int g = 0; g < results.groups(); ++g) {
    const GroupStyle style = groupStyle(g);
    // Each outline starts on the baseline at low, runs along each bin's top and drops back at
    // high, so an empty bin lies on the baseline.
    std::vector<Pixel> outline{{x(low), bottom}};
    for (int b = 0; b < bins; ++b) {
      const double height = y(counts[static_cast<std::size_t>(g)][static_cast<std::size_t>(b)]);
      outline.push_back({x(low + b * width), height});
      outline.push_back({x(low + (b + 1) * width), height});
    }
    outline.push_back({x(high), bottom});
    canvas.polyline(outline, false, style.colour, 1.5, style.dashed);
  }
  drawLegend(canvas, results.groupLabels);
  return writeSvgFigure(context, fileName, canvas);
}

}  // namespace

// cvX and cvY count from 1; 0 means the axis was not given.
bool plotCva(Context& context, const std::string& fileName, int cvX, int cvY) {
  const CvaResults* results = cvaResults(context);
  if (results == nullptr) {
    context.ui.showError("No CVA results. Run cva first.");
    return false;
  }
  const int axes = results->fit.axes();
  // One axis allows only the default call or axis 1.
  if (axes == 1) {
    if (cvX > 1 || cvY > 1) {
      context.ui.showError("There is one canonical axis: plot cva FILE.svg draws it.");
      return false;
    }
    return histograms(context, fileName, *results);
  }
  // With no axes given, the first two are plotted; giving only the first axis is refused.
  if (cvX == 0) {
    cvX = 1;
    cvY = 2;
  } else if (cvY == 0) {
    context.ui.showError("Give two axes, as in plot cva cva.svg 1 3.");
    return false;
  }
  for (int cv : {cvX, cvY}) {
    if (cv > axes) {
      context.ui.showError("Axis " + std::to_string(cv) + " is beyond the " + std::to_string(axes) +
                           " canonical axes.");
      return false;
    }
  }
  if (cvX == cvY) {
    context.ui.showError("Choose two different axes.");
    return false;
  }
  GroupScatter scatter;
  // One point list per group, indexed by each object's input.group.
  scatter.groups.resize(static_cast<std::size_t>(results->groups()));
  std::vector<PlanePoint> all;
  for (int i = 0; i < results->objects(); ++i) {
    const PlanePoint p{results->fit.score(i, cvX - 1), results->fit.score(i, cvY - 1)};
    scatter.groups[static_cast<std::size_t>(results->input.group[static_cast<std::size_t>(i)])]
        .push_back(p);
    all.push_back(p);
  }
  for (const auto& members : scatter.groups) {
    // When a group has an ellipse, its points join the frame's points so the ellipse stays inside
    // the plotted area.
    scatter.ellipses.push_back(confidenceEllipse(members, kEllipseSegments, EllipseOf::kMean));
    if (scatter.ellipses.back()) {
      all.insert(all.end(), scatter.ellipses.back()->begin(), scatter.ellipses.back()->end());
    }
  }
  scatter.labels = results->groupLabels;
  scatter.xLabel = axisLabel(*results, cvX);
  scatter.yLabel = axisLabel(*results, cvY);
  double x0, x1, y0, y1;
  boundingBox(all, x0, x1, y0, y1);
  PlotFrame frame(kPcaAreaLeft, kPcaAreaTop, kPcaAreaSize, kPcaAreaSize, x0, x1, y0, y1);
  SvgCanvas canvas(kFigureSize, kFigureSize, kPrintedWidthMm);
  drawGroupScatter(canvas, frame, scatter);
  return writeSvgFigure(context, fileName, canvas);
}

}  // namespace talvex
