/*
 * Checks whether a path may be written, decides between appending and writing anew, and writes
 * files through a temporary file beside the target that is then renamed over it. writeFileSafely
 * reads the old contents when appending, then drives SafeFileWriter in the order it needs: open,
 * write, commit. A failing step leaves the target as it was, and abandon removes the temporary
 * file. Between calls, SafeFileWriter keeps the target path, the temporary path, the open
 * descriptor and a failure flag that stays set.
 */
#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/program_options.h"
#include "files/file_descriptor.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {

std::optional<std::string> outputTargetProblem(const std::string& path) {
  struct stat existing {};
  // A path that cannot be stat'ed, usually one that does not exist yet, raises no problem here;
  // creating it is left to the writer.
  if (::stat(path.c_str(), &existing) != 0) return std::nullopt;
  if (S_ISDIR(existing.st_mode)) return "it is a directory.";
  if (!S_ISREG(existing.st_mode)) return "it is not a regular file (a pipe or a device).";
  // 0222 tests the write bits of owner, group and others. With none set, the file counts as
  // read-only before access() is asked, even for a user the system would let write it.
  if ((existing.st_mode & 0222) == 0) {
    return "the file is read-only. Make it writable or choose another name.";
  }
  if (::access(path.c_str(), W_OK) != 0) {
    return std::string(std::strerror(errno)) + ". Choose another name.";
  }
  return std::nullopt;
}

bool checkOutputTarget(UiHooks& ui, const std::string& path) {
  std::optional<std::string> problem = outputTargetProblem(path);
  if (!problem) return true;
  ui.showError("Cannot write " + path + ": " + *problem);
  return false;
}

std::optional<bool> appendToExistingFile(UiHooks& ui, FileMode mode, const std::string& path) {
  // A file that does not exist is written anew, whatever the mode.
  if (!fileExists(path)) return false;
  switch (mode) {
    case FileMode::kAppend:
      return true;
    case FileMode::kOverwrite:
      return false;
    case FileMode::kInquire:
      break;
  }
  bool append = false;
  // askFileMode fills `append`; false from it means the user cancelled, so the answer is absent.
  if (!ui.askFileMode(append)) return std::nullopt;
  return append;
}

namespace {

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    // A write interrupted by a signal is retried. A zero return counts as failure so that the loop
    // cannot spin forever.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A partial write goes on from the first byte not yet written.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool readExisting(const std::string& path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool SafeFileWriter::open(const std::string& path) {
  namespace fs = std::filesystem;
  // Removes any temporary file from an earlier open, so that a writer can be opened again.
  abandon();
  std::error_code error;
  fs::path target(path);
  if (fs::is_symlink(target, error)) {
    // The link is resolved to the file it names. The rename then replaces that file, and the link
    // itself stays.
    target = fs::canonical(target, error);
    if (error) return false;
  }
  struct stat existing {};
  const bool replacing = ::stat(target.c_str(), &existing) == 0;
  if (replacing && !S_ISREG(existing.st_mode)) return false;
  // A read-only file is the user's way of saying it must not change; the rename would not ask.
  if (replacing && outputTargetProblem(target.string())) return false;

  // Kept in the target's directory so that the rename stays within one file system; the process id
  // keeps two running programs apart. With pid 4321, "out.txt" gives "out.txt.~4321tmp".
  std::string temporary = target.string() + ".~" + std::to_string(::getpid()) + "tmp";
  // O_EXCL refuses to open a leftover file of the same name instead of writing into it.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  target_ = target.string();
  temporary_ = std::move(temporary);
  fd_ = fd;
  // The old file's permission bits carry over. If fchmod fails, the writer is marked failed, so
  // commit refuses to replace the file.
  failed_ = replacing && ::fchmod(fd_, existing.st_mode & 07777) != 0;
  return true;
}

bool SafeFileWriter::write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  failed_ = !writeAll(fd_, bytes);
  return !failed_;
}

bool SafeFileWriter::commit() {
  if (fd_ < 0) return false;
  // The descriptor is closed even when fsync or an earlier write failed.
  bool ok = !failed_ && ::fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (!ok || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    abandon();
    return false;
  }
  temporary_.clear();
  // The rename itself reaches the disk with the directory.
  namespace fs = std::filesystem;
  fs::path directory = fs::path(target_).parent_path();
  if (directory.empty()) directory = ".";
  FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A directory that cannot be opened only skips this sync; the rename has already happened, so
  // the result stays true.
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

void SafeFileWriter::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  failed_ = false;
}

WriteOutcome writeFileSafely(const std::string& path, std::string_view text, bool append) {
  std::string old;
  std::error_code error;
  // Appending to a path that does not exist reads nothing. An existing file that cannot be read
  // stops the write before any temporary file is made.
  if (append && std::filesystem::exists(path, error) && !readExisting(path, old)) {
    return WriteOutcome::kNotOpened;
  }
  SafeFileWriter file;
  if (!file.open(path)) return WriteOutcome::kNotOpened;
  // Failures here are kept in the writer and make commit return false.
  file.write(old);
  file.write(text);
  return file.commit() ? WriteOutcome::kWritten : WriteOutcome::kNotWritten;
}

}  // namespace talvex
