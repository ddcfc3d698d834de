/*
 * Text helpers for parsing numbers, trimming blanks, escaping control bytes, and joining and
 * splitting paths. Each function works only on its arguments and shares no state. makePath relies
 * on isFullPath, and both use the file-local separator test, which accepts '/' as well as '\\'.
 */
#include "ui/text_services.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace talvex {
namespace {

bool isPathSeparator(char c) {
  return c == '/' || c == '\\';
}

}  // namespace

void toLowerCase(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

std::string lowerCased(std::string_view text) {
  std::string copy(text);
  toLowerCase(copy);
  return copy;
}

bool parseInteger(int& value, std::string_view text) {
  if (text.empty()) return false;
  // A leading '-' is skipped and remembered in i. With no digits after it the loop does nothing,
  // so "-" yields 0.
  std::size_t i = text[0] == '-' ? 1 : 0;
  long long magnitude = 0;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
    magnitude = magnitude * 10 + (text[k] - '0');
    // A number a 32-bit integer cannot hold is no integer the program can use.
    if (magnitude > 2147483648LL) return false;
  }
  // The loop lets magnitude reach 2147483648 so that "-2147483648" parses, and it refuses anything
  // larger before magnitude could overflow. Only a positive number must stay at or below
  // 2147483647.
  if (i == 0 && magnitude > 2147483647LL) return false;
  value = static_cast<int>(i == 1 ? -magnitude : magnitude);
  return true;
}

bool parseReal(double& value, std::string_view text) {
  std::string copy(text);
  value = 0.0;
  // The empty text is a valid 0. Text of blanks only is not, because number stays empty below.
  if (copy.empty()) return true;
  std::size_t start = 0;
  while (start < copy.size() && copy[start] == ' ') ++start;
  // strtod also reads hexadecimal numbers, "inf" and "nan"; only decimal numbers are numbers
  // here, so the text is checked against that grammar first.
  std::size_t i = start;
  auto digits = [&] {
    std::size_t from = i;
    while (i < copy.size() && copy[i] >= '0' && copy[i] <= '9') ++i;
    return i - from;
  };
  if (i < copy.size() && (copy[i] == '+' || copy[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < copy.size() && copy[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Without mantissa digits nothing counts as a number, so "." or "+" alone fail.
  std::size_t decimalEnd = mantissa > 0 ? i : start;
  if (mantissa > 0 && i < copy.size() && (copy[i] == 'e' || copy[i] == 'E')) {
    std::size_t mark = i++;
    if (i < copy.size() && (copy[i] == '+' || copy[i] == '-')) ++i;
    // An 'e' with no exponent digits falls back to mark. Example: "12.5e" gives number "12.5" and
    // value 12.5, but the result is false because the text goes on past decimalEnd.
    decimalEnd = digits() > 0 ? i : mark;
  }
  std::string number = copy.substr(start, decimalEnd - start);
  if (!number.empty()) value = std::strtod(number.c_str(), nullptr);
  // A number beyond the range of a double would come back as infinity.
  return decimalEnd == copy.size() && !number.empty() && std::isfinite(value);
}

void trimBlanks(std::string& text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  std::size_t last = text.find_last_not_of(kBlanks);
  // npos was handled above, so last is found and last >= first.
  text = text.substr(first, last - first + 1);
}

bool fileExists(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return file.is_open();
}

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isFullPath(std::string_view name) {
  return (name.size() > 1 && name[1] == ':') || (!name.empty() && isPathSeparator(name[0]));
}

std::string escapeControlBytes(std::string_view text) {
  auto isControl = [](unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7f;
  };
  // Text without control bytes is returned as it is, with no escape copy built.
  if (std::none_of(text.begin(), text.end(), isControl)) return std::string(text);
  std::string escaped;
  escaped.reserve(text.size() + 16);
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (isControl(byte)) {
      constexpr std::string_view kHex = "0123456789abcdef";
      escaped += "\\x";
      // The high nibble comes first, then the low one: byte 0x1b becomes "\x1b".
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xf];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string makePath(std::string_view directory, std::string_view name) {
  // A full name ignores the directory. Otherwise the two are joined as given, so the directory
  // must already end in a separator.
  if (isFullPath(name)) return std::string(name);
  std::string path(directory);
  path += name;
  return path;
}

void splitPath(std::string& directory, std::string& name, std::string_view path) {
  // The last '/' or '\\' splits the path. For example, "a/b\\c.txt" gives "a/b\\" and "c.txt": the
  // directory keeps its separator, so makePath joins the two back together.
  std::size_t cut = path.find_last_of("/\\");
  if (cut == std::string_view::npos) {
    directory.clear();
    name = std::string(path);
    return;
  }
  directory = std::string(path.substr(0, cut + 1));
  name = std::string(path.substr(cut + 1));
}

void ensureTrailingBackslash(std::string& directory) {
  // An empty directory becomes "/".
  if (directory.empty() || !isPathSeparator(directory.back())) directory += '/';
}

}  // namespace talvex
