/*
 * Writes SVG figures by reading a figure kind, a file name inside the data directory and trailing
 * entries. takePlotOptions removes mag=, sd= and numbers from the tokens. componentNumbers then
 * reads what remains as component numbers. The per-figure code decides how many numbers are
 * allowed and what the defaults are.
 */
#include "shell/commands/plot_commands.h"

#include <cmath>

#include "analysis/plot/allometry_figure.h"
#include "analysis/plot/plot_figures.h"
#include "core/context.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

constexpr const char* kUsage =
    "Plot what? plot data|pca|cva|shapes|grid|outlines|allometry FILE.svg ... (see 'help "
    "plot').";

// The component numbers after the file name; false, having said why, when one is not a
// positive whole number or there are too many.
bool componentNumbers(Context& context, const TokenArray& tokens, int first,
                      std::vector<int>& numbers, std::size_t most, std::string_view prefix = "pc") {
  // The prefix check is a starts-with test on the lowered word, so "PC3" and "3" both give 3, and
  // "cv2" gives 2 for the cva figure.
  for (int i = first; i < tokens.count(); ++i) {
    std::string word = lowerCased(tokens[i]);
    if (word.rfind(prefix, 0) == 0) word = word.substr(prefix.size());
    int value = 0;
    if (!parseInteger(value, word) || value < 1) {
      context.ui.showError("Bad component number: " + tokens[i]);
      return false;
    }
    numbers.push_back(value);
  }
  // The count is checked only after every entry has parsed, so a bad entry is reported before too
  // many entries are.
  if (numbers.size() > most) {
    context.ui.showError(kUsage);
    return false;
  }
  return true;
}

// Takes the figure options (mag=F, sd=VALUE, numbers) out of the tokens after the file name;
// false, having said why, for a bad value or an option the figure does not take.
bool takePlotOptions(Context& context, TokenArray& tokens, const std::string& what,
                     PlotOptions& options) {
  const bool deforms = what == "shapes" || what == "shape" || what == "grid";
  const bool numbered = what == "data" || what == "shapes" || what == "shape";
  // The scan starts after the figure kind and the file name.
  int i = 3;
  while (i < tokens.count()) {
    const std::string word = lowerCased(tokens[i]);
    const std::size_t equals = word.find('=');
    const std::string key = word.substr(0, equals);
    double* target = nullptr;
    // Only key=value forms count. A bare "mag" is left in place and later fails as a component
    // number or as an extra entry.
    if (equals != std::string::npos && (key == "mag" || key == "magnification")) {
      target = &options.magnification;
    } else if (equals != std::string::npos && key == "sd") {
      target = &options.sd;
    }
    if (target != nullptr) {
      if (!deforms) {
        context.ui.showError("'" + tokens[i] + "' is for plot shapes and plot grid only.");
        return false;
      }
      double value = 0.0;
      // Zero and non-finite values are refused. Negative values pass.
      if (!parseReal(value, word.substr(equals + 1)) || !std::isfinite(value) || value == 0.0) {
        context.ui.showError("Bad value: " + tokens[i] + " (a number other than 0).");
        return false;
      }
      *target = value;
    } else if (word == "numbers") {
      if (!numbered) {
        context.ui.showError("'numbers' is for plot data and plot shapes only.");
        return false;
      }
      options.numbers = true;
    } else {
      // Unrecognised words stay in the tokens for componentNumbers to judge.
      ++i;
      continue;
    }
    // The option is removed without moving the index, because the next token now sits at i.
    tokens.removeTokens(i, 1);
  }
  return true;
}

}  // namespace

void plotCommand(Context& context, CommandLine& line) {
  TokenArray& tokens = line.tokens;
  const std::string what = lowerCased(tokens[1]);
  if (tokens.count() < 2 ||
      (what != "data" && what != "pca" && what != "cva" && what != "shapes" && what != "shape" &&
       what != "grid" && what != "outlines" && what != "allometry")) {
    context.ui.showError(kUsage);
    return;
  }
  if (tokens.count() < 3) {
    context.ui.showError("No filename.");
    return;
  }
  // The file name is always joined to the data directory.
  const std::string fileName = makePath(context.options.dtaDir, tokens[2]);
  if (what == "allometry") {
    if (tokens.count() > 3) {
      context.ui.showError(kUsage);
      return;
    }
    plotAllometry(context, fileName);
    return;
  }
  PlotOptions options;
  if (!takePlotOptions(context, tokens, what, options)) return;
  std::vector<int> numbers;
  if (what == "data" || what == "outlines") {
    // Options have already been removed, so any entry still left is an error. For outlines, mag,
    // sd and numbers have already been refused by takePlotOptions.
    if (tokens.count() > 3) {
      context.ui.showError(kUsage);
      return;
    }
    if (what == "data") {
      plotData(context, fileName, options);
    } else {
      plotOutlines(context, fileName);
    }
    return;
  }
  if (what == "pca") {
    bool backdrop = false;
    // "backdrop" is recognised only as the last entry and is removed before the component numbers
    // are read.
    if (lowerCased(tokens[tokens.count() - 1]) == "backdrop") {
      backdrop = true;
      tokens.removeTokens(tokens.count() - 1, 1);
    }
    if (!componentNumbers(context, tokens, 3, numbers, 2)) return;
    // Exactly zero or two components are allowed. Zero gives the default pair 1 and 2.
    if (numbers.size() == 1) {
      context.ui.showError("Give two components, as in plot pca pca.svg 1 3.");
      return;
    }
    if (numbers.empty()) numbers = {1, 2};
    plotPca(context, fileName, numbers[0], numbers[1], backdrop);
    return;
  }
  if (what == "cva") {
    if (!componentNumbers(context, tokens, 3, numbers, 2, "cv")) return;
    // Missing numbers are padded with 0. "plot cva f.svg 3" passes 3 and 0, and no numbers passes
    // 0 and 0.
    numbers.resize(2, 0);
    plotCva(context, fileName, numbers[0], numbers[1]);
    return;
  }
  if (!componentNumbers(context, tokens, 3, numbers, 1)) return;
  // Shapes and grid take at most one component, with 1 as the default.
  int pc = numbers.empty() ? 1 : numbers[0];
  if (what == "grid") {
    plotGrid(context, fileName, pc, options);
  } else {
    plotShapes(context, fileName, pc, options);
  }
}

}  // namespace talvex
