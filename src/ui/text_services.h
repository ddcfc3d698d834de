#pragma once

#include <string>
#include <string_view>

namespace talvex {

// A-Z become a-z; every other character stays.
void toLowerCase(std::string& text);
std::string lowerCased(std::string_view text);

// An optional leading '-' and decimal digits only; a lone "-" reads as 0.
bool parseInteger(int& value, std::string_view text);

// A decimal floating-point number that fills the whole text (leading blanks skipped). The
// value is stored even when the result is false; the empty text reads as 0.
bool parseReal(double& value, std::string_view text);

// Removes blanks, tabs, line feeds, vertical tabs, form feeds and carriage returns at both ends.
void trimBlanks(std::string& text);

// The text with every control byte but tab and line feed written as \xNN. Text read from files
// (labels, tokens quoted in errors) reaches messages; sent raw, an escape sequence could rewrite
// the terminal. Bytes from 0x80 up are left alone: they are letters of UTF-8 text.
std::string escapeControlBytes(std::string_view text);

// True when the file can be opened for reading.
bool fileExists(const std::string& path);

// Digits, '-' and '.'.
bool isNumberChar(char c);

// A name beginning with the separator, or with a drive letter and ':', is already a full path;
// any other name is placed in the directory.
bool isFullPath(std::string_view name);
std::string makePath(std::string_view directory, std::string_view name);
void splitPath(std::string& directory, std::string& name, std::string_view path);
void ensureTrailingBackslash(std::string& directory);

}  // namespace talvex
