/*
 * Prints the text listings of a loaded data set: a summary with per-kind counts, the whole set,
 * its objects, one object's items, plot links, measurements and the missing-data marker. Each
 * public function builds its own Lister, so paging starts over with every listing. Helpers such as
 * summaryLines, objectLine and measurementLines write through that Lister, whose counter pauses
 * for Enter once a page fills. Columns line up in two ways: numbered lines pad their number to the
 * width of the largest number, and indented lines indent by indentOf of a maximum count.
 */
#include "data/listings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "core/context.h"
#include "data/data_set.h"
#include "ui/formatting.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// printf into a string of any length; formats come from this file only.
std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  // Measures the length first on a copy, because a va_list can be consumed only once; the second
  // call then writes into a buffer one byte longer, for the terminator. A negative result
  // (encoding error) yields an empty string.
  int size = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string text(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), fmt, args);
  va_end(args);
  text.resize(static_cast<std::size_t>(std::max(size, 0)));
  return text;
}

// Counts decimal digits of the magnitude, so 0 gives 1 and -45 gives 2.
int digitCount(long n) {
  int digits = 1;
  for (n = n < 0 ? -n : n; n >= 10; n /= 10) ++digits;
  return digits;
}

// Blanks that line numbered items up on their last digit.
std::string alignment(long n, long maxN) {
  // Example: n = 7, maxN = 12 gives one blank, so " 7" and "12" end in the same column.
  return std::string(static_cast<std::size_t>(std::max(0, digitCount(maxN) - digitCount(n))), ' ');
}

// Example: m = 10 gives 1 and m = 12 gives 2, since 1 and 10 are the powers below 12; zero or
// negative gives 0.
int indentOf(long m) {
  if (m <= 0) return 0;
  if (m == 1) return 1;
  int k = 0;
  for (long power = 1; power < m; power *= 10) ++k;
  return k;
}

// Writes the lines of one listing and pauses when a page is full.
class Lister {
 public:
  explicit Lister(Context& context) : context_(context), options_(context.options) {}

  void line(const std::string& text) {
    context_.ui.showText(text);
    // The counter belongs to this Lister only. If linesPerPage is 3 or less the threshold is at
    // most 1, so it waits after every line.
    if (++counter_ >= context_.ui.linesPerPage - 2) {
      context_.ui.waitForEnter();
      counter_ = 0;
    }
  }
  // `NumberedLine`: the format is filled with the text alone, or with n and the text.
  void numberedLine(const char* fmt, long n, long maxN, bool withNumber, const std::string& text) {
    // With withNumber false, fmt must hold a single %s; with true it needs %d then %s. The text is
    // always an argument, so a % inside a label is not read as a directive.
    std::string body =
        withNumber ? format(fmt, static_cast<int>(n), text.c_str()) : format(fmt, text.c_str());
    line(" " + alignment(n, maxN) + body);
  }
  // `IndentedLine`
  void indentedLine(const std::string& text1, long m, const std::string& text2) {
    line(" " + std::string(static_cast<std::size_t>(indentOf(m)), ' ') + text1 + text2);
  }
  // `CoordinateLine`
  void coordinateLine(const std::string& text1, long m, int dimension, const double* coords) {
    // Unlike indentedLine, m = 1 gets no indent here. A null coords prints *MISSING* once for each
    // dimension, joined by commas.
    std::string text = " " + std::string(static_cast<std::size_t>(m == 1 ? 0 : indentOf(m)), ' ');
    text += text1;
    for (int j = 0; j < dimension; ++j) {
      if (j > 0) text += ", ";
      text += coords == nullptr ? "*MISSING*" : number(coords[j]);
    }
    line(text);
  }
  std::string number(double value) const {
    return formatNumber(options_, value, options_.fullPrecision);
  }
  const ProgramOptions& options() const { return options_; }

 private:
  Context& context_;
  const ProgramOptions& options_;
  int counter_ = 0;
};

// Picks a suffix: a count of 1 takes singular, any other count, including 0, takes pluralEnd.
std::string plural(int count, const char* singular, const char* pluralEnd) {
  return count == 1 ? singular : pluralEnd;
}

// A null set still prints its summary line, then returns before any counts.
void summaryLines(Lister& out, const DataSet* set, bool withCounts) {
  out.indentedLine(" " + summaryLine(set), 0, "");
  if (!withCounts || set == nullptr) return;
  out.indentedLine("", 0, "");
  const MeasurementList& meas = set->measurements;
  if (!meas.empty()) {
    std::string text = format("    Meas: %d total.", meas.total());
    static constexpr std::pair<MeasurementType, const char*> kKinds[] = {
        {MeasurementType::kDist, " %d distance"},
        {MeasurementType::kAngle, " %d angle"},
        {MeasurementType::kTriarea, " %d triarea"},
        {MeasurementType::kPerimeter, " %d perimeter"},
        {MeasurementType::kArclength, " %d arc length"},
        {MeasurementType::kArea, " %d area"}};
    for (auto [type, fmt] : kKinds) {
      int n = meas.count(type);
      if (n == 0) continue;
      // Example: 3 angles add " 3 angles."; a single one adds " 1 angle."; a kind with none adds
      // nothing.
      text += format(fmt, n) + (n >= 2 ? "s." : ".");
    }
    out.indentedLine(text, 0, "");
  }
  using Counter = int (*)(const DataObject&);
  static constexpr std::pair<const char*, Counter> kLists[] = {
      {"   Points:", [](const DataObject& o) { return o.points.count(); }},
      {"   SecPts:", [](const DataObject& o) { return o.secondaryPoints.count(); }},
      {"   Curves:", [](const DataObject& o) { return o.curves.count(); }},
      {"  SecCrvs:", [](const DataObject& o) { return o.secondaryCurves.count(); }},
      {"   Images:", [](const DataObject& o) { return static_cast<int>(o.images.size()); }},
      {" UserVars:", [](const DataObject& o) { return static_cast<int>(o.userVariables.size()); }},
  };
  // For each kind, total, low and high run over all objects, and the first object seeds low and
  // high. Example: 3, 5 and 5 points give "Points: 13 total. 3-5 per object." A kind whose total
  // is 0, or a set with no objects, prints no line.
  for (auto [label, countOf] : kLists) {
    long total = 0;
    int low = 0;
    int high = 0;
    bool first = true;
    for (const auto& object : set->objects) {
      int n = countOf(*object);
      total += n;
      low = first ? n : std::min(low, n);
      high = first ? n : std::max(high, n);
      first = false;
    }
    if (total <= 0) continue;
    std::string text = label;
    text += low == high ? format(" %ld total. %d per object.", total, low)
                        : format(" %ld total. %d-%d per object.", total, low, high);
    out.line(text);
  }
}

void objectLine(Lister& out, const DataObject& object, int n, int count, bool verbose) {
  // The verbose form puts an aligned blank line before each object, which is why listObjects adds
  // its own blank only when not verbose.
  if (verbose) out.numberedLine("%s", n, count, false, "");
  out.numberedLine("Obj%d:\"%s\"", n, count, true, object.label);
  if (!verbose) return;
  if (object.missing) {
    out.indentedLine("    ", count, "*MISSING*");
    return;
  }
  auto countLine = [&](int items, const char* fmt) {
    if (items == 0) return;
    // Passing n = 1 with maxN = count pads each count line by digitCount(count) - 1 blanks,
    // matching the object number's padding.
    out.numberedLine("%s", 1, count, false, format(fmt, items) + (items == 1 ? "." : "s."));
  };
  countLine(static_cast<int>(object.userVariables.size()), "     %d user variable");
  countLine(object.points.count(), "     %d point");
  countLine(object.secondaryPoints.count(), "     %d secondary point");
  countLine(object.curves.count(), "     %d curve");
  countLine(object.secondaryCurves.count(), "     %d secondary curve");
  countLine(static_cast<int>(object.images.size()), "     %d image");
}

void measurementLines(Lister& out, const DataSet& set) {
  const MeasurementList& meas = set.measurements;
  if (meas.empty()) {
    out.indentedLine("No measurements currently loaded", 0, "");
    return;
  }
  out.indentedLine(format("%d measurement", meas.total()) + plural(meas.total(), "", "s") +
                       " currently loaded...",
                   0, "");
  int k = 0;
  for (const Measurement& m : meas.items()) {
    // Measurements are numbered from 1 and padded to the width of the total, e.g. " 2." beside
    // "12." when there are 12.
    out.numberedLine("  %d. %s", ++k, meas.total(), true, listingForm(m));
  }
}

// Which kinds of items a list object command line selects.
struct Selection {
  // Stays true until a token is recognised, so no tokens, or only unknown ones, list every kind.
  bool all = true;
  bool points = false, secondaryPoints = false, comments = false, curves = false,
       secondaryCurves = false, images = false, measurements = false;
  bool userTypes[4] = {false, false, false, false};
};

Selection selectionOf(const std::vector<std::string>& tokens) {
  Selection s;
  for (std::string token : tokens) {
    toLowerCase(token);
    // One trailing 's' is dropped, so "points", "pts", "comments" and "meas" match "point", "pt",
    // "comment" and "mea".
    if (!token.empty() && token.back() == 's') token.pop_back();
    bool* flag = nullptr;
    if (token == "pt" || token == "point") flag = &s.points;
    if (token == "secpt" || token == "p2") flag = &s.secondaryPoints;
    if (token == "remark" || token == "comment") flag = &s.comments;
    if (token == "curve") flag = &s.curves;
    if (token == "seccrv" || token == "c2") flag = &s.secondaryCurves;
    if (token == "image") flag = &s.images;
    if (token == "mea" || token == "measurement") flag = &s.measurements;
    if (token == "uc" || token == "userchar") flag = &s.userTypes[0];
    if (token == "ut" || token == "usertext") flag = &s.userTypes[1];
    if (token == "ui" || token == "userint") flag = &s.userTypes[2];
    if (token == "ud" || token == "userdbl") flag = &s.userTypes[3];
    // "user" or "uservars" selects all four user-variable types at once.
    if (token == "user" || token == "uservar") {
      std::fill(std::begin(s.userTypes), std::end(s.userTypes), true);
      s.all = false;
    }
    if (flag != nullptr) {
      *flag = true;
      s.all = false;
    }
  }
  return s;
}

// Any value outside BMP and TIFF, including kUnsupported, falls through to "UNSUPPORTED".
const char* kindName(ImageKind kind) {
  switch (kind) {
    case ImageKind::kBmp:
      return "BMP";
    case ImageKind::kTiff:
      return "TIFF";
    case ImageKind::kUnsupported:
      break;
  }
  return "UNSUPPORTED";
}

}  // namespace

void printSummary(Context& context, const DataSet* dataSet, bool withCounts) {
  Lister out(context);
  summaryLines(out, dataSet, withCounts);
}

void listData(Context& context, const DataSet* set, bool verbose) {
  Lister out(context);
  // Counts appear only in the short form; the verbose form prints the details instead.
  summaryLines(out, set, !verbose);
  if (!verbose || set == nullptr) return;
  if (!set->programComments.empty()) {
    out.indentedLine("", 0, "");
    // Passing maxN 0 with n = 1 gives no alignment padding, so each comment line starts with a
    // single blank.
    for (const std::string& c : set->programComments) out.numberedLine(":%s", 1, 0, false, c);
  }
  if (!set->fileComments.empty()) {
    out.indentedLine("", 0, "");
    for (const std::string& c : set->fileComments) out.numberedLine("Rem: %s", 1, 0, false, c);
  }
  if (!set->plotLinks.empty()) {
    out.indentedLine("", 0, "");
    int n = static_cast<int>(set->plotLinks.size());
    out.indentedLine(format("%d", n), 0, std::string(" plot link") + plural(n, "", "s") + ".");
  }
  if (!set->measurements.empty()) {
    out.indentedLine("", 0, "");
    measurementLines(out, *set);
  }
  // Objects are taken by 1-based index, from 1 through objectCount().
  for (int n = 1; n <= set->objectCount(); ++n) {
    objectLine(out, *set->objectAt(n), n, set->objectCount(), true);
  }
}

void listObjects(Context& context, const DataSet& set, bool verbose) {
  Lister out(context);
  summaryLines(out, &set, false);
  // The verbose objectLine writes its own blank line before each object, so the short form adds
  // one here to part the summary from the list.
  if (!verbose) out.line("");
  for (int n = 1; n <= set.objectCount(); ++n) {
    objectLine(out, *set.objectAt(n), n, set.objectCount(), verbose);
  }
}

bool listObject(Context& context, const DataSet& set, bool verbose, int i,
                const std::vector<std::string>& tokens) {
  UiHooks& ui = context.ui;
  // Both checks return false after showing an error; every later early return reports true.
  if (set.objectCount() == 0) {
    ui.showError("No objects to list.");
    return false;
  }
  if (i < 1 || i > set.objectCount()) {
    ui.showError(format("Syntax = list object i, where i is from 1 to %d.", set.objectCount()));
    return false;
  }
  Selection select = selectionOf(tokens);
  const DataObject& object = *set.objectAt(i);
  Lister out(context);
  out.numberedLine("Object %d:\"%s\"", i, 0, true, object.label);
  if (object.missing) {
    out.indentedLine("        ", i, "*MISSING*");
    return true;
  }
  // m is the largest count among all item kinds and the set's measurements. Every item line uses
  // it as maxN for number padding and as indentOf(m) for value indentation, so all columns of this
  // object align.
  long m = std::max(
      {static_cast<long>(object.comments.size()), static_cast<long>(object.userVariables.size()),
       static_cast<long>(object.points.count()), static_cast<long>(object.secondaryPoints.count()),
       static_cast<long>(object.secondaryCurves.count()), static_cast<long>(object.curves.count()),
       static_cast<long>(object.images.size()), static_cast<long>(set.measurements.total())});
  out.indentedLine("", 0, "");

  const ProgramOptions& options = context.options;
  if (!set.measurements.empty() && (select.all || select.measurements)) {
    out.indentedLine(" Measurements...", 0, "");
    int k = 0;
    int perType[6] = {0, 0, 0, 0, 0, 0};
    for (const Measurement& meas : set.measurements.items()) {
      ++k;
      double value = 0.0;
      bool missing = false;
      if (!evaluateMeasurement(object, meas, options.degrees, value, missing)) {
        ui.showError(format(" Problem listing measurement %d.", k));
        // One failed evaluation stops the whole listing; items after the measurements are not
        // printed, yet the call still reports success.
        return true;
      }
      // perType numbers each measurement within its type, indexed by the enum value: the second
      // distance heads "Dist2" while k counts across all types.
      int inType = ++perType[static_cast<std::size_t>(meas.type)];
      // objectHeading already holds its numbers, so the appended "%s" is the only directive left
      // for numberedLine to fill with the label.
      std::string heading = objectHeading(meas, inType) + "\"%s\"";
      out.numberedLine(heading.c_str(), k, m, false, meas.label);
      if (!verbose) continue;
      std::string text = missing ? "*MISSING*" : out.number(value);
      if (!missing && meas.type == MeasurementType::kAngle) {
        text += options.degrees ? " degrees" : " radians";
      }
      out.indentedLine("      ", m, text);
    }
    out.indentedLine("", 0, "");
  }

  int comment = 0, variable = 0, point = 0, secondaryPoint = 0, curve = 0, secondaryCurve = 0,
      image = 0;
  // These counters advance even for items not selected, so each item keeps its number from the
  // object's full order.
  auto showPoint = [&](const char* fmt, const Point& p, int counter, int dimension) {
    out.numberedLine(fmt, counter, m, true, p.label);
    if (verbose) {
      out.coordinateLine("      ", m, dimension, p.coords.empty() ? nullptr : p.coords.data());
    }
  };
  auto showCurve = [&](const char* fmt, const Curve& c, int counter) {
    std::string heading = format(fmt, c.pointCount());
    out.numberedLine(heading.c_str(), counter, m, true, c.label);
    // Shows only the first and last points, with a dotted line between them sized from fieldWidth.
    // A one-point curve prints that point twice.
    if (!verbose || c.pointCount() < 1) return;
    out.coordinateLine("      ", m, c.dimension, c.point(0));
    int blanks = std::max(0, options.fieldWidth - 3);
    out.indentedLine("      ", m, std::string(static_cast<std::size_t>(blanks), ' ') + "...");
    out.coordinateLine("      ", m, c.dimension, c.point(c.pointCount() - 1));
  };
  // dataOrder gives the order items were read; each code takes the next unused item of its kind,
  // and a code beyond the available items is skipped.
  for (DataOrderCode code : object.dataOrder) {
    switch (code) {
      case DataOrderCode::kComment: {
        if (static_cast<std::size_t>(comment) >= object.comments.size()) break;
        const std::string& text = object.comments[static_cast<std::size_t>(comment++)];
        // Comments appear when asked for by name, or when listing everything in verbose form.
        if (select.comments || (select.all && verbose)) {
          out.numberedLine("   Rem%d: %s", comment, m, true, text);
        }
        break;
      }
      case DataOrderCode::kUserVariable: {
        if (static_cast<std::size_t>(variable) >= object.userVariables.size()) break;
        const UserVariable& v = object.userVariables[static_cast<std::size_t>(variable++)];
        auto type = static_cast<std::size_t>(v.type);
        if (!select.all && !select.userTypes[type]) break;
        // Indexed by the variable's type value, the same index that selectionOf sets in userTypes.
        static constexpr const char* kFormats[] = {"  Char%d:\"%s\"", "  Text%d:\"%s\"",
                                                   "   Int%d:\"%s\"", "   Dbl%d:\"%s\""};
        out.numberedLine(kFormats[type], variable, m, true, v.label);
        if (!verbose) break;
        std::string value;
        if (v.missing) {
          value = "*MISSING*";
        } else if (v.type == UserVariableType::kChar) {
          value = std::string(1, v.charValue);
        } else if (v.type == UserVariableType::kText) {
          value = v.text;
        } else if (v.type == UserVariableType::kInt) {
          value = std::to_string(v.intValue);
        } else {
          value = out.number(v.dblValue);
        }
        out.indentedLine("      ", m, value);
        break;
      }
      case DataOrderCode::kPoint:
        if (point >= object.points.count()) break;
        ++point;
        if (select.all || select.points) {
          showPoint(" Point%d:\"%s\"", object.points.items[static_cast<std::size_t>(point - 1)],
                    point, object.points.dimension);
        }
        break;
      case DataOrderCode::kSecondaryPoint:
        if (secondaryPoint >= object.secondaryPoints.count()) break;
        ++secondaryPoint;
        if (select.all || select.secondaryPoints) {
          showPoint(" SecPt%d:\"%s\"",
                    object.secondaryPoints.items[static_cast<std::size_t>(secondaryPoint - 1)],
                    secondaryPoint, object.secondaryPoints.dimension);
        }
        break;
      case DataOrderCode::kCurve:
        if (curve >= object.curves.count()) break;
        ++curve;
        if (select.all || select.curves) {
          // The doubled %% survive this first pass as %d and %s, while %ld takes the point count.
          // Example: 12 points give " Curve%d:\"%s\" 12 pts.", which numberedLine then fills with
          // the number and label.
          showCurve(" Curve%%d:\"%%s\" %ld pts.",
                    object.curves.items[static_cast<std::size_t>(curve - 1)], curve);
        }
        break;
      case DataOrderCode::kSecondaryCurve:
        if (secondaryCurve >= object.secondaryCurves.count()) break;
        ++secondaryCurve;
        if (select.all || select.secondaryCurves) {
          showCurve("SecCrv%%d:\"%%s\" %ld pts.",
                    object.secondaryCurves.items[static_cast<std::size_t>(secondaryCurve - 1)],
                    secondaryCurve);
        }
        break;
      case DataOrderCode::kImage: {
        if (static_cast<std::size_t>(image) >= object.images.size()) break;
        const ImageRecord& img = object.images[static_cast<std::size_t>(image++)];
        if (!select.all && !select.images) break;
        out.numberedLine(" Image%d:\"%s\"", image, m, true, img.label);
        if (!verbose) break;
        std::string description;
        if (img.fileName.empty()) {
          description = format("No filename. (%s)", kindName(img.kind));
        } else if (img.width == 0 && img.height == 0) {
          description = format("%s (%s)", img.fileName.c_str(), kindName(img.kind));
        } else {
          description = format("%s (%dx%d %s)", img.fileName.c_str(), img.width, img.height,
                               kindName(img.kind));
        }
        out.indentedLine("      ", m, description);
        // The scale is always printed at full precision, unlike the offsets and angle, which
        // follow fullPrecision.
        out.indentedLine("      ", m, "scale=" + formatNumber(options, img.scale, true));
        out.indentedLine("      ", m, " xOff=" + out.number(img.xOff));
        out.indentedLine("      ", m, " yOff=" + out.number(img.yOff));
        out.indentedLine("      ", m, "theta=" + out.number(img.theta));
        break;
      }
    }
  }
  return true;
}

void listLinks(Context& context, const DataSet& set) {
  Lister out(context);
  if (set.plotLinks.empty()) {
    out.indentedLine("No links currently loaded", 0, "");
    return;
  }
  int n = static_cast<int>(set.plotLinks.size());
  out.indentedLine(format("%d", n), 0,
                   std::string(" link") + plural(n, "", "s") + " currently loaded:");
  out.indentedLine("", 0, "");
  std::string buffer;
  for (std::size_t k = 0; k < set.plotLinks.size(); ++k) {
    buffer += format("%d-%d", set.plotLinks[k].first, set.plotLinks[k].second);
    if (k + 1 < set.plotLinks.size()) buffer += ",";
    // Once the text passes 60 characters it is flushed, so a line can exceed 60 by one pair, and
    // its trailing comma stays on that line.
    if (buffer.size() > 60) {
      out.indentedLine(buffer, 0, "");
      buffer.clear();
    }
  }
  if (!buffer.empty()) out.indentedLine(buffer, 0, "");
}

void listMeasurements(Context& context, const DataSet& set) {
  Lister out(context);
  measurementLines(out, set);
}

void listMissing(Context& context, const DataSet& set) {
  // Writes through showText directly, without a Lister, so these lines do not count toward a page.
  if (!set.missingText) {
    context.ui.showText(" No missing-data string.");
    return;
  }
  context.ui.showText(" Missing data string is: " + *set.missingText);
  if (set.missingValue) {
    context.ui.showText("        numerical value: " + formatNumber(context.options,
                                                                   *set.missingValue,
                                                                   context.options.fullPrecision));
  }
}

}  // namespace talvex
