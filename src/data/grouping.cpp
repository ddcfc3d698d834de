/*
 * Groups a data set's objects, either into consecutive runs of given sizes (the leftover objects
 * forming one last group) or by the values of a user variable. It keeps the group numbers stored
 * in each object, the labels, the group count, the description and the grouped flag in step. Size
 * groupings are rebuilt from the size tokens kept in the data set by buildGrouping, which both
 * groupObjects and addObjectInOwnGroup go through. Grouping by variable instead reorders the
 * objects so that each group is one run, and clears the size tokens. listGroups prints the result,
 * pausing page by page.
 */
#include "data/grouping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include "core/context.h"
#include "core/results_guard.h"
#include "data/data_set.h"
#include "data/subsets.h"
#include "data/user_variables.h"
#include "ui/set_spec.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Object items are added to a group's line while the line stays shorter than this.
constexpr std::size_t kGroupLineLength = 70;

// Gives the label "g<number>:<size>", so group 3 of 12 objects becomes "g3:12"; shrinkGroups
// recognises a label still in this form by rebuilding it.
std::string defaultLabel(int number, long long size) {
  return "g" + std::to_string(number) + ":" + std::to_string(size);
}

// Resets only the grouping summary; the objects' group numbers and the stored size tokens are left
// as they were.
void leaveUngrouped(DataSet& set) {
  set.grouped = false;
  set.groupCount = 0;
  set.groupLabels.clear();
  set.groupingDescription = "Objects are ungrouped.";
}

// Builds the grouping from the stored size tokens.
bool buildGrouping(UiHooks& ui, DataSet& set) {
  // Ungrouping first means that any refusal below leaves the data ungrouped rather than half
  // built.
  leaveUngrouped(set);
  std::vector<int> sizes;
  long long total = 0;
  for (int k = 0; k < set.groupSpecCount; ++k) {
    const std::string& token = set.groupSpec[static_cast<std::size_t>(k)];
    int size = 0;
    // Every token must parse as an integer of at least 1; a zero or negative size is refused just
    // like text.
    if (!parseInteger(size, token) || size < 1) {
      ui.showError("Invalid group size: " + token);
      return false;
    }
    sizes.push_back(size);
    total += size;
  }
  // Checked before any object is touched. Example: 10 objects with sizes 3 and 4 give group 0
  // (objects 1 to 3) and group 1 (4 to 7), and the remaining 3 form group 2; the labels are g1:3,
  // g2:4 and g3:3.
  if (total > set.objectCount()) {
    ui.showError("Too many group objects.");
    return false;
  }
  std::size_t next = 0;
  int g = 0;
  for (int size : sizes) {
    for (int k = 0; k < size; ++k) set.objects[next++]->group = g;
    set.groupLabels.push_back(defaultLabel(g + 1, size));
    ++g;
  }
  long long remaining = set.objectCount() - total;
  // When the sizes cover every object exactly, no extra group is added.
  if (remaining > 0) {
    while (next < set.objects.size()) set.objects[next++]->group = g;
    set.groupLabels.push_back(defaultLabel(g + 1, remaining));
    ++g;
  }
  set.groupingDescription = "Grouped by number.";
  set.groupCount = g;
  set.grouped = true;
  return true;
}

// A value as grouping compares it: numbers by value (one zero, one NaN), texts with or without
// letter case.
std::string groupKey(const UserVariable& variable, bool caseSensitive) {
  if (isNumeric(variable)) {
    double x = numericValue(variable);
    if (std::isnan(x)) return "n:nan";
    // -0.0 compares equal to 0.0, so this rewrites it as +0.0 and both zeros get one bit pattern.
    if (x == 0.0) x = 0.0;
    // The key is the exact bit pattern written in decimal; the "n:" and "t:" prefixes keep a
    // number and a text from ever sharing a key.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return "n:" + std::to_string(bits);
  }
  std::string text = valueText(variable);
  if (!caseSensitive) toLowerCase(text);
  return "t:" + text;
}

// The way out shown under a refusal naming objects: the command that deletes them, when it
// fits on a command line.
void suggestDeleting(UiHooks& ui, const std::vector<int>& numbers) {
  // A set spec longer than this many characters is replaced by the generic LIST form.
  constexpr std::size_t kLongestSpec = 200;
  std::string spec = formatSetSpec(numbers);
  std::string start = numbers.size() == 1 ? " Delete it first" : " Delete them first";
  ui.showText(spec.size() <= kLongestSpec ? start + ": delete objects " + spec
                                          : start + " (delete objects LIST).");
}

// Counts the lines of the group listing and pauses when a page is full.
class PageCounter {
 public:
  // `start` counts the lines already on the page, such as the two header lines of listGroups.
  PageCounter(UiHooks& ui, int start) : ui_(ui), lines_(start) {}
  void step() {
    // Pauses once the count reaches two less than the page height (after 22 lines on a 24-line
    // page), then counts again from zero.
    if (++lines_ == ui_.linesPerPage - 2) {
      ui_.waitForEnter();
      lines_ = 0;
    }
  }

 private:
  UiHooks& ui_;
  int lines_;
};

}  // namespace

bool groupObjects(Context& context, DataSet& dataSet, const std::vector<std::string>& sizes,
                  bool ask) {
  // A refusal by the results guard returns true with nothing changed, not even the stored sizes.
  if (ask && !confirmResultsInvalidation(context, true)) return true;
  // A size grouping replaces any grouping by variable, so that variable's name is cleared.
  dataSet.groupVariable.clear();
  // A command line holds at most 19 sizes, so they always fit.
  std::size_t count = std::min(sizes.size(), dataSet.groupSpec.size());
  dataSet.groupSpecCount = static_cast<int>(count);
  for (std::size_t k = 0; k < count; ++k) dataSet.groupSpec[k] = sizes[k];
  // On failure buildGrouping has already ungrouped the data and reported why, so the listing is
  // skipped.
  if (!buildGrouping(context.ui, dataSet)) return false;
  listGroups(context, dataSet);
  return true;
}

bool groupByVariable(Context& context, DataSet& dataSet, std::string_view name, bool caseSensitive,
                     bool ask) {
  UiHooks& ui = context.ui;
  std::optional<std::string> variable = resolveVariableName(ui, dataSet, name);
  // resolveVariableName reports its own error, so an unknown name just returns false here.
  if (!variable) return false;
  const std::size_t count = dataSet.objects.size();
  // groupOf[k] is object k's group, numbered in the order in which its value first appears.
  std::vector<int> groupOf(count, 0);
  std::vector<int> withoutValue;
  std::vector<std::string> labels;
  std::vector<long> sizes;
  std::unordered_map<std::string, int> groupOfKey;
  bool doubles = false;
  for (std::size_t k = 0; k < count; ++k) {
    const UserVariable* v = findVariable(*dataSet.objects[k], *variable);
    // Objects lacking the variable or its value are collected as 1-based numbers, so that all of
    // them are named at once.
    if (v == nullptr || !hasValue(*v)) {
      withoutValue.push_back(static_cast<int>(k + 1));
      continue;
    }
    // A single DBL value among the objects is enough to make the group limit below apply.
    doubles = doubles || v->type == UserVariableType::kDbl;
    // try_emplace offers the next group number; for a key already seen it keeps the earlier number
    // and isNew is false. The label is the first object's own text, so with case ignored the
    // values A, b, a, B give groups labelled "A" and "b".
    auto [entry, isNew] =
        groupOfKey.try_emplace(groupKey(*v, caseSensitive), static_cast<int>(labels.size()));
    if (isNew) {
      labels.push_back(valueText(*v));
      sizes.push_back(0);
    }
    groupOf[k] = entry->second;
    ++sizes[static_cast<std::size_t>(entry->second)];
  }
  if (!withoutValue.empty()) {
    ui.showError(std::to_string(withoutValue.size()) +
                 (withoutValue.size() == 1 ? " object has" : " objects have") + " no value of " +
                 *variable + ": " + objectList(dataSet, withoutValue) + ".");
    suggestDeleting(ui, withoutValue);
    return false;
  }
  if (doubles && labels.size() > static_cast<std::size_t>(kMaxDoubleGroups)) {
    ui.showError(*variable + " takes " + std::to_string(labels.size()) +
                 " different values: a DBL variable groups by at most " +
                 std::to_string(kMaxDoubleGroups) + ".");
    return false;
  }
  // The guard is asked only after validation, so errors are shown without a prompt.
  if (ask && !confirmResultsInvalidation(context, true)) return true;

  // Sorting the indices stably by group number puts the groups in order of first appearance and
  // keeps file order inside each group; in the example above the objects become 1, 3, 2, 4.
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return groupOf[a] < groupOf[b]; });
  bool moved = false;
  OwnedList<DataObject> sorted;
  sorted.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Any index out of its place means at least one object moved; this only chooses the message
    // shown below.
    moved = moved || order[i] != i;
    // Objects are moved out of dataSet.objects, which is replaced as a whole right after, so no
    // moved-from entry remains in the data set.
    sorted.push_back(std::move(dataSet.objects[order[i]]));
    sorted.back()->group = groupOf[order[i]];
  }
  dataSet.objects = std::move(sorted);

  // Resets the summary before it is filled in; groupSpecCount 0 marks that no size tokens describe
  // this grouping.
  leaveUngrouped(dataSet);
  dataSet.groupSpecCount = 0;
  dataSet.groupLabels = labels;
  dataSet.groupCount = static_cast<int>(labels.size());
  dataSet.groupingDescription = "Grouped by variable " + *variable + ".";
  dataSet.groupVariable = *variable;
  dataSet.grouped = true;

  ui.showText(" Grouped by variable " + escapeControlBytes(*variable) + ": " +
              std::to_string(labels.size()) + (labels.size() == 1 ? " group." : " groups."));
  ui.showText(moved ? " Objects reordered into one run per group (their order within a group kept)."
                    : " The objects were in group order already: none moved.");
  for (std::size_t g = 0; g < labels.size(); ++g) {
    ui.showText("   " + escapeControlBytes(labels[g]) + ": " + std::to_string(sizes[g]) +
                (sizes[g] == 1 ? " object" : " objects"));
  }
  return true;
}

// Counts the surviving members of each old group; an object whose group number is outside the old
// range is neither counted nor renumbered.
void shrinkGroups(DataSet& dataSet, const std::vector<long>& sizesBefore) {
  std::vector<long> sizesAfter(sizesBefore.size(), 0);
  for (const auto& object : dataSet.objects) {
    if (object->group >= 0 && static_cast<std::size_t>(object->group) < sizesAfter.size()) {
      ++sizesAfter[static_cast<std::size_t>(object->group)];
    }
  }
  std::vector<int> renumbered(sizesBefore.size(), -1);
  std::vector<std::string> labels;
  // Example: groups g1:3, g2:4 and g3:3 that lose all of group 2 and one object of group 3 have
  // sizes 3, 0 and 2. Group 3 becomes group 2, and its label g3:3, still in default form, becomes
  // g2:2; a label such as "males" would be kept.
  for (std::size_t g = 0; g < sizesBefore.size(); ++g) {
    if (sizesAfter[g] == 0) continue;
    renumbered[g] = static_cast<int>(labels.size());
    // A group with no stored label gets an empty one, which never matches the default form.
    std::string label = g < dataSet.groupLabels.size() ? dataSet.groupLabels[g] : std::string();
    if (label == defaultLabel(static_cast<int>(g) + 1, sizesBefore[g])) {
      label = defaultLabel(renumbered[g] + 1, sizesAfter[g]);
    }
    labels.push_back(std::move(label));
  }
  for (auto& object : dataSet.objects) {
    if (object->group >= 0 && static_cast<std::size_t>(object->group) < renumbered.size()) {
      object->group = renumbered[static_cast<std::size_t>(object->group)];
    }
  }
  dataSet.groupLabels = std::move(labels);
  // The grouped flag and the description are left as they were.
  dataSet.groupCount = static_cast<int>(dataSet.groupLabels.size());
}

bool labelGroups(Context& context, DataSet& dataSet, const std::vector<std::string>& labels,
                 bool ask) {
  UiHooks& ui = context.ui;
  if (!dataSet.grouped) {
    ui.showError("Data are not grouped.");
    return false;
  }
  // Fewer labels than groups are allowed; the later groups keep their labels.
  if (static_cast<long long>(labels.size()) > dataSet.groupCount) {
    ui.showError("More labels than groups.");
    return false;
  }
  if (ask && !confirmResultsInvalidation(context, true)) return true;
  // Also bounded by the stored labels, so the loop never writes past them.
  for (std::size_t i = 0; i < labels.size() && i < dataSet.groupLabels.size(); ++i) {
    // A "*" entry leaves that group's label as it is, so "* males" relabels only group 2.
    if (labels[i] != "*") dataSet.groupLabels[i] = labels[i];
  }
  listGroups(context, dataSet);
  return true;
}

void ungroupObjects(Context& context, DataSet& dataSet, bool ask) {
  dataSet.ungroup(context, ask);
}

bool listGroups(Context& context, const DataSet& dataSet) {
  UiHooks& ui = context.ui;
  ui.showText(" " + dataSet.groupingDescription);
  ui.showText("");
  // The description and the blank line are shown for ungrouped data as well; only after them is
  // false returned.
  if (!dataSet.grouped) return false;
  // Starts at 2 to count the description and the blank line already printed.
  PageCounter page(ui, 2);
  for (int g = 0; g < dataSet.groupCount; ++g) {
    std::string label;
    // When textAt cannot fit a label in kGroupLabelCapacity characters, the group's member lines
    // are skipped entirely.
    if (textAt(dataSet.groupLabels, static_cast<std::size_t>(g), kGroupLabelCapacity, label)) {
      std::string line = " " + label + ":";
      int number = 0;
      for (const auto& object : dataSet.objects) {
        // number is the object's 1-based position, which is shown when the object has no label.
        ++number;
        if (object->group != g) continue;
        std::string item =
            " " + (object->label.empty() ? std::to_string(number) : object->label) + ",";
        // An item that would take the line to 70 characters or more starts a new line, indented by
        // two spaces.
        if (line.size() + item.size() < kGroupLineLength) {
          line += item;
        } else {
          ui.showText(line);
          page.step();
          line = "  " + item;
        }
      }
      // Removes the comma after the last item.
      line.pop_back();
      ui.showText(line);
      page.step();
    }
    // Blank lines separate the groups; none follows the last one.
    if (g != dataSet.groupCount - 1) ui.showText("");
    page.step();
  }
  return true;
}

bool isGrouped(const DataSet& dataSet) {
  return dataSet.grouped;
}

int groupCount(const DataSet& dataSet) {
  return dataSet.groupCount;
}

std::string groupLabel(const DataSet& dataSet, int g, std::size_t capacity) {
  std::string label;
  // A negative g, a missing label, or a label of `capacity` characters or more gives an empty
  // string.
  if (g < 0 || !textAt(dataSet.groupLabels, static_cast<std::size_t>(g), capacity, label)) {
    return {};
  }
  // Labels kept beyond groupCount are not returned; after ungrouping sets the count to 0, this
  // covers all of them.
  return g < dataSet.groupCount ? label : std::string();
}

DataObject* addObjectInOwnGroup(Context& context, DataSet& dataSet, const std::string& label,
                                const std::string& groupLabel) {
  // Ungrouped data need no new group.
  if (!dataSet.grouped) return dataSet.addObject(context, label, false);
  // The grouping is runs of sizes, the objects left over forming the last group: the sizes
  // are written out in full and one more, of 1, follows for the new object.
  long long covered = 0;
  // Tokens that do not parse add nothing to the covered count.
  for (int k = 0; k < dataSet.groupSpecCount; ++k) {
    int size = 0;
    if (parseInteger(size, dataSet.groupSpec[static_cast<std::size_t>(k)])) covered += size;
  }
  const long long rest = dataSet.objectCount() - covered;
  // Counts the tokens after the change: the existing ones, the leftover group written out when
  // there is one, and the new object's 1. Example: 10 objects with sizes 3 and 4 leave a rest of
  // 3, so there are 4 tokens, and the sizes 3, 4, 3, 1 cover all 11 objects.
  const int specs = dataSet.groupSpecCount + (rest > 0 ? 1 : 0) + 1;
  if (specs > DataSet::kMaxGroupSpecs) {
    context.ui.showError("A grouping holds at most " + std::to_string(DataSet::kMaxGroupSpecs) +
                         " groups: the object was not added.");
    return nullptr;
  }
  // buildGrouping regenerates default labels, so the current ones are saved here to be restored
  // afterwards.
  const std::vector<std::string> labels = dataSet.groupLabels;
  // Added while ungrouped, the object is not announced as ungrouping the data.
  dataSet.grouped = false;
  DataObject* object = dataSet.addObject(context, label, false);
  // Writes at groupSpecCount and then advances it; the check above keeps the count within
  // kMaxGroupSpecs.
  auto addSpec = [&](std::string size) {
    dataSet.groupSpec[static_cast<std::size_t>(dataSet.groupSpecCount++)] = std::move(size);
  };
  // rest was counted before the object was added, so the new object is not part of it.
  if (rest > 0) addSpec(std::to_string(rest));
  addSpec("1");
  if (!buildGrouping(context.ui, dataSet)) return nullptr;
  // The old labels go back onto every group before the new one, and the new group's own label
  // replaces its generated g<N>:1.
  const std::size_t kept = std::min(labels.size(), dataSet.groupLabels.size() - 1);
  std::copy_n(labels.begin(), kept, dataSet.groupLabels.begin());
  dataSet.groupLabels.back() = groupLabel;
  return object;
}

}  // namespace talvex
