#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvex {

struct Context;
class DataSet;
class UiHooks;
struct ProgramOptions;

// Writes the whole data set as a native data file, replaying the order in which its data
// were read; asks about an existing file as the fileMode setting says.
bool WriteNativeFile(Context& context, const DataSet& dataSet, const std::string& fileName);

// Appends d coordinates, each shifted by the offsets (x, y), divided by scale, formatted and
// followed by one blank; null coordinates give empty fields. False, having reported
// "Scale-generated over/underflow detected.", at the first value out of range.
bool writeScaledCoordinates(UiHooks& ui, const ProgramOptions& options, std::string& out, int d,
                            const double* coordinates, double scale, double xOff, double yOff);
// The same followed by a line end when every value was written.
bool writeScaledCoordinatesLine(UiHooks& ui, const ProgramOptions& options, std::string& out, int d,
                                const double* coordinates, double scale, double xOff, double yOff);

// The text in double quotes, as labels are written.
std::string quoted(std::string_view text);

// The lines that group the objects again when a file is opened: "COMMAND group" with the sizes
// of the groups and "COMMAND label" with their labels. Each stays a command the program can
// run (at most 20 words, at most 255 characters): past 19 sizes the rest of the objects form
// the last group by themselves, the labels go on as many lines as they need ("*" keeping those
// set before), and a label too long to read back is written as "*".
// Groups made by a user variable (`variable` not empty) that are more than the sizes can carry
// come back through "COMMAND group by" instead, which forms them again from the values.
std::string groupingCommands(const std::vector<long>& sizes, const std::vector<std::string>& labels,
                             std::string_view variable = {});

// The save commands' common end: writes and reports " Data saved to <file>.".
bool saveDataSet(Context& context, const DataSet& dataSet, const std::string& fileName);

}  // namespace talvex
