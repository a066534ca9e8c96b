/*
 * Puts into words the event behind a report: its time, its method texts, its thermal history and
 * its PNF factor. The Prototype flag decides the source: either a comma-separated solver input row
 * of the section, or the event table together with the values in the source struct. The block of
 * lines calls the occurrence text for the event itself and, for some methods, again for its
 * parent. Missing rows or tables lead to empty texts, so a header can still be built.
 */
#include "velcor/network/dynamic_rating_event_description.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QVariantList>

#include "velcor/core/dates_and_names.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/number_format.h"
#include "velcor/core/server_time.h"
#include "velcor/core/short_date_format.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/thermal_history_days.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

// Items of an option-6 input row: component, range from, range to,
// resolution, event hour, PNF factor.
enum EventInputItem { kEventComponent, kEventTimeFrom, kEventTimeTo, kEventResolution, kEventHour, kEventPnf };

// The section's option-6 base-case input row of the event; empty when missing.
QVariantList EventInputRow(const TEventDescriptionSource& source, const TParvoSectionInfo& section, int eventId,
                           int loadTypeId) {
  QVariantList items;
  // A missing engine, a missing table, a failed select and an empty result all end in the same
  // empty list, which callers test before they index it.
  TDBBaseTableTrInputParam* parameters = source.Engine ? source.Engine->TrInputParam : nullptr;
  if (!parameters ||
      !parameters->SelectInputParam(eventId, loadTypeId, kBaseCaseTag, section.GetIdStudy(), section.GetExecuNo(), 6) ||
      parameters->Eof())
    return items;
  // The list is then padded with empty strings to six items, since kEventPnf is 5; a row with only
  // three values gets three more, and callers may use every item name without a size check.
  core::SplitQuotedToVariantArray(parameters->GetInputParam(), u',', 0, items);
  while (items.size() <= kEventPnf) items << QString();
  return items;
}

}  // namespace

QString EventOccurrenceText(const TEventDescriptionSource& source, const TParvoSectionInfo& section, int eventId,
                            bool shortForm) {
  if (source.Event.Prototype) {
    const QVariantList items = EventInputRow(source, section, eventId, 1);
    if (items.isEmpty()) return {};
    // The input row holds only an hour, so month and year come from the date supplied, or from the
    // current date if that is not valid.
    const QDate today = source.Event.Today.isValid() ? source.Event.Today : QDate::currentDate();
    // The hour stays on the 24-hour clock and the suffix is added to it: "14" gives "14h00 PM" and
    // "11" gives "11h00 AM". Text that is not a number converts to 0 and so gets AM.
    const QString hour = items.at(kEventHour).toString().trimmed();
    return core::FormatDate(today, shortForm ? QStringLiteral("mm/yyyy ") : QStringLiteral("mmmm yyyy ")) +
           QStringLiteral(" at ") + hour + QStringLiteral("h00") +
           (hour.toInt() > 11 ? QStringLiteral(" PM") : QStringLiteral(" AM"));
  }
  TDBBaseTableParvoTavoroEvent* events = source.Engine ? source.Engine->ParvoTavoroEvent : nullptr;
  if (!events || !events->FindEvent(eventId) || events->Eof()) return {};
  const QDateTime time = core::ServerTimeToDateTime(events->GetTimeOfEvent());
  return core::DateToStr(time.date()) + u' ' + time.time().toString(QStringLiteral("hh:mm:ss"));
}

QStringList EventDescriptionLines(const TEventDescriptionSource& source, const TParvoSectionInfo& section,
                                  bool rankingHeader) {
  const int method = source.Event.Method;
  QStringList lines{QStringLiteral("Event Id: Simulated"),
                    QStringLiteral("Event occurence: ") + EventOccurrenceText(source, section, source.EventId, false)};
  // Only these two methods refer to a parent event, so ParentEventId is not read for the others.
  if (method == 1000 || method == 1002)
    lines << QStringLiteral("1st Event occurence: ") +
                 EventOccurrenceText(source, section, source.Event.ParentEventId, false);
  QString first, cascade;
  core::GetTransientMethodTexts(method, first, cascade);
  lines << QString() << QStringLiteral("First incoming event: ") + first
        << QStringLiteral("Cascade event       : ") + cascade << QString();

  QString history, pnf;
  if (source.Event.Prototype) {
    // Load type 0 is tried first because it supplies both the time range and the PNF factor.
    // Without it the history comes from the stored event, and the factor from the row of load type
    // 1, the one that also gives the event hour.
    const QVariantList extended = EventInputRow(source, section, source.EventId, 0);
    if (!extended.isEmpty()) {
      history = ThermalHistoryText(method, extended.at(kEventTimeFrom).toString().toDouble(),
                                   extended.at(kEventTimeTo).toString().toDouble());
      pnf = extended.at(kEventPnf).toString();
    } else {
      history = StoredEventThermalHistoryText(source.Engine ? source.Engine->ParvoTavoroEvent : nullptr,
                                              source.EventId, method);
      const QVariantList event = EventInputRow(source, section, source.EventId, 1);
      pnf = !event.isEmpty() ? event.at(kEventPnf).toString() : rankingHeader ? QStringLiteral("-") : QString();
    }
  } else {
    // No input row is read here: range and factor come from the source struct, the factor with two
    // decimals.
    history = ThermalHistoryText(method, source.Event.ExtendedRangeTimeFrom, source.Event.ExtendedRangeTimeTo);
    pnf = core::FormatNumber(source.PnfFactor, 2);
  }
  lines << QStringLiteral("Accumulate thermal history: ") + history << QStringLiteral("PNF factor: ") + pnf;
  return lines;
}

}  // namespace velcor::network
