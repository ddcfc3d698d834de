#pragma once

#include <string>
#include <vector>

namespace talvex {

class DataSet;
struct ProgramOptions;
struct Context;
struct EfaRecord;
struct EfaSettings;

// The coefficient file's text: comment lines, the matrix header and H + 1 lines per object,
// in the layout of a rectangular data matrix.
std::string efaCoefficientText(const ProgramOptions& options, const DataSet& data,
                               const EfaSettings& settings, const std::vector<EfaRecord>& records);

// Writes (or appends, by the file-mode setting) the coefficient file; false when nothing was
// written, the reason reported.
bool writeEfaCoefficientFile(Context& context, const DataSet& data, const EfaSettings& settings,
                             const std::vector<EfaRecord>& records, const std::string& path);

}  // namespace talvex
