#pragma once

#include <cstddef>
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

}  // namespace talvex
