#include <gtest/gtest.h>

#include <vector>

#include "engines/kestw/complex_system_solver.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/tests/engine_test_folder.h"

using namespace engines::kestw;

namespace {

ComplexMatrix MatrixOf(int size, const std::vector<std::vector<Complex>>& rows) {
  ComplexMatrix a(size);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) a(static_cast<int>(r + 1), static_cast<int>(c + 1)) = rows[r][c];
  return a;
}

ComplexVector VectorOf(const std::vector<Complex>& values) {
  ComplexVector v(static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) v(static_cast<int>(i + 1)) = values[i];
  return v;
}

}  // namespace

TEST(GaussJordanSolve, SolvesSmallSystemsExactly) {
  struct {
    const char* name;
    std::vector<std::vector<Complex>> rows;
    std::vector<Complex> b, x;
  } cases[] = {
      {"1 x 1", {{{2, 0}}}, {{4, 2}}, {{2, 1}}},
      {"rows exchanged", {{0, 1}, {1, 0}}, {5, 7}, {7, 5}},
      {"complex 2 x 2", {{{1, 1}, {2, 0}}, {{0, -1}, {3, 1}}}, {{3, 1}, {3, 0}}, {{1, 0}, {1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.b.size());
    ComplexVector x;
    ASSERT_TRUE(GaussJordanSolve(MatrixOf(n, c.rows), VectorOf(c.b), x, n));
    for (int i = 1; i <= n; ++i) {
      EXPECT_NEAR(x(i).real(), c.x[static_cast<size_t>(i - 1)].real(), 1e-14);
      EXPECT_NEAR(x(i).imag(), c.x[static_cast<size_t>(i - 1)].imag(), 1e-14);
    }
  }
}

TEST(GaussJordanSolve, SolvesTheLeadingPartAndLeavesTheCallersValues) {
  // A 4 x 4 system inside a matrix of leading dimension 6 whose other cells hold values.
  const std::vector<std::vector<Complex>> rows = {
      {{4, 1}, {1, -2}, {0, 0}, {2, 0}, {9, 9}, {9, 9}},   {{0, 3}, {-1, 0}, {5, 5}, {1, 1}, {9, 9}, {9, 9}},
      {{1, 0}, {0, 0}, {0, -2}, {3, 0}, {9, 9}, {9, 9}},   {{2, -1}, {6, 0}, {1, 0}, {0, 1}, {9, 9}, {9, 9}},
      {{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}},    {{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}},
  };
  const ComplexMatrix a = MatrixOf(6, rows);
  const ComplexVector b = VectorOf({{1, 0}, {0, 1}, {-2, 3}, {4, 4}, {7, 7}, {7, 7}});
  ComplexMatrix aCopy = a;
  ComplexVector bCopy = b;
  ComplexVector x(6);
  ASSERT_TRUE(GaussJordanSolve(a, b, x, 4));
  for (int r = 1; r <= 4; ++r) {
    Complex sum = 0;
    for (int c = 1; c <= 4; ++c) sum += a(r, c) * x(c);
    EXPECT_NEAR(std::abs(sum - b(r)), 0.0, 1e-12) << "row " << r;
  }
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(b(r), bCopy(r));
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(a(r, c), aCopy(r, c));
  }
}

TEST(GaussJordanSolve, RefusesSingularSystems) {
  ComplexVector x;
  EXPECT_FALSE(GaussJordanSolve(MatrixOf(2, {{1, 2}, {0, 0}}), VectorOf({1, 1}), x, 2)) << "zero row";
  EXPECT_FALSE(GaussJordanSolve(MatrixOf(2, {{1, 2}, {2, 4}}), VectorOf({1, 1}), x, 2)) << "dependent rows";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(GaussJordanSolve(MatrixOf(2, {{nan, 0}, {0, nan}}), VectorOf({1, 1}), x, 2)) << "no number";
}

class ComplexSystemSolverTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenWarningFile();
    OpenRecreated(53, "SST_TEMP.DAT");
  }
  const ComplexMatrix zeroRow_ = MatrixOf(2, {{1, 2}, {0, 0}});
  const ComplexVector b_ = VectorOf({1, 1});
};

TEST_F(ComplexSystemSolverTest, ASingularSystemEndsOnlyTheCaseOfANetworkStudy) {
  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  ComplexVector x;
  EXPECT_EQ(SOLVE_COMPLEX_SYSTEM(run, zeroRow_, b_, x, 2), 1);
  EXPECT_NE(FileText("SST_TEMP.DAT").find("ERROR     ,  26027,"), std::string::npos);
  EXPECT_EQ(folder_.Read("SSTATE.WRN"), "26027\r\n");
}

TEST_F(ComplexSystemSolverTest, ASingularSystemEndsTheEngineOutsideANetworkStudy) {
  ComplexVector x;
  EXPECT_EXIT(SOLVE_COMPLEX_SYSTEM(run, zeroRow_, b_, x, 2), ::testing::ExitedWithCode(26027 & 0xFF), "");
  EXPECT_EQ(folder_.Read("SSTATE.WRN"), "26027\r\n");
  EXPECT_EQ(SOLVE_COMPLEX_SYSTEM(run, MatrixOf(1, {{{2, 0}}}), VectorOf({{4, 2}}), x, 1), 0);
}
