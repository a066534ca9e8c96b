#include "engines/pelvora/profile_solution.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engines/common/record_format.h"
#include "engines/pelvora/fe_solver_run.h"
#include "engines/pelvora/run_log.h"
#include "engines/pelvora/solver_stop.h"

namespace engines::pelvora {

namespace {

[[noreturn]] void StopOnPivot(int n, double pivot) {
  using common::FormattedRecord;
  WriteRunLog("");
  WriteRunLog("");
  WriteRunLog(" STOP - CONDUCTANCE MATRIX NOT POSITIVE DEFINITE  ");
  WriteRunLog("");
  WriteRunLog(FormattedRecord().Text(" NONPOSITIVE PIVOT FOR EQUATION ").I(n, 4).Str());
  WriteRunLog("");
  WriteRunLog(FormattedRecord().Text(" PIVOT =  ").E(pivot, 20, 12).Str());
  // A pivot that is no number comes from a model holding no numbers (a
  // conductivity or size out of all range): a failure, not one of the run's ends.
  if (std::isnan(pivot))
    throw UnusableModel("the conductance matrix holds a value that is not a number (equation " + std::to_string(n) +
                        ")");
  throw SolverStop{};
}

void Factorise(const std::vector<int>& MAXA, int NN, std::vector<double>& a) {
  for (int n = 1; n <= NN; ++n) {
    const int kn = MAXA[Slot(n)];
    const int kl = kn + 1;
    const int ku = MAXA[Slot(n) + 1] - 1;
    const int kh = ku - kl;
    if (kh > 0) {
      int k = n - kh;
      int ic = 0;
      int klt = ku;
      for (int j = 1; j <= kh; ++j) {
        ++ic;
        --klt;
        const int ki = MAXA[Slot(k)];
        const int nd = MAXA[Slot(k) + 1] - ki - 1;
        if (nd > 0) {
          const int kk = std::min(ic, nd);
          double sum = 0.0;
          for (int l = 1; l <= kk; ++l) sum += a[Slot(ki + l)] * a[Slot(klt + l)];
          a[Slot(klt)] -= sum;
        }
        ++k;
      }
    }
    if (kh >= 0) {
      int k = n;
      double b = 0.0;
      for (int kk = kl; kk <= ku; ++kk) {
        --k;
        const double c = a[Slot(kk)] / a[Slot(MAXA[Slot(k)])];
        b += c * a[Slot(kk)];
        a[Slot(kk)] = c;
      }
      a[Slot(kn)] -= b;
    }
    // A pivot that is not a number would spread through the solution unseen.
    if (!(a[Slot(kn)] > 0.0)) StopOnPivot(n, a[Slot(kn)]);
  }
}

void Solve(std::vector<double>& v, const std::vector<int>& MAXA, int NN, const std::vector<double>& a) {
  for (int n = 1; n <= NN; ++n) {
    const int kl = MAXA[Slot(n)] + 1;
    const int ku = MAXA[Slot(n) + 1] - 1;
    if (ku < kl) continue;
    int k = n;
    double c = 0.0;
    for (int kk = kl; kk <= ku; ++kk) c += a[Slot(kk)] * v[Slot(--k)];
    v[Slot(n)] -= c;
  }
  for (int n = 1; n <= NN; ++n) v[Slot(n)] /= a[Slot(MAXA[Slot(n)])];
  for (int n = NN; n >= 2; --n) {
    const int kl = MAXA[Slot(n)] + 1;
    const int ku = MAXA[Slot(n) + 1] - 1;
    if (ku < kl) continue;
    int k = n;
    for (int kk = kl; kk <= ku; ++kk) v[Slot(--k)] -= a[Slot(kk)] * v[Slot(n)];
  }
}

}  // namespace

void FACTORIZE_CONDUCTANCE_MATRIX(std::vector<double>& vector, const std::vector<int>& MAXA, int NN, int mode,
                                  std::vector<double>& profile) {
  if (mode == kFactorise)
    Factorise(MAXA, NN, profile);
  else if (mode >= kSolve)
    Solve(vector, MAXA, NN, profile);
}

void RESTORE_USER_ORDER(const std::vector<double>& byPosition, std::vector<double>& target, int NN,
                        const std::vector<int>& positionOfUser) {
  for (int k = 1; k <= NN; ++k) target[Slot(k)] = byPosition[Slot(positionOfUser[Slot(k)])];
}

void COPY_TEMPERATURES(const std::vector<double>& source, std::vector<double>& target, int NN) {
  std::copy(source.begin() + 1, source.begin() + 1 + NN, target.begin() + 1);
}

}  // namespace engines::pelvora
