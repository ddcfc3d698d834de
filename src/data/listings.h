#pragma once

#include <string>
#include <vector>

namespace talvex {

struct Context;
struct CommandLine;
class DataSet;

// The data listings. Each pages its output: after linesPerPage - 2 lines it waits for Enter.
void printSummary(Context& context, const DataSet* dataSet, bool withCounts);
void listData(Context& context, const DataSet* dataSet, bool verbose);
void listObjects(Context& context, const DataSet& dataSet, bool verbose);
// Object i (1-based), restricted to the kinds of items the tokens select; false when there is
// no such object.
bool listObject(Context& context, const DataSet& dataSet, bool verbose, int i,
                const std::vector<std::string>& tokens);
void listLinks(Context& context, const DataSet& dataSet);
void listMeasurements(Context& context, const DataSet& dataSet);
void listMissing(Context& context, const DataSet& dataSet);

// The data items of the list command (data, objects, object i, links, measurements,
// missing). False, having printed nothing, when entry 1 names no data item.
bool listDataItem(Context& context, CommandLine& line);

}  // namespace talvex
