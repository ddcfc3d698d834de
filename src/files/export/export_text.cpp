/*
 * Holds the small formatting helpers that several export writers share: number and field text,
 * one-word labels, measurement and coordinate headings, and the message for a missing value. None
 * of them keeps state; each one builds its result from its arguments and the program options.
 */
#include "files/export/export_text.h"

#include "core/program_options.h"
#include "data/data_object.h"
#include "data/measurements.h"
#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {
std::string exportNumber(const ProgramOptions& options, double value) {
  return formatNumberKeepingValue(options, value, options.fullPrecision);
}

std::string textField(const ProgramOptions& options, std::string_view text) {
  // Under full precision, text columns take width 17 so that they line up with the wider numbers.
  return rightAligned(text, options.fullPrecision ? 17 : options.fieldWidth);
}

std::string valueField(const ProgramOptions& options, std::string_view text) {
  return rightAligned(text, options.fieldWidth);
}

std::string oneWord(std::string_view label) {
  std::string word(label);
  for (char& c : word) {
    // Only blanks and tabs are replaced; other characters, line ends included, pass through
    // unchanged.
    if (c == ' ' || c == '\t') c = '_';
  }
  return word;
}

std::string measurementTypeLabel(const Measurement& m) {
  auto n = [](int value) { return std::to_string(value); };
  switch (m.type) {
    case MeasurementType::kDist:
      return "Dist" + n(m.p1) + "-" + n(m.p2);
    case MeasurementType::kAngle:
      return "Ang" + n(m.p1) + "-" + n(m.p2) + "-" + n(m.p3);
    case MeasurementType::kTriarea:
      return "TriArea" + n(m.p1) + "-" + n(m.p2) + "-" + n(m.p3);
    case MeasurementType::kArea:
      return "Area" + n(m.p1);
    case MeasurementType::kPerimeter:
      return "Peri" + n(m.p1);
    case MeasurementType::kArclength:
      return "ArcLen" + n(m.p1);
  }
  // Reached only when the type matches none of the cases above.
  return "MEA";
}

char coordinateLetter(int j, int d, bool lowerCase) {
  // With d = 3, j = 2 gives 'Z'; with d = 5, j = 1 gives 'B', and j wraps every 26 letters, so j =
  // 26 gives 'A' again.
  char first = d < 4 ? 'X' : 'A';
  int offset = d < 4 ? j : j % 26;
  char letter = static_cast<char>(first + offset);
  // Lower case is made by moving the upper-case letter by the distance from 'A' to 'a'.
  return lowerCase ? static_cast<char>(letter - 'A' + 'a') : letter;
}

bool lacksCoordinates(const Point& p) {
  return p.missing || p.coords.empty();
}

void reportNoMissingValue(UiHooks& ui, std::string_view what, int number, int object) {
  ui.showText(" Missing " + std::string(what) + " " + std::to_string(number) + " for object " +
              std::to_string(object) + ", but no missing value defined.");
  ui.showText(" Try 'set missing'.");
}

}  // namespace talvex
