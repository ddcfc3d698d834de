#pragma once

#include <string>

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

// The save commands' common end: writes and reports " Data saved to <file>.".
bool saveDataSet(Context& context, const DataSet& dataSet, const std::string& fileName);

}  // namespace talvex
