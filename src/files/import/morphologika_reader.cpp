/*
 * Reads a Morphologika text file into the data set in two stages. splitSections first cuts the
 * text into named sections of numbered lines. run then reads the three counts and checks the point
 * lines, names and labels against them. Only after all of these pass does it create one object per
 * individual, and then it fills those objects with points, label variables, the groups variable
 * and the wireframe links. Each failure shows one error naming the path and, where there is one,
 * the physical line, and makes the import return false.
 */
#include "files/import/morphologika_reader.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/import/import_common.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// A line of a section, with the physical line it stands on.
struct SectionLine {
  // Physical line number counted from 1, kept so that errors still name the right line after blank
  // and comment lines have been dropped.
  unsigned long number;
  // A view into the text given to the reader, so it is valid only while that text lives.
  std::string_view text;
};

// headerLine is where errors about the section as a whole point; lines holds the section's
// content, which includes any text after the ']' on the header line itself.
struct Section {
  std::string name;  // lower case, without the brackets
  unsigned long headerLine = 0;
  std::vector<SectionLine> lines;
};

// The words of a line, split at blanks and tabs.
std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  std::string_view rest = text;
  // The loop ends at the first empty word that firstField yields.
  for (std::string_view word = firstField(rest, &rest); !word.empty();
       word = firstField(rest, &rest)) {
    words.push_back(word);
  }
  return words;
}

// "1 name", "2 names".
std::string counted(std::size_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

// One reader handles one file. run must be the only entry point, because every lookup goes through
// sections_, and sections_ is filled only by splitSections.
class MorphologikaReader {
 public:
  MorphologikaReader(Context& context, const std::string& path, std::string_view text,
                     DataSet& dataSet)
      : context_(context), ui_(context.ui), path_(path), text_(text), set_(dataSet) {}

  bool run() {
    // Must come first: every find and readCount below searches sections_.
    if (!splitSections()) return false;
    int individuals = 0;
    int landmarks = 0;
    int dimensions = 0;
    // The least values make dimensions at least 2 and the two other counts at least 1.
    // Short-circuiting means only the first bad count is reported.
    if (!readCount("individuals", 1, individuals) || !readCount("landmarks", 1, landmarks) ||
        !readCount("dimensions", 2, dimensions)) {
      return false;
    }
    // Together with readCount's lower bound this leaves only 2 or 3. front() is safe here because
    // readCount has already required exactly one line in the section.
    if (dimensions > 3) {
      return fail(find("dimensions")->lines.front().number,
                  "dimensions must be 2 or 3, not " + std::to_string(dimensions));
    }
    set_.setDimension(dimensions);
    std::vector<std::string> names;
    std::vector<std::string> variables;
    std::vector<std::vector<std::string_view>> values;
    // Every count is checked against the lines there are before any object is made: a count
    // that lies costs nothing.
    const Section* points = find("rawpoints");
    // checkPointLines fails when points is null, so points can be dereferenced at the readPoints
    // call further down.
    if (!checkPointLines(points, individuals, landmarks) || !readNames(individuals, names) ||
        !readLabels(individuals, variables, values)) {
      return false;
    }
    for (int i = 0; i < individuals; ++i) {
      // names is empty only when there is no [names] section; otherwise readNames has made its
      // size equal to individuals.
      if (set_.addObject(context_, names.empty() ? "" : names[static_cast<std::size_t>(i)],
                         false) == nullptr) {
        return false;
      }
    }
    // readPoints relies on checkPointLines having made the line count exactly individuals ×
    // landmarks. readGroups runs after addVariables and rejects a label that clashes with the
    // groups variable.
    if (!readPoints(*points, landmarks, dimensions) || !addVariables(variables, values) ||
        !readGroups(individuals, variables) || !readWireframe(landmarks)) {
      return false;
    }
    for (const Section& s : sections_) {
      // [polygons] is accepted as a known name but its content is never read, so it gets the same
      // note as an unknown section.
      if (!isKnown(s.name) || s.name == "polygons") {
        ui_.showText(" Note: the section [" + s.name + "] (line " + std::to_string(s.headerLine) +
                     ") was not read.");
      }
    }
    return true;
  }

 private:
  // Always returns false, so that callers can write return fail(...).
  bool fail(unsigned long line, std::string_view reason) {
    ui_.showError(path_ + ", line " + std::to_string(line) + ": " + std::string(reason) + ".");
    return false;
  }

  bool failWhole(std::string_view reason) {
    ui_.showError(path_ + ": " + std::string(reason) + ".");
    return false;
  }

  static bool isKnown(std::string_view name) {
    static constexpr std::string_view kKnown[] = {
        "individuals", "landmarks",   "dimensions", "names",     "rawpoints",
        "labels",      "labelvalues", "groups",     "wireframe", "polygons"};
    return std::find(std::begin(kKnown), std::end(kKnown), name) != std::end(kKnown);
  }

  const Section* find(std::string_view name) const {
    for (const Section& s : sections_) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }

  // Cuts the file into its sections: blank lines and comment lines (those starting with a
  // single quote) are passed over, every other line belongs to the section above it.
  bool splitSections() {
    TextScanner scanner(text_);
    std::string_view line;
    unsigned long number = 0;
    while (scanner.nextLine(line)) {
      ++number;
      // Drops a UTF-8 byte order mark, and only on the first line.
      if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
      std::string_view content = trimmed(line);
      // The quote is tested after trimming, so indented comment lines are passed over as well.
      if (content.empty() || content.front() == '\'') continue;
      if (content.front() == '[') {
        std::size_t close = content.find(']');
        if (close == std::string_view::npos) return fail(number, "a section name without ']'");
        Section section;
        // Example: "[ RawPoints ] 1.5 2.0" gives the name "rawpoints", and "1.5 2.0" becomes the
        // section's first line. Because names are lower-cased, "[Names]" and "[names]" count as
        // duplicates.
        section.name = lowerCased(trimmed(content.substr(1, close - 1)));
        section.headerLine = number;
        if (find(section.name) != nullptr) {
          return fail(number, "a second [" + section.name + "] section");
        }
        sections_.push_back(std::move(section));
        content = trimmed(content.substr(close + 1));
        if (content.empty()) continue;
      }
      // The first line that is neither blank nor a comment must be a section header.
      if (sections_.empty()) {
        return fail(number, "text before the first section (" + shownToken(content) + ")");
      }
      sections_.back().lines.push_back({number, content});
    }
    return true;
  }

  bool readCount(std::string_view name, int least, int& count) {
    const Section* s = find(name);
    if (s == nullptr) return failWhole("no [" + std::string(name) + "] section");
    if (s->lines.empty())
      return fail(s->headerLine, "the [" + std::string(name) + "] section is empty");
    const SectionLine& line = s->lines.front();
    // The section must hold a single line. A value below least also fails, for example "1" under
    // [dimensions].
    if (s->lines.size() > 1 || !parseUnsigned(line.text, count) || count < least) {
      return fail(line.number, "[" + std::string(name) +
                                   "] must hold one whole number of at least " +
                                   std::to_string(least) + ", not " + shownToken(line.text));
    }
    return true;
  }

  bool readNames(int individuals, std::vector<std::string>& names) {
    const Section* s = find("names");
    if (s == nullptr) return true;
    if (static_cast<long>(s->lines.size()) != individuals) {
      return fail(s->headerLine, "[names] holds " + counted(s->lines.size(), "name") + " for " +
                                     std::to_string(individuals) + " individuals");
    }
    // Each whole trimmed line is one name, so a name can contain blanks.
    for (const SectionLine& line : s->lines) names.push_back(labelText(line.text));
    return true;
  }

  bool readLabels(int individuals, std::vector<std::string>& variables,
                  std::vector<std::vector<std::string_view>>& values) {
    const Section* labels = find("labels");
    const Section* labelValues = find("labelvalues");
    if (labels == nullptr && labelValues == nullptr) return true;
    if (labels == nullptr) return fail(labelValues->headerLine, "[labelvalues] without [labels]");
    if (labelValues == nullptr) return fail(labels->headerLine, "[labels] without [labelvalues]");
    // Labels may be spread over several lines, and each word is one label. Duplicates are compared
    // after labelText.
    for (const SectionLine& line : labels->lines) {
      for (std::string_view word : wordsOf(line.text)) {
        std::string name = labelText(word);
        if (std::find(variables.begin(), variables.end(), name) != variables.end()) {
          return fail(line.number, "the label " + name + " is named twice");
        }
        variables.push_back(name);
      }
    }
    if (static_cast<long>(labelValues->lines.size()) != individuals) {
      return fail(labelValues->headerLine,
                  "[labelvalues] holds " + counted(labelValues->lines.size(), "line") + " for " +
                      std::to_string(individuals) + " individuals");
    }
    for (const SectionLine& line : labelValues->lines) {
      // These views point into text_. They are turned into strings only in addVariables, so the
      // text must live until then.
      values.push_back(wordsOf(line.text));
      if (values.back().size() != variables.size()) {
        return fail(line.number, counted(values.back().size(), "value") + " for " +
                                     counted(variables.size(), "label"));
      }
    }
    return true;
  }

  bool checkPointLines(const Section* s, int individuals, int landmarks) {
    if (s == nullptr) return failWhole("no [rawpoints] section");
    // Widened to long before multiplying. Example: 10 individuals of 20 landmarks need exactly 200
    // lines.
    const long needed = static_cast<long>(individuals) * landmarks;
    if (static_cast<long>(s->lines.size()) < needed) {
      return fail(s->headerLine, "[rawpoints] holds " + counted(s->lines.size(), "landmark line") +
                                     " where " + std::to_string(individuals) + " individuals of " +
                                     std::to_string(landmarks) + " landmarks need " +
                                     std::to_string(needed));
    }
    if (static_cast<long>(s->lines.size()) > needed) {
      // Index needed is the first line too many, so the error names that line (for example the
      // 201st line in the example above).
      return fail(s->lines[static_cast<std::size_t>(needed)].number,
                  "a landmark line beyond the " + std::to_string(needed) + " that " +
                      std::to_string(individuals) + " individuals of " + std::to_string(landmarks) +
                      " landmarks need");
    }
    return true;
  }

  bool readPoints(const Section& s, int landmarks, int dimensions) {
    // One buffer of dimensions values is reused for every point.
    std::vector<double> tuple(static_cast<std::size_t>(dimensions), 0.0);
    std::size_t next = 0;
    for (auto& object : set_.objects) {
      object->points.items.reserve(static_cast<std::size_t>(landmarks));
      for (int p = 0; p < landmarks; ++p) {
        // Reads the lines in order, individual after individual, matching the order in which the
        // objects were added.
        const SectionLine& line = s.lines[next++];
        std::vector<std::string_view> words = wordsOf(line.text);
        if (static_cast<int>(words.size()) != dimensions) {
          return fail(line.number, counted(words.size(), "coordinate") + " where " +
                                       std::to_string(dimensions) + " are expected");
        }
        bool missing = false;
        for (int c = 0; c < dimensions; ++c) {
          double& value = tuple[static_cast<std::size_t>(c)];
          switch (classifyCoordinate(set_, words[static_cast<std::size_t>(c)], true, value)) {
            case CoordinateToken::kNumber:
              break;
            case CoordinateToken::kMissing:
              missing = true;
              break;
            case CoordinateToken::kOther:
              return fail(line.number, "coordinate " + std::to_string(c + 1) +
                                           " is not a number (" +
                                           shownToken(words[static_cast<std::size_t>(c)]) + ")");
          }
        }
        // A point with any missing coordinate is stored as all zeros with the missing flag, so
        // partial values are not kept.
        if (missing) std::fill(tuple.begin(), tuple.end(), 0.0);
        if (!object->addPoint(ui_, "", tuple.data(), missing)) return false;
      }
    }
    return true;
  }

  // Label values are texts; NA (or NaN) is a missing value, as R writes one.
  bool addVariables(const std::vector<std::string>& variables,
                    const std::vector<std::vector<std::string_view>>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      DataObject& object = *set_.objects[i];
      for (std::size_t k = 0; k < variables.size(); ++k) {
        std::string_view value = values[i][k];
        // A value counts as missing when it is an NA/NaN token or matches the set's own missing
        // marker.
        bool missing = isNotANumberToken(value) || set_.isMissing(value);
        // The first missing token becomes the set's missing text when none has been set yet.
        if (missing && !set_.missingText) set_.setMissingValue(value);
        // A missing value is stored as empty text with the missing flag.
        if (!object.addText(ui_, variables[k], missing ? "" : labelText(value), missing)) {
          return false;
        }
      }
    }
    return true;
  }

  // The groups, runs of individuals in file order given as "name count" pairs, are kept as a
  // text variable, so that nothing is lost and the objects can be grouped by it.
  bool readGroups(int individuals, const std::vector<std::string>& variables) {
    const Section* s = find("groups");
    if (s == nullptr) return true;
    std::vector<std::pair<std::string, int>> runs;
    long total = 0;
    for (const SectionLine& line : s->lines) {
      std::vector<std::string_view> words = wordsOf(line.text);
      if (words.size() % 2 != 0) {
        return fail(line.number, "[groups] needs a name and a count for each group");
      }
      for (std::size_t i = 0; i < words.size(); i += 2) {
        int count = 0;
        // Example: "male 5 female 7" gives the runs (male, 5) and (female, 7), for a total of 12.
        if (!parseUnsigned(words[i + 1], count) || count < 1) {
          return fail(line.number, "the count of group " + shownToken(words[i]) +
                                       " is no whole number above 0 (" + shownToken(words[i + 1]) +
                                       ")");
        }
        runs.emplace_back(labelText(words[i]), count);
        total += count;
      }
    }
    // The runs must cover every individual exactly once; this also keeps next within set_.objects
    // in the loop below.
    if (total != individuals) {
      return fail(s->headerLine, "[groups] counts " + std::to_string(total) + " individuals of " +
                                     std::to_string(individuals));
    }
    std::string name = kGroupVariable;
    // The groups variable would collide with a [labels] entry of the same name, so such a file is
    // refused.
    if (std::find(variables.begin(), variables.end(), name) != variables.end()) {
      return fail(s->headerLine, "[labels] already names a label " + name);
    }
    std::size_t next = 0;
    for (const auto& [group, count] : runs) {
      for (int k = 0; k < count; ++k) {
        if (!set_.objects[next++]->addText(ui_, name, group, false)) return false;
      }
    }
    return true;
  }

  bool readWireframe(int landmarks) {
    const Section* s = find("wireframe");
    if (s == nullptr) return true;
    for (const SectionLine& line : s->lines) {
      std::vector<std::string_view> words = wordsOf(line.text);
      int a = 0;
      int b = 0;
      // Links use landmark numbers counted from 1. With 20 landmarks, "3 20" is accepted, while "0
      // 4" and "3 21" fail. A link from a landmark to itself passes this check.
      if (words.size() != 2 || !parseUnsigned(words[0], a) || !parseUnsigned(words[1], b) ||
          a < 1 || b < 1 || a > landmarks || b > landmarks) {
        return fail(line.number, "a link is two landmark numbers from 1 to " +
                                     std::to_string(landmarks) + ", not " + shownToken(line.text));
      }
      set_.addPlotLink(a, b);
    }
    // Sorted once, after every link has been added.
    set_.sortPlotLinks();
    return true;
  }

  static constexpr const char* kGroupVariable = "groups";

  Context& context_;
  UiHooks& ui_;
  const std::string& path_;
  std::string_view text_;
  DataSet& set_;
  // The sections in file order, with unique names.
  std::vector<Section> sections_;
};

}  // namespace

bool readMorphologikaText(Context& context, const std::string& path, std::string_view text,
                          DataSet& dataSet) {
  // Set before reading, so the file name stays even when reading fails.
  dataSet.fileName = path;
  MorphologikaReader reader(context, path, text, dataSet);
  return reader.run();
}

}  // namespace talvex
