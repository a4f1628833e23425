#pragma once
// Array2D: a rectangular grid of values, rows by columns, stored row after row.

#include <cstddef>
#include <vector>

#include "platform/engine/core/Assert.h"

namespace BeatFramework {

template <class T>
class Array2D {
public:
    Array2D() = default;
    /// `rows` x `columns` default values (negative sizes are taken as 0).
    Array2D(int rows, int columns)
        : rows_(rows > 0 ? rows : 0),
          columns_(columns > 0 ? columns : 0),
          cells_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_)) {}

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    /// The cell at (row, column); out of range is a programmer error.
    T& at(int row, int column) { return cells_[Index(row, column)]; }
    const T& at(int row, int column) const { return cells_[Index(row, column)]; }

    bool operator==(const Array2D&) const = default;

private:
    size_t Index(int row, int column) const {
        ENGINE_ASSERT(row >= 0 && row < rows_ && column >= 0 && column < columns_,
                      "grid cell out of range");
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) +
               static_cast<size_t>(column);
    }
    int rows_ = 0;
    int columns_ = 0;
    std::vector<T> cells_;
};

}  // namespace BeatFramework
