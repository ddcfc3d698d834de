#pragma once

#include "shell/dispatcher.h"

namespace talvex {

// promote, demote, delete, makemissing, addmissing and swap:
// VERB KIND N1 [N2] [OBJECT], KIND naming primary or secondary points or curves, N2 for swap
// only, and no OBJECT meaning every object.
void editPointsOrCurves(Context& context, CommandLine& line);

// "rotate ANGLE...": turns the data in the coordinate planes.
void rotateCommand(Context& context, CommandLine& line);
// "reflect AXIS": mirrors one coordinate axis.
void reflectCommand(Context& context, CommandLine& line);

}  // namespace talvex
