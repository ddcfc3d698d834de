/*
 * Chooses, reports and sets the seeds of randomized runs. runSeed picks a seed by precedence.
 * reportRunSeed shows the seed and records it with the loaded data. setSeedSetting changes a
 * stored optional seed from command text.
 */
#include "data/run_seed.h"

#include <chrono>
#include <random>

#include "core/context.h"
#include "data/data_set.h"
#include "ui/text_services.h"

namespace talvex {

std::uint32_t runSeed(const Context& context, std::optional<std::uint32_t> ownSeed) {
  if (ownSeed) return *ownSeed;
  if (context.randomSeed) return *context.randomSeed;
  // Two runs in the same second must differ too: the clock alone would repeat.
  std::random_device device;
  auto ticks =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The random_device output is mixed with both 32-bit halves of the steady clock's tick count, so
  // the seed does not rest on one source alone.
  return device() ^ static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32);
}

void reportRunSeed(Context& context, std::uint32_t seed) {
  const std::string line = " Random seed: " + std::to_string(seed);
  context.ui.showText(line);
  // Recorded only when a data set is loaded; the line is shown either way.
  if (context.options.dataSet) context.options.dataSet->addProgramComment(line);
}

bool setSeedSetting(UiHooks& ui, std::string_view label, std::optional<std::uint32_t>& seed,
                    std::string_view value) {
  const std::string name(label);
  if (value.empty()) {
    ui.showText(" " + name + " is currently: " + seedSettingText(seed));
    return true;
  }
  if (lowerCased(value) == "off") {
    seed.reset();
    ui.showText(" " + name + " set to: " + seedSettingText(seed));
    return true;
  }
  std::uint64_t parsed = 0;
  // At most 10 digits fit in 64 bits without overflow, so the range test below can catch
  // "4294967296", the first value that is too large.
  bool valid = !value.empty() && value.size() <= 10;
  for (char c : value) {
    if (c < '0' || c > '9') valid = false;
    if (valid) parsed = parsed * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (!valid || parsed > UINT32_MAX) {
    ui.showError("A seed is a whole number from 0 to 4294967295, or 'off'.");
    ui.showText(" " + name + " unchanged at: " + seedSettingText(seed));
    return false;
  }
  seed = static_cast<std::uint32_t>(parsed);
  ui.showText(" " + name + " set to: " + seedSettingText(seed));
  return true;
}

std::string seedSettingText(const std::optional<std::uint32_t>& seed) {
  return seed ? std::to_string(*seed) : "off (a fresh seed each run)";
}

}  // namespace talvex
