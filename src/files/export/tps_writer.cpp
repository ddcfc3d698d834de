#include "files/export/tps_writer.h"

#include <algorithm>
#include <charconv>

#include "core/context.h"
#include "data/data_set.h"
#include "files/export/export_output.h"
#include "files/export/export_text.h"
#include "files/native/native_writer.h"
#include "files/text_scanner.h"
#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// The scale in its short form when that reads back as the same number, else in the exact
// form: the reader multiplies every coordinate by it.
std::string scaleText(const ProgramOptions& options, double scale) {
  std::string text = formatSetting(scale);
  double back = 0.0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), back);
  if (result.ec == std::errc() && result.ptr == text.data() + text.size() && back == scale) {
    return text;
  }
  return std::string(trimmed(exportNumber(options, scale)));
}

std::string objectName(const DataObject& object, int k) {
  return object.label.empty() ? "Object" + std::to_string(k) : object.label;
}

std::string variablesLine(const DataSet& set, const ProgramOptions& options,
                          const DataObject& object) {
  std::string line = "VARIABLES=";
  bool first = true;
  for (const UserVariable& v : object.userVariables) {
    if (!first) line += ",";
    first = false;
    std::string text;
    if (v.missing) {
      // Without a missing value the field stays empty: the list keeps its places.
      text = set.missingText.value_or("");
    } else if (v.type == UserVariableType::kChar) {
      text = std::string(1, v.charValue);
    } else if (v.type == UserVariableType::kText) {
      text = v.text;
    } else if (v.type == UserVariableType::kInt) {
      text = std::to_string(v.intValue);
    } else {
      text = exportNumber(options, v.dblValue);
    }
    line += trimmed(text);
  }
  return line + "\n";
}

class TpsBlocks {
 public:
  TpsBlocks(Context& context, const DataSet& set)
      : ui_(context.ui), options_(context.options), set_(set) {}

  bool writeObject(std::string& out, int k, int n) {
    const DataObject& object = *set_.objectAt(k);
    // Every object is written in its own units: an object without an image keeps its values.
    scale_ = 1.0;
    xOff_ = 0.0;
    yOff_ = 0.0;
    bool scaled = false;
    if (!object.images.empty()) {
      const ImageRecord& image = object.images.front();
      if (image.scale != 0.0) {
        scale_ = image.scale;
        scaled = true;
      }
      xOff_ = image.xOff;
      yOff_ = image.yOff;
    }
    // Keys as the digitizing programs write them, with nothing after a count: the R readers
    // take any word after the count for a landmark. The label goes in ID=.
    out += "LM=" + std::to_string(n) + "\n";
    for (const PointList* list : {&object.points, &object.secondaryPoints}) {
      for (const Point& p : list->items) {
        if (lacksCoordinates(p)) {
          ui_.showError("Missing values not allowed.");
          return false;
        }
        if (!coordinateLine(out, p.coords.data())) return false;
      }
    }
    out +=
        "CURVES=" + std::to_string(object.curves.count() + object.secondaryCurves.count()) + "\n";
    for (const CurveList* list : {&object.curves, &object.secondaryCurves}) {
      for (const Curve& c : list->items) {
        if (!writeCurve(out, c)) return false;
      }
    }
    if (!object.images.empty() && !object.images.front().fileName.empty()) {
      out += "IMAGE=" + object.images.front().fileName + "\n";
    }
    out += "ID=" + objectName(object, k) + "\n";
    if (!object.comments.empty() && !object.comments.front().empty()) {
      out += "COMMENT=" + object.comments.front() + "\n";
    }
    if (!object.userVariables.empty()) out += variablesLine(set_, options_, object);
    if (scaled) out += "SCALE=" + scaleText(options_, scale_) + "\n";
    return true;
  }

 private:
  // Numbers separated by one blank, none before the first: readers that split on blanks
  // would otherwise see an empty first column.
  bool coordinateLine(std::string& out, const double* xy) {
    line_.clear();
    if (!writeScaledCoordinatesLine(ui_, options_, line_, 2, xy, scale_, xOff_, yOff_)) {
      return false;
    }
    std::string_view rest = line_;
    bool first = true;
    while (true) {
      std::size_t start = rest.find_first_not_of(" \n");
      if (start == std::string_view::npos) break;
      rest.remove_prefix(start);
      std::size_t end = std::min(rest.find_first_of(" \n"), rest.size());
      if (!first) out += ' ';
      out += rest.substr(0, end);
      rest.remove_prefix(end);
      first = false;
    }
    out += '\n';
    return true;
  }

  bool writeCurve(std::string& out, const Curve& c) {
    if (c.missing) {
      out += "POINTS=0\n";
      return true;
    }
    out += "POINTS=" + std::to_string(c.pointCount()) + "\n";
    for (long i = 0; i < c.pointCount(); ++i) {
      if (!coordinateLine(out, c.point(i))) return false;
    }
    return true;
  }

  UiHooks& ui_;
  const ProgramOptions& options_;
  const DataSet& set_;
  double scale_ = 1.0;
  double xOff_ = 0.0;
  double yOff_ = 0.0;
  std::string line_;
};

}  // namespace

bool writeTps(Context& context, const std::string& path, const DataSet& set) {
  int d = 0, n = 0, u = 0;
  if (!checkExportConsistency(context.ui, set, true, true, false, d, n, u)) return false;
  if (d != 2) {
    context.ui.showError("TPSPLINE only accepts 2-dimensional data.");
    return false;
  }
  ExportFile file;
  if (!file.open(context, path, false)) return false;
  TpsBlocks blocks(context, set);
  for (int k = 1; k <= set.objectCount(); ++k) {
    if (!blocks.writeObject(file.text(), k, n)) return false;
  }
  return file.commit(context.ui);
}

}  // namespace talvex
