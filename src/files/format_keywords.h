#pragma once

#include <algorithm>
#include <string_view>

namespace talvex {

// Whether a blank-separated list of keywords (a format row's) holds the word; comparison is
// exact, so the caller lower-cases what was typed.
constexpr bool listsKeyword(std::string_view keywords, std::string_view word) {
  while (!keywords.empty()) {
    const std::size_t end = std::min(keywords.find(' '), keywords.size());
    if (keywords.substr(0, end) == word) return true;
    keywords.remove_prefix(std::min(end + 1, keywords.size()));
  }
  return false;
}

}  // namespace talvex
