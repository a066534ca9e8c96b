/*
 * Defines the columns of the event table and the two queries that read it, one for a single event
 * and one for the full list.
 */
#include "velcor/network/dynamic_rating_event_table.h"

#include "velcor/network/network_table.h"

namespace velcor::network {

using tables::IntegerColumn;
using tables::RealColumn;
using tables::TableCatalogue;
using tables::TextColumn;

// EVENTID alone is the key, so an id names at most one row; the catalogue is built once, on the
// first call.
const TableCatalogue& TavoroEventCatalogue() {
  static const TableCatalogue catalogue(
      QStringLiteral("TAVORO_EVENT"),
      {IntegerColumn("EVENTID").Key(), TextColumn("NETWORKID", 3), TextColumn("DIRECTORY", 255),
       IntegerColumn("TIME_OF_EVENT"), IntegerColumn("METHOD"), IntegerColumn("PARENT_EVENTID"),
       IntegerColumn("POSTMORTEM"), RealColumn("PNF_FACTOR"), RealColumn("AMBIENT"), RealColumn("SOILRESIS"),
       IntegerColumn("COMPONENTTYPE"), RealColumn("MINTIME"), RealColumn("MAXTIME"), RealColumn("TIME_RESOLUTION")});
  return catalogue;
}

// The id is bound as a parameter, not joined into the SQL text.
bool TDBOracleTableParvoTavoroEvent::FindEvent(int eventId) {
  return SelectBound(*this, QStringLiteral("Select * from TAVORO_EVENT WHERE EVENTID = :EVENTID"),
                     {{QStringLiteral("EVENTID"), eventId}});
}

// Sorting by network first keeps the events of one network together, in rising id order within it.
bool TDBOracleTableParvoTavoroEvent::SelectAllEvents() {
  return SelectBound(*this, QStringLiteral("Select * from TAVORO_EVENT ORDER BY NETWORKID,EVENTID"), {});
}

}  // namespace velcor::network
