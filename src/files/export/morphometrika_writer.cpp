/*
 * Writes a data set as a tab-separated table, and one object's points and curves as an outline
 * listing. The text is built in an ExportFile buffer that is committed only after every step
 * succeeds. writeMorphometrika checks consistency to get the counts d, n and u, then writes a
 * count line, labelLine and one writeRow per object; a failing row returns before commit.
 * coordinateFields formats coordinate tuples for both writers. Object numbers k are 1-based, as
 * passed to objectAt and shown in messages.
 */
#include "files/export/morphometrika_writer.h"

#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/export/export_output.h"
#include "files/export/export_text.h"
#include "files/text_scanner.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// A point's coordinates joined by tabs.
std::string coordinateFields(const ProgramOptions& options, const double* values, int d) {
  // Each value is trimmed so any blanks around exportNumber's text do not enter the tab-separated
  // fields.
  std::string text;
  for (int j = 0; j < d; ++j) {
    if (j > 0) text += '\t';
    text += trimmed(exportNumber(options, values[j]));
  }
  return text;
}

// Labels follow the order in which writeRow emits values: measurements, then user variables, then
// one column per coordinate of the n points. Measurement and variable labels each end with a tab,
// but coordinate labels only get tabs between them, so the separators line up with the rows.
std::string labelLine(const DataSet& set, int d, int n) {
  std::string line;
  for (const Measurement& m : set.measurements.items()) {
    line += (m.label.empty() ? measurementTypeLabel(m) : m.label) + "\t";
  }
  int position = 0;
  // User variable labels come from the first object only. Unlabelled ones are numbered from 1, so
  // the third becomes "Var 3".
  for (const UserVariable& v : set.objects.front()->userVariables) {
    ++position;
    line += (v.label.empty() ? "Var " + std::to_string(position) : v.label) + "\t";
  }
  for (int point = 1; point <= n; ++point) {
    for (int j = 0; j < d; ++j) {
      // There is no tab before the first coordinate label because the label before it already ends
      // with one. With d = 2 and n = 3 this gives six labels and five tabs between them.
      if (point > 1 || j > 0) line += '\t';
      line += coordinateLetter(j, d, true) + std::to_string(point);
    }
  }
  return line + "\n";
}

// Appends object k's row to out, or reports the problem and returns false, leaving out partly
// written.
bool writeRow(Context& context, const DataSet& set, int k, std::string& out) {
  UiHooks& ui = context.ui;
  const ProgramOptions& options = context.options;
  const DataObject& object = *set.objectAt(k);
  int i = 0;
  for (const Measurement& m : set.measurements.items()) {
    ++i;
    double value = 0.0;
    bool missing = false;
    // i counts from 1, so messages give the measurement's position as the user numbers it.
    if (!evaluateMeasurement(object, m, options.degrees, value, missing)) {
      ui.showText(" Problem exporting measurement " + std::to_string(i) + " for object " +
                  std::to_string(k) + ".");
      return false;
    }
    // A missing value is written as the data set's missing text. If none is defined, the export
    // stops.
    if (missing && !set.missingText) {
      reportNoMissingValue(ui, "measurement", i, k);
      return false;
    }
    out += (missing ? *set.missingText : exportNumber(options, value)) + "\t";
  }
  int position = 0;
  for (const UserVariable& v : object.userVariables) {
    ++position;
    std::string text;
    if (v.missing) {
      // An empty field would be no value at all to a program that reads the table by words.
      if (!set.missingText) {
        reportNoMissingValue(ui, "user variable", position, k);
        return false;
      }
      text = *set.missingText;
    } else if (v.type == UserVariableType::kChar) {
      text = std::string(1, v.charValue);
    } else if (v.type == UserVariableType::kText) {
      text = v.text;
    } else if (v.type == UserVariableType::kInt) {
      text = std::to_string(v.intValue);
    } else {
      text = exportNumber(options, v.dblValue);
    }
    out += trimmed(text);
    out += '\t';
  }
  bool firstPoint = true;
  // Primary points come first, then secondary points, all joined by tabs with none before the
  // first.
  for (const PointList* list : {&object.points, &object.secondaryPoints}) {
    for (const Point& p : list->items) {
      if (lacksCoordinates(p)) {
        ui.showError("Missing values not allowed.");
        return false;
      }
      if (!firstPoint) out += '\t';
      firstPoint = false;
      out += coordinateFields(options, p.coords.data(), list->dimension);
    }
  }
  out += "\n";
  return true;
}

}  // namespace

bool writeMorphometrika(Context& context, const std::string& path, const DataSet& set) {
  int d = 0, n = 0, u = 0;
  // This fills d, n and u. They are used as the coordinates per point, the number of points, and
  // the columns added to the measurement total.
  if (!checkExportConsistency(context.ui, set, true, true, true, d, n, u)) return false;
  ExportFile file;
  if (!file.open(context, path, false)) return false;
  std::string& out = file.text();
  // The count line holds objects, points, measurements plus user variables, dimension, and a
  // constant 1. For example, 12 objects of 10 points in 2 dimensions, with 3 measurements and 1
  // variable, give "12\t10\t4\t2\t1".
  out += std::to_string(set.objectCount()) + "\t" + std::to_string(n) + "\t" +
         std::to_string(set.measurements.total() + u) + "\t" + std::to_string(d) + "\t1\n";
  out += labelLine(set, d, n);
  for (int k = 1; k <= set.objectCount(); ++k) {
    if (!writeRow(context, set, k, out)) return false;
  }
  return file.commit(context.ui);
}

bool writeMorphometrikaOutline(Context& context, const std::string& path, const DataSet& set,
                               int outlineId) {
  UiHooks& ui = context.ui;
  ExportFile file;
  // The file is opened before the object is looked up, so a bad outlineId fails after opening and
  // returns without commit.
  if (!file.open(context, path, false)) return false;
  const DataObject* object = set.objectAt(outlineId);
  if (object == nullptr) {
    ui.showError("Error accessing object " + std::to_string(outlineId) + ".");
    return false;
  }
  const ProgramOptions& options = context.options;
  std::string& out = file.text();
  // The curve count includes missing curves, which are later written as a zero count.
  if (object->curves.items.empty()) {
    out += "0\t{No outlines}\n";
  } else {
    out += std::to_string(object->curves.count()) + "\t{Outlines}\n";
  }
  if (object->points.items.empty()) {
    out += "0\t{No points}\n";
  } else {
    out += std::to_string(object->points.count()) + "\t{Points}\n";
  }
  for (const Point& p : object->points.items) {
    if (lacksCoordinates(p)) {
      ui.showError("Missing values not allowed.");
      return false;
    }
    out += coordinateFields(options, p.coords.data(), object->points.dimension) + "\n";
  }
  // j numbers curves from 1 to name unlabelled ones, so the second becomes "Curve2". Missing
  // curves still advance j.
  int j = 0;
  for (const Curve& c : object->curves.items) {
    ++j;
    if (c.missing) {
      out += "0\t{MISSING CURVE}\n";
      continue;
    }
    out += std::to_string(c.pointCount()) + "\t{" +
           (c.label.empty() ? "Curve" + std::to_string(j) : c.label) + "}\n";
    for (long i = 0; i < c.pointCount(); ++i) {
      out += coordinateFields(options, c.point(i), c.dimension) + "\n";
    }
  }
  return file.commit(ui);
}

}  // namespace talvex
