#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvex {

struct Context;
class UiHooks;

// The seed a randomized run starts from: the command's own seed when one is set ("set ptest
// seed"), else "set random seed", else a fresh one. Every run reports the seed it used
// (reportRunSeed), so that any result can be repeated exactly by setting it.
std::uint32_t runSeed(const Context& context, std::optional<std::uint32_t> ownSeed);

// Shows " Random seed: N" and records it among the loaded data's program comments.
void reportRunSeed(Context& context, std::uint32_t seed);

// "set ... seed VALUE": a whole number from 0 to 4294967295, or "off" for fresh seeds. An empty
// value shows the setting. False, having said why, when the value is refused.
bool setSeedSetting(UiHooks& ui, std::string_view label, std::optional<std::uint32_t>& seed,
                    std::string_view value);

// The setting as "list" shows it: the number, or "off (a fresh seed each run)".
std::string seedSettingText(const std::optional<std::uint32_t>& seed);

}  // namespace talvex
