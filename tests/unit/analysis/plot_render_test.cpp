// Every figure is drawn by a real SVG renderer (rsvg-convert) and read back as pixels: the
// document must render, and known points must land where the layout puts them. The layout:
// a 400-unit square figure whose data box, widened by 5% of its larger side on every side, is
// centred in the area at (40, 40) of side 320 with one scale for both axes and y pointing up;
// the morphospace's area is at (70, 40) of side 290; the shapes figure has two such panels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

#ifdef TALVEX_HAVE_PNG
#include <png.h>
#endif

namespace talvex {
namespace {

using testing::ScratchDirectory;
using testing::TestContext;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class Image {
 public:
  bool load(const std::string& path) {
#ifdef TALVEX_HAVE_PNG
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    pixels_.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr) != 0;
#else
    (void)path;
    return false;
#endif
  }
  int width() const {
    return width_;
  }
  int height() const {
    return height_;
  }
  // The pixel that covers the figure point (x, y).
  Rgb at(double x, double y) const {
    int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    const unsigned char* p = pixels_.data() + 3 * (static_cast<std::size_t>(j) * width_ + i);
    return {p[0], p[1], p[2]};
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> pixels_;
};

bool near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 40 && std::abs(a.g - b.g) <= 40 && std::abs(a.b - b.b) <= 40;
}
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
const Rgb kBlue{0, 114, 178};
const Rgb kVermillion{213, 94, 0};

class PlotRender : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef TALVEX_HAVE_PNG
    GTEST_SKIP() << "libpng-dev was not found at build time: figures are not read back";
#endif
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed: figures not rendered";
    }
    t_.options().dtaDir = scratch_.path();
    t_.options().dataSet = std::make_unique<DataSet>();
  }

  void addObject(const std::vector<double>& xy) {
    DataObject* object = t_.options().dataSet->addObject(t_.context, "", false);
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) object->addPoint(t_.ui(), "", &xy[i], false);
  }

  // Runs the command, which must save the figure, and renders it at one pixel per unit.
  Image render(const std::string& command, const std::string& name, int width) {
    t_.frontEnd.clear();
    dispatchCommand(t_.context, command);
    EXPECT_TRUE(t_.frontEnd.errors.empty()) << t_.frontEnd.output;
    std::string svg = scratch_.file(name), png = scratch_.file(name + ".png");
    std::string call =
        "rsvg-convert -w " + std::to_string(width) + " -o '" + png + "' '" + svg + "'";
    EXPECT_EQ(std::system(call.c_str()), 0) << call;
    Image image;
    EXPECT_TRUE(image.load(png)) << png;
    return image;
  }

  ScratchDirectory scratch_;
  TestContext t_;
};

TEST_F(PlotRender, DataShowsEveryLandmarkAndTheMeanOnTop) {
  addObject({0, 0, 1, 0, 1, 1, 0, 1});
  addObject({0, 0, 3, 0, 3, 3, 0, 3});
  Image image = render("plot data data.svg", "data.svg", 400);
  ASSERT_EQ(image.width(), 400);
  // Box 0..3: scale 320 / 3.3, centre 1.5 at (200, 200).
  const double s = 320.0 / 3.3;
  auto px = [&](double x) { return 200 + s * (x - 1.5); };
  auto py = [&](double y) { return 200 - s * (y - 1.5); };
  EXPECT_TRUE(near(image.at(px(3), py(3)), kBlue));   // a landmark of the second object
  EXPECT_TRUE(near(image.at(px(2), py(2)), kBlack));  // the mean (2, 2)
  EXPECT_TRUE(near(image.at(px(0), py(0)), kBlack));  // the mean covers the common corner
  EXPECT_TRUE(near(image.at(px(2.5), py(2.5)), kWhite));
}

TEST_F(PlotRender, MorphospacePutsScoresAndTheFrameWhereTheyBelong) {
  // One landmark: the scores are the coordinates themselves (variances 8/3 and 2/3).
  for (auto xy : {std::vector<double>{-2, 0}, {2, 0}, {0, -1}, {0, 1}}) addObject(xy);
  dispatchCommand(t_.context, "pca");
  Image image = render("plot pca pca.svg", "pca.svg", 400);
  // The box is the 95% ellipse: half-axes sqrt(5.9915 * 8/3) and sqrt(5.9915 * 2/3).
  const double half = std::sqrt(5.991464547107979 * 8.0 / 3.0);
  const double s = 290.0 / (1.1 * 2 * half);
  EXPECT_TRUE(near(image.at(215 + s * 2, 185), kBlue));
  EXPECT_TRUE(near(image.at(215, 185 - s * 1), kBlue));
  EXPECT_TRUE(near(image.at(215 - s * 2, 185), kBlue));
  // The area's left edge, and the axis end of the tick at 0 below the area.
  EXPECT_LT(image.at(70, 100).r, 160);
  EXPECT_LT(image.at(215, 332).r, 200);
  EXPECT_TRUE(near(image.at(150, 100), kWhite));
}

TEST_F(PlotRender, ShapesStandTwoStandardDeviationsEitherSide) {
  for (auto xy : {std::vector<double>{-2, 0}, {2, 0}, {0, -1}, {0, 1}}) addObject(xy);
  dispatchCommand(t_.context, "pca");
  Image image = render("plot shapes shapes.svg 1", "shapes.svg", 800);
  ASSERT_EQ(image.width(), 800);
  // The landmark goes to -+2 sqrt(8/3) on x; box -3.266..3.266 in panels at x 40 and 440.
  const double reach = 2 * std::sqrt(8.0 / 3.0);
  const double s = 320.0 / (1.1 * 2 * reach);
  EXPECT_TRUE(near(image.at(200 - s * reach, 200), kBlue));
  EXPECT_TRUE(near(image.at(600 + s * reach, 200), kVermillion));
}

TEST_F(PlotRender, GridFollowsTheSplineOfThreeLandmarks) {
  // Two triangles sqrt(2) either side of the mean along one unit direction D whose largest
  // entry (0.8) is positive: one component of variance 4, so the +2 SD shape is the mean plus
  // 4 D, an affine stretch of x by 1 + 0.6 * 4 and of y by 1 + 0.8 * 4.
  const double k = std::sqrt(2.0);
  addObject({0, 0, 1 - 0.6 * k, 0, 0, 1 - 0.8 * k});
  addObject({0, 0, 1 + 0.6 * k, 0, 0, 1 + 0.8 * k});
  dispatchCommand(t_.context, "pca");
  Image image = render("plot grid grid.svg 1", "grid.svg", 400);
  const double sx = 1 + 0.6 * 4, sy = 1 + 0.8 * 4;
  // The grid spans -0.1..1.1 of the mean before the stretch; the box holds it all.
  const double x0 = -0.1 * sx, x1 = 1.1 * sx, y0 = -0.1 * sy, y1 = 1.1 * sy;
  const double s = 320.0 / (1.1 * std::max(x1 - x0, y1 - y0));
  auto px = [&](double x) { return 200 + s * (x - (x0 + x1) / 2); };
  auto py = [&](double y) { return 200 - s * (y - (y0 + y1) / 2); };
  EXPECT_TRUE(near(image.at(px(sx), py(0)), kVermillion));
  EXPECT_TRUE(near(image.at(px(0), py(sy)), kVermillion));
}

TEST_F(PlotRender, OutlinesShowTheMeanOfStandardizedCircles) {
  const double pi = std::acos(-1.0);
  for (double r : {1.0, 3.0}) {
    DataObject* object = t_.options().dataSet->addObject(t_.context, "", false);
    object->addCurve(t_.ui(), "", false);
    for (int i = 0; i < 64; ++i) {
      double xy[2] = {5 + r * std::cos(2 * pi * i / 64), 7 + r * std::sin(2 * pi * i / 64)};
      object->addCurvePoint(t_.ui(), xy);
    }
  }
  dispatchCommand(t_.context, "efa");
  Image image = render("plot outlines outlines.svg", "outlines.svg", 400);
  // Standardized for size and location, both are the unit circle at the origin.
  const double s = 320.0 / 2.2;
  EXPECT_TRUE(near(image.at(200 + s, 200), kBlack));
  EXPECT_TRUE(near(image.at(200, 200 - s), kBlack));
  EXPECT_TRUE(near(image.at(200, 200), kWhite));
}

}  // namespace
}  // namespace talvex
