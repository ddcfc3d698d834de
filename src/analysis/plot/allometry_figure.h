#pragma once

#include <string>

namespace talvex {

struct Context;

// "plot allometry FILE.svg" after a model with a size covariate: each object's regression
// score (shape projected on the common within-group slope on size) against size, coloured by
// the model's first factor, with the shapes the slope predicts at the smallest and the largest
// size drawn small in the upper left and lower right corners. Reports " Figure saved to FILE.";
// false, having said why, without a model or a covariate.
bool plotAllometry(Context& context, const std::string& fileName);

}  // namespace talvex
