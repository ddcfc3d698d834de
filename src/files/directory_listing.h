#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvex {

struct Context;

// True when the name matches the wildcard mask: '*' any run of characters, '?' any one
// character; "*.*" matches every name, with or without a dot.
bool matchesWildcard(std::string_view mask, std::string_view name);

// True when the name holds a wildcard character ('*' or '?').
bool hasWildcard(std::string_view name);

// The regular files that a path whose last part is a wildcard mask names, each as the
// directory part of the pattern followed by the file name, in name order (byte by byte). A
// mask that does not begin with a dot leaves out names that do, as a shell does.
std::vector<std::string> filesMatching(const std::string& pattern);

// Shows one of the program's directories ("prg", "usr", "tmp", "wrk", "dta") or, for "sys",
// the directory the mask itself names, with the subdirectories and files that match the mask.
void listDirectory(Context& context, std::string_view which, std::string_view mask);

}  // namespace talvex
