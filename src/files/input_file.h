#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace talvex {

class UiHooks;

// The bytes of an input file, read into memory of their own.
class InputText {
 public:
  InputText() = default;
  InputText(const InputText&) = delete;
  InputText& operator=(const InputText&) = delete;
  ~InputText() { release(); }

  std::string_view view() const { return {data_, size_}; }
  operator std::string_view() const { return view(); }
  std::size_t size() const { return size_; }

 private:
  friend bool readInputFile(UiHooks& ui, const std::string& path, InputText& contents);
  bool allocate(std::size_t size);
  void release();

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t reserved_ = 0;  // bytes mapped
};

// Opens an input file and reads all of its bytes. Only a regular file is accepted: a
// directory, device or FIFO is refused at once (reading one could block or never end). A
// file that changes size while it is read is refused too, rather than read half. Reports
// "Unable to open input file - " and the path, and returns false, when the file cannot be
// read whole.
[[nodiscard]] bool readInputFile(UiHooks& ui, const std::string& path, InputText& contents);

// True when the path names a regular file that can be opened for reading; reports like
// readInputFile otherwise. For inputs whose bytes are read elsewhere (images).
[[nodiscard]] bool checkInputFile(UiHooks& ui, const std::string& path);

// A file read line by line (batch, configuration and help files, line-end conversion), opened
// on the same terms: a regular file or nothing, so that a device, FIFO or directory gives the
// reader's own "unable to open" message at once instead of an endless or blocking read.
struct InputFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFilePtr = std::unique_ptr<std::FILE, InputFileCloser>;
[[nodiscard]] InputFilePtr openInputFile(const std::string& path);

// Reads the lines of an open file, none longer than a limit: a longer line is consumed to its
// end but only its first `limit` bytes are kept, so that a line of any length costs no more
// memory than the limit. The line end (LF, and one CR before it) is dropped.
class LineReader {
 public:
  enum class Result { kEnd, kLine, kTooLong };
  LineReader(std::FILE* file, std::size_t limit) : file_(file), limit_(limit) {}
  Result next(std::string& line);
  // True when reading stopped on an error rather than at the end of the file.
  bool failed() const { return std::ferror(file_) != 0; }

 private:
  std::FILE* file_;
  std::size_t limit_;
};

}  // namespace talvex
