#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvex {

class UiHooks;

// Reads a set specification of 1-based indices such as "5,1-3,8-" within 1..maximum. Returns
// the indices without duplicates, in the order given or sorted; empty after a reported error.
std::vector<int> parseSetSpec(UiHooks& ui, std::string_view spec, int maximum, bool sorted);

// The ascending indices written back as a set specification, runs as ranges: "3,7-9".
std::string formatSetSpec(const std::vector<int>& ascending);

// The indices 1..m that are not in `list`, ascending. False when `list` holds duplicates or
// indices outside 1..m; `out` is then empty.
bool complementSet(const std::vector<int>& list, int m, std::vector<int>& out);

}  // namespace talvex
