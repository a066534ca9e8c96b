#include "solver_lease.h"

#include <libpq-fe.h>

#include <utility>

#include "platform/sql/oracle_session.h"

namespace netsolver {

namespace {
// Probes of a silent peer: after 10 s, then every 5 s, 3 unanswered ends it.
constexpr int kKeepaliveIdle = 10;
constexpr int kKeepaliveInterval = 5;
constexpr int kKeepaliveCount = 3;
}  // namespace

QString LeasedSessionOptions() {
  return QStringLiteral("keepalives=1;keepalives_idle=%1;keepalives_interval=%2;keepalives_count=%3;"
                        "options='-c idle_in_transaction_session_timeout=%4 -c tcp_keepalives_idle=%1 "
                        "-c tcp_keepalives_interval=%2 -c tcp_keepalives_count=%3'")
      .arg(kKeepaliveIdle)
      .arg(kKeepaliveInterval)
      .arg(kKeepaliveCount)
      .arg(std::chrono::milliseconds(kSolverLease).count());
}

SolverLease::SolverLease(std::vector<platform::sql::OracleSession*> sessions)
    : sessions_(std::move(sessions)), thread_([this] { Renew(); }) {}

SolverLease::~SolverLease() {
  {
    const std::lock_guard lock(wait_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SolverLease::Renew() {
  std::unique_lock lock(wait_);
  while (!wake_.wait_for(lock, kLeaseRenewal, [this] { return stopping_; })) {
    for (platform::sql::OracleSession* session : sessions_) {
      // A session at work needs no round trip: its statement keeps it alive.
      const auto idle = session->TryLock();
      if (!idle || !session->NativeConnection()) continue;
      PQclear(PQexec(static_cast<PGconn*>(session->NativeConnection()), "SELECT 1"));
    }
  }
}

}  // namespace netsolver
