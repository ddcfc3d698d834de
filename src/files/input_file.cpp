#include "files/input_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_descriptor.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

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

bool InputText::allocate(std::size_t size) {
  release();
  if (size == 0) return true;
  // Memory of its own, in huge pages where the system has them: the text of a large file is
  // then in place after a few page faults instead of thousands (a mapping of the file itself
  // would be cheaper still, but a file truncated while mapped kills the program on access).
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  std::size_t reserved = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* memory =
      ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return false;
  ::madvise(memory, reserved, MADV_HUGEPAGE);
  data_ = static_cast<char*>(memory);
  size_ = size;
  reserved_ = reserved;
  return true;
}

void InputText::release() {
  if (data_ != nullptr) ::munmap(data_, reserved_);
  data_ = nullptr;
  size_ = 0;
  reserved_ = 0;
}

bool readInputFile(UiHooks& ui, const std::string& path, InputText& contents) {
  contents.release();
  off_t size = 0;
  FileDescriptor fd(openRegular(path, size));
  if (fd.get() < 0 || !contents.allocate(static_cast<std::size_t>(size))) {
    return refuse(ui, path);
  }
  std::size_t done = 0;
  while (done < contents.size_) {
    ssize_t n = ::read(fd.get(), contents.data_ + done, contents.size_ - done);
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
  if (done != contents.size_ || more != 0) {
    contents.release();
    ui.showError("Input file changed while it was read - " + path);
    return false;
  }
  return true;
}

InputFilePtr openInputFile(const std::string& path) {
  off_t size = 0;
  int fd = openRegular(path, size);
  if (fd < 0) return nullptr;
  // Opened without blocking only to keep a FIFO from waiting; a regular file reads as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return InputFilePtr(file);
}

LineReader::Result LineReader::next(std::string& line) {
  line.clear();
  bool tooLong = false;
  int c = 0;
  while ((c = std::getc(file_)) != EOF && c != '\n') {
    if (line.size() < limit_ + 1) {
      line += static_cast<char>(c);
    } else {
      tooLong = true;
    }
  }
  if (c == EOF && line.empty() && !tooLong) return Result::kEnd;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // One byte beyond the limit is kept to tell a CR LF line of exactly the limit from a longer one.
  if (line.size() > limit_) {
    line.resize(limit_);
    tooLong = true;
  }
  return tooLong ? Result::kTooLong : Result::kLine;
}

bool checkInputFile(UiHooks& ui, const std::string& path) {
  off_t size = 0;
  FileDescriptor fd(openRegular(path, size));
  return fd.get() >= 0 || refuse(ui, path);
}

}  // namespace talvex
