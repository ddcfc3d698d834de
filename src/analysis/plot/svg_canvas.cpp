/*
 * Builds an SVG document as text. Each drawing call appends one element to body_, with every
 * coordinate printed to two decimals. document() wraps the body in the svg header, a white
 * background rectangle and the closing tag. groupStyle maps a group index to a palette colour and,
 * once the palette is used up, to another marker shape and dashed lines. Text passes through
 * xmlEscaped before it enters the document.
 */
#include "analysis/plot/svg_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace talvex {
namespace {

// The Okabe-Ito colours without yellow and black, then four of Paul Tol's that differ from them.
constexpr std::array<std::string_view, kPaletteSize> kPalette = {
    "#0072b2", "#d55e00", "#009e73", "#cc79a7", "#e69f00", "#56b4e9",
    "#7f6d00", "#882255", "#44aa99", "#332288", "#999933", "#aa4499"};
// The number of shapes marker() can draw: circle, square, triangle, diamond.
constexpr int kMarkerShapes = 4;

// Two decimals are a hundredth of a unit: far below what a printer or a screen shows.
std::string number(double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  // A tiny negative value rounds to "-0.00". Writing it as 0.00 makes equal positions print alike.
  if (text == "-0.00") text = "0.00";
  return text;
}

std::string strokeAttributes(std::string_view colour, double width, bool dashed,
                             double opacity = 1.0) {
  std::string text = " fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" +
                     number(width) + "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  // The dash pattern is 4 units drawn, then 3 left blank.
  if (dashed) text += " stroke-dasharray=\"4,3\"";
  // At full opacity the attribute is left out; SVG then uses its default of 1.
  if (opacity < 1.0) text += " stroke-opacity=\"" + number(opacity) + "\"";
  return text;
}

std::string fillAttributes(std::string_view fill, double opacity) {
  std::string text = " fill=\"" + std::string(fill) + "\"";
  if (opacity < 1.0) text += " fill-opacity=\"" + number(opacity) + "\"";
  return text;
}

}  // namespace

GroupStyle groupStyle(int g) {
  // A negative index is drawn as group 0.
  if (g < 0) g = 0;
  // Example: g = 13 gives round 1, so colour kPalette[1], marker 1 (square) and dashed lines.
  // Groups 0 to 11 are round 0: circles and solid lines. From round 4 the shapes cycle back to
  // circles, but the lines stay dashed.
  const int round = g / kPaletteSize;
  return {kPalette[static_cast<std::size_t>(g % kPaletteSize)], round % kMarkerShapes, round > 0};
}

std::string_view groupColour(int g) {
  return groupStyle(g).colour;
}

std::string xmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // Control characters other than tab are dropped. The cast makes bytes of 0x80 and above
        // count as high, so UTF-8 text passes through unchanged.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

SvgCanvas::SvgCanvas(double width, double height, double printedWidthMm)
    : width_(width), height_(height), printedWidthMm_(printedWidthMm) {}

void SvgCanvas::line(Pixel a, Pixel b, std::string_view colour, double width, bool dashed,
                     double opacity) {
  body_ += "<line x1=\"" + number(a.x) + "\" y1=\"" + number(a.y) + "\" x2=\"" + number(b.x) +
           "\" y2=\"" + number(b.y) + "\"" + strokeAttributes(colour, width, dashed, opacity) +
           "/>\n";
}

void SvgCanvas::polyline(const std::vector<Pixel>& points, bool closed, std::string_view colour,
                         double width, bool dashed, double opacity) {
  // An empty list draws nothing rather than writing an empty points attribute.
  if (points.empty()) return;
  // A closed outline is written as a polygon, which joins the last point back to the first.
  body_ += closed ? "<polygon points=\"" : "<polyline points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) body_ += ' ';
    body_ += number(points[i].x) + "," + number(points[i].y);
  }
  body_ += "\"" + strokeAttributes(colour, width, dashed, opacity) + "/>\n";
}

void SvgCanvas::circle(Pixel centre, double radius, std::string_view fill, double opacity) {
  body_ += "<circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) + "\" r=\"" +
           number(radius) + "\"" + fillAttributes(fill, opacity) + "/>\n";
}

void SvgCanvas::ring(Pixel centre, double radius, std::string_view stroke, double opacity) {
  body_ += "<circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) + "\" r=\"" +
           number(radius) + "\"" + strokeAttributes(stroke, 0.8, false, opacity) + "/>\n";
}

void SvgCanvas::marker(Pixel centre, double radius, std::string_view fill, int shape,
                       double opacity) {
  // Writes one filled polygon through the corners, in the order given.
  auto polygon = [&](std::initializer_list<Pixel> corners) {
    body_ += "<polygon points=\"";
    bool first = true;
    for (Pixel p : corners) {
      if (!first) body_ += ' ';
      first = false;
      body_ += number(p.x) + "," + number(p.y);
    }
    body_ += "\"" + fillAttributes(fill, opacity) + "/>\n";
  };
  const double r = radius;
  switch (shape) {
    case 1:
      // A square of side 2r.
      polygon({{centre.x - r, centre.y - r},
               {centre.x + r, centre.y - r},
               {centre.x + r, centre.y + r},
               {centre.x - r, centre.y + r}});
      return;
    case 2:
      // A triangle with its apex 1.3r above the centre (y runs downwards) and its base 0.8r below.
      polygon({{centre.x, centre.y - 1.3 * r},
               {centre.x + 1.2 * r, centre.y + 0.8 * r},
               {centre.x - 1.2 * r, centre.y + 0.8 * r}});
      return;
    case 3:
      // A diamond with its corners 1.3r from the centre along each axis.
      polygon({{centre.x, centre.y - 1.3 * r},
               {centre.x + 1.3 * r, centre.y},
               {centre.x, centre.y + 1.3 * r},
               {centre.x - 1.3 * r, centre.y}});
      return;
    // Shape 0, and any value outside 1 to 3, draws a filled circle.
    default:
      circle(centre, radius, fill, opacity);
  }
}

void SvgCanvas::extend(double width, double height) {
  if (width > width_) {
    // Scaling the printed width by the same ratio keeps the millimetres per unit fixed. For
    // example, 400 units at 85 mm widened to 500 units gives 106.25 mm.
    printedWidthMm_ *= width / width_;
    width_ = width;
  }
  // The height needs no printed value here: document() derives the printed height from width_ and
  // height_.
  height_ = std::max(height_, height);
}

void SvgCanvas::square(Pixel centre, double side, std::string_view fill) {
  body_ += "<rect x=\"" + number(centre.x - side / 2) + "\" y=\"" + number(centre.y - side / 2) +
           "\" width=\"" + number(side) + "\" height=\"" + number(side) + "\" fill=\"" +
           std::string(fill) + "\"/>\n";
}

void SvgCanvas::rectangle(double x, double y, double width, double height,
                          std::string_view stroke) {
  body_ += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width) +
           "\" height=\"" + number(height) + "\"" + strokeAttributes(stroke, 1.0, false) + "/>\n";
}

void SvgCanvas::text(Pixel at, std::string_view text, double size, std::string_view anchor,
                     bool rotated) {
  body_ += "<text x=\"" + number(at.x) + "\" y=\"" + number(at.y) +
           "\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"" + number(size) +
           "\" text-anchor=\"" + std::string(anchor) + "\" fill=\"#000000\"";
  // rotate(-90 x y) turns the text about its own anchor point, so it reads from bottom to top.
  if (rotated) body_ += " transform=\"rotate(-90 " + number(at.x) + " " + number(at.y) + ")\"";
  body_ += ">" + xmlEscaped(text) + "</text>\n";
}

void SvgCanvas::arrow(Pixel a, Pixel b, std::string_view colour, double width) {
  line(a, b, colour, width);
  double dx = b.x - a.x, dy = b.y - a.y;
  double length = std::hypot(dx, dy);
  // A zero-length arrow has no direction, so it gets no head.
  if (length < 1e-9) return;
  // The head is at most half the shaft, so short vectors stay readable.
  double head = std::min(5.0, length / 2);
  double ux = dx / length, uy = dy / length;
  // The head's base corners lie `head` back along the shaft, then half a head out to either side
  // along the perpendicular (-uy, ux). Example: from (0,0) to (10,0), head is 5, left is (5,2.5)
  // and right is (5,-2.5).
  Pixel left{b.x - head * ux - head * 0.5 * uy, b.y - head * uy + head * 0.5 * ux};
  Pixel right{b.x - head * ux + head * 0.5 * uy, b.y - head * uy - head * 0.5 * ux};
  body_ += "<polygon points=\"" + number(b.x) + "," + number(b.y) + " " + number(left.x) + "," +
           number(left.y) + " " + number(right.x) + "," + number(right.y) + "\" fill=\"" +
           std::string(colour) + "\"/>\n";
}

std::string SvgCanvas::document() const {
  // The printed height keeps the proportions of the viewBox. For example, 400 by 300 units at 85
  // mm prints 63.75 mm high.
  double printedHeight = printedWidthMm_ * height_ / width_;
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
          number(printedWidthMm_) + "mm\" height=\"" + number(printedHeight) +
          "mm\" viewBox=\"0 0 " + number(width_) + " " + number(height_) + "\">\n";
  // The white rectangle is written before the body, so it lies under every shape.
  text += "<rect x=\"0\" y=\"0\" width=\"" + number(width_) + "\" height=\"" + number(height_) +
          "\" fill=\"#ffffff\"/>\n";
  text += body_;
  text += "</svg>\n";
  return text;
}

}  // namespace talvex
