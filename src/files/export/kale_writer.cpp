/*
 * Writes the data set in two KALE-related forms: a file of plot links, and a point file of
 * 2-dimensional objects. Both build their text in an ExportFile and write it only at commit. Any
 * refusal, such as no links, the wrong dimension, or a missing point, therefore returns before the
 * file on disk is changed.
 */
#include "files/export/kale_writer.h"

#include "core/context.h"
#include "data/data_set.h"
#include "files/export/export_output.h"
#include "files/export/export_text.h"
#include "files/native/native_writer.h"
#include "ui/ui_hooks.h"

namespace talvex {

bool writeLinks(Context& context, const std::string& path, const DataSet& set) {
  if (set.plotLinks.empty()) {
    context.ui.showError("No links to export.");
    return false;
  }
  ExportFile file;
  if (!file.open(context, path, false)) return false;
  std::string& out = file.text();
  // With no links the function has already returned, so the count written here is at least 1.
  out += std::to_string(set.plotLinks.size()) + "\n";
  for (const PlotLink& link : set.plotLinks) {
    out += std::to_string(link.first) + " " + std::to_string(link.second) + "\n";
  }
  return file.commit(context.ui);
}

bool writeKale(Context& context, const std::string& path, const DataSet& set) {
  UiHooks& ui = context.ui;
  int d = 0, n = 0, u = 0;
  // Dimensions and point counts are checked, but user variables are not, since this format writes
  // none.
  if (!checkExportConsistency(ui, set, true, true, false, d, n, u)) return false;
  if (d != 2) {
    ui.showError("KALE only accepts 2-dimensional data.");
    return false;
  }
  ExportFile file;
  if (!file.open(context, path, false)) return false;
  std::string& out = file.text();
  for (int k = 1; k <= set.objectCount(); ++k) {
    const DataObject& object = *set.objectAt(k);
    // The reader takes the label as one word; blanks inside it become "_".
    out += object.label.empty() ? "Object" + std::to_string(k) : oneWord(object.label);
    // n is the total from the consistency check, and the primary and secondary points are both
    // written below under that count.
    out += " " + std::to_string(n) + " ";
    // Only the first object's line carries the object count.
    if (k == 1) out += std::to_string(set.objectCount());
    out += "\n";
    // Primary points come first, then secondary ones.
    for (const PointList* list : {&object.points, &object.secondaryPoints}) {
      for (const Point& p : list->items) {
        if (lacksCoordinates(p)) {
          // One missing point stops the whole export; the text built so far is never committed.
          ui.showError("Missing values not allowed.");
          return false;
        }
        if (!writeScaledCoordinatesLine(ui, context.options, out, 2, p.coords.data(), 1.0, 0.0,
                                        0.0)) {
          return false;
        }
      }
    }
    out += "\n";
  }
  return file.commit(ui);
}

}  // namespace talvex
