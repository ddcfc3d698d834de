// The figures' documents read as text: what the plot options and the group styles put there.
// Where marks land on the page is checked by rendering (plot_render_test.cpp).
#include "analysis/plot/plot_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::ScratchDirectory;
using testing::TestContext;

class PlotFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    t_.options().dtaDir = scratch_.path();
    t_.options().fileMode = FileMode::kOverwrite;
    t_.options().askToReplace = false;
    t_.options().dataSet = std::make_unique<DataSet>();
  }

  DataObject& addObject(const std::vector<double>& xy) {
    DataObject* object = t_.options().dataSet->addObject(t_.context, "", false);
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) object->addPoint(t_.ui(), "", &xy[i], false);
    return *object;
  }

  // Runs the plot command and returns the document it saved ("" when it saved none).
  std::string plot(const std::string& command, const std::string& name) {
    t_.frontEnd.clear();
    dispatchCommand(t_.context, command);
    return t_.frontEnd.errors.empty() ? testing::readFile(scratch_.file(name)) : "";
  }

  static double viewWidth(const std::string& svg) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(svg, m, std::regex("viewBox=\"0 0 ([0-9.]+) ")));
    return m.empty() ? 0.0 : std::stod(m[1]);
  }

  ScratchDirectory scratch_;
  TestContext t_;
};

// Fourteen groups: twelve colours, then the first colours again with another mark and dashed
// links; the legend stands right of the 400-unit plot, which widens to hold it.
TEST_F(PlotFigures, ManyGroupsGetTwelveColoursThenShapesAndAWideningLegend) {
  for (int k = 0; k < 14; ++k) addObject({0.0 + k, 0.0, 1.0 + k, 2.0});
  std::vector<std::string> sizes(13, "1");
  std::string group = "group";
  for (const std::string& size : sizes) group += " " + size;
  dispatchCommand(t_.context, group);
  dispatchCommand(t_.context, "links 1-2");
  std::string svg = plot("plot data data.svg", "data.svg");
  ASSERT_FALSE(svg.empty()) << t_.frontEnd.output;
  EXPECT_GT(viewWidth(svg), 400.0);
  // Every legend label lies right of the plot.
  std::regex label("<text x=\"([0-9.]+)\"[^>]*>(g[0-9]+:1)</text>");
  int labels = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator();
       ++it) {
    EXPECT_GT(std::stod((*it)[1]), 400.0) << (*it)[2];
    ++labels;
  }
  EXPECT_EQ(labels, 14);
  std::set<std::string> circleColours;
  std::regex circle("<circle [^>]*fill=\"(#[0-9a-f]{6})\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator();
       ++it) {
    circleColours.insert((*it)[1]);
  }
  circleColours.erase("#000000");  // the mean
  EXPECT_EQ(circleColours.size(), 12u);
  // Groups 13 and 14 are squares in the first two colours, their links dashed.
  EXPECT_NE(svg.find("<polygon points=\""), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#0072b2\" stroke-width=\"0.80\" stroke-linejoin=\"round\" "
                     "stroke-linecap=\"round\" stroke-dasharray=\"4,3\""),
            std::string::npos);
}

// Crowds are drawn see-through: more than 200 landmarks, or more than 200 scores.
TEST_F(PlotFigures, MoreThanTwoHundredPointsAreDrawnTransparent) {
  for (int k = 0; k < 100; ++k) addObject({0.01 * k, 0.0, 1.0, 0.02 * k});
  EXPECT_EQ(plot("plot data few.svg", "few.svg").find("opacity"), std::string::npos);
  addObject({0.5, 0.5, 1.5, 0.5});
  std::string svg = plot("plot data many.svg", "many.svg");
  EXPECT_NE(svg.find("fill-opacity=\"0.35\""), std::string::npos);
  for (int k = 0; k < 100; ++k) addObject({0.3 * k, 0.1, 1.0, 0.05 * k});
  dispatchCommand(t_.context, "pca");
  EXPECT_NE(plot("plot pca pca.svg", "pca.svg").find("fill-opacity=\"0.35\""), std::string::npos);
}

// plot data draws the curves of the objects and, asked, the landmarks' numbers; the shapes
// figure says where along the component its shapes stand and how much they are magnified.
TEST_F(PlotFigures, DataShowCurvesAndNumbersShapesTheirStepAndMagnification) {
  DataObject& first = addObject({0, 0, 4, 0, 2, 3});
  first.addCurve(t_.ui(), "", false);
  for (double xy : {0.0, 1.0, 2.0}) {
    double point[2] = {xy, -1.0};
    first.addCurvePoint(t_.ui(), point);
  }
  addObject({0, 1, 4, 1, 2, 5});
  addObject({1, 0, 5, 1, 2, 4});
  std::string data = plot("plot data data.svg numbers", "data.svg");
  EXPECT_NE(data.find("<polyline points="), std::string::npos);
  for (const char* number : {">1</text>", ">2</text>", ">3</text>"}) {
    EXPECT_NE(data.find(number), std::string::npos) << number;
  }
  EXPECT_EQ(plot("plot data plain.svg", "plain.svg").find(">1</text>"), std::string::npos);
  dispatchCommand(t_.context, "pca");
  std::string shapes = plot("plot shapes s.svg 1 sd=1.5 mag=3", "s.svg");
  EXPECT_NE(shapes.find(">PC1 -1.5 SD (x3)</text>"), std::string::npos) << shapes;
  EXPECT_NE(shapes.find(">PC1 +1.5 SD (x3)</text>"), std::string::npos);
  std::string grid = plot("plot grid g.svg sd=-1", "g.svg");
  EXPECT_NE(grid.find(">Mean to PC1 -1 SD (thin-plate spline)</text>"), std::string::npos);
  struct Case {
    const char* line;
    const char* error;
  };
  const Case refusals[] = {
      {"plot shapes s.svg mag=0", "Bad value: mag=0 (a number other than 0)."},
      {"plot grid g.svg sd=x", "Bad value: sd=x (a number other than 0)."},
      {"plot pca p.svg numbers", "'numbers' is for plot data and plot shapes only."},
      {"plot data d.svg sd=1", "'sd=1' is for plot shapes and plot grid only."},
  };
  for (const Case& c : refusals) {
    t_.frontEnd.clear();
    dispatchCommand(t_.context, c.line);
    EXPECT_EQ(t_.frontEnd.errors, std::vector<std::string>{c.error}) << c.line;
  }
}

// With the curves taken as semilandmarks, every figure draws them as small open circles beside
// the landmarks' filled marks; without, none.
TEST_F(PlotFigures, SemilandmarksAreOpenCircles) {
  for (int k = 0; k < 6; ++k) {
    const double s = 0.1 * k;
    DataObject& object = addObject({0, s, 4, 0, 2 + s, 3, -s, 2});
    object.addCurve(t_.ui(), "", false);
    for (double x : {0.5, 1.5, 2.5}) {
      double point[2] = {x, -1.0 + s * x * (k % 2 == 0 ? 1 : -1)};
      object.addCurvePoint(t_.ui(), point);
    }
  }
  auto rings = [](const std::string& svg) {
    const std::regex ring("<circle [^>]*fill=\"none\"");
    return std::distance(std::sregex_iterator(svg.begin(), svg.end(), ring),
                         std::sregex_iterator());
  };
  EXPECT_EQ(rings(plot("plot data off.svg", "off.svg")), 0);
  t_.options().dataSet->curvesAsSemilandmarks = true;
  EXPECT_EQ(rings(plot("plot data on.svg", "on.svg")), 6 * 3);
  dispatchCommand(t_.context, "pca");
  ASSERT_TRUE(t_.frontEnd.errors.empty()) << t_.frontEnd.output;
  // Two panels, each the mean and the changed shape.
  EXPECT_EQ(rings(plot("plot shapes s.svg 1", "s.svg")), 2 * 2 * 3);
  EXPECT_EQ(rings(plot("plot grid g.svg 1", "g.svg")), 3);
}

// The mean outlines are named by their groups' labels.
TEST_F(PlotFigures, OutlineMeansCarryTheGroupLabels) {
  for (int k = 0; k < 4; ++k) {
    DataObject* object = t_.options().dataSet->addObject(t_.context, "", false);
    object->addCurve(t_.ui(), "", false);
    for (int i = 0; i < 40; ++i) {
      const double u = 2 * 3.14159265358979323846 * i / 40;
      double xy[2] = {2 * std::cos(u), (1 + 0.3 * k) * std::sin(u)};
      object->addCurvePoint(t_.ui(), xy);
    }
  }
  dispatchCommand(t_.context, "group 2");
  dispatchCommand(t_.context, "label narrow wide");
  dispatchCommand(t_.context, "efa");
  std::string svg = plot("plot outlines o.svg", "o.svg");
  for (const char* label : {">narrow</text>", ">wide</text>", ">Grand Mean</text>"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
}

}  // namespace
}  // namespace talvex
