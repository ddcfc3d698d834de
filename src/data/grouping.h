#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talvex {

struct Context;
class DataObject;
class DataSet;

// Listings fetch group labels into a buffer of this many characters: a label of this length
// or more is shown empty.
inline constexpr std::size_t kGroupLabelCapacity = 100;

// Divides the objects into runs of the given sizes, any remaining objects forming one more
// group, and lists the grouping. A size that is not a positive integer, or sizes adding up to
// more than the objects, leave the data ungrouped; false then, with the reason reported. True
// also when the results guard (consulted when `ask` is set) refuses: nothing changes then.
bool groupObjects(Context& context, DataSet& dataSet, const std::vector<std::string>& sizes,
                  bool ask);

// A DBL variable groups by at most this many distinct values: more are measurements, not
// categories.
inline constexpr int kMaxDoubleGroups = 50;

// Groups the objects by the values of the user variable `name` (found as resolveVariableName
// finds it): equal values form one group, texts compared with or without letter case as
// `caseSensitive` says, numbers as numbers; groups come in order of first appearance and are
// labelled with their first object's value. The objects are reordered stably so that each
// group is one run. Refused, with nothing changed, for an unknown variable, objects without a
// value (listed, with the command that deletes them) or a DBL variable with too many values.
// True also when the results guard (consulted when `ask` is set) refuses: nothing changes then.
bool groupByVariable(Context& context, DataSet& dataSet, std::string_view name, bool caseSensitive,
                     bool ask);

// After objects were removed from grouped data: the groups that kept objects are numbered
// anew in their order, the others disappear with their labels, and a label still in its
// default form is renewed for the new number and size. `sizesBefore` holds each group's size
// before the removal.
void shrinkGroups(DataSet& dataSet, const std::vector<long>& sizesBefore);

// Replaces the labels of the first groups in order; "*" keeps a label. False, with nothing
// changed, on ungrouped data or with more labels than groups.
bool labelGroups(Context& context, DataSet& dataSet, const std::vector<std::string>& labels,
                 bool ask);

// The data become ungrouped; labels and the objects' group numbers keep their values.
void ungroupObjects(Context& context, DataSet& dataSet, bool ask);

// The grouping description and, for grouped data, every group's label with its members.
// False when the data are not grouped.
bool listGroups(Context& context, const DataSet& dataSet);

// Appends an object that forms a group of its own, labelled `groupLabel`, after the groups
// there are; every other object keeps its group and every group its label. On ungrouped data
// the object is simply added. The caller has consulted the results guard. Null, reported,
// when refused (a grouping cannot hold more groups).
DataObject* addObjectInOwnGroup(Context& context, DataSet& dataSet, const std::string& label,
                                const std::string& groupLabel);

// What the analyses read.
bool isGrouped(const DataSet& dataSet);
int groupCount(const DataSet& dataSet);
// The label of group g (0-based); empty when there is no such group or when the label has
// `capacity` characters or more.
std::string groupLabel(const DataSet& dataSet, int g, std::size_t capacity);

}  // namespace talvex
