/*
 * Checks a batch of landmark links against the loaded objects and adds the new ones to the data
 * set's plot links. A first pass checks every link before a second pass adds any, so a refused
 * batch leaves the links as they were.
 */
#include "data/plot_links.h"

#include <algorithm>
#include <string>

#include "ui/ui_hooks.h"

namespace talvex {

int addPlotLinks(UiHooks& ui, DataSet& dataSet, std::span<const PlotLink> links) {
  // The largest number of primary points over all objects; with no objects it stays 0, and every
  // link is then refused.
  std::size_t landmarks = 0;
  for (const auto& object : dataSet.objects) {
    landmarks = std::max(landmarks, object->points.items.size());
  }
  for (const PlotLink& link : links) {
    std::string text = std::to_string(link.first) + "-" + std::to_string(link.second);
    if (link.first == link.second) {
      ui.showError("Link " + text + " joins a landmark to itself. No links added.");
      return -1;
    }
    auto outside = [&](int p) { return p < 1 || static_cast<std::size_t>(p) > landmarks; };
    if (outside(link.first) || outside(link.second)) {
      ui.showError("Link " + text + ": landmarks are numbered 1 to " + std::to_string(landmarks) +
                   ". No links added.");
      return -1;
    }
  }
  int added = 0;
  for (const PlotLink& link : links) {
    // Stored smaller number first, so 5-2 and 2-5 are the same link and only one is kept.
    PlotLink ordered{std::min(link.first, link.second), std::max(link.first, link.second)};
    bool known = std::any_of(
        dataSet.plotLinks.begin(), dataSet.plotLinks.end(),
        [&](const PlotLink& l) { return l.first == ordered.first && l.second == ordered.second; });
    if (known) continue;
    dataSet.addPlotLink(ordered.first, ordered.second);
    ++added;
  }
  return added;
}

}  // namespace talvex
