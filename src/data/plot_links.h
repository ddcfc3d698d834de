#pragma once

#include <span>

#include "data/data_set.h"

namespace talvex {

class UiHooks;

// Adds the links to the data set's plot links, after checking that each joins two different
// landmarks that the objects have (1 to the largest number of primary points). A line with one
// bad link adds nothing; a link already loaded is not added twice. Returns the number added,
// or -1 when refused (reported).
int addPlotLinks(UiHooks& ui, DataSet& dataSet, std::span<const PlotLink> links);

}  // namespace talvex
