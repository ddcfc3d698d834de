/*
 * Writes native data files that turn objects into points of a trajectory and, the other way,
 * trajectory points into objects. Both writers build the text in an ExportFile, start it with
 * header's REM lines, and commit only when every check and value succeeds; an early return leaves
 * the file uncommitted. writeTrajectory flattens each object's primary and secondary points into
 * one tuple inside OBJ blocks started by openBlock. writeShapes splits each point of the first
 * curve into nPts points of nDim coordinates and ends with grouping commands.
 */
#include "files/export/trajectory_writer.h"

#include <algorithm>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "files/export/export_output.h"
#include "files/export/export_text.h"
#include "files/native/native_writer.h"
#include "files/text_scanner.h"
#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Group labels this long or longer are not written.
constexpr std::size_t kGroupLabelLimit = 256;

// Each block holds one unnamed curve whose points are the objects.
void openBlock(std::string& out, const std::string& label) {
  out += "OBJ " + quoted(label) + "\n";
  out += " CURVE \"\"\n";
}

void header(std::string& out, std::string_view title, const DataSet& set, int nDim, int nPts) {
  out += std::string(title) + "\n";
  out += "REM *File=" + set.fileName + "\n";
  out += "REM *nDim=" + std::to_string(nDim) + "\n";
  out += "REM *nPts=" + std::to_string(nPts) + "\n";
  out += "REM *" + timeStamp() + "\n";
}

}  // namespace

bool writeTrajectory(Context& context, const std::string& path, const DataSet& set) {
  UiHooks& ui = context.ui;
  int d = 0, n = 0, u = 0;
  if (!checkExportConsistency(ui, set, true, true, false, d, n, u)) return false;
  ExportFile file;
  if (!file.open(context, path, false)) return false;
  std::string& out = file.text();
  // The header's nDim and nPts are the source dimension and point count.
  header(out, "REM *Objects exported as points on a trajectory.", set, d, n);
  out += "\n";
  // Each trajectory point has n*d coordinates, so 10 landmarks in 2 dimensions give DIM 20.
  out += "DIM " + std::to_string(n * d) + "\n";
  bool grouped = isGrouped(set);
  int openGroup = 0;
  // When grouped, the first block takes group 0's label; otherwise it takes the data set's file
  // name.
  openBlock(out, grouped ? groupLabel(set, 0, kGroupLabelLimit) : set.fileName);
  for (const auto& object : set.objects) {
    // A new block opens whenever an object's group differs from the previous one, so a group forms
    // a single block only when its objects are adjacent.
    if (grouped && object->group != openGroup) {
      openGroup = object->group;
      out += "ENDOBJ\n\n";
      openBlock(out, groupLabel(set, openGroup, kGroupLabelLimit));
    }
    for (const PointList* list : {&object->points, &object->secondaryPoints}) {
      for (const Point& p : list->items) {
        if (lacksCoordinates(p)) {
          ui.showError("Missing values not allowed.");
          return false;
        }
        if (!writeScaledCoordinatesLine(ui, context.options, out, d, p.coords.data(), 1.0, 0.0,
                                        0.0)) {
          return false;
        }
      }
    }
    // A blank line ends each object's tuple.
    out += "\n";
  }
  out += "ENDOBJ\n";
  return file.commit(ui);
}

bool writeShapes(Context& context, const std::string& path, const DataSet& set, int nDim,
                 int nPts) {
  UiHooks& ui = context.ui;
  if (nDim < 1 || nPts < 1) {
    ui.showError("'nDim' and 'nPts' must be specified.");
    return false;
  }
  // The product is formed in long rather than int. With nDim = 3 and nPts = 8, every primary and
  // secondary curve must have dimension 24.
  const long tupleSize = static_cast<long>(nDim) * nPts;
  for (const auto& object : set.objects) {
    if (object->curves.items.empty()) {
      ui.showError("All objects must have a complete trajectory.");
      return false;
    }
    for (const CurveList* list : {&object->curves, &object->secondaryCurves}) {
      for (const Curve& c : list->items) {
        if (c.dimension != tupleSize) {
          ui.showError("Trajectory dimension must equal 'nDim'X'nPts'.");
          return false;
        }
      }
    }
  }
  int d = 0, n = 0, u = 0;
  // This runs after the curve checks, so those errors are reported first.
  if (!checkExportConsistency(ui, set, true, false, false, d, n, u)) return false;
  ExportFile file;
  if (!file.open(context, path, false)) return false;
  std::string& out = file.text();
  header(out, "REM *Trajectory points exported as objects.", set, nDim, nPts);
  if (!set.fileComments.empty()) {
    out += "REM File comments...\n";
    for (const std::string& c : set.fileComments) out += "REM " + c + "\n";
  }
  out += "\n";
  out += "DIM " + std::to_string(nDim) + "\n";
  std::vector<long> sizes;
  std::vector<std::string> labels;
  for (const auto& object : set.objects) {
    // Only the first curve is exported. An empty first curve is caught only here, after the file
    // is open.
    const Curve& trajectory = object->curves.items.front();
    if (trajectory.pointCount() == 0) {
      ui.showError("All objects must have a complete trajectory.");
      return false;
    }
    for (long i = 0; i < trajectory.pointCount(); ++i) {
      const double* tuple = trajectory.point(i);
      out += "OBJ \"\"\n";
      for (int j = 0; j < nPts; ++j) {
        out += " P \"\" ";
        for (int c = 0; c < nDim; ++c) {
          // Point j takes nDim consecutive values starting at j*nDim, so with nDim = 2 point 3
          // reads tuple[6] and tuple[7].
          out += trimmed(exportNumber(context.options, tuple[j * nDim + c]));
          out += ' ';
        }
        out += "\n";
      }
      out += "ENDOBJ\n\n";
    }
    // One size and one label per source object let groupingCommands group the new objects by the
    // trajectory they came from. With a single object, no commands are written.
    sizes.push_back(trajectory.pointCount());
    labels.push_back(object->label);
  }
  if (set.objectCount() > 1) out += groupingCommands(sizes, labels);
  return file.commit(ui);
}

}  // namespace talvex
