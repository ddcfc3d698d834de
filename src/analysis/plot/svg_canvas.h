#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvex {

// A point of the drawing in the figure's own units (x to the right, y downwards).
struct Pixel {
  double x = 0.0;
  double y = 0.0;
};

// A plain SVG 1.1 document: shapes and texts only, no scripts, no styles from outside, no
// references to other files. Sizes are in the figure's units; the printed size is given in
// millimetres so that a figure of 400 units prints at a journal's column width.
class SvgCanvas {
 public:
  SvgCanvas(double width, double height, double printedWidthMm);

  // An opacity below 1 lets crowded marks show through one another.
  void line(Pixel a, Pixel b, std::string_view colour, double width, bool dashed = false,
            double opacity = 1.0);
  void polyline(const std::vector<Pixel>& points, bool closed, std::string_view colour,
                double width, bool dashed = false, double opacity = 1.0);
  void circle(Pixel centre, double radius, std::string_view fill, double opacity = 1.0);
  // An open circle: how semilandmarks are told from landmarks.
  void ring(Pixel centre, double radius, std::string_view stroke, double opacity = 1.0);
  // A point mark of the given shape (see GroupStyle) with `radius` as its half size.
  void marker(Pixel centre, double radius, std::string_view fill, int shape, double opacity = 1.0);
  void square(Pixel centre, double side, std::string_view fill);
  void rectangle(double x, double y, double width, double height, std::string_view stroke);
  // anchor: "start", "middle" or "end"; rotated texts turn a quarter anticlockwise.
  void text(Pixel at, std::string_view text, double size, std::string_view anchor,
            bool rotated = false);
  // An arrow from a to b: a line with a small filled head at b.
  void arrow(Pixel a, Pixel b, std::string_view colour, double width);

  std::string document() const;

  double width() const { return width_; }
  double height() const { return height_; }
  // Grows the figure to the right and downwards (a legend beside the plot); the printed size
  // grows with it, so that a unit prints as before.
  void extend(double width, double height);

 private:
  double width_;
  double height_;
  double printedWidthMm_;
  std::string body_;
};

// How group g (0-based) is drawn: twelve colours that stay distinguishable for colour-blind
// readers; beyond them the colours come again with another point shape (0 circle, 1 square,
// 2 triangle, 3 diamond) and dashed lines.
struct GroupStyle {
  std::string_view colour;
  int marker = 0;
  bool dashed = false;
};
inline constexpr int kPaletteSize = 12;
GroupStyle groupStyle(int g);
std::string_view groupColour(int g);
inline constexpr std::string_view kMeanColour = "#000000";
inline constexpr std::string_view kFaintColour = "#b0b0b0";

// Text with the characters XML reserves replaced by their entities, and control characters
// dropped, so that a label can never break the document.
std::string xmlEscaped(std::string_view text);

}  // namespace talvex
