#pragma once
// What the report viewer's headers and ranking headers say about the
// dynamic-rating event a report was simulated for: when it occurred, which
// approach and event kind, the thermal history and the PNF factor. The
// prototype edition reads them from a section's option-6 input row, the
// dynamic-rating edition from the event row and the event's settings.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/network/section_report_text.h"

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

class TParvoSectionInfo;

struct TEventDescriptionSource {
  tables::TDBBaseEngine* Engine = nullptr;
  TDynamicRatingReportEvent Event;  // method, edition, parent, extended range, today
  int EventId = 0;                  // the case id of the reports
  double PnfFactor = 1.0;           // the event settings' (dynamic-rating edition)
  int PostMortem = 0;               // the event settings' post-mortem flag
};

// Prototype: "mm/yyyy " (short) or "mmmm yyyy " (long), " at ", the event
// hour, "h00" and " AM"/" PM"; dynamic-rating: the event's time. Empty when
// the row is missing.
QString EventOccurrenceText(const TEventDescriptionSource& source, const TParvoSectionInfo& section, int eventId,
                            bool shortForm);

// The event block of a report or ranking header, without indent. A ranking
// header shows "-" for a PNF factor it cannot read, a report header nothing.
QStringList EventDescriptionLines(const TEventDescriptionSource& source, const TParvoSectionInfo& section,
                                  bool rankingHeader);

}  // namespace velcor::network
