/*
 * Reads a markups JSON file by walking it once with JsonReader. run goes through the top-level
 * object, and readMarkups goes through the "markups" array and keeps the first markup that is a
 * point list. readMarkup, readPoints, readPoint, readPosition and readStatus go down into its
 * members. Faults are recorded in json_ through fail and expectKind, and report turns the recorded
 * one into a message with line and column. The chosen markup's points and coordinate system go to
 * addMarkupObject. notes_ records how many markups there were, which one was read, and whether its
 * system was RAS.
 */
#include "files/import/mrk_reader.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/import/import_common.h"
#include "files/json_reader.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// One entry of the "markups" list.
struct Markup {
  // Optional so that a markup with no "type" member can be told apart from one with an empty type.
  std::optional<std::string> type;
  MarkupSystem system = MarkupSystem::kLps;  // what the format takes when none is named
  std::vector<MarkupPoint> points;
};

class MrkReader {
 public:
  MrkReader(Context& context, const std::string& path, std::string_view text, DataSet& dataSet,
            MarkupFileNotes& notes)
      : context_(context), path_(path), text_(text), json_(text), set_(dataSet), notes_(notes) {}

  bool run() {
    if (json_.peek() != JsonReader::Kind::kObject) {
      return fail(json_.valueOffset(), "the file holds no JSON object");
    }
    json_.enterObject();
    bool listSeen = false;
    std::string key;
    while (json_.nextMember(key)) {
      // Only the first "markups" member is read; a repeated one is skipped like any other key.
      bool ok = key == "markups" && !listSeen ? readMarkups() : json_.skipValue();
      listSeen = listSeen || key == "markups";
      if (!ok) return report();
    }
    // finish must also succeed, or its error is reported.
    if (!json_.finish()) return report();
    if (!listSeen) return fail(0, "no \"markups\" list");
    // This error points at the start of the markups list, whose offset readMarkups recorded.
    if (!chosen_) return fail(listOffset_, "no point list (a markup of type \"Fiducial\")");
    notes_.converted = chosen_->system == MarkupSystem::kRas;
    notes_.noPoints = chosen_->points.empty();
    return addMarkupObject(context_, set_, notes_.label, chosen_->points, chosen_->system);
  }

 private:
  bool report() {
    unsigned long line = 0;
    unsigned long column = 0;
    // Turns the byte offset of the recorded fault into a line and column for the message.
    textPosition(text_, json_.errorOffset(), line, column);
    return reportMarkupError(context_.ui, path_, line, json_.error(), column);
  }

  bool fail(std::size_t offset, std::string_view reason) {
    json_.fail(offset, reason);
    return report();
  }

  // The JSON value must be of the kind; otherwise the fault is recorded at it.
  bool expectKind(JsonReader::Kind kind, std::string_view what) {
    if (json_.peek() == kind) return true;
    // Keeps a fault recorded earlier instead of overwriting it.
    if (!json_.failed()) json_.fail(json_.valueOffset(), what);
    return false;
  }

  bool readMarkups() {
    // Recorded before the kind check, so that the "no point list" error in run can point here.
    listOffset_ = json_.valueOffset();
    if (!expectKind(JsonReader::Kind::kArray, "\"markups\" is not a list")) return false;
    json_.enterArray();
    int count = 0;
    while (json_.nextElement()) {
      ++count;
      Markup markup;
      // Every markup is read in full, even after one has been chosen, so faults later in the list
      // are still reported.
      if (!readMarkup(markup)) return false;
      // A markup without a type is taken for a point list: it holds nothing else.
      if (!chosen_ && (!markup.type || *markup.type == "Fiducial")) {
        chosen_ = std::move(markup);
        // count starts at 1, so a value of 2 means the second entry was read.
        notes_.markupRead = count;
      }
    }
    notes_.markups = count;
    return !json_.failed();
  }

  bool readMarkup(Markup& markup) {
    if (!expectKind(JsonReader::Kind::kObject, "a markup is not a JSON object")) return false;
    json_.enterObject();
    std::string key;
    while (json_.nextMember(key)) {
      bool ok = true;
      if (key == "type") {
        std::string type;
        ok = expectKind(JsonReader::Kind::kString, "\"type\" is not a text") &&
             json_.readString(type);
        markup.type = type;
      } else if (key == "coordinateSystem") {
        ok = readSystem(markup.system);
      } else if (key == "controlPoints") {
        ok = readPoints(markup.points);
      } else {
        ok = json_.skipValue();
      }
      if (!ok) return false;
    }
    return !json_.failed();
  }

  bool readSystem(MarkupSystem& system) {
    std::size_t at = json_.valueOffset();
    std::string name;
    if (!expectKind(JsonReader::Kind::kString, "\"coordinateSystem\" is not a text") ||
        !json_.readString(name)) {
      return false;
    }
    // The comparison ignores case, so "RAS", "Ras" and "ras" all select RAS.
    std::string lower = lowerCased(name);
    if (lower == "lps") {
      system = MarkupSystem::kLps;
    } else if (lower == "ras") {
      system = MarkupSystem::kRas;
    } else {
      return json_.fail(
          at, "unknown coordinate system (" + shownToken(name) + "): LPS or RAS expected");
    }
    return true;
  }

  bool readPoints(std::vector<MarkupPoint>& points) {
    if (!expectKind(JsonReader::Kind::kArray, "\"controlPoints\" is not a list")) return false;
    json_.enterArray();
    while (json_.nextElement()) {
      MarkupPoint point;
      // The 1-based number of the point, used only in the error message.
      if (!readPoint(point, points.size() + 1)) return false;
      points.push_back(std::move(point));
    }
    return !json_.failed();
  }

  bool readPoint(MarkupPoint& point, std::size_t number) {
    std::size_t start = json_.valueOffset();
    if (!expectKind(JsonReader::Kind::kObject, "a control point is not a JSON object")) {
      return false;
    }
    json_.enterObject();
    bool positionSeen = false;
    bool statusMissing = false;
    std::string key;
    while (json_.nextMember(key)) {
      bool ok = true;
      if (key == "label") {
        std::string label;
        ok = expectKind(JsonReader::Kind::kString, "\"label\" is not a text") &&
             json_.readString(label);
        point.label = labelText(label);
      } else if (key == "position") {
        positionSeen = true;
        ok = readPosition(point);
      } else if (key == "positionStatus") {
        ok = readStatus(statusMissing);
      } else {
        ok = json_.skipValue();
      }
      if (!ok) return false;
    }
    if (json_.failed()) return false;
    // A missing status makes a point acceptable without a position. A point with any other status,
    // or with none, must have one.
    if (statusMissing) {
      point.missing = true;
    } else if (!positionSeen) {
      return json_.fail(start, "control point " + std::to_string(number) + " has no position");
    }
    return true;
  }

  bool readPosition(MarkupPoint& point) {
    std::size_t start = json_.valueOffset();
    if (!expectKind(JsonReader::Kind::kArray, "\"position\" is not a list")) return false;
    json_.enterArray();
    int count = 0;
    while (json_.nextElement()) {
      double value = 0.0;
      bool missing = false;
      // missing is set for a value the reader takes as missing, which the header names as NaN or
      // null.
      if (!json_.readNumber(value, missing, true)) return false;
      // Only the first three values are stored, but count goes on, so the message gives the real
      // count, for example "a position of 4 numbers; 3 expected".
      if (count < 3) point.xyz[count] = value;
      point.missing = point.missing || missing;
      ++count;
    }
    if (json_.failed()) return false;
    if (count != 3) {
      return json_.fail(start, "a position of " + std::to_string(count) +
                                   (count == 1 ? " number" : " numbers") + "; 3 expected");
    }
    return true;
  }

  bool readStatus(bool& missing) {
    std::size_t at = json_.valueOffset();
    std::string status;
    if (!expectKind(JsonReader::Kind::kString, "\"positionStatus\" is not a text") ||
        !json_.readString(status)) {
      return false;
    }
    // "preview" counts as a defined position.
    if (status == "missing" || status == "undefined") {
      missing = true;
    } else if (status == "defined" || status == "preview") {
      missing = false;
    } else {
      return json_.fail(at, "unknown positionStatus (" + shownToken(status) +
                                "): defined, preview, undefined or missing expected");
    }
    return true;
  }

  Context& context_;
  // A reference, so the caller's path must outlive the reader.
  const std::string& path_;
  std::string_view text_;
  JsonReader json_;
  DataSet& set_;
  MarkupFileNotes& notes_;
  // Empty until the first point list has been found.
  std::optional<Markup> chosen_;
  std::size_t listOffset_ = 0;
};

}  // namespace

bool readMrkFile(Context& context, const std::string& path, std::string_view text, DataSet& dataSet,
                 MarkupFileNotes& notes) {
  // The object's label comes from the path, with ".mrk.json" passed as the suffix.
  notes.label = markupLabel(path, ".mrk.json");
  MrkReader reader(context, path, text, dataSet, notes);
  return reader.run();
}

bool readMrkText(Context& context, const std::string& path, std::string_view text,
                 DataSet& dataSet) {
  // readMarkupText is given readMrkFile as the reader for each file.
  return readMarkupText(context, readMrkFile, path, text, dataSet);
}

}  // namespace talvex
