#pragma once

#include <string>
#include <string_view>

namespace talvex {

struct Measurement;
struct Point;
struct ProgramOptions;
class UiHooks;

// A number as the export files write it: the display form when it reads back as the same
// value, else a form that does.
std::string exportNumber(const ProgramOptions& options, double value);

// Right-aligned in the width of a number field (17 under full precision).
std::string textField(const ProgramOptions& options, std::string_view text);
// Right-aligned in the fieldWidth setting.
std::string valueField(const ProgramOptions& options, std::string_view text);

// Blanks and tabs become "_", so that the label stays one word.
std::string oneWord(std::string_view label);

// "Dist1-2", "Ang1-2-3", "TriArea1-2-3", "Area1", "Peri1" or "ArcLen1".
std::string measurementTypeLabel(const Measurement& m);

// The letter of coordinate j (0-based) of a d-dimensional point: X, Y, Z up to three
// dimensions, else A, B, C, ...; lower case when asked.
char coordinateLetter(int j, int d, bool lowerCase);

// A point that has no coordinates to write, whether marked missing or never given any.
bool lacksCoordinates(const Point& p);

// The lines shown when a value is missing and the data set defines no missing value: what
// ("measurement", "user variable", "point") and its number, and the object number.
void reportNoMissingValue(UiHooks& ui, std::string_view what, int number, int object);

}  // namespace talvex
