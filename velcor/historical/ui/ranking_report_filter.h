#pragma once
// The named filters of the exceedance ranking report: how a filter reads as
// a name and as a stored condition, its checks, the one default filter per
// temperature kind, the keys its edits take, and the lists kept in the
// registry between sessions.

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace velcor::historical {

struct RankingFilter {
  QString type;       // "normal", "emergency" or empty
  QString condition;  // "less", "more" or empty
  QString hours;
  QString fromDate;  // "mm/dd/yyyy" or empty
  QString toDate;
  bool isDefault = false;
};

// "Find all cables exceeding <normal> temperature for <more> than <74> hour(s)"
// with " from <...>" and " to <...>" for the dates given.
QString RankingFilterName(const RankingFilter& filter);
// type|condition|hours|from or "nil"|to or "nil"|flag, the flag "1" for the
// normal default, "2" for the emergency default, else "0".
QString RankingFilterCondition(const RankingFilter& filter);
RankingFilter ParseRankingFilterCondition(const QString& condition);
QString DefaultFlagOf(const RankingFilter& filter);

enum class RankingFilterControl { None, Type, Condition, Hours, FromDate, ToDate };
struct RankingFilterFault {
  QString message;  // empty: the filter is valid
  RankingFilterControl control = RankingFilterControl::None;
};
// The first failure, in the order the window checks them.
RankingFilterFault ValidateRankingFilter(const RankingFilter& filter);
// Empty for an empty or existing "mm/dd/yyyy" date, else the message.
QString ValidateDateText(const QString& text);
// The hours as a whole number above 0; nothing for any other text.
std::optional<int> WholeHoursAboveZero(const QString& hours);

// Adds the filter to the parallel lists, or updates its flag when its name is
// listed; a new default clears the flag of the previous one of its kind.
// Returns the filter's index.
int StoreRankingFilter(QStringList& names, QStringList& conditions, const RankingFilter& filter);
// The first condition flagged as the default of the mode; -1 without one.
int DefaultRankingFilterIndex(const QStringList& conditions, bool normalMode);

enum class RankingEdit { Hours, Date };
// The character as the edit takes it ("," reads "."); a null QChar is refused.
QChar AllowedRankingKey(QChar key, RankingEdit edit);

// The registry key of the lists (of the current user).
extern const char* const kRankingReportRegistryKey;
void ReadRankingFilterLists(QStringList& names, QStringList& conditions);
// Replaces both stored lists: the first entry as the default value, the
// others as "1", "2", ...
void WriteRankingFilterLists(const QStringList& names, const QStringList& conditions);

}  // namespace velcor::historical
