#include "files/native/native_writer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/output_file.h"
#include "files/text_scanner.h"
#include "ui/formatting.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

constexpr double kCoordinateLimit = 1.0e36;
// Group labels longer than this cannot be read back and are not written.
constexpr std::size_t kMaxGroupLabel = 255;
// The grouping is saved as command lines that run when the file is opened again, so each must
// stay a command the program can run: at most 20 words, and shorter than an embedded command
// may be.
constexpr std::size_t kMaxCommandWords = 20;
constexpr std::size_t kMaxCommandLine = 255;

class NativeWriter {
 public:
  NativeWriter(Context& context, const DataSet& set)
      : context_(context), options_(context.options), set_(set) {}

  // The file's lines; false when a coordinate could not be written.
  bool build(std::string& out);

 private:
  bool writeObject(std::string& out, const DataObject& object, std::size_t objectNumber);
  // A present value that the reader would take for the missing value comes back missing (a
  // curve point is dropped): such a value stops the save with a message naming the object.
  bool readsAsMissing(double value) const {
    return set_.missingValue && value == *set_.missingValue;
  }
  bool readsAsMissing(std::string_view token) const { return set_.isMissing(trimmed(token)); }
  bool anyReadsAsMissing(const double* values, std::size_t count) const {
    if (!set_.missingValue) return false;
    return std::any_of(values, values + count, [&](double v) { return readsAsMissing(v); });
  }
  bool refuseMissingLookalike(const DataObject& object, std::size_t objectNumber) const;
  std::string number(double value) const {
    return formatNumberKeepingValue(options_, value, options_.fullPrecision);
  }
  std::string missingToken() const { return set_.missingText.value_or(""); }

  Context& context_;
  const ProgramOptions& options_;
  const DataSet& set_;
};

bool NativeWriter::refuseMissingLookalike(const DataObject& object,
                                          std::size_t objectNumber) const {
  std::string name = "Object " + std::to_string(objectNumber);
  if (!object.label.empty()) name += " (" + quoted(object.label) + ")";
  context_.ui.showError(name + " holds a value equal to the missing value " +
                        set_.missingText.value_or("") +
                        "; saved, it would read back as missing. Data not saved: choose another "
                        "missing value first (set missing NEW_VAL).");
  return false;
}

bool NativeWriter::build(std::string& out) {
  if (!set_.programComments.empty()) {
    for (const std::string& comment : set_.programComments) out += "REM *" + comment + "\n";
    out += "\n";
  }
  if (set_.objectCount() > 0) out += "DIM " + std::to_string(set_.dimension) + "\n";
  if (set_.missingText) out += "MISSING " + *set_.missingText + "\n\n";
  out += "\n";
  if (!set_.plotLinks.empty()) {
    for (const PlotLink& link : set_.plotLinks) {
      out += "LINK " + std::to_string(link.first) + " " + std::to_string(link.second) + "\n";
    }
    out += "\n";
  }
  if (!set_.measurements.empty()) {
    for (const Measurement& m : set_.measurements.items()) out += savedForm(m) + "\n";
    out += "\n";
  }
  if (set_.grouped && options_.saveGroups) {
    std::vector<long> sizes(static_cast<std::size_t>(std::max(set_.groupCount, 0)), 0);
    for (const auto& object : set_.objects) {
      if (object->group >= 0 && object->group < set_.groupCount) {
        ++sizes[static_cast<std::size_t>(object->group)];
      }
    }
    out += groupingCommands(sizes, set_.groupLabels, set_.groupVariable);
    out += "\n";
  }
  std::size_t nextComment = 0;
  std::size_t nextObject = 0;
  for (FileOrderCode code : set_.fileOrder) {
    if (code == FileOrderCode::kFileComment && nextComment < set_.fileComments.size()) {
      out += "REM " + set_.fileComments[nextComment++] + "\n";
    } else if (code == FileOrderCode::kObject && nextObject < set_.objects.size()) {
      if (!writeObject(out, *set_.objects[nextObject], nextObject + 1)) return false;
      ++nextObject;
    }
  }
  return true;
}

bool NativeWriter::writeObject(std::string& out, const DataObject& object,
                               std::size_t objectNumber) {
  UiHooks& ui = context_.ui;
  out += "\nOBJ " + quoted(object.label);
  // The missing token after the label keeps a MISSING object missing when the file is read
  // again (the reader looks for it whenever a missing value is defined).
  if (object.missing && set_.missingText) out += " " + *set_.missingText;
  out += "\n";
  std::size_t comment = 0, variable = 0, point = 0, secondaryPoint = 0, curve = 0,
              secondaryCurve = 0, image = 0;
  auto item = [&](std::string_view keyword, const std::string& label) {
    out += ' ';
    out += keyword;
    out += " \"";
    out += label;
    out += "\" ";
  };
  auto writePoint = [&](std::string_view keyword, const Point& p, int d) {
    item(keyword, p.label);
    if (p.missing) {
      for (int j = 0; j < d; ++j) out += missingToken() + " ";
      out += "\n";
      return true;
    }
    if (anyReadsAsMissing(p.coords.data(), p.coords.size())) {
      return refuseMissingLookalike(object, objectNumber);
    }
    return writeScaledCoordinatesLine(ui, options_, out, d,
                                      p.coords.empty() ? nullptr : p.coords.data(), 1.0, 0.0, 0.0);
  };
  auto writeCurve = [&](std::string_view keyword, const Curve& c, bool secondary) {
    item(keyword, c.label);
    if (c.missing) {
      out += missingToken() + "\n";
      return true;
    }
    out += "\n";
    if (anyReadsAsMissing(c.coords.data(), c.coords.size())) {
      return refuseMissingLookalike(object, objectNumber);
    }
    for (long k = 0; k < c.pointCount(); ++k) {
      out += "  ";
      if (!writeScaledCoordinatesLine(ui, options_, out, c.dimension, c.point(k), 1.0, 0.0, 0.0)) {
        return false;
      }
    }
    if (secondary) out += "\n";
    return true;
  };
  for (DataOrderCode code : object.dataOrder) {
    bool ok = true;
    switch (code) {
      case DataOrderCode::kComment:
        if (comment < object.comments.size()) out += " REM " + object.comments[comment++] + "\n";
        break;
      case DataOrderCode::kUserVariable: {
        if (variable >= object.userVariables.size()) break;
        const UserVariable& v = object.userVariables[variable++];
        static constexpr std::string_view kKeywords[] = {"USERCHAR", "USERTEXT", "USERINT",
                                                         "USERDBL"};
        item(kKeywords[static_cast<std::size_t>(v.type)], v.label);
        std::string value;
        if (v.missing) {
          value = missingToken();
        } else if (v.type == UserVariableType::kChar) {
          value = std::string(1, v.charValue);
        } else if (v.type == UserVariableType::kText) {
          value = v.text;
        } else if (v.type == UserVariableType::kInt) {
          value = std::to_string(v.intValue);
        } else {
          value = number(v.dblValue) + " ";
        }
        if (!v.missing && readsAsMissing(value))
          return refuseMissingLookalike(object, objectNumber);
        out += value;
        out += "\n";
        break;
      }
      case DataOrderCode::kPoint:
        if (point < object.points.items.size()) {
          ok = writePoint("P", object.points.items[point++], object.points.dimension);
        }
        break;
      case DataOrderCode::kSecondaryPoint:
        if (secondaryPoint < object.secondaryPoints.items.size()) {
          ok = writePoint("P2", object.secondaryPoints.items[secondaryPoint++],
                          object.secondaryPoints.dimension);
        }
        break;
      case DataOrderCode::kCurve:
        if (curve < object.curves.items.size()) {
          ok = writeCurve("CURVE", object.curves.items[curve++], false);
        }
        break;
      case DataOrderCode::kSecondaryCurve:
        if (secondaryCurve < object.secondaryCurves.items.size()) {
          ok = writeCurve("C2", object.secondaryCurves.items[secondaryCurve++], true);
        }
        break;
      case DataOrderCode::kImage: {
        if (image >= object.images.size()) break;
        const ImageRecord& i = object.images[image++];
        static constexpr std::string_view kKinds[] = {"BMP", "TIFF", "UNSUPPORTED"};
        item(kKinds[static_cast<std::size_t>(i.kind)], i.label);
        // A missing image is written with the missing token, so that it reads back missing.
        if (!i.missing && readsAsMissing(i.fileName))
          return refuseMissingLookalike(object, objectNumber);
        out += i.missing ? missingToken() : i.fileName;
        out += "\n";
        // IMAGEPARMS always sets an object's first image when read: written after a later
        // image too, it would overwrite the first image's parameters with that image's.
        if (image == 1) {
          // The reader gives the value that reads as missing, and every value after it, their
          // defaults: harmless only when they are the defaults already.
          const double values[] = {i.scale, i.xOff, i.yOff, i.theta};
          const double defaults[] = {1.0, 0.0, 0.0, 0.0};
          const double* first = std::find_if(std::begin(values), std::end(values),
                                             [&](double v) { return readsAsMissing(v); });
          if (!std::equal(first, std::end(values), defaults + (first - values))) {
            return refuseMissingLookalike(object, objectNumber);
          }
          out += "  IMAGEPARMS \"\" " + formatNumber(options_, i.scale, true);
          out += " " + number(i.xOff) + " " + number(i.yOff) + " " + number(i.theta) + "\n";
        }
        break;
      }
    }
    if (!ok) return false;
  }
  out += "ENDOBJ\n";
  return true;
}

}  // namespace

std::string quoted(std::string_view text) {
  std::string result = "\"";
  result += text;
  result += '"';
  return result;
}

std::string groupingCommands(const std::vector<long>& sizes, const std::vector<std::string>& labels,
                             std::string_view variable) {
  // The last group is the remainder of the objects after the others: when one word too many
  // would be needed, its size is left out and the group command forms it again by itself.
  const std::size_t written = std::min(sizes.size(), kMaxCommandWords - 1);
  const std::string byVariable = "COMMAND group by " + quoted(variable);
  std::string out;
  if (sizes.size() > written && !variable.empty() && variable.find('"') == std::string::npos &&
      byVariable.size() <= kMaxCommandLine) {
    // The objects stand in runs of equal values already, so the command moves none of them.
    out = byVariable;
  } else {
    out = "COMMAND group";
    for (std::size_t g = 0; g < written; ++g) out += " " + std::to_string(sizes[g]);
  }
  out += "\n";
  // The label of a twentieth group is its default, which regrouping gives it again.
  const std::string start = "COMMAND label";
  std::string line = start;
  int onLine = 0;
  for (std::size_t g = 0; g < written; ++g) {
    // A label too long to read back keeps its group's place ("*"), not the next group's.
    std::string item = " *";
    if (g < labels.size() && labels[g].size() <= kMaxGroupLabel) item = " " + quoted(labels[g]);
    if (onLine > 0 && line.size() + item.size() > kMaxCommandLine) {
      out += line + "\n";
      line = start;
      for (std::size_t kept = 0; kept < g; ++kept) line += " *";
      onLine = 0;
    }
    if (line.size() + item.size() > kMaxCommandLine) item = " *";  // no line could carry it
    line += item;
    ++onLine;
  }
  out += line + "\n";
  return out;
}

bool writeScaledCoordinates(UiHooks& ui, const ProgramOptions& options, std::string& out, int d,
                            const double* coordinates, double scale, double xOff, double yOff) {
  for (int i = 0; i < d; ++i) {
    if (coordinates == nullptr) {
      out += " ";
      continue;
    }
    double offset = i == 0 ? xOff : i == 1 ? yOff : 0.0;
    double v = coordinates[i] - offset;
    if (!(-kCoordinateLimit * scale < v && v < kCoordinateLimit * scale)) {
      ui.showError("Scale-generated over/underflow detected.");
      return false;
    }
    appendNumberKeepingValue(out, options, v / scale, options.fullPrecision);
    out += ' ';
  }
  return true;
}

bool writeScaledCoordinatesLine(UiHooks& ui, const ProgramOptions& options, std::string& out, int d,
                                const double* coordinates, double scale, double xOff, double yOff) {
  if (!writeScaledCoordinates(ui, options, out, d, coordinates, scale, xOff, yOff)) return false;
  out += "\n";
  return true;
}

bool WriteNativeFile(Context& context, const DataSet& dataSet, const std::string& fileName) {
  // The whole file is made first: a coordinate that cannot be written stops the save before
  // anything on disk changes, instead of leaving a file that cannot be read back.
  std::string body;
  // Room for a typical file at once: growing by doubling would copy it several times.
  long points = 0;
  for (const auto& object : dataSet.objects) points += object->points.items.size();
  body.reserve(static_cast<std::size_t>(points) * 48 + 4096);
  NativeWriter writer(context, dataSet);
  if (!writer.build(body)) return false;

  if (!checkOutputTarget(context.ui, fileName)) return false;
  std::optional<bool> append = appendToExistingFile(context.ui, context.options.fileMode, fileName);
  if (!append) {
    context.ui.showText(" Operation cancelled.");
    return false;
  }
  if (*append) body = "\nREM ****** APPENDED TO EXISTING FILE ******\n" + body;
  switch (writeFileSafely(fileName, body, *append)) {
    case WriteOutcome::kWritten:
      return true;
    case WriteOutcome::kNotOpened:
      context.ui.showError("Unable to open file.");
      return false;
    case WriteOutcome::kNotWritten:
      break;
  }
  context.ui.showError("Unable to write file " + fileName + ".");
  return false;
}

bool saveDataSet(Context& context, const DataSet& dataSet, const std::string& fileName) {
  if (!WriteNativeFile(context, dataSet, fileName)) return false;
  context.ui.showText(" Data saved to " + fileName + ".");
  return true;
}

}  // namespace talvex
