#pragma once

#include <memory>
#include <vector>

namespace talvex {

// Records owned one by one (their addresses stay put as the list grows) that copy deeply:
// copying the list copies every record, so a type holding one copies with the compiler's copy.
template <class T>
class OwnedList : public std::vector<std::unique_ptr<T>> {
 public:
  OwnedList() = default;
  OwnedList(const OwnedList& other) : std::vector<std::unique_ptr<T>>() { copyFrom(other); }
  OwnedList& operator=(const OwnedList& other) {
    if (this != &other) {
      this->clear();
      copyFrom(other);
    }
    return *this;
  }
  OwnedList(OwnedList&&) noexcept = default;
  OwnedList& operator=(OwnedList&&) noexcept = default;
  ~OwnedList() = default;

 private:
  void copyFrom(const OwnedList& other) {
    this->reserve(other.size());
    for (const auto& item : other) this->push_back(std::make_unique<T>(*item));
  }
};

}  // namespace talvex
