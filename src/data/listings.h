#pragma once

#include <string>
#include <vector>

namespace talvex {

struct Context;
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

}  // namespace talvex
