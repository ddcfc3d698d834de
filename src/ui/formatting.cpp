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
  if (fullPrecision) return text;
  // from_chars rounds as strtod does, without its locale work: a save reads back millions.
  std::size_t start = text.find_first_not_of(' ');
  double back = 0.0;
  if (start != std::string::npos) {
    auto result = std::from_chars(text.data() + start, text.data() + text.size(), back);
    if (result.ec == std::errc() && back == value) return text;
  }
  return formatNumber(format, value, true);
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
