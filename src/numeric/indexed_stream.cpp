#include "numeric/indexed_stream.h"

#include <utility>

namespace talvex {
namespace {

constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

std::uint64_t mixed(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

// The index goes through the finaliser before it meets the seed, so that neighbouring indexes
// of one seed and neighbouring seeds of one index start far apart.
IndexedStream::IndexedStream(std::uint64_t seed, std::uint64_t index)
    : state_(mixed(seed * kGolden + 1) ^ mixed(index + kGolden)) {}

std::uint64_t IndexedStream::next() {
  state_ += kGolden;
  return mixed(state_);
}

std::uint64_t IndexedStream::below(std::uint64_t bound) {
  // Draws in the incomplete top run of 2^64 would favour the low values.
  const std::uint64_t limit = -bound % bound;
  for (;;) {
    const std::uint64_t draw = next();
    if (draw >= limit) return draw % bound;
  }
}

void shuffle(std::span<int> values, IndexedStream& stream) {
  for (std::size_t i = values.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(stream.below(i));
    std::swap(values[i - 1], values[j]);
  }
}

}  // namespace talvex
