// Which stored temperature an event's cable starts from, without a server.
#include <gtest/gtest.h>

#include "tools/netsolver/event_starting_rows.h"

namespace netsolver {
namespace {

TEST(EventStartingTemperature, ByRowAndPhaseElseTheRowsOnlyStoredCable) {
  // Row 1 a flat single stored as "A" (before a set carried its own rows' letters), row 2 a trefoil.
  const std::map<EventCableKey, double> stored{
      {{1, QStringLiteral("A")}, 61.5}, {{2, QStringLiteral("A")}, 70.0}, {{2, QStringLiteral("B")}, 71.0},
      {{2, QStringLiteral("C")}, 72.0}};
  const struct {
    EventCableKey cable;
    std::optional<double> start;
  } cases[] = {
      {{1, QStringLiteral("A")}, 61.5},
      {{1, QStringLiteral("1")}, 61.5},
      {{2, QStringLiteral("B")}, 71.0},
      {{2, QStringLiteral("1")}, std::nullopt},  // a trefoil's phase is never guessed
      {{3, QStringLiteral("A")}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cable.first);
    SCOPED_TRACE(c.cable.second.toStdString());
    EXPECT_EQ(StartingTemperatureOf(stored, c.cable), c.start);
  }
}

}  // namespace
}  // namespace netsolver
