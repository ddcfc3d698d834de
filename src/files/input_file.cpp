#include "files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/ui_hooks.h"

namespace talvex {
namespace {

// A descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens without blocking (a FIFO would wait for a writer) and keeps the descriptor only for a
// regular file.
int openRegular(const std::string& path, off_t& size) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  size = info.st_size;
  return fd;
}

bool refuse(UiHooks& ui, const std::string& path) {
  ui.showError("Unable to open input file - " + path);
  return false;
}

}  // namespace

bool readInputFile(UiHooks& ui, const std::string& path, std::string& contents) {
  contents.clear();
  off_t size = 0;
  Descriptor fd(openRegular(path, size));
  if (fd.get() < 0) return refuse(ui, path);
  // Read, not mapped: a file truncated by another program while it is mapped would kill the
  // program on access; a read simply comes up short, which is caught below.
  contents.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = ::read(fd.get(), contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // One byte more would mean that the file grew while it was read.
  char extra = 0;
  ssize_t more = 0;
  do {
    more = ::read(fd.get(), &extra, 1);
  } while (more < 0 && errno == EINTR);
  if (done != contents.size() || more != 0) {
    contents.clear();
    ui.showError("Input file changed while it was read - " + path);
    return false;
  }
  return true;
}

bool checkInputFile(UiHooks& ui, const std::string& path) {
  off_t size = 0;
  Descriptor fd(openRegular(path, size));
  return fd.get() >= 0 || refuse(ui, path);
}

}  // namespace talvex
