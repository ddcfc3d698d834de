/*
 * Shared work for the markup formats, which hold one specimen per file. It derives a specimen
 * label from a file name, adds a point list as a new object in LPS, formats errors, and reads
 * either a list of files or one text in memory with a given per-file reader. Each reader fills a
 * MarkupFileNotes; the notes are gathered and shown together at the end by showMarkupNotes, which
 * groups them by kind so the reply stays a few lines. Both reading entry points set the data set
 * to three dimensions before any reader runs.
 */
#include "files/import/markup_files.h"

#include "core/context.h"
#include "data/data_set.h"
#include "files/import/import_common.h"
#include "files/input_file.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Lists of files in a note name at most this many, then the count of the others.
constexpr std::size_t kNamesShown = 10;

// With 12 names, the first 10 are listed, followed by " and 2 more".
std::string nameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
    if (i > 0) list += ", ";
    list += names[i];
  }
  if (names.size() > kNamesShown) {
    list += " and " + std::to_string(names.size() - kNamesShown) + " more";
  }
  return list;
}

std::string filesWord(std::size_t count) {
  return count == 1 ? "1 file" : std::to_string(count) + " files";
}

}  // namespace

std::string markupLabel(std::string_view path, std::string_view ending) {
  std::size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The name must be longer than the ending, so a file named just ".fcsv" keeps its whole name as
  // the label and does not become empty.
  if (name.size() > ending.size() &&
      lowerCased(name.substr(name.size() - ending.size())) == lowerCased(ending)) {
    name.remove_suffix(ending.size());
  }
  return labelText(name);
}

bool addMarkupObject(Context& context, DataSet& dataSet, const std::string& label,
                     const std::vector<MarkupPoint>& points, MarkupSystem system) {
  DataObject* object = dataSet.addObject(context, label, false);
  if (object == nullptr) return false;
  // Space for every point is reserved at once, since the count is known.
  object->points.items.reserve(points.size());
  for (const MarkupPoint& p : points) {
    double xyz[3] = {p.xyz[0], p.xyz[1], p.xyz[2]};
    if (p.missing) {
      // Only the first missing point without missing text sets "NA". Every missing point has its
      // coordinates zeroed, and its RAS conversion is skipped.
      if (!dataSet.missingText) dataSet.setMissingValue("NA");
      xyz[0] = xyz[1] = xyz[2] = 0.0;
    } else if (system == MarkupSystem::kRas) {
      // 0 - v rather than -v: a zero stays a plain zero, which saves as "0", not "-0".
      xyz[0] = 0.0 - xyz[0];
      xyz[1] = 0.0 - xyz[1];
    }
    if (!object->addPoint(context.ui, p.label, xyz, p.missing)) return false;
  }
  return true;
}

bool reportMarkupError(UiHooks& ui, std::string_view path, unsigned long line,
                       std::string_view reason, unsigned long column) {
  std::string message = std::string(path) + ", line " + std::to_string(line);
  // A column of 0 means no column is given.
  if (column > 0) message += ", column " + std::to_string(column);
  ui.showError(message + ": " + std::string(reason) + ".");
  return false;
}

bool readMarkupFiles(Context& context, MarkupFileReader read, const std::string& source,
                     const std::vector<std::string>& paths, DataSet& dataSet) {
  dataSet.setDimension(3);
  // An empty source means several names were typed. The first file's path then names the data set
  // and multipleFiles is set.
  dataSet.fileName = source.empty() ? paths.front() : source;
  dataSet.multipleFiles = source.empty();
  std::vector<MarkupFileNotes> notes;
  notes.reserve(paths.size());
  for (const std::string& path : paths) {
    InputText contents;
    // Reading stops at the first file that fails. Objects from earlier files stay in the data set,
    // and no notes are shown.
    if (!readInputFile(context.ui, path, contents)) return false;
    MarkupFileNotes fileNotes;
    if (!read(context, path, contents, dataSet, fileNotes)) return false;
    notes.push_back(std::move(fileNotes));
  }
  showMarkupNotes(context.ui, notes);
  return true;
}

bool readMarkupText(Context& context, MarkupFileReader read, const std::string& path,
                    std::string_view text, DataSet& dataSet) {
  dataSet.setDimension(3);
  dataSet.fileName = path;
  MarkupFileNotes notes;
  if (!read(context, path, text, dataSet, notes)) return false;
  showMarkupNotes(context.ui, {notes});
  return true;
}

void showMarkupNotes(UiHooks& ui, const std::vector<MarkupFileNotes>& notes) {
  std::vector<std::string> converted;
  std::vector<std::string> assumed;
  std::vector<std::string> empty;
  for (const MarkupFileNotes& n : notes) {
    // A file whose system was assumed is listed only under assumed, even though it was converted
    // too.
    if (n.systemAssumed) {
      assumed.push_back(n.label);
    } else if (n.converted) {
      converted.push_back(n.label);
    }
    if (n.noPoints) empty.push_back(n.label);
    // The markup-count note is shown for each file on its own, before the grouped notes.
    if (n.markups > 1) {
      ui.showText(" Note: " + n.label + " holds " + std::to_string(n.markups) +
                  " markups; the first point list (markup " + std::to_string(n.markupRead) +
                  ") was read.");
    }
  }
  if (!converted.empty()) {
    ui.showText(" Note: " + filesWord(converted.size()) +
                " in RAS coordinates converted to LPS (x and y negated): " + nameList(converted) +
                ".");
  }
  if (!assumed.empty()) {
    ui.showText(" Note: " + filesWord(assumed.size()) +
                " without a coordinate system taken as RAS and converted to LPS (x and y "
                "negated): " +
                nameList(assumed) + ".");
  }
  if (!empty.empty()) {
    ui.showText(" Note: " + filesWord(empty.size()) + " without landmarks: " + nameList(empty) +
                ".");
  }
}

}  // namespace talvex
