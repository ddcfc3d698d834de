/*
 * Tests that readImageSize takes the width and height from the headers of BMP and TIFF files in
 * either byte order, and gives no size for a text file, a missing file or a TIFF whose directory
 * lies past its end.
 */
#include "ui/image_headers.h"

#include <gtest/gtest.h>

#include <fstream>

namespace talvex {
namespace {

std::string fixture(const char* name) {
  return std::string(TALVEX_TEST_DATA_DIR) + "/" + name;
}

TEST(ImageSize, ReadsBmpAndBothTiffByteOrders) {
  EXPECT_EQ(readImageSize(fixture("photo.bmp")), (std::pair{3, 2}));
  EXPECT_EQ(readImageSize(fixture("scan_le.tif")), (std::pair{640, 480}));
  EXPECT_EQ(readImageSize(fixture("scan_be.tif")), (std::pair{7, 5}));
}

TEST(ImageSize, UnreadableHeadersGiveNoSize) {
  EXPECT_FALSE(readImageSize(fixture("wings.txt")));
  EXPECT_FALSE(readImageSize(fixture("no such file.bmp")));
  // The broken TIFF is written fresh under the test temporary directory, because it is not among
  // the fixtures.
  std::string path = ::testing::TempDir() + "truncated.tif";
  // A TIFF header whose directory lies beyond the end of the file.
  std::ofstream(path, std::ios::binary) << std::string("II*\0\xff\xff\x00\x00", 8);
  EXPECT_FALSE(readImageSize(path));
}

}  // namespace
}  // namespace talvex
