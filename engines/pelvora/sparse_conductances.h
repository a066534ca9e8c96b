#pragma once
// The conductance matrix as it is assembled: its upper triangle by equation
// position in compressed columns, holding only the pairs of nodes that share
// an element (rows ascending, the diagonal last in each column). The profile
// layout of the numbering is made from it only for the system tables.

#include <cstddef>
#include <vector>

namespace engines::pelvora {

struct FeModel;
struct FeNumbering;

class SparseConductances {
 public:
  // Every element's corner pairs, all values 0. A pair the numbering's column
  // heights leave out (a saved numbering of another mesh) is refused.
  void Reset(const FeModel& model, const FeNumbering& numbering);

  int Size() const { return size_; }
  double& Diagonal(int p) { return values_[Index(columnStart_[Index(p)] - 1)]; }
  double Diagonal(int p) const { return values_[Index(columnStart_[Index(p)] - 1)]; }
  // The entry of positions i and j in either order; they must share an element.
  double& Entry(int i, int j);
  // 0 where the pair holds no entry.
  double At(int i, int j) const;

  // use(row, entry) for each entry of column p above the diagonal.
  template <class Use>
  void ForEachAboveDiagonal(int p, Use&& use) {
    for (int at = columnStart_[Index(p) - 1]; at < columnStart_[Index(p)] - 1; ++at)
      use(rows_[Index(at)] + 1, values_[Index(at)]);
  }
  // use(column, entry) for each entry of row p right of the diagonal.
  template <class Use>
  void ForEachRightOfDiagonal(int p, Use&& use) {
    for (int at = rowStart_[Index(p) - 1]; at < rowStart_[Index(p)]; ++at)
      use(rowColumns_[Index(at)] + 1, values_[Index(rowEntries_[Index(at)])]);
  }

  // Column p (from 1) holds entries columnStart()[p - 1] to columnStart()[p] - 1;
  // rows are counted from 0.
  const std::vector<int>& ColumnStart() const { return columnStart_; }
  const std::vector<int>& Rows() const { return rows_; }
  const std::vector<double>& Values() const { return values_; }

  // The matrix in the numbering's profile layout (entry of row i <= j at MAXA(j) + j - i).
  std::vector<double> Profile(const std::vector<int>& MAXA) const;

 private:
  static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
  int Find(int i, int j) const;

  int size_ = 0;
  std::vector<int> columnStart_;  // size_ + 1 entries
  std::vector<int> rows_;
  std::vector<double> values_;
  // Row p right of the diagonal: its columns and where their entries lie.
  std::vector<int> rowStart_;
  std::vector<int> rowColumns_;
  std::vector<int> rowEntries_;
};

}  // namespace engines::pelvora
