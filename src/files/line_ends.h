#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace talvex {

struct Context;
class SafeFileWriter;

// Rewrites a byte stream with one line end of its choice for every CR LF, lone CR and lone LF.
// Fed in pieces, it keeps a CR that ends one piece until the next piece tells whether an LF
// follows, so that the result never depends on where the pieces are cut.
class LineEndConverter {
 public:
  explicit LineEndConverter(std::string_view lineEnd) : lineEnd_(lineEnd) {}
  void feed(std::string_view bytes, std::string& out);
  // A CR at the very end of the input is a line end too.
  void finish(std::string& out);

 private:
  std::string lineEnd_;
  bool pendingCr_ = false;
};

// The buffer of the file copies.
inline constexpr std::size_t kConversionBufferSize = 64 * 1024;

// Copies `in` to `out`, replacing line ends, reading `bufferSize` bytes at a time. False on a
// read or write error.
bool convertLineEnds(std::FILE* in, SafeFileWriter& out, std::string_view lineEnd,
                     std::size_t bufferSize = kConversionBufferSize);

// The backup of an in-place conversion: data.txt gives data.~tx, notes.c gives notes.~c, a
// name without extension gets ".~bk".
std::string backupName(std::string_view name);

// Converts the line ends of a file in the data directory to those of the mode ("mac", "dos",
// "unix"; anything else means the local convention). One name converts the file in place,
// keeping a backup; with two or more, the first is converted into the last.
[[nodiscard]] bool convertFile(Context& context, std::string_view modeWord,
                               std::span<const std::string> names);

}  // namespace talvex
