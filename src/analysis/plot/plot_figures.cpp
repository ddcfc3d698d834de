/*
 * Writes SVG figures of raw landmark data and of PCA and EFA results, with drawing helpers shared
 * by other figures. Each figure collects plane points in data units, takes their bounding box and
 * builds a PlotFrame that maps them into a square pixel area. It then draws on an SvgCanvas and
 * ends in writeFigure. A Configuration holds one optional point per landmark, so a missing
 * landmark keeps later landmarks' numbers valid for links and labels. PCA figures first pass
 * requirePca and the component checks, then rebuild shapes from configurationAt weight vectors,
 * keeping only x and y. The legend widens the canvas, so it is drawn after the plot.
 */
#include "analysis/plot/plot_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "analysis/efa/efa_analysis.h"
#include "analysis/pca/pca_analysis.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "data/landmark_matrix.h"
#include "files/export/export_output.h"
#include "numeric/thin_plate_spline.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

using Configuration = std::vector<std::optional<PlanePoint>>;

// Two figure widths side by side, for the two panels of plotShapes.
constexpr double kWideFigure = 2 * kFigureSize;
constexpr int kEllipseSegments = 90;
constexpr std::string_view kMinusColour = "#0072b2";
constexpr std::string_view kPlusColour = "#d55e00";

// Puts the whole SVG document in the export file and commits it. It reports the saved file only
// when both the open and the commit succeed, and returns false otherwise.
bool writeFigure(Context& context, const std::string& fileName, const SvgCanvas& canvas) {
  ExportFile file;
  if (!file.open(context, fileName, false)) return false;
  file.text() = canvas.document();
  if (!file.commit(context.ui)) return false;
  context.ui.showText(" Figure saved to " + fileName + ".");
  return true;
}

// An object's landmarks seen from above (x and y); missing landmarks are absent.
Configuration landmarksOf(const DataObject& object) {
  // A missing landmark is stored as nullopt rather than skipped, so index i stays landmark i + 1.
  Configuration points;
  for (const Point& p : object.points.items) {
    if (!pointPresent(p, 2)) {
      points.push_back(std::nullopt);
    } else {
      points.push_back(PlanePoint{p.coords[0], p.coords[1]});
    }
  }
  return points;
}

// A configuration of `dimension` values per landmark, seen from above.
Configuration configurationFrom(const std::vector<double>& values, int dimension) {
  // Only the first two of each landmark's values are kept, and an incomplete trailing group is
  // dropped: dimension 3 with 7 values gives two points.
  Configuration points;
  for (std::size_t i = 0; i + static_cast<std::size_t>(dimension) <= values.size();
       i += static_cast<std::size_t>(dimension)) {
    points.push_back(PlanePoint{values[i], values[i + 1]});
  }
  return points;
}

// Appends only the present points, for bounding boxes.
void collect(const Configuration& configuration, std::vector<PlanePoint>& into) {
  for (const auto& p : configuration) {
    if (p) into.push_back(*p);
  }
}

// Link ends are landmark numbers counted from 1. A link is skipped when an end is out of range or
// missing.
void drawLinks(SvgCanvas& canvas, const PlotFrame& frame, const Configuration& points,
               const std::vector<PlotLink>& links, std::string_view colour, double width,
               bool dashed = false, double opacity = 1.0) {
  for (const PlotLink& link : links) {
    std::size_t a = static_cast<std::size_t>(link.first - 1);
    std::size_t b = static_cast<std::size_t>(link.second - 1);
    if (link.first < 1 || a >= points.size() || b >= points.size()) continue;
    if (!points[a] || !points[b]) continue;
    canvas.line(frame.at(*points[a]), frame.at(*points[b]), colour, width, dashed, opacity);
  }
}

// The last `semilandmarks` points are drawn as small open circles.
void drawPoints(SvgCanvas& canvas, const PlotFrame& frame, const Configuration& points,
                std::string_view colour, double radius, int marker = 0, double opacity = 1.0,
                int semilandmarks = 0) {
  // The min keeps the index from going below zero when semilandmarks exceeds the point count. With
  // 10 points and 3 semilandmarks, indices 7 to 9 become rings.
  const std::size_t firstSemilandmark =
      points.size() - std::min(points.size(), static_cast<std::size_t>(semilandmarks));
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) continue;
    if (i >= firstSemilandmark) {
      canvas.ring(frame.at(*points[i]), radius * 0.6, colour, opacity);
    } else {
      canvas.marker(frame.at(*points[i]), radius, colour, marker, opacity);
    }
  }
}

// An object's primary curves seen from above.
std::vector<std::vector<PlanePoint>> curvesOf(const DataObject& object) {
  // Missing curves and curves with fewer than two coordinates are skipped, as are curves with no
  // points.
  std::vector<std::vector<PlanePoint>> curves;
  for (const Curve& curve : object.curves.items) {
    if (curve.missing || curve.dimension < 2) continue;
    std::vector<PlanePoint> points;
    for (long i = 0; i < curve.pointCount(); ++i) {
      points.push_back(PlanePoint{curve.point(i)[0], curve.point(i)[1]});
    }
    if (!points.empty()) curves.push_back(std::move(points));
  }
  return curves;
}

// A column of marks with their labels to the right of the figure, which widens (and, for many
// groups, lengthens) to hold it: the legend never covers the plot.
void legend(SvgCanvas& canvas, const std::vector<std::string>& labels,
            const std::vector<GroupStyle>& styles) {
  // The column starts just right of the canvas's current width. The extent is estimated at 7 units
  // per character of the longest label plus 30. For example, 3 rows with a 10-character longest
  // label add 104 units of width and need 98 units of height. styles must have an entry for every
  // label.
  const double left = canvas.width() + 4.0;
  constexpr double kTop = 40.0;
  constexpr double kRow = 16.0;
  std::size_t longest = 0;
  for (const std::string& label : labels) longest = std::max(longest, label.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const double y = kTop + kRow * static_cast<double>(i);
    const GroupStyle& style = styles[i];
    if (style.dashed) canvas.line({left, y - 4}, {left + 16, y - 4}, style.colour, 1.2, true);
    canvas.marker({left + 8, y - 4}, 4.0, style.colour, style.marker);
    canvas.text({left + 22, y}, labels[i], 12.0, "start");
  }
  canvas.extend(left + 30.0 + 7.0 * static_cast<double>(longest),
                kTop + kRow * static_cast<double>(labels.size()) + 10.0);
}

// Marks of more than this many points are drawn see-through, so that crowds show their density.
constexpr std::size_t kOpaquePointLimit = 200;
constexpr double kCrowdOpacity = 0.35;

// 200 points or fewer are opaque; 201 points draw at 0.35.
double opacityFor(std::size_t points) {
  return points > kOpaquePointLimit ? kCrowdOpacity : 1.0;
}

// Each landmark's number beside it.
void drawNumbers(SvgCanvas& canvas, const PlotFrame& frame, const Configuration& points) {
  // Each number is offset 4 pixels up and right. A missing landmark gets no number, but the others
  // keep theirs.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) continue;
    Pixel p = frame.at(*points[i]);
    canvas.text({p.x + 4, p.y - 4}, std::to_string(i + 1), 10.0, "start");
  }
}

// "2", "-1.5", "0.25": the shortest form of a figure's setting.
std::string shortNumber(double value) {
  // %g gives at most six significant digits with no trailing zeros.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// Values within a billionth of a step are printed as 0, so a tick reached by repeated additions,
// such as a tiny residue near zero, does not show in exponent form.
std::string numberText(double value, double step) {
  if (std::fabs(value) < step * 1e-9) value = 0.0;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

// Aims at about five intervals, rounding range/5 to 1, 2, 5 or 10 times a power of ten. Range 37
// gives a raw 7.4, hence step 5; range 0.9 gives 0.18, hence 0.2. A range that is not positive
// gives 1.
double niceStep(double range) {
  if (!(range > 0.0)) return 1.0;
  double raw = range / 5.0;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  double fraction = raw / power;
  double nice = fraction < 1.5 ? 1.0 : fraction < 3.5 ? 2.0 : fraction < 7.5 ? 5.0 : 10.0;
  return nice * power;
}

// " (x3)" when the deformation is magnified, else nothing.
std::string magnificationNote(const PlotOptions& options) {
  // Compares exactly with 1.0, so any other magnification is noted.
  return options.magnification == 1.0 ? "" : " (x" + shortNumber(options.magnification) + ")";
}

std::string percentText(double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.1f%%", value);
  return buffer;
}

// Uses the stored label, or "Group g+1" when it is absent or empty.
std::string groupName(const PcaResults& results, int g) {
  if (static_cast<std::size_t>(g) < results.groupLabels.size() &&
      !results.groupLabels[static_cast<std::size_t>(g)].empty()) {
    return results.groupLabels[static_cast<std::size_t>(g)];
  }
  return "Group " + std::to_string(g + 1);
}

// Reports the error itself, so callers only return false on null.
const PcaResults* requirePca(Context& context) {
  const PcaResults* results = pcaResults(context);
  if (results == nullptr) context.ui.showError("No PCA data. Run pca first.");
  return results;
}

// Shapes are drawn from components of landmarks, not of EFA coefficients.
bool requireLandmarkComponents(Context& context, const PcaResults& results) {
  if (!results.fromEfa) return true;
  context.ui.showError(
      "The components are of EFA coefficients: shapes come from landmark components (pca).");
  return false;
}

// Components count from 1 up to the number computed.
bool requireComponent(Context& context, const PcaResults& results, int pc) {
  if (pc >= 1 && pc <= results.components()) return true;
  context.ui.showError("Component " + std::to_string(pc) + " is beyond the " +
                       std::to_string(results.components()) + " computed.");
  return false;
}

// Gives weight value to component pc only, with zeros for the components before it; pc must be at
// least 1.
std::vector<double> weightsFor(int pc, double value) {
  std::vector<double> weights(static_cast<std::size_t>(pc), 0.0);
  weights[static_cast<std::size_t>(pc - 1)] = value;
  return weights;
}

std::string projectionNote(int dimension) {
  return dimension > 2 ? " (x-y projection)" : "";
}

}  // namespace

// One scale serves both axes, so shapes keep their proportions. The larger data extent, padded by
// 10%, fills the smaller side of the area. For a 400-pixel square, x from 0 to 10 and y from 0 to
// 4, the scale is 400/11, about 36.4 pixels per unit, centred on (5, 2).
PlotFrame::PlotFrame(double left, double top, double width, double height, double xMin, double xMax,
                     double yMin, double yMax)
    : left(left), top(top), width(width), height(height) {
  double extent = std::max(xMax - xMin, yMax - yMin);
  // A single point, or points on one spot, get a unit box around them.
  if (!(extent > 0.0)) extent = 1.0;
  double padded = extent * 1.1;
  scale_ = std::min(width, height) / padded;
  centreX_ = (xMin + xMax) / 2;
  centreY_ = (yMin + yMax) / 2;
}

// The box centre maps to the area centre, and y is subtracted because pixel rows grow downward.
Pixel PlotFrame::at(double x, double y) const {
  return {left + width / 2 + scale_ * (x - centreX_), top + height / 2 - scale_ * (y - centreY_)};
}

// The edge values invert at(), so on the shorter data axis they reach beyond the bounding box.
double PlotFrame::xAtLeft() const {
  return centreX_ - width / 2 / scale_;
}
double PlotFrame::xAtRight() const {
  return centreX_ + width / 2 / scale_;
}
double PlotFrame::yAtBottom() const {
  return centreY_ - height / 2 / scale_;
}
double PlotFrame::yAtTop() const {
  return centreY_ + height / 2 / scale_;
}

// points must not be empty, since the first point seeds the extremes.
void boundingBox(const std::vector<PlanePoint>& points, double& xMin, double& xMax, double& yMin,
                 double& yMax) {
  xMin = xMax = points.front().x;
  yMin = yMax = points.front().y;
  for (const PlanePoint& p : points) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
}

// Draws every object's curves, links and landmarks, coloured by group when the data are grouped.
// When every object has the same complete landmarks, it overlays their mean in black and adds a
// legend for grouped data.
bool plotData(Context& context, const std::string& fileName, const PlotOptions& options) {
  UiHooks& ui = context.ui;
  const DataSet& data = *context.options.dataSet;
  std::vector<Configuration> objects;
  std::vector<std::vector<std::vector<PlanePoint>>> curves;
  std::vector<PlanePoint> all;
  for (const auto& object : data.objects) {
    objects.push_back(landmarksOf(*object));
    collect(objects.back(), all);
    curves.push_back(curvesOf(*object));
    for (const auto& curve : curves.back()) all.insert(all.end(), curve.begin(), curve.end());
  }
  // Checked before boundingBox, which needs at least one point.
  if (all.empty()) {
    ui.showError("No landmarks or curves to plot.");
    return false;
  }
  // Opacity follows the total count of present landmarks across all objects, and it also fades
  // their curves and links.
  std::size_t landmarkCount = 0;
  for (const Configuration& c : objects) {
    landmarkCount += static_cast<std::size_t>(
        std::count_if(c.begin(), c.end(), [](const auto& p) { return p.has_value(); }));
  }
  const double opacity = opacityFor(landmarkCount);
  // The mean configuration exists when every object has the same landmarks, all present.
  std::optional<Configuration> mean;
  // Reaching here means some point exists, so there is at least one object and front() is valid.
  std::size_t count = objects.front().size();
  bool complete = count > 0;
  for (const Configuration& c : objects) {
    complete = complete && c.size() == count &&
               std::all_of(c.begin(), c.end(), [](const auto& p) { return p.has_value(); });
  }
  if (complete) {
    std::vector<const DataObject*> members;
    for (const auto& object : data.objects) members.push_back(object.get());
    const LandmarkMean average = landmarkMean(members, data.dimension, static_cast<int>(count));
    Configuration points;
    for (std::size_t i = 0; i < count; ++i) {
      const double* v = average.at(static_cast<int>(i));
      points.push_back(PlanePoint{v[0], v[1]});
    }
    mean = std::move(points);
  }
  double x0, x1, y0, y1;
  boundingBox(all, x0, x1, y0, y1);
  PlotFrame frame(kAreaLeft, kAreaTop, kAreaSize, kAreaSize, x0, x1, y0, y1);
  SvgCanvas canvas(kFigureSize, kFigureSize, kPrintedWidthMm);
  const bool grouped = isGrouped(data);
  // Lines for all objects are drawn in a first pass and marks in a second, so no object's lines
  // cover another's landmarks.
  for (std::size_t k = 0; k < objects.size(); ++k) {
    // Ungrouped data all share style 0.
    const GroupStyle style = groupStyle(grouped ? data.objects[k]->group : 0);
    for (const auto& curve : curves[k]) {
      std::vector<Pixel> pixels;
      for (const PlanePoint& p : curve) pixels.push_back(frame.at(p));
      canvas.polyline(pixels, false, style.colour, 0.8, style.dashed, opacity);
    }
    drawLinks(canvas, frame, objects[k], data.plotLinks, style.colour, 0.8, style.dashed, opacity);
  }
  for (std::size_t k = 0; k < objects.size(); ++k) {
    const GroupStyle style = groupStyle(grouped ? data.objects[k]->group : 0);
    drawPoints(canvas, frame, objects[k], style.colour, 2.5, style.marker, opacity);
    // When curves count as semilandmarks, each curve point is also marked with a ring.
    if (!data.curvesAsSemilandmarks) continue;
    for (const auto& curve : curves[k]) {
      for (const PlanePoint& p : curve) canvas.ring(frame.at(p), 1.5, style.colour, opacity);
    }
  }
  // The mean is drawn last, opaque and heavier, above all objects.
  if (mean) {
    drawLinks(canvas, frame, *mean, data.plotLinks, kMeanColour, 1.8);
    drawPoints(canvas, frame, *mean, kMeanColour, 3.5);
  }
  // Numbers go on the mean when it exists, else on the first object's landmarks.
  if (options.numbers) drawNumbers(canvas, frame, mean ? *mean : objects.front());
  if (grouped) {
    std::vector<std::string> labels;
    std::vector<GroupStyle> styles;
    for (int g = 0; g < groupCount(data); ++g) {
      std::string label = groupLabel(data, g, kGroupLabelCapacity);
      labels.push_back(label.empty() ? "Group " + std::to_string(g + 1) : label);
      styles.push_back(groupStyle(g));
    }
    if (mean) {
      labels.push_back("mean");
      styles.push_back(GroupStyle{kMeanColour, 0, false});
    }
    legend(canvas, labels, styles);
  }
  std::string title = std::to_string(data.objectCount()) + " objects" +
                      (mean ? ", mean in black" : "") + projectionNote(data.dimension);
  canvas.text({kFigureSize / 2, kFigureSize - 16}, title, 13.0, "middle");
  return writeFigure(context, fileName, canvas);
}

// Draws the frame, dashed axes through the origin, ticks and labels. Then come each group's hull
// and ellipse, and over them all markers, with opacity set by the total number of points.
void drawGroupScatter(SvgCanvas& canvas, const PlotFrame& frame, const GroupScatter& scatter) {
  const double left = frame.left;
  const double top = frame.top;
  const double right = frame.left + frame.width;
  const double bottom = frame.top + frame.height;
  canvas.rectangle(left, top, frame.width, frame.height, "#000000");
  // The axes through the origin, where they fall inside the area.
  Pixel origin = frame.at(0.0, 0.0);
  // Origin lines are drawn only when the origin lies strictly inside the area.
  if (origin.x > left && origin.x < right) {
    canvas.line({origin.x, top}, {origin.x, bottom}, "#808080", 0.8, true);
  }
  if (origin.y > top && origin.y < bottom) {
    canvas.line({left, origin.y}, {right, origin.y}, "#808080", 0.8, true);
  }
  // Both axes share one step because the frame has one scale. A visible span of 11 units gives a
  // step of 2.
  double step =
      niceStep(std::max(frame.xAtRight() - frame.xAtLeft(), frame.yAtTop() - frame.yAtBottom()));
  // Ticks fall on multiples of the step inside the visible range. Only the x pixel of at(t, 0) is
  // used here, and only the y pixel below.
  for (double t = std::ceil(frame.xAtLeft() / step) * step; t <= frame.xAtRight(); t += step) {
    Pixel p = frame.at(t, 0.0);
    canvas.line({p.x, bottom}, {p.x, bottom + 4}, "#000000", 1.0);
    canvas.text({p.x, bottom + 16}, numberText(t, step), 11.0, "middle");
  }
  for (double t = std::ceil(frame.yAtBottom() / step) * step; t <= frame.yAtTop(); t += step) {
    Pixel p = frame.at(0.0, t);
    canvas.line({left - 4, p.y}, {left, p.y}, "#000000", 1.0);
    canvas.text({left - 6, p.y + 4}, numberText(t, step), 11.0, "end");
  }
  canvas.text({left + frame.width / 2, bottom + 36}, scatter.xLabel, 13.0, "middle");
  canvas.text({18, top + frame.height / 2}, scatter.yLabel, 13.0, "middle", true);

  std::size_t count = 0;
  for (std::size_t g = 0; g < scatter.groups.size(); ++g) {
    count += scatter.groups[g].size();
    const GroupStyle style = groupStyle(static_cast<int>(g));
    std::string_view colour = style.colour;
    std::vector<PlanePoint> hull = convexHull(scatter.groups[g]);
    // A hull with fewer than three vertices would enclose nothing, so it is not drawn.
    if (hull.size() >= 3) {
      std::vector<Pixel> pixels;
      for (const PlanePoint& p : hull) pixels.push_back(frame.at(p));
      canvas.polyline(pixels, true, colour, 1.0, style.dashed);
    }
    // A group may lack an ellipse, or the ellipse list may be shorter than the groups; either case
    // is skipped.
    if (g < scatter.ellipses.size() && scatter.ellipses[g]) {
      std::vector<Pixel> pixels;
      for (const PlanePoint& p : *scatter.ellipses[g]) pixels.push_back(frame.at(p));
      canvas.polyline(pixels, true, colour, 1.0, true);
    }
  }
  const double opacity = opacityFor(count);
  for (std::size_t g = 0; g < scatter.groups.size(); ++g) {
    const GroupStyle style = groupStyle(static_cast<int>(g));
    for (const PlanePoint& p : scatter.groups[g]) {
      canvas.marker(frame.at(p), 3.0, style.colour, style.marker, opacity);
    }
  }
  if (!scatter.labels.empty()) drawLegend(canvas, scatter.labels);
}

// Styles follow the label's index, matching groupStyle(g) in the scatter.
void drawLegend(SvgCanvas& canvas, const std::vector<std::string>& labels) {
  std::vector<GroupStyle> styles;
  for (std::size_t g = 0; g < labels.size(); ++g) styles.push_back(groupStyle(static_cast<int>(g)));
  legend(canvas, labels, styles);
}

// Exposes the file's private helpers to other figure files, such as the CVA histogram.
std::string axisNumberText(double value, double step) {
  return numberText(value, step);
}

double axisStep(double range) {
  return niceStep(range);
}

bool writeSvgFigure(Context& context, const std::string& fileName, const SvgCanvas& canvas) {
  return writeFigure(context, fileName, canvas);
}

// Refuses equal components, or out-of-range components. It also refuses a shape backdrop from
// EFA-based components. Then it scatters the scores by group with confidence ellipses.
bool plotPca(Context& context, const std::string& fileName, int pcX, int pcY, bool backdrop) {
  const PcaResults* results = requirePca(context);
  if (results == nullptr) return false;
  if (!requireComponent(context, *results, pcX) || !requireComponent(context, *results, pcY)) {
    return false;
  }
  if (pcX == pcY) {
    context.ui.showError("Choose two different components.");
    return false;
  }
  if (backdrop && !requireLandmarkComponents(context, *results)) return false;
  const int n = results->pca.observations;
  // Ungrouped results put every object in group 0.
  const int groups = results->grouped ? static_cast<int>(results->groupLabels.size()) : 1;
  std::vector<std::vector<PlanePoint>> byGroup(static_cast<std::size_t>(std::max(groups, 1)));
  std::vector<PlanePoint> all;
  for (int i = 0; i < n; ++i) {
    PlanePoint p{results->pca.score(i, pcX - 1), results->pca.score(i, pcY - 1)};
    int g = results->objectGroups[static_cast<std::size_t>(i)];
    // Group numbers outside the label list fall back to group 0.
    if (g < 0 || g >= static_cast<int>(byGroup.size())) g = 0;
    byGroup[static_cast<std::size_t>(g)].push_back(p);
    all.push_back(p);
  }
  std::vector<std::optional<std::vector<PlanePoint>>> ellipses;
  for (const auto& members : byGroup) {
    ellipses.push_back(confidenceEllipse(members, kEllipseSegments));
    if (ellipses.back()) all.insert(all.end(), ellipses.back()->begin(), ellipses.back()->end());
  }
  double x0, x1, y0, y1;
  boundingBox(all, x0, x1, y0, y1);
  PlotFrame frame(kPcaAreaLeft, kPcaAreaTop, kPcaAreaSize, kPcaAreaSize, x0, x1, y0, y1);
  SvgCanvas canvas(kFigureSize, kFigureSize, kPrintedWidthMm);

  // The backdrop is drawn before the scatter, so it lies beneath the points.
  if (backdrop) {
    // Shapes at the centres of a 4 x 4 grid of the plane, each scaled to fit its cell.
    const int cells = 4;
    const double cell = kPcaAreaSize / cells;
    std::vector<double> meanValues = results->configurationAt({});
    Configuration meanShape = configurationFrom(meanValues, results->dimension);
    std::vector<PlanePoint> meanPoints;
    collect(meanShape, meanPoints);
    double mx0, mx1, my0, my1;
    boundingBox(meanPoints, mx0, mx1, my0, my1);
    double extent = std::max(mx1 - mx0, my1 - my0);
    // The mean's larger extent fills 75% of a cell.
    double shapeScale = extent > 0.0 ? 0.75 * cell / extent : 1.0;
    const std::vector<PlotLink>& links =
        context.options.dataSet ? context.options.dataSet->plotLinks : std::vector<PlotLink>{};
    for (int row = 0; row < cells; ++row) {
      for (int column = 0; column < cells; ++column) {
        Pixel centre{kPcaAreaLeft + (column + 0.5) * cell, kPcaAreaTop + (row + 0.5) * cell};
        // The cell centre's pixel is turned back into scores: u on component pcX, v on component
        // pcY.
        double u = frame.xAtLeft() + (centre.x - kPcaAreaLeft) / frame.scale();
        double v = frame.yAtTop() - (centre.y - kPcaAreaTop) / frame.scale();
        std::vector<double> weights(static_cast<std::size_t>(std::max(pcX, pcY)), 0.0);
        weights[static_cast<std::size_t>(pcX - 1)] = u;
        weights[static_cast<std::size_t>(pcY - 1)] = v;
        Configuration shape =
            configurationFrom(results->configurationAt(weights), results->dimension);
        // One scale for every cell (the mean's), so that the shapes compare.
        const double side = extent * shapeScale * 1.1;
        PlotFrame fixed(centre.x - side / 2, centre.y - side / 2, side, side, mx0, mx1, my0, my1);
        drawLinks(canvas, fixed, shape, links, kFaintColour, 0.8);
        drawPoints(canvas, fixed, shape, kFaintColour, 1.2);
      }
    }
  }

  auto axisLabel = [&](int pc) {
    // Each axis shows its eigenvalue as a percentage of the total variance.
    double percent = 100.0 * results->pca.eigenvalues[static_cast<std::size_t>(pc - 1)] /
                     results->pca.totalVariance;
    return "PC" + std::to_string(pc) + " (" + percentText(percent) + ")";
  };
  GroupScatter scatter{byGroup, ellipses, {}, axisLabel(pcX), axisLabel(pcY)};
  if (results->grouped) {
    for (int g = 0; g < groups; ++g) scatter.labels.push_back(groupName(*results, g));
  }
  drawGroupScatter(canvas, frame, scatter);
  return writeFigure(context, fileName, canvas);
}

// Draws the shapes at minus and plus options.sd standard deviations along component pc, in two
// panels. Each panel has the mean in a faint colour and arrows from each mean landmark to the
// shape's.
bool plotShapes(Context& context, const std::string& fileName, int pc, const PlotOptions& options) {
  const PcaResults* results = requirePca(context);
  if (results == nullptr || !requireComponent(context, *results, pc) ||
      !requireLandmarkComponents(context, *results)) {
    return false;
  }
  // The shape is linear in the weight: magnifying the deformation is a longer step.
  const double weight = results->standardDeviation(pc) * options.sd * options.magnification;
  const int d = results->dimension;
  Configuration mean = configurationFrom(results->configurationAt({}), d);
  Configuration minus = configurationFrom(results->configurationAt(weightsFor(pc, -weight)), d);
  Configuration plus = configurationFrom(results->configurationAt(weightsFor(pc, weight)), d);
  std::vector<PlanePoint> all;
  collect(mean, all);
  collect(minus, all);
  collect(plus, all);
  // One box covers the mean and both shapes, so both panels share a scale.
  double x0, x1, y0, y1;
  boundingBox(all, x0, x1, y0, y1);
  const std::vector<PlotLink>& links =
      context.options.dataSet ? context.options.dataSet->plotLinks : std::vector<PlotLink>{};
  SvgCanvas canvas(kWideFigure, kFigureSize, 2 * kPrintedWidthMm);
  const std::string name = "PC" + std::to_string(pc);
  for (int panel = 0; panel < 2; ++panel) {
    const Configuration& shape = panel == 0 ? minus : plus;
    std::string_view colour = panel == 0 ? kMinusColour : kPlusColour;
    double left = kAreaLeft + panel * kFigureSize;
    PlotFrame frame(left, kAreaTop, kAreaSize, kAreaSize, x0, x1, y0, y1);
    drawLinks(canvas, frame, mean, links, kFaintColour, 1.2);
    drawPoints(canvas, frame, mean, kFaintColour, 2.5, 0, 1.0, results->semilandmarks);
    drawLinks(canvas, frame, shape, links, colour, 1.5);
    // configurationFrom yields no missing points, so every index here can be dereferenced.
    for (std::size_t i = 0; i < shape.size() && i < mean.size(); ++i) {
      canvas.arrow(frame.at(*mean[i]), frame.at(*shape[i]), colour, 1.0);
    }
    drawPoints(canvas, frame, shape, colour, 3.0, 0, 1.0, results->semilandmarks);
    if (options.numbers) drawNumbers(canvas, frame, mean);
    // Only the plus panel gets a "+" sign, and only for a non-negative sd. With sd 2 and
    // magnification 3 the titles read "PC1 -2 SD (x3)" and "PC1 +2 SD (x3)".
    const std::string at = shortNumber(panel == 0 ? -options.sd : options.sd);
    canvas.text({left + kAreaSize / 2, 26},
                name + " " + (panel == 0 || options.sd < 0 ? "" : "+") + at + " SD" +
                    magnificationNote(options),
                14.0, "middle");
  }
  // x = kFigureSize is the middle of the double-width canvas.
  canvas.text({kFigureSize, kFigureSize - 16},
              "Mean in grey; arrows from the mean" + projectionNote(d), 13.0, "middle");
  return writeFigure(context, fileName, canvas);
}

// Fits a thin-plate spline from the mean landmarks to the shape at options.sd standard deviations.
// It draws a square grid around the mean bent through that spline, with the shape's landmarks over
// it.
bool plotGrid(Context& context, const std::string& fileName, int pc, const PlotOptions& options) {
  const PcaResults* results = requirePca(context);
  if (results == nullptr || !requireComponent(context, *results, pc) ||
      !requireLandmarkComponents(context, *results)) {
    return false;
  }
  if (results->dimension != 2) {
    context.ui.showError("Deformation grids need 2-dimensional landmarks.");
    return false;
  }
  const double weight = results->standardDeviation(pc) * options.sd * options.magnification;
  Configuration mean = configurationFrom(results->configurationAt({}), 2);
  Configuration target = configurationFrom(results->configurationAt(weightsFor(pc, weight)), 2);
  std::vector<PlanePoint> source, goal;
  collect(mean, source);
  collect(target, goal);
  std::vector<double> from, to;
  // Pairs are flattened as x, y per landmark for the spline.
  for (std::size_t i = 0; i < source.size() && i < goal.size(); ++i) {
    from.insert(from.end(), {source[i].x, source[i].y});
    to.insert(to.end(), {goal[i].x, goal[i].y});
  }
  ThinPlateSpline spline;
  // Any outcome other than kOk refuses the figure.
  if (spline.fit(context.ui, from, to, static_cast<int>(from.size() / 2), 2) !=
      ThinPlateSpline::Fit::kOk) {
    context.ui.showError(
        "The mean landmarks do not determine a deformation grid (fewer than 3, repeated or on "
        "one line).");
    return false;
  }
  double x0, x1, y0, y1;
  boundingBox(source, x0, x1, y0, y1);
  double extent = std::max(x1 - x0, y1 - y0);
  const int cells = 16;
  // The grid spans 1.2 times the mean's larger extent: an extent of 10 gives 16 cells of 0.75,
  // starting 6 units below the box centre.
  const double step = extent * 1.2 / cells;
  const double gx0 = (x0 + x1) / 2 - step * cells / 2;
  const double gy0 = (y0 + y1) / 2 - step * cells / 2;
  const int samples = 4;  // per cell along each line, so that the bending shows
  auto map = [&spline](double x, double y) {
    const double in[2] = {x, y};
    double out[2];
    spline.map(in, out);
    return PlanePoint{out[0], out[1]};
  };
  std::vector<std::vector<PlanePoint>> lines;
  for (int i = 0; i <= cells; ++i) {
    std::vector<PlanePoint> across, down;
    // Each line has cells * samples + 1 points, 65 here, so curvature between grid crossings
    // shows.
    for (int s = 0; s <= cells * samples; ++s) {
      double t = static_cast<double>(s) / samples * step;
      across.push_back(map(gx0 + t, gy0 + i * step));
      down.push_back(map(gx0 + i * step, gy0 + t));
    }
    lines.push_back(std::move(across));
    lines.push_back(std::move(down));
  }
  // The frame covers the shape's landmarks and the bent grid, not the mean.
  std::vector<PlanePoint> all = goal;
  for (const auto& l : lines) all.insert(all.end(), l.begin(), l.end());
  boundingBox(all, x0, x1, y0, y1);
  PlotFrame frame(kAreaLeft, kAreaTop, kAreaSize, kAreaSize, x0, x1, y0, y1);
  SvgCanvas canvas(kFigureSize, kFigureSize, kPrintedWidthMm);
  for (const auto& l : lines) {
    std::vector<Pixel> pixels;
    for (const PlanePoint& p : l) pixels.push_back(frame.at(p));
    canvas.polyline(pixels, false, "#808080", 0.7);
  }
  const std::vector<PlotLink>& links =
      context.options.dataSet ? context.options.dataSet->plotLinks : std::vector<PlotLink>{};
  drawLinks(canvas, frame, target, links, kPlusColour, 1.5);
  drawPoints(canvas, frame, target, kPlusColour, 3.0, 0, 1.0, results->semilandmarks);
  canvas.text({kFigureSize / 2, kFigureSize - 16},
              "Mean to PC" + std::to_string(pc) + " " + (options.sd < 0 ? "" : "+") +
                  shortNumber(options.sd) + " SD" + magnificationNote(options) +
                  " (thin-plate spline)",
              13.0, "middle");
  return writeFigure(context, fileName, canvas);
}

// Draws the EFA mean outlines from the first curve of each mean object. The last object is the
// grand mean, drawn black and, when there are group means, dashed beneath them.
bool plotOutlines(Context& context, const std::string& fileName) {
  const DataSet* meanOutlines = efaMeanOutlines(context);
  if (meanOutlines == nullptr) {
    context.ui.showError("No EFA outlines. Run efa first.");
    return false;
  }
  const DataSet& means = *meanOutlines;
  const int count = means.objectCount();
  std::vector<Configuration> outlines;
  std::vector<PlanePoint> all;
  for (int k = 1; k <= count; ++k) {
    Configuration outline;
    const DataObject& object = *means.objectAt(k);
    if (!object.curves.items.empty()) {
      const Curve& curve = object.curves.items.front();
      for (long i = 0; i < curve.pointCount(); ++i) {
        if (curve.dimension >= 2)
          outline.push_back(PlanePoint{curve.point(i)[0], curve.point(i)[1]});
      }
    }
    collect(outline, all);
    outlines.push_back(std::move(outline));
  }
  // Means without two-dimensional curve points leave nothing to frame.
  if (all.empty()) {
    context.ui.showError("No EFA outlines. Run efa first.");
    return false;
  }
  double x0, x1, y0, y1;
  boundingBox(all, x0, x1, y0, y1);
  PlotFrame frame(kAreaLeft, kAreaTop, kAreaSize, kAreaSize, x0, x1, y0, y1);
  SvgCanvas canvas(kFigureSize, kFigureSize, kPrintedWidthMm);
  // The last mean is the grand mean; with groups it is drawn dashed under the group means.
  const bool grouped = count > 1;
  std::vector<std::string> labels;
  std::vector<GroupStyle> styles;
  // Drawing from the last object down puts the grand mean first, under the group outlines.
  for (int k = count; k >= 1; --k) {
    bool grand = k == count;
    const GroupStyle style = grand ? GroupStyle{kMeanColour, 0, grouped} : groupStyle(k - 1);
    std::vector<Pixel> pixels;
    // Outlines hold only present points, so each can be dereferenced.
    for (const auto& p : outlines[static_cast<std::size_t>(k - 1)]) pixels.push_back(frame.at(*p));
    canvas.polyline(pixels, true, style.colour, grand ? 1.2 : 1.8, style.dashed);
  }
  // Legend rows run in object order, so the grand mean comes last.
  for (int k = 1; k <= count; ++k) {
    // The groups' own labels name their means; an unlabelled group keeps the mean's name.
    const std::size_t g = static_cast<std::size_t>(k - 1);
    const bool labelled = g < means.groupLabels.size() && !means.groupLabels[g].empty();
    labels.push_back(labelled ? means.groupLabels[g] : means.objectAt(k)->label);
    styles.push_back(k == count ? GroupStyle{kMeanColour, 0, grouped} : groupStyle(k - 1));
  }
  // A lone grand mean needs no legend.
  if (grouped) legend(canvas, labels, styles);
  canvas.text({kFigureSize / 2, kFigureSize - 16},
              "Mean outlines from EFA" + projectionNote(means.dimension), 13.0, "middle");
  return writeFigure(context, fileName, canvas);
}

}  // namespace talvex
