#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvex {

class UiHooks;
enum class FileMode : std::uint8_t;

// Why the program may not write `path` for the user, or nothing when it may. A target that
// exists must be a regular file (opening a FIFO for writing waits for a reader forever; a device
// or directory is no data file) and writable: a file its owner made read-only stays as it is,
// even for a user the system would let replace it.
std::optional<std::string> outputTargetProblem(const std::string& path);
// The same check, reported through showError; true when the target may be written.
bool checkOutputTarget(UiHooks& ui, const std::string& path);

// How an output file is to be written under the file-mode setting: true to append to an
// existing file, false to write it anew, absent when the user cancelled at the question.
std::optional<bool> appendToExistingFile(UiHooks& ui, FileMode mode, const std::string& path);

// Writes a whole file so that no failure can damage what was there: the new contents (the old
// ones first when appending) go to a temporary file beside the target, are flushed to the disk
// and then renamed over it. A full disk, a killed program or a failed write leaves the old file
// as it was. The caller reports a failure: the file could not be opened (made beside the
// target, or the old contents read) or not written.
enum class WriteOutcome { kWritten, kNotOpened, kNotWritten };
[[nodiscard]] WriteOutcome writeFileSafely(const std::string& path, std::string_view text,
                                           bool append);

// The same safe write for contents made piece by piece (a file converted as it is read): the
// pieces go to the temporary file, and only commit() puts it in place of the target. Destroyed
// without a commit, it removes the temporary file and leaves the target as it was.
class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter() { abandon(); }
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Makes the temporary file beside the target (which, when it exists, must be a regular file;
  // its permissions carry over). A link is followed, so the file it names is replaced.
  [[nodiscard]] bool open(const std::string& path);
  // False once any write has failed; later pieces are then dropped.
  bool write(std::string_view bytes);
  // Syncs the temporary file and renames it over the target; false when anything failed.
  [[nodiscard]] bool commit();

 private:
  void abandon();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace talvex
