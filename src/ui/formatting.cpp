#include "ui/formatting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace talvex {

namespace {

// The display form into `text` (kMaxNumberText + 1 bytes); returns its length.
std::size_t displayForm(char* text, const NumberFormat& format, double value, bool fullPrecision) {
  const int width = fullPrecision ? 17 : format.fieldWidth;
  // to_chars writes the same digits as printf, several times faster; printf keeps the rare
  // forms: infinities, NaN, a left-aligned field and texts over the limit.
  if (std::isfinite(value) && width >= 0 && format.decPlaces >= 0) {
    char digits[kMaxNumberText];
    const std::to_chars_result result =
        fullPrecision ? std::to_chars(digits, digits + kMaxNumberText, value,
                                      std::chars_format::scientific, 10)
                      : std::to_chars(digits, digits + kMaxNumberText, value,
                                      std::chars_format::fixed, format.decPlaces);
    const auto length = static_cast<std::size_t>(result.ptr - digits);
    const std::size_t padding = length < static_cast<std::size_t>(width) ? width - length : 0;
    if (result.ec == std::errc() && padding + length <= static_cast<std::size_t>(kMaxNumberText)) {
      std::memset(text, ' ', padding);
      std::memcpy(text + padding, digits, length);
      text[padding + length] = '\0';
      return padding + length;
    }
  }
  const int written = fullPrecision ? std::snprintf(text, kMaxNumberText + 1, "%17.10e", value)
                                    : std::snprintf(text, kMaxNumberText + 1, "%*.*f",
                                                    format.fieldWidth, format.decPlaces, value);
  return std::min(static_cast<std::size_t>(std::max(written, 0)),
                  static_cast<std::size_t>(kMaxNumberText));
}

}  // namespace

std::string formatNumber(const NumberFormat& format, double value, bool fullPrecision) {
  char text[kMaxNumberText + 1];
  return std::string(text, displayForm(text, format, value, fullPrecision));
}

std::string formatSetting(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

namespace {

constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// False when the fixed form with `decimals` places cannot read back as `value`: that needs
// value to be the double nearest to some k / 10^decimals, so value * 10^decimals lies within a
// few units in the last place of the integer k. Most measured data fail this at once, which
// spares them the display form and its reading back.
bool mayBeExactInFixed(double value, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 22) return true;
  const double scaled = value * kPowers[decimals];
  return std::fabs(scaled - std::nearbyint(scaled)) <= 1e-9 * std::max(1.0, std::fabs(scaled));
}

// The length of value's fixed form with `decimals` places, found without writing it; 0 where
// that is not certain (near a power of ten the rounding may carry into one more digit).
std::size_t fixedLength(double value, int decimals) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e15) || decimals < 0 || decimals > 22) return 0;
  std::size_t digits = 1;
  double bound = 10.0;
  while (magnitude >= bound) {
    bound *= 10.0;
    ++digits;
  }
  if (bound - magnitude <= 1.0 / kPowers[decimals]) return 0;
  return (std::signbit(value) ? 1 : 0) + digits +
         (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
}

// The shortest text that reads back as the same double, right-aligned in `width` characters so
// that columns stay aligned.
void appendShortest(std::string& out, double value, std::size_t width) {
  char shortest[64];
  auto result = std::to_chars(shortest, shortest + sizeof shortest, value);
  const auto exact = static_cast<std::size_t>(result.ptr - shortest);
  if (exact < width) out.append(width - exact, ' ');
  out.append(shortest, exact);
}

}  // namespace

void appendNumberKeepingValue(std::string& out, const NumberFormat& format, double value,
                              bool fullPrecision) {
  const bool tryDisplay = fullPrecision || mayBeExactInFixed(value, format.decPlaces);
  if (!tryDisplay && format.fieldWidth >= 0) {
    // The display form cannot hold the value: only its width is needed.
    const std::size_t fixed = fixedLength(value, format.decPlaces);
    const std::size_t width = std::max(fixed, static_cast<std::size_t>(format.fieldWidth));
    if (fixed > 0 && width < static_cast<std::size_t>(kMaxNumberText)) {
      appendShortest(out, value, width);
      return;
    }
  }
  char text[kMaxNumberText + 1];
  const std::size_t length = displayForm(text, format, value, fullPrecision);
  const std::string_view display(text, length);
  // from_chars rounds as strtod does, without its locale work.
  const std::size_t start = tryDisplay ? display.find_first_not_of(' ') : std::string_view::npos;
  if (start != std::string_view::npos) {
    double back = 0.0;
    auto result = std::from_chars(text + start, text + length, back);
    if (result.ec == std::errc() && result.ptr == text + length && back == value) {
      out += display;
      return;
    }
  }
  // A display form cut at the text limit holds no width worth keeping.
  appendShortest(out, value, length < static_cast<std::size_t>(kMaxNumberText) ? length : 0);
}

std::string formatNumberKeepingValue(const NumberFormat& format, double value, bool fullPrecision) {
  std::string text;
  appendNumberKeepingValue(text, format, value, fullPrecision);
  return text;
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
