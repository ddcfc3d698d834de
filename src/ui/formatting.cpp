#include "ui/formatting.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace talvex {

std::string formatNumber(const NumberFormat& format, double value, bool fullPrecision) {
  char text[kMaxNumberText + 1];
  if (fullPrecision) {
    std::snprintf(text, sizeof text, "%17.10e", value);
  } else {
    std::snprintf(text, sizeof text, "%*.*f", format.fieldWidth, format.decPlaces, value);
  }
  return text;
}

std::string formatSetting(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string formatNumberKeepingValue(const NumberFormat& format, double value, bool fullPrecision) {
  std::string text = formatNumber(format, value, fullPrecision);
  // from_chars rounds as strtod does, without its locale work: a save reads back millions.
  std::size_t start = text.find_first_not_of(' ');
  if (start != std::string::npos) {
    double back = 0.0;
    auto result = std::from_chars(text.data() + start, text.data() + text.size(), back);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size() && back == value) {
      return text;
    }
  }
  // The shortest text that reads back as the same double, right-aligned in the display
  // form's width so that columns stay aligned.
  char shortest[64];
  auto result = std::to_chars(shortest, shortest + sizeof shortest, value);
  std::string exact(shortest, result.ptr);
  // A display form cut at the text limit holds no width worth keeping.
  if (text.size() < static_cast<std::size_t>(kMaxNumberText) && exact.size() < text.size()) {
    exact.insert(0, text.size() - exact.size(), ' ');
  }
  return exact;
}

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::snprintf(text, sizeof text, "DATE: %d-%2.2d-%2.2d    TIME: %2.2d.%2.2d.%2.2d",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec);
  return text;
}

int roundToInt(double x) {
  double magnitude = std::fabs(x);
  double whole = std::floor(magnitude);
  if (magnitude - whole >= 0.5) whole += 1.0;
  return static_cast<int>(x < 0 ? -whole : whole);
}

double pythag(double a, double b) {
  double absA = std::fabs(a);
  double absB = std::fabs(b);
  if (absA > absB) {
    double ratio = absB / absA;
    return absA * std::sqrt(1.0 + ratio * ratio);
  }
  if (absB == 0.0) return 0.0;
  double ratio = absA / absB;
  return absB * std::sqrt(1.0 + ratio * ratio);
}

}  // namespace talvex
