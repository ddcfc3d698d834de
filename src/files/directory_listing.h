#pragma once

#include <string_view>

namespace talvex {

struct Context;

// True when the name matches the wildcard mask: '*' any run of characters, '?' any one
// character; "*.*" matches every name, with or without a dot.
bool matchesWildcard(std::string_view mask, std::string_view name);

// Shows one of the program's directories ("prg", "usr", "tmp", "wrk", "dta") or, for "sys",
// the directory the mask itself names, with the subdirectories and files that match the mask.
void listDirectory(Context& context, std::string_view which, std::string_view mask);

}  // namespace talvex
