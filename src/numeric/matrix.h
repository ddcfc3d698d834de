#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace talvex {

class UiHooks;
struct ProgramOptions;

// A dense table of doubles indexed from 1 in both directions, stored row by row in one block.
// New storage is zero-filled; a matrix with a zero dimension has no data.
class Matrix {
 public:
  Matrix() = default;
  // A zero-filled rows x cols matrix. When the storage cannot be had this throws
  // std::bad_alloc (or std::length_error) for the command's out-of-memory guard to report:
  // a matrix that silently came out 0 x 0 would be written through.
  Matrix(int rows, int cols);

  // Drops the old contents and makes a zero-filled rows x cols matrix. False (and 0 x 0) when
  // the storage cannot be had; the caller reports it.
  bool redim(int rows, int cols);
  void release();

  bool hasData() const { return !data_.empty(); }
  int rows() const { return rows_; }
  int cols() const { return cols_; }

  double& operator()(int i, int j) { return data_[index(i, j)]; }
  double operator()(int i, int j) const { return data_[index(i, j)]; }
  // Row i as a contiguous block of cols() values, 0-based within the row.
  double* row(int i) { return data_.data() + static_cast<std::size_t>(i - 1) * cols_; }
  const double* row(int i) const { return data_.data() + static_cast<std::size_t>(i - 1) * cols_; }

  void zero();
  void identity();
  void ones();

  // One line per row of fixed-point numbers, or "No data.".
  void print(UiHooks& ui, const ProgramOptions& options) const;

 private:
  std::size_t index(int i, int j) const {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(j - 1);
  }

  int rows_ = 0;
  int cols_ = 0;
  std::vector<double> data_;
};

// The same layout for 32-bit integers; sized only at construction, which throws like Matrix's
// when the storage cannot be had.
class IntMatrix {
 public:
  IntMatrix(int rows, int cols);

  bool hasData() const { return !data_.empty(); }
  int rows() const { return rows_; }
  int cols() const { return cols_; }

  std::int32_t& operator()(int i, int j) { return data_[index(i, j)]; }
  std::int32_t operator()(int i, int j) const { return data_[index(i, j)]; }

  void zero();
  void ones();
  void print(UiHooks& ui) const;

 private:
  std::size_t index(int i, int j) const {
    return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(j - 1);
  }

  int rows_ = 0;
  int cols_ = 0;
  std::vector<std::int32_t> data_;
};

// A result slot: empty, or holding a matrix that the routine may reuse. The caller owns what
// the slot holds afterwards, also after a failure.
using MatrixSlot = std::unique_ptr<Matrix>;

// Puts an empty matrix into an empty slot; false when there is no memory for it.
bool makeSlot(MatrixSlot& slot);

// Makes the slot hold a rows x cols matrix: reused when it already has these dimensions,
// otherwise created or redimensioned (zero-filled). Reports "<routine>. Unable to create
// result." or the routine's allocation message and returns false on failure.
bool prepareResult(UiHooks& ui, MatrixSlot& slot, int rows, int cols, std::string_view routine,
                   std::string_view allocationMessage);

// The elementary routines. Each checks its operands in a fixed order, reports the first
// failure through showError and returns false; the result goes to the slot.
bool mxADD(UiHooks& ui, MatrixSlot& result, const Matrix* a, const Matrix* b);
bool mxSUB(UiHooks& ui, MatrixSlot& result, const Matrix* a, const Matrix* b);
bool mxAb(UiHooks& ui, MatrixSlot& result, const Matrix* a, double b);
bool mxMUL(UiHooks& ui, MatrixSlot& result, const Matrix* a, const Matrix* b);
bool mxAtMUL(UiHooks& ui, MatrixSlot& result, const Matrix* a, const Matrix* b);
bool mxAt(UiHooks& ui, MatrixSlot& result, const Matrix* a);
bool mxVEC2DIAG(UiHooks& ui, MatrixSlot& result, const Matrix* v);
bool mxCOPY(UiHooks& ui, MatrixSlot& result, const Matrix* a);

}  // namespace talvex
