#pragma once

#include <string>

namespace talvex {

class UiHooks;

// Opens an input file and reads all of its bytes. Only a regular file is accepted: a
// directory, device or FIFO is refused at once (reading one could block or never end). A
// file that changes size while it is read is refused too, rather than read half. Reports
// "Unable to open input file - " and the path, and returns false, when the file cannot be
// read whole.
bool readInputFile(UiHooks& ui, const std::string& path, std::string& contents);

// True when the path names a regular file that can be opened for reading; reports like
// readInputFile otherwise. For inputs whose bytes are read elsewhere (images).
bool checkInputFile(UiHooks& ui, const std::string& path);

}  // namespace talvex
