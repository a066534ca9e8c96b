#pragma once
// How long a solver that stops answering keeps what it holds. Its claim
// session's transaction lasts as long as the work, and its job session's
// is open between commits, so the server ends either session once it has
// been idle in its transaction for kSolverLease
// (idle_in_transaction_session_timeout), and its row locks go with it. A
// thread of the solver makes a round trip on each every kLeaseRenewal
// meanwhile, so only a solver whose process stopped (SIGSTOP, a hung
// machine) or whose host was cut off loses them; another solver then takes
// the job or run up again. TCP keepalives at both ends find a dead peer
// outside a transaction too.

#include <QtCore/QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

inline constexpr std::chrono::seconds kSolverLease{15};
inline constexpr std::chrono::seconds kLeaseRenewal{3};

// The connection options of a leased session: its lease and keepalives.
QString LeasedSessionOptions();

// Renews the lease of sessions logged on with LeasedSessionOptions, from a
// thread of its own, for as long as it lives.
class SolverLease {
 public:
  explicit SolverLease(std::vector<platform::sql::OracleSession*> sessions);
  ~SolverLease();
  SolverLease(const SolverLease&) = delete;
  SolverLease& operator=(const SolverLease&) = delete;

 private:
  void Renew();

  std::vector<platform::sql::OracleSession*> sessions_;
  std::mutex wait_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace netsolver
