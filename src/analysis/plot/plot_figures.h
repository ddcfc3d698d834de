#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/plot/plot_geometry.h"
#include "analysis/plot/svg_canvas.h"

namespace talvex {

struct Context;

// Where a figure's data land: a box of data coordinates drawn into an area of the figure with
// one scale for both axes (shapes and morphospaces keep their proportions), the box widened by
// 5% of its larger side on every side and centred in the area; y points up.
class PlotFrame {
 public:
  PlotFrame(double left, double top, double width, double height, double xMin, double xMax,
            double yMin, double yMax);
  Pixel at(double x, double y) const;
  Pixel at(PlanePoint p) const { return at(p.x, p.y); }
  double scale() const { return scale_; }
  // The data coordinates at the area's edges.
  double xAtLeft() const;
  double xAtRight() const;
  double yAtBottom() const;
  double yAtTop() const;

  double left, top, width, height;

 private:
  double centreX_, centreY_, scale_;
};

// The data box of a set of points (at least one).
void boundingBox(const std::vector<PlanePoint>& points, double& xMin, double& xMax, double& yMin,
                 double& yMax);

// The options of plot data, shapes and grid: the deformation's magnification (mag=F), the
// point along the component in standard deviations (sd=VALUE) and landmark numbers (numbers).
struct PlotOptions {
  double magnification = 1.0;
  double sd = 2.0;
  bool numbers = false;
};

// The figures of the plot command. Each writes one SVG file through the export file policy
// (the file-mode question, a safe write) and reports " Figure saved to FILE."; false, having
// said why, when there is nothing to draw or the file cannot be written.
bool plotData(Context& context, const std::string& fileName, const PlotOptions& options = {});
bool plotPca(Context& context, const std::string& fileName, int pcX, int pcY, bool backdrop);
bool plotShapes(Context& context, const std::string& fileName, int pc,
                const PlotOptions& options = {});
bool plotGrid(Context& context, const std::string& fileName, int pc,
              const PlotOptions& options = {});
bool plotOutlines(Context& context, const std::string& fileName);
// The canonical variate scores on axes X and Y (0 0: 1 and 2) with the groups' hulls and the
// 95% confidence ellipses of their means; with one axis (two groups) a histogram per group.
bool plotCva(Context& context, const std::string& fileName, int cvX, int cvY);

// Scores by group, as the pca and cva figures draw them: the frame's box, dashed axes through
// the origin, tick numbers and axis labels, each group's convex hull and ellipse (dashed), the
// points (see-through in crowds) and, when labels are given, the legend.
struct GroupScatter {
  std::vector<std::vector<PlanePoint>> groups;
  std::vector<std::optional<std::vector<PlanePoint>>> ellipses;
  std::vector<std::string> labels;
  std::string xLabel;
  std::string yLabel;
};
void drawGroupScatter(SvgCanvas& canvas, const PlotFrame& frame, const GroupScatter& scatter);
// The groups' legend right of the figure, in the groups' styles.
void drawLegend(SvgCanvas& canvas, const std::vector<std::string>& labels);
// Round steps for an axis of this range and the numbers written at them.
double axisStep(double range);
std::string axisNumberText(double value, double step);
// Writes the figure through the export file policy and reports " Figure saved to FILE.".
bool writeSvgFigure(Context& context, const std::string& fileName, const SvgCanvas& canvas);

// The layout every single-panel figure uses (figure units); tests and the help rely on it.
inline constexpr double kFigureSize = 400.0;
inline constexpr double kPrintedWidthMm = 85.0;
inline constexpr double kAreaLeft = 40.0;
inline constexpr double kAreaTop = 40.0;
inline constexpr double kAreaSize = 320.0;
// The morphospace leaves room for the axis labels and tick numbers.
inline constexpr double kPcaAreaLeft = 70.0;
inline constexpr double kPcaAreaTop = 40.0;
inline constexpr double kPcaAreaSize = 290.0;

}  // namespace talvex
