#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace talvex {

// A printf format filled in, for messages with numbers in them (at most 511 characters).
template <typename... Values>
std::string printed(const char* format, Values... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The text with blanks in front to fill `width` characters; a longer text is left whole.
inline std::string rightAligned(std::string_view text, std::ptrdiff_t width) {
  std::string result;
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    result.assign(static_cast<std::size_t>(width) - text.size(), ' ');
  }
  result += text;
  return result;
}

// The fixed-point form of displayed numbers: "%*.*f" with this field width and decimals.
struct NumberFormat {
  int fieldWidth = 8;
  int decPlaces = 3;
};

// Formatted numbers are kept within this many characters (the size of the program's text
// buffers), whatever field width and decimals the user sets.
inline constexpr int kMaxNumberText = 255;

// "%*.*f" with the field width and decimal places of the options, or "%17.10e" under full
// precision.
std::string formatNumber(const NumberFormat& format, double value, bool fullPrecision);

// "%g": the short form in which settings such as realzero are shown.
std::string formatSetting(double value);

// The one way numbers are written to files: the display form of formatNumber when it reads
// back as the same double, otherwise the shortest text that does (right-aligned in the display
// form's width). Files keep every digit the data have, whatever the display settings.
std::string formatNumberKeepingValue(const NumberFormat& format, double value, bool fullPrecision);
// The same text appended to `out`, without a string of its own: a save writes millions.
void appendNumberKeepingValue(std::string& out, const NumberFormat& format, double value,
                              bool fullPrecision);

// "DATE: yyyy-mm-dd    TIME: hh.mm.ss" in local time.
std::string timeStamp();

// Nearest integer, halves away from zero.
int roundToInt(double x);

// sqrt(a*a + b*b) without destructive overflow or underflow.
double pythag(double a, double b);

}  // namespace talvex
