#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engines/pelvora/profile_solution.h"
#include "engines/pelvora/solver_stop.h"
#include "engines/pelvora/tests/solver_folder.h"

using namespace engines::pelvora;

namespace {

// A symmetric matrix in profile form: columns listed from the diagonal upwards.
struct Profile {
  std::vector<int> MAXA{0, 1};
  std::vector<double> entries{0.0};
  int NN = 0;

  void AddColumn(const std::vector<double>& fromDiagonalUp) {
    entries.insert(entries.end(), fromDiagonalUp.begin(), fromDiagonalUp.end());
    MAXA.push_back(MAXA.back() + static_cast<int>(fromDiagonalUp.size()));
    ++NN;
  }
  double At(int i, int j) const {
    if (i > j) std::swap(i, j);
    const int height = MAXA[static_cast<size_t>(j) + 1] - MAXA[static_cast<size_t>(j)];
    return j - i < height ? entries[static_cast<size_t>(MAXA[static_cast<size_t>(j)] + j - i)] : 0.0;
  }
};

std::vector<double> Solved(Profile& profile, std::vector<double> rhs) {
  rhs.insert(rhs.begin(), 0.0);
  FACTORIZE_CONDUCTANCE_MATRIX(rhs, profile.MAXA, profile.NN, kFactorise, profile.entries);
  FACTORIZE_CONDUCTANCE_MATRIX(rhs, profile.MAXA, profile.NN, kSolve, profile.entries);
  return std::vector<double>(rhs.begin() + 1, rhs.end());
}

}  // namespace

TEST(ProfileSolution, TwoByTwoFactorsAndSolution) {
  Profile p;
  p.AddColumn({4.0});
  p.AddColumn({3.0, 2.0});
  const std::vector<double> x = Solved(p, {2.0, 4.0});
  EXPECT_DOUBLE_EQ(p.entries[1], 4.0);
  EXPECT_DOUBLE_EQ(p.entries[2], 2.0);
  EXPECT_DOUBLE_EQ(p.entries[3], 0.5);
  EXPECT_DOUBLE_EQ(x[0], -0.25);
  EXPECT_DOUBLE_EQ(x[1], 1.5);
}

TEST(ProfileSolution, OneEquationAndADiagonalSystem) {
  Profile one;
  one.AddColumn({4.0});
  EXPECT_DOUBLE_EQ(Solved(one, {10.0})[0], 2.5);
  Profile diagonal;
  for (double d : {2.0, 5.0, 0.5}) diagonal.AddColumn({d});
  EXPECT_EQ(Solved(diagonal, {1.0, 1.0, 1.0}), (std::vector<double>{0.5, 0.2, 2.0}));
}

TEST(ProfileSolution, SkylineSystemMatchesTheProductBack) {
  // Columns of uneven heights, with zeros inside the profile.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> offDiagonal(-1.0, 1.0);
  const int heights[] = {1, 2, 1, 4, 3, 6, 2, 5, 1, 8};
  Profile p;
  for (int j = 1; j <= 10; ++j) {
    std::vector<double> column{0.0};
    for (int h = 1; h < heights[j - 1]; ++h) column.push_back(h == 2 ? 0.0 : offDiagonal(random));
    p.AddColumn(column);
  }
  // Diagonal dominance makes it positive definite.
  for (int j = 1; j <= p.NN; ++j) {
    double sum = 1.0;
    for (int i = 1; i <= p.NN; ++i)
      if (i != j) sum += std::fabs(p.At(i, j));
    p.entries[static_cast<size_t>(p.MAXA[static_cast<size_t>(j)])] = sum;
  }
  const Profile original = p;
  std::vector<double> b(10);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<double>(i) - 3.0;
  const std::vector<double> x = Solved(p, b);
  for (int i = 1; i <= original.NN; ++i) {
    double product = 0.0;
    for (int j = 1; j <= original.NN; ++j) product += original.At(i, j) * x[static_cast<size_t>(j - 1)];
    EXPECT_NEAR(product, b[static_cast<size_t>(i - 1)], 1e-12) << i;
  }
}

TEST(ProfileSolution, UserOrderIsRestoredFromPositions) {
  const std::vector<double> byPosition{0.0, 10.0, 20.0, 30.0};
  const std::vector<int> positionOfUser{0, 2, 1, 3};
  std::vector<double> byUser(4, 0.0), copy(4, 0.0);
  RESTORE_USER_ORDER(byPosition, byUser, 3, positionOfUser);
  COPY_TEMPERATURES(byUser, copy, 3);
  EXPECT_EQ(copy, (std::vector<double>{0.0, 20.0, 10.0, 30.0}));
}

using PivotStop = SolverFolderTest;

TEST_F(PivotStop, ANonPositivePivotStopsWithItsEquationAndValue) {
  struct Case {
    std::vector<std::vector<double>> columns;
    std::string tail;
    bool failure = false;
  };
  const Case cases[] = {
      {{{-1.0}, {0.0, 2.0}}, " NONPOSITIVE PIVOT FOR EQUATION    1\r\n\r\n PIVOT =   -0.100000000000E+01\r\n"},
      // 1 - 1 * 1 / 1 leaves a zero pivot in the second column.
      {{{1.0}, {1.0, 1.0}}, " NONPOSITIVE PIVOT FOR EQUATION    2\r\n\r\n PIVOT =    0.000000000000E+00\r\n"},
      // Logged the same, but a failure of the run rather than one of its ends.
      {{{1.0}, {NAN}}, " NONPOSITIVE PIVOT FOR EQUATION    2\r\n\r\n PIVOT =  " + std::string(17, ' ') + "NaN\r\n", true}};
  for (const Case& c : cases) {
    Profile p;
    for (const auto& column : c.columns) p.AddColumn(column);
    engines::common::RewindChannel(kRunLogUnit);
    std::vector<double> v(3, 1.0);
    if (c.failure)
      EXPECT_THROW(FACTORIZE_CONDUCTANCE_MATRIX(v, p.MAXA, p.NN, kFactorise, p.entries), UnusableModel);
    else
      EXPECT_THROW(FACTORIZE_CONDUCTANCE_MATRIX(v, p.MAXA, p.NN, kFactorise, p.entries), SolverStop);
    const std::string log = RunLog();
    EXPECT_EQ(log, "\r\n\r\n STOP - CONDUCTANCE MATRIX NOT POSITIVE DEFINITE  \r\n\r\n" + c.tail);
    engines::common::OpenChannel(kRunLogUnit, "RUN.TXT", engines::common::OpenStatus::Created);
  }
}
