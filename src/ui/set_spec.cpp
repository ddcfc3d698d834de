/*
 * Turns set specifications such as "1-3,5" into index lists and back, and complements index lists.
 * parseSetSpec first checks every character, then reads the comma-separated items, each a single
 * index or a range. It reports the first bad item through ui.showError and returns an empty list.
 * Results hold no duplicates.
 */
#include "ui/set_spec.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// An empty end of a range stands for its default; a number too long for an int is out of
// range like any other.
bool readIndex(std::string_view text, int fallback, long long& index) {
  if (text.empty()) {
    index = fallback;
    return true;
  }
  // Only digits reach here. Stopping once the value passes INT32_MAX keeps the long long far from
  // overflow.
  index = 0;
  for (char c : text) {
    index = index * 10 + (c - '0');
    if (index > 2147483647LL) return false;
  }
  return true;
}

}  // namespace

std::vector<int> parseSetSpec(UiHooks& ui, std::string_view spec, int maximum, bool sorted) {
  std::string whole(spec);
  for (char c : spec) {
    if ((c < '0' || c > '9') && c != ',' && c != '-') {
      char message[600];
      std::snprintf(message, sizeof message, "Invalid character '%c' in set specification '%s'.", c,
                    whole.c_str());
      ui.showError(message);
      return {};
    }
  }
  std::vector<int> list;
  auto outOfRange = [&](std::string_view index) {
    ui.showError("Index " + std::string(index) + " out of range in " + whole + ".");
  };
  std::size_t from = 0;
  // Ending at spec.size() + 1 lets the item after the last comma be read. Empty items from ",," or
  // a trailing comma are skipped, and an empty spec gives an empty list.
  while (from <= spec.size()) {
    std::size_t comma = spec.find(',', from);
    std::string_view item =
        spec.substr(from, comma == std::string_view::npos ? spec.npos : comma - from);
    from = comma == std::string_view::npos ? spec.size() + 1 : comma + 1;
    if (item.empty()) continue;
    std::size_t dash = item.find('-');
    long long low = 0;
    long long high = 0;
    bool fits = true;
    if (dash == std::string_view::npos) {
      fits = readIndex(item, 0, low);
      high = low;
    } else {
      // An empty start means 1 and an empty end means maximum: "-4" is 1..4, "3-" is 3..maximum,
      // and "-" is everything.
      fits = readIndex(item.substr(0, dash), 1, low) &&
             readIndex(item.substr(dash + 1), maximum, high);
      // Only the first '-' separates: "1-2-3" leaves "2-3" as an end, which is no number.
      if (item.substr(dash + 1).find('-') != std::string_view::npos) {
        ui.showError("Invalid range '" + std::string(item) + "' in set specification '" + whole +
                     "'.");
        return {};
      }
    }
    if (!fits) {
      outOfRange(item);
      return {};
    }
    for (long long index : {low, high}) {
      if (index < 1 || index > maximum) {
        outOfRange(std::to_string(index));
        return {};
      }
    }
    // Reversed ranges count too: "5-2" gives 2, 3, 4, 5.
    if (low > high) std::swap(low, high);
    for (long long index = low; index <= high; ++index) list.push_back(static_cast<int>(index));
  }
  if (sorted) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
  }
  // Unsorted output keeps each index where it first appears: "3,1-3" gives 3, 1, 2.
  std::vector<bool> seen(static_cast<std::size_t>(maximum) + 1, false);
  std::vector<int> unique;
  for (int index : list) {
    if (seen[static_cast<std::size_t>(index)]) continue;
    seen[static_cast<std::size_t>(index)] = true;
    unique.push_back(index);
  }
  return unique;
}

// Takes an ascending list. Runs of three or more become a range and pairs stay apart:
// {1,2,3,5,6,8} gives "1-3,5,6,8".
std::string formatSetSpec(const std::vector<int>& ascending) {
  std::string spec;
  std::size_t i = 0;
  while (i < ascending.size()) {
    std::size_t last = i;
    while (last + 1 < ascending.size() && ascending[last + 1] == ascending[last] + 1) ++last;
    if (!spec.empty()) spec += ',';
    spec += std::to_string(ascending[i]);
    if (last > i) spec += (last == i + 1 ? "," : "-") + std::to_string(ascending[last]);
    i = last + 1;
  }
  return spec;
}

bool complementSet(const std::vector<int>& list, int m, std::vector<int>& out) {
  out.clear();
  // The complement must hold m minus list.size() indices. Duplicates or indices outside 1..m make
  // the count differ, so false comes back with out empty. A list at least m long returns true with
  // out empty, unchecked.
  long long expected = static_cast<long long>(m) - static_cast<long long>(list.size());
  if (expected < 1) return true;
  std::vector<bool> present(static_cast<std::size_t>(m) + 1, false);
  for (int index : list) {
    if (index >= 1 && index <= m) present[static_cast<std::size_t>(index)] = true;
  }
  for (int index = 1; index <= m; ++index) {
    if (!present[static_cast<std::size_t>(index)]) out.push_back(index);
  }
  if (static_cast<long long>(out.size()) != expected) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace talvex
