/*
 * Storage for real and integer tables, their printing, and the matrix arithmetic routines that
 * write into a `MatrixSlot`. Each routine first checks its operands with `checkOperand` or
 * `checkOperands`. It then gets a result through `prepareResult`, which reuses a slot that already
 * holds a matrix of the right shape without zeroing it. Failures are reported through
 * `UiHooks::showError` with the routine's name and end in false. Routines that write the result
 * while later elements still read the operands go through `SeparateResult`, so the result slot may
 * hold one of the operands.
 */
#include "numeric/matrix.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "core/program_options.h"
#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// A printed row at or above this length is cut to 5119 characters.
constexpr std::size_t kPrintLineLength = 5120;
constexpr std::size_t kIntPrintLineLength = 260;

// For example, ("mxMUL", "First operand not found.") gives "mxMUL. First operand not found."
std::string message(std::string_view routine, std::string_view text) {
  std::string line(routine);
  line += ". ";
  line += text;
  return line;
}

// The checks shared by every routine taking one operand.
bool checkOperand(UiHooks& ui, const Matrix* a, std::string_view missing, std::string_view noData) {
  if (a == nullptr) {
    ui.showError(missing);
    return false;
  }
  if (!a->hasData()) {
    ui.showError(noData);
    return false;
  }
  return true;
}

// The checks shared by the routines taking two operands: both present, then both with data.
bool checkOperands(UiHooks& ui, const Matrix* a, const Matrix* b, std::string_view routine) {
  // Both operands are checked for presence before either is checked for data, and each failure has
  // its own message.
  if (a == nullptr) {
    ui.showError(message(routine, "First operand not found."));
    return false;
  }
  if (b == nullptr) {
    ui.showError(message(routine, "Second operand not found."));
    return false;
  }
  if (!a->hasData()) {
    ui.showError(message(routine, "First operand data not found."));
    return false;
  }
  if (!b->hasData()) {
    ui.showError(message(routine, "Second operand data not found."));
    return false;
  }
  return true;
}

// `sign` is +1 for addition and -1 for subtraction. No `SeparateResult` is needed, because each
// element of a and b is read at the position of the result element written right after.
bool elementWise(UiHooks& ui, MatrixSlot& result, const Matrix* a, const Matrix* b, double sign) {
  constexpr std::string_view kRoutine = "mxADD/SUB";
  if (!checkOperands(ui, a, b, kRoutine)) return false;
  if (a->rows() != b->rows()) {
    ui.showError("mxADD/SUB. Incompatible number of rows.");
    return false;
  }
  if (a->cols() != b->cols()) {
    ui.showError("mxADD/SUB. Incompatible number of cols");
    return false;
  }
  if (!prepareResult(ui, result, a->rows(), a->cols(), kRoutine,
                     "Unable to allocate data for result.")) {
    return false;
  }
  Matrix& r = *result;
  for (int i = 1; i <= a->rows(); ++i) {
    const double* ra = a->row(i);
    const double* rb = b->row(i);
    double* rr = r.row(i);
    for (int j = 0; j < a->cols(); ++j) rr[j] = ra[j] + sign * rb[j];
  }
  return true;
}

// For the routines whose result must not be an operand: when the slot holds an operand, the
// result is built in a fresh matrix that replaces the operand only once it has been read.
class SeparateResult {
 public:
  // `aliased_` is true only when the slot is non-empty and holds a or b.
  SeparateResult(MatrixSlot& slot, const Matrix* a, const Matrix* b = nullptr)
      : slot_(slot), aliased_(slot && (slot.get() == a || slot.get() == b)) {}
  MatrixSlot& target() { return aliased_ ? fresh_ : slot_; }
  void commit() {
    // Until `commit` runs, the slot keeps the operand. A routine that returns early simply drops
    // `fresh_`.
    if (aliased_) slot_ = std::move(fresh_);
  }

 private:
  // A reference, so this object must not outlive the slot it was built on.
  MatrixSlot& slot_;
  bool aliased_;
  MatrixSlot fresh_;
};

// The number of elements of a rows x cols table; a negative dimension is as empty as a zero one.
std::size_t elementCount(int rows, int cols) {
  // For example, (-2, 3) and (0, 3) both give 0.
  if (rows <= 0 || cols <= 0) return 0;
  return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
}

}  // namespace

// Negative dimensions are clamped to 0, so Matrix(-1, 4) is 0 x 4 with no data.
Matrix::Matrix(int rows, int cols)
    : rows_(std::max(rows, 0)), cols_(std::max(cols, 0)), data_(elementCount(rows, cols), 0.0) {}

// `release` comes first, so the old storage is freed before the new one is allocated. If the
// allocation fails, the matrix stays empty at 0 x 0.
bool Matrix::redim(int rows, int cols) {
  release();
  try {
    *this = Matrix(rows, cols);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

void Matrix::release() {
  // Swapping with a temporary gives up the capacity as well, which `clear()` would keep.
  std::vector<double>().swap(data_);
  rows_ = 0;
  cols_ = 0;
}

void Matrix::zero() {
  std::fill(data_.begin(), data_.end(), 0.0);
}

void Matrix::identity() {
  zero();
  // A non-square matrix gets ones on its leading min(rows, cols) diagonal.
  for (int i = 1; i <= std::min(rows_, cols_); ++i) (*this)(i, i) = 1.0;
}

void Matrix::ones() {
  std::fill(data_.begin(), data_.end(), 1.0);
}

void Matrix::print(UiHooks& ui, const ProgramOptions& options) const {
  if (!hasData()) {
    ui.showText("No data.");
    return;
  }
  for (int i = 1; i <= rows_; ++i) {
    std::string line;
    for (int j = 1; j <= cols_; ++j) {
      // A number wider than its field would run into its neighbour: a blank stays between.
      std::string field = formatNumber(options, (*this)(i, j), false);
      // For example, a field of "-12.3456" following another field gets a blank inserted before
      // it; a field that already starts with a blank needs none.
      if (j > 1 && !field.empty() && field.front() != ' ') line += ' ';
      line += field;
    }
    if (line.size() >= kPrintLineLength) line.resize(kPrintLineLength - 1);
    ui.showText(line);
  }
}

IntMatrix::IntMatrix(int rows, int cols) : data_(elementCount(rows, cols), 0) {
  // Unlike `Matrix`, which keeps its clamped dimensions, a zero or negative dimension leaves the
  // integer matrix without rows or columns.
  if (data_.empty()) return;  // an empty integer matrix is 0 x 0
  rows_ = rows;
  cols_ = cols;
}

void IntMatrix::zero() {
  std::fill(data_.begin(), data_.end(), 0);
}

void IntMatrix::ones() {
  std::fill(data_.begin(), data_.end(), 1);
}

void IntMatrix::print(UiHooks& ui) const {
  if (!hasData()) {
    ui.showText("No data.");
    return;
  }
  for (int i = 1; i <= rows_; ++i) {
    std::string line;
    for (int j = 1; j <= cols_; ++j) {
      // Each value is preceded by a single blank, with no fixed width.
      line += ' ';
      line += std::to_string((*this)(i, j));
    }
    if (line.size() >= kIntPrintLineLength) line.resize(kIntPrintLineLength - 1);
    ui.showText(line);
  }
}

// An existing matrix is kept as it is; an empty slot gets a default-constructed `Matrix`. An
// allocation failure gives false.
bool makeSlot(MatrixSlot& slot) {
  if (slot) return true;
  try {
    slot = std::make_unique<Matrix>();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool prepareResult(UiHooks& ui, MatrixSlot& slot, int rows, int cols, std::string_view routine,
                   std::string_view allocationMessage) {
  if (!makeSlot(slot)) {
    ui.showError(message(routine, "Unable to create result."));
    return false;
  }
  // A reused matrix is not zeroed. Every routine in this file either overwrites each element or,
  // in `mxVEC2DIAG`, zeroes the matrix first.
  if (slot->hasData() && slot->rows() == rows && slot->cols() == cols) return true;
  // Success is judged by the data present afterwards, so a request with a zero dimension fails
  // with `allocationMessage`.
  slot->redim(rows, cols);
  if (!slot->hasData()) {
    ui.showError(message(routine, allocationMessage));
    return false;
  }
  return true;
}

bool mxADD(UiHooks& ui, MatrixSlot& result, const Matrix* a, const Matrix* b) {
  return elementWise(ui, result, a, b, 1.0);
}

bool mxSUB(UiHooks& ui, MatrixSlot& result, const Matrix* a, const Matrix* b) {
  return elementWise(ui, result, a, b, -1.0);
}

// Each element is read and scaled at its own position, so the result may be a itself.
bool mxAb(UiHooks& ui, MatrixSlot& result, const Matrix* a, double b) {
  if (!checkOperand(ui, a, "mxAb. Matrix not found.", "mxAb. Matrix data not found.")) {
    return false;
  }
  if (!prepareResult(ui, result, a->rows(), a->cols(), "mxAb",
                     "Unable to allocate data for result.")) {
    return false;
  }
  for (int i = 1; i <= a->rows(); ++i) {
    const double* ra = a->row(i);
    double* rr = result->row(i);
    for (int j = 0; j < a->cols(); ++j) rr[j] = b * ra[j];
  }
  return true;
}

bool mxMUL(UiHooks& ui, MatrixSlot& result, const Matrix* a, const Matrix* b) {
  if (!checkOperands(ui, a, b, "mxMUL")) return false;
  if (a->cols() != b->rows()) {
    ui.showError("mxMUL. Operands dimensionally incompatible.");
    return false;
  }
  // Every element r(i, j) is written while row i of a and column j of b are still needed, so an
  // aliased slot must be built separately.
  SeparateResult separate(result, a, b);
  if (!prepareResult(ui, separate.target(), a->rows(), b->cols(), "mxMUL",
                     "Unable to allocate data for result.")) {
    return false;
  }
  Matrix& r = *separate.target();
  for (int i = 1; i <= a->rows(); ++i) {
    for (int j = 1; j <= b->cols(); ++j) {
      double sum = 0.0;
      for (int k = 1; k <= a->cols(); ++k) sum += (*a)(i, k) * (*b)(k, j);
      r(i, j) = sum;
    }
  }
  separate.commit();
  return true;
}

// Forms A'B directly from the columns of a without transposing it; a 5 x 2 a and a 5 x 3 b give a
// 2 x 3 result.
bool mxAtMUL(UiHooks& ui, MatrixSlot& result, const Matrix* a, const Matrix* b) {
  if (!checkOperands(ui, a, b, "mxMUL")) return false;
  if (a->rows() != b->rows()) {
    ui.showError("mxMUL. Operands dimensionally incompatible.");
    return false;
  }
  SeparateResult separate(result, a, b);
  if (!prepareResult(ui, separate.target(), a->cols(), b->cols(), "mxMUL",
                     "Unable to allocate data for result.")) {
    return false;
  }
  Matrix& r = *separate.target();
  for (int i = 1; i <= a->cols(); ++i) {
    for (int j = 1; j <= b->cols(); ++j) {
      double sum = 0.0;
      for (int k = 1; k <= a->rows(); ++k) sum += (*a)(k, i) * (*b)(k, j);
      r(i, j) = sum;
    }
  }
  separate.commit();
  return true;
}

bool mxAt(UiHooks& ui, MatrixSlot& result, const Matrix* a) {
  if (!checkOperand(ui, a, "mxAt. Operand not found.", "mxAt. Operand data not found.")) {
    return false;
  }
  // Writing r(j, i) while reading a(i, j) would overwrite unread elements of a, so the transpose
  // is never built in place.
  SeparateResult separate(result, a);
  if (!prepareResult(ui, separate.target(), a->cols(), a->rows(), "mxAt",
                     "Unable to allocate data for result.")) {
    return false;
  }
  Matrix& r = *separate.target();
  for (int i = 1; i <= a->rows(); ++i) {
    for (int j = 1; j <= a->cols(); ++j) r(j, i) = (*a)(i, j);
  }
  separate.commit();
  return true;
}

bool mxVEC2DIAG(UiHooks& ui, MatrixSlot& result, const Matrix* v) {
  if (!checkOperand(ui, v, "mxVEC2DIAG. No diag vector.", "mxVEC2DIAG. No data in diag vector.")) {
    return false;
  }
  // Either a 1 x n row or an n x 1 column is accepted; a 1 x 1 input gives a 1 x 1 result.
  if (v->rows() != 1 && v->cols() != 1) {
    ui.showError("mxVEC2DIAG. Diagonal elements must be vector.");
    return false;
  }
  int n = v->rows() == 1 ? v->cols() : v->rows();
  SeparateResult separate(result, v);
  if (!prepareResult(ui, separate.target(), n, n, "mxVEC2DIAG",
                     "Unable to allocate data for result.")) {
    return false;
  }
  Matrix& r = *separate.target();
  // The off-diagonal elements must be zeroed because `prepareResult` may hand back a reused,
  // unzeroed matrix.
  r.zero();
  for (int i = 1; i <= n; ++i) r(i, i) = v->rows() == 1 ? (*v)(1, i) : (*v)(i, 1);
  separate.commit();
  return true;
}

bool mxCOPY(UiHooks& ui, MatrixSlot& result, const Matrix* a) {
  if (!checkOperand(ui, a, "mxCOPY. No A from which to copy.",
                    "mxCOPY. No data in matrix to copy.")) {
    return false;
  }
  // Copying a matrix into the slot that already holds it does nothing and succeeds.
  if (result.get() == a) return true;
  if (!prepareResult(ui, result, a->rows(), a->cols(), "mxCOPY",
                     "Unable to allocate memory for copy.")) {
    return false;
  }
  // The copy runs row by row with `copy_n` over each row's contiguous elements.
  for (int i = 1; i <= a->rows(); ++i) std::copy_n(a->row(i), a->cols(), result->row(i));
  return true;
}

}  // namespace talvex
