#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/program_options.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {

std::optional<bool> appendToExistingFile(UiHooks& ui, FileMode mode, const std::string& path) {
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
  if (!ui.askFileMode(append)) return std::nullopt;
  return append;
}

namespace {

// Closes the descriptor when the write is abandoned.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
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

WriteOutcome writeFileSafely(const std::string& path, std::string_view text, bool append) {
  namespace fs = std::filesystem;
  // A link is followed, so that the file it names is replaced and the link stays.
  std::error_code error;
  fs::path target(path);
  if (fs::is_symlink(target, error)) {
    target = fs::canonical(target, error);
    if (error) return WriteOutcome::kNotOpened;
  }
  std::string old;
  if (append && fs::exists(target, error) && !readExisting(target.string(), old)) {
    return WriteOutcome::kNotOpened;
  }

  struct stat existing {};
  bool replacing = ::stat(target.c_str(), &existing) == 0;
  if (replacing && !S_ISREG(existing.st_mode)) return WriteOutcome::kNotOpened;

  std::string temporary = target.string() + ".~" + std::to_string(::getpid()) + "tmp";
  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (fd.get() < 0) return WriteOutcome::kNotOpened;
  bool ok = (!replacing || ::fchmod(fd.get(), existing.st_mode & 07777) == 0) &&
            writeAll(fd.get(), old) && writeAll(fd.get(), text) && ::fsync(fd.get()) == 0;
  ok = fd.close() && ok;
  if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return WriteOutcome::kNotWritten;
  }
  // The rename itself reaches the disk with the directory.
  fs::path directory = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return WriteOutcome::kWritten;
}

}  // namespace talvex
