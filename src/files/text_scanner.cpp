#include "files/text_scanner.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {

bool isDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isInteger(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  return isDigits(text);
}

bool parseUnsigned(std::string_view text, int& value) {
  return isDigits(text) && parseInteger(value, text);
}

std::string_view trimmed(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && isWhite(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && isWhite(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string_view firstField(std::string_view text, std::string_view* rest) {
  std::size_t start = 0;
  while (start < text.size() && isWhite(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && !isWhite(text[end])) ++end;
  if (rest != nullptr) *rest = text.substr(end);
  return text.substr(start, end - start);
}

std::string shownToken(std::string_view token) {
  return std::string(token.substr(0, kMaxReadText));
}

unsigned long TextScanner::lineNumber() const {
  std::size_t last = std::min(pos_, text_.size());
  if (last > 0) --last;
  auto end = text_.begin() + static_cast<std::ptrdiff_t>(last);
  return 1 + static_cast<unsigned long>(std::count(text_.begin(), end, '\n'));
}

bool TextScanner::reportReadError(UiHooks& ui, std::string_view message) const {
  ui.showError(std::string(message) + " around line " + std::to_string(lineNumber()) + ".");
  return false;
}

bool parseNumberToken(std::string_view token, double& value) {
  // The grammar of parseReal: sign, digits with at most one point (at least one digit), and
  // an optional exponent with digits; nothing else (no hexadecimal, "inf" or "nan").
  // On the way the significant digits are gathered for the exact short cut below.
  std::size_t i = 0;
  std::uint64_t significand = 0;
  int significantDigits = 0;  // counted from the first nonzero digit
  long long scale = 0;        // power of ten of the last digit gathered
  auto digits = [&](bool afterPoint) {
    std::size_t from = i;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
      if (significand == 0 && token[i] == '0') {
        if (afterPoint) --scale;
        continue;
      }
      if (significantDigits < 19) {
        significand = significand * 10 + static_cast<std::uint64_t>(token[i] - '0');
        if (afterPoint) --scale;
      } else if (!afterPoint) {
        ++scale;  // dropped; the short cut below is refused anyway
      }
      ++significantDigits;
    }
    return i - from;
  };
  bool plus = !token.empty() && token[0] == '+';
  bool negative = !token.empty() && token[0] == '-';
  if (plus || negative) ++i;
  std::size_t mantissa = digits(false);
  if (i < token.size() && token[i] == '.') {
    ++i;
    mantissa += digits(true);
  }
  if (mantissa == 0) return false;
  long long exponent = 0;
  bool exponentHuge = false;  // beyond any double; left to the full conversion
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    bool negativeExponent = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t from = i;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
      if (exponent < 100000) {
        exponent = exponent * 10 + (token[i] - '0');
      } else {
        exponentHuge = true;
      }
    }
    if (i == from) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != token.size()) return false;

  // Exact short cut: a significand of at most 2^53 and a power of ten up to 10^22 are both
  // exact doubles, so one correctly rounded multiplication or division gives the correctly
  // rounded value of the decimal number, the same double that a full conversion gives.
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  long long power = exponent + scale;
  if (!exponentHuge && significantDigits <= 19 && significand <= (std::uint64_t{1} << 53) &&
      power >= -22 && power <= 22) {
    double magnitude = static_cast<double>(significand);
    magnitude = power < 0 ? magnitude / kPowersOfTen[-power] : magnitude * kPowersOfTen[power];
    value = negative ? -magnitude : magnitude;
    return true;
  }

  std::string_view number = plus ? token.substr(1) : token;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to hold is a zero, as strtod reads it; too large is no number.
    double check = 0.0;
    parseReal(check, token);
    value = check;
    return std::isfinite(check);
  }
  return result.ec == std::errc() && result.ptr == number.data() + number.size() &&
         std::isfinite(value);
}

}  // namespace talvex
