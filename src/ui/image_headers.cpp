/*
 * Reads an image's width and height from the first bytes of a BMP or TIFF file, chosen by its
 * first two bytes. Every read goes through readBytes, which seeks and reads a fixed count and
 * yields nothing when the file ends too soon, so a short or damaged file gives an absent size.
 * unsignedAt then assembles the multi-byte fields in either byte order.
 */
#include "ui/image_headers.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace talvex {
namespace {

// Reads n bytes at an offset of the file; absent past its end.
std::optional<std::vector<unsigned char>> readBytes(std::ifstream& file, std::uint64_t offset,
                                                    std::size_t n) {
  std::vector<unsigned char> bytes(n);
  // A read that ran past the end leaves failbit set, and seekg would then do nothing; clearing
  // first lets each later read on the same stream start fresh.
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n))) {
    return std::nullopt;
  }
  return bytes;
}

// Assembles `size` bytes from `at`, most significant first: the bytes 01 02 give 258 big-endian
// and 513 little-endian. With size at most 4, nothing overflows 32 bits.
std::uint32_t unsignedAt(const std::vector<unsigned char>& b, std::size_t at, int size,
                         bool bigEndian) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) {
    std::uint32_t byte = b[at + static_cast<std::size_t>(bigEndian ? i : size - 1 - i)];
    value = (value << 8) | byte;
  }
  return value;
}

std::optional<std::pair<int, int>> bmpSize(std::ifstream& file) {
  auto header = readBytes(file, 0, 26);
  if (!header) return std::nullopt;
  // The four bytes at offset 14 give the length of the info header, which decides where the size
  // fields lie and how wide they are.
  std::uint32_t infoSize = unsignedAt(*header, 14, 4, false);
  if (infoSize == 12) {  // the old core header: 16-bit sizes
    return std::pair{static_cast<int>(unsignedAt(*header, 18, 2, false)),
                     static_cast<int>(unsignedAt(*header, 20, 2, false))};
  }
  // Other headers store signed 32-bit sizes. INT32_MIN is refused below because std::abs of it
  // does not fit an int.
  auto width = static_cast<std::int32_t>(unsignedAt(*header, 18, 4, false));
  auto height = static_cast<std::int32_t>(unsignedAt(*header, 22, 4, false));
  // A negative height marks rows stored top-down.
  if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
  return std::pair{static_cast<int>(width), static_cast<int>(std::abs(height))};
}

std::optional<std::pair<int, int>> tiffSize(std::ifstream& file, bool bigEndian) {
  auto header = readBytes(file, 0, 8);
  // The two bytes after the byte-order mark must read 42, and the next four hold the offset of the
  // first directory.
  if (!header || unsignedAt(*header, 2, 2, bigEndian) != 42) return std::nullopt;
  std::uint64_t ifd = unsignedAt(*header, 4, 4, bigEndian);
  auto countBytes = readBytes(file, ifd, 2);
  if (!countBytes) return std::nullopt;
  std::uint32_t count = unsignedAt(*countBytes, 0, 2, bigEndian);
  // Each directory entry is 12 bytes: tag, type, then a value field at offset 8. A count that runs
  // past the file's end makes the read fail.
  auto entries = readBytes(file, ifd + 2, static_cast<std::size_t>(count) * 12);
  if (!entries) return std::nullopt;
  std::optional<std::uint32_t> width;
  std::optional<std::uint32_t> height;
  for (std::size_t e = 0; e < count; ++e) {
    std::size_t at = e * 12;
    std::uint32_t tag = unsignedAt(*entries, at, 2, bigEndian);
    std::uint32_t type = unsignedAt(*entries, at + 2, 2, bigEndian);
    std::optional<std::uint32_t> value;
    // Only types 3 and 4 are read, as 2-byte and 4-byte numbers. The last entry for a tag wins,
    // and an entry of any other type leaves that size absent.
    if (type == 3) value = unsignedAt(*entries, at + 8, 2, bigEndian);
    if (type == 4) value = unsignedAt(*entries, at + 8, 4, bigEndian);
    if (tag == 256) width = value;
    if (tag == 257) height = value;
  }
  if (!width || !height || *width == 0 || *height == 0 || *width > INT32_MAX ||
      *height > INT32_MAX) {
    return std::nullopt;
  }
  return std::pair{static_cast<int>(*width), static_cast<int>(*height)};
}

}  // namespace

std::optional<std::pair<int, int>> readImageSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // A file shorter than four bytes is refused, although only two bytes are compared.
  auto magic = readBytes(file, 0, 4);
  if (!magic) return std::nullopt;
  const auto& m = *magic;
  if (m[0] == 'B' && m[1] == 'M') return bmpSize(file);
  if (m[0] == 'I' && m[1] == 'I') return tiffSize(file, false);
  if (m[0] == 'M' && m[1] == 'M') return tiffSize(file, true);
  return std::nullopt;
}

}  // namespace talvex
