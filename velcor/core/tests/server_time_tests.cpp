#include <gtest/gtest.h>

#include "velcor/core/server_time.h"

namespace velcor::core {
namespace {

// A server whose offset the test sets, counting the queries; wired while the test runs.
class ServerTimeTest : public ::testing::Test, public ServerTimeZone {
 protected:
  void SetUp() override { ServerTimeZoneService().Wire(this); }
  void TearDown() override { ServerTimeZoneService().Wire(nullptr); }
  int TimeZoneOffset() override {
    ++queries;
    return zone;
  }
  int zone = 0;
  int queries = 0;
};

TEST_F(ServerTimeTest, SecondsAreShiftedByTheServerTimeZone) {
  zone = 3600;
  EXPECT_EQ(ServerTimeToDateTime(3600), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
  EXPECT_EQ(ServerTimeToDateTime(0), QDateTime(QDate(1969, 12, 31), QTime(23, 0)));
  EXPECT_EQ(DateTimeToServerTime(QDateTime(QDate(1970, 1, 2), QTime(0, 0))), 86400 + 3600);
  EXPECT_EQ(DateTimeToServerTime(QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0, 600))), 1 + 3600);
  EXPECT_EQ(queries, 4);  // read anew for every conversion
}

TEST_F(ServerTimeTest, RoundTripGivesTheSecondsBack) {
  for (const int offset : {0, -18000, 19800}) {
    zone = offset;
    for (const qint64 seconds : {0LL, 1LL, 951782400LL, 1700000000LL, 4102444799LL})
      EXPECT_EQ(DateTimeToServerTime(ServerTimeToDateTime(seconds)), seconds) << seconds << " zone " << zone;
  }
}

}  // namespace
}  // namespace velcor::core
