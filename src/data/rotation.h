#pragma once

#include <span>
#include <string>
#include <string_view>

namespace talvex {

struct Context;
struct ProgramOptions;
class DataSet;
class UiHooks;

// The value of pi used for angles given as multiples of pi and for degrees.
inline constexpr double kRotationPi = 3.14159265;

// Reads an angle: a plain number, or a multiple of pi ("pi", "-pi/2", "2pi/3", "p/4"), taken
// as degrees when the `degrees` setting is on. The result is in radians. Refused texts are
// reported as "Invalid rotation angle - " followed by the text.
bool parseAngle(UiHooks& ui, const ProgramOptions& options, double& angle, std::string_view text);

// The rotate command: entries after the command word are angles in the coordinate planes
// (1,2), (1,3), ..., (2,3), ... in that order. Every angle is read before any object moves;
// the removed angle entries leave only the command word. The reply is shown and recorded in
// the program comments.
bool rotateData(Context& context, DataSet* dataSet, std::span<const std::string> angles);

// The reflect command: entry 1 is the axis, "x", "y", "z" or a number.
bool reflectData(Context& context, DataSet* dataSet, std::span<const std::string> axes);

}  // namespace talvex
