/*
 * Reads link pairs and curve requests for the loaded data set. linksCommand lists, clears or adds
 * plot links, and parses every piece before adding any. curvesCommand checks a resample request
 * and asks to drop the results before changing curves, or builds curves from points after the same
 * question.
 */
#include "shell/commands/links_and_curves_commands.h"

#include <string>
#include <vector>

#include "core/context.h"
#include "core/results_guard.h"
#include "data/curve_resampling.h"
#include "data/data_set.h"
#include "data/listings.h"
#include "data/plot_links.h"
#include "data/point_outlines.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// "A-B" with two whole numbers; false when the text is anything else.
bool parseLink(std::string_view text, PlotLink& link) {
  std::size_t dash = text.find('-');
  // A missing dash or a leading dash fails, so "-3" is rejected before any number is read.
  if (dash == std::string_view::npos || dash == 0) return false;
  int a = 0;
  int b = 0;
  if (!parseInteger(a, text.substr(0, dash)) || !parseInteger(b, text.substr(dash + 1))) {
    return false;
  }
  link = PlotLink{a, b};
  return true;
}

}  // namespace

void linksCommand(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  DataSet& dataSet = *context.options.dataSet;
  const TokenArray& tokens = line.tokens;
  if (tokens.count() < 2) {
    listLinks(context, dataSet);
    return;
  }
  // "clear" counts only as the sole entry. In "links clear 1-2" it fails as a link.
  if (tokens.count() == 2 && lowerCased(tokens[1]) == "clear") {
    const std::size_t count = dataSet.plotLinks.size();
    dataSet.plotLinks.clear();
    ui.showText(" " + std::to_string(count) + " link" + (count == 1 ? "" : "s") + " cleared.");
    return;
  }
  std::vector<PlotLink> links;
  for (int i = 1; i < tokens.count(); ++i) {
    std::string_view rest = tokens[i];
    // Example: "links 1-2,2-3 4-5" yields three links. Empty pieces, as in "1-2,,3-4" or a
    // trailing comma, are skipped.
    while (!rest.empty()) {
      std::size_t comma = rest.find(',');
      std::string_view piece = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      if (piece.empty()) continue;
      PlotLink link;
      // One bad piece ends the command before addPlotLinks is called, so no links from the line
      // are added.
      if (!parseLink(piece, link)) {
        ui.showError("'" + std::string(piece) +
                     "' is not a link. Syntax: links 1-2 2-3 ... or links clear. No links added.");
        return;
      }
      links.push_back(link);
    }
  }
  const int added = addPlotLinks(ui, dataSet, links);
  // A negative count ends the command without the summary.
  if (added < 0) return;
  const std::size_t total = dataSet.plotLinks.size();
  ui.showText(" " + std::to_string(added) + " link" + (added == 1 ? "" : "s") + " added; " +
              std::to_string(total) + " link" + (total == 1 ? "" : "s") + " loaded.");
}

void curvesCommand(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  const TokenArray& tokens = line.tokens;
  const std::string verb = tokens.count() > 1 ? lowerCased(tokens[1]) : std::string();
  if (verb == "resample") {
    int count = 0;
    int curve = 0;
    // The line needs three or four entries. The count is checked for range only by
    // checkCurveResampling. A given curve index must be at least 1, so 0 stands for no curve
    // named.
    const bool parsed = (tokens.count() == 3 || tokens.count() == 4) &&
                        parseInteger(count, tokens[2]) &&
                        (tokens.count() == 3 || (parseInteger(curve, tokens[3]) && curve >= 1));
    if (!parsed) {
      ui.showError("Syntax: curves resample N [CURVE] (see 'help curves').");
      return;
    }
    DataSet& dataSet = *context.options.dataSet;
    // The request is checked before the results are put at stake, so a rejected request leaves
    // them in place.
    if (!checkCurveResampling(ui, dataSet, count, curve)) return;
    if (!confirmResultsInvalidation(context, true)) return;
    resampleCurves(ui, dataSet, count, curve);
    return;
  }
  // This takes exactly "curves from points", in any case. Every other line, including "curves"
  // alone, gets the syntax message.
  if (tokens.count() != 3 || verb != "from" || lowerCased(tokens[2]) != "points") {
    ui.showError("Syntax: curves from points, or curves resample N [CURVE] (see 'help curves').");
    return;
  }
  if (!confirmResultsInvalidation(context, true)) return;
  curvesFromPoints(ui, *context.options.dataSet);
}

}  // namespace talvex
