#pragma once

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
