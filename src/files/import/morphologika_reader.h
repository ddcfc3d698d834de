#pragma once

#include <string>
#include <string_view>

namespace talvex {

struct Context;
class DataSet;

// A Morphologika file: sections headed [individuals], [landmarks], [dimensions] (counts),
// [names] (one a line), [rawpoints] (one landmark a line, individual after individual),
// optional [labels] with [labelvalues] (text variables, one line of values an individual),
// [groups] (name and count pairs, kept as the text variable "groups", the name other programs
// give it too) and [wireframe] (pairs of landmarks, the plot links). Lines starting with a single
// quote are comments; sections the program has no use for are passed over with a note.
[[nodiscard]] bool readMorphologikaText(Context& context, const std::string& path,
                                        std::string_view text, DataSet& dataSet);

}  // namespace talvex
