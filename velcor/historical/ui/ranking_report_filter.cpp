/*
 * Converts a ranking filter between its fields, a readable name and a "|"-separated condition, and
 * keeps the saved filters as two parallel lists. The name identifies a filter, and one index
 * addresses its name and its condition. The condition's last character is the default flag, which
 * StoreRankingFilter rewrites in place so that a new default replaces the previous one of its
 * kind. Storing neither validates nor saves: ValidateRankingFilter belongs before it and
 * WriteRankingFilterLists after it.
 */
#include "velcor/historical/ui/ranking_report_filter.h"

#include <string>

#include "platform/os/registry.h"
#include "velcor/core/dates_and_names.h"
#include "velcor/historical/historical_dates.h"

namespace velcor::historical {

namespace {

// Marks a missing date in a stored condition; parsing turns it back into an empty text.
const QString kNil = QStringLiteral("nil");
// The fields of a stored condition.
enum ConditionField : int { kType, kCondition, kHours, kFromDate, kToDate, kDefaultFlag };
// Where a "mm/dd/yyyy" date has its slashes.
constexpr int kMonthSlash = 2;
constexpr int kDaySlash = 5;
const char* const kNamesSection = "FilterNames";
const char* const kConditionsSection = "FilterConditions";

std::string SectionKey(const char* section) {
  return std::string(kRankingReportRegistryKey) + "\\" + section;
}

QStringList ReadSection(const platform::os::Registry& registry, const char* section) {
  QStringList values;
  const std::string key = SectionKey(section);
  // The value names serve only to fetch the values; the list's order is the one in which
  // ValueNames returns them.
  for (const std::string& name : registry.ValueNames(key))
    if (const auto value = registry.ReadString(key, name)) values << QString::fromStdString(*value);
  return values;
}

void WriteSection(platform::os::Registry& registry, const char* section, const QStringList& values) {
  const std::string key = SectionKey(section);
  // Deleting first removes the entries of a longer earlier list: after saving three filters over
  // five, no fourth or fifth remains. An empty list leaves an empty key.
  if (registry.KeyExists(key)) registry.DeleteKey(key);
  registry.CreateKey(key);
  for (int i = 0; i < values.size(); ++i)
    registry.WriteString(key, i == 0 ? std::string() : std::to_string(i), values.at(i).toStdString());
}

bool IsLastCharacter(const QString& condition, const QString& flag) { return condition.endsWith(flag); }

// Works because flags are a single character. An empty condition has nothing to cut and becomes
// just the flag.
void SetLastCharacter(QString& condition, const QString& flag) {
  if (!condition.isEmpty()) condition.chop(1);
  condition += flag;
}

}  // namespace

const char* const kRankingReportRegistryKey = "Software\\Quom\\VelcorPexal\\GlobalRankingReport";

QString RankingFilterName(const RankingFilter& filter) {
  // The name doubles as the key in StoreRankingFilter, so changing its wording would stop stored
  // filters from being recognised. Texts go in as typed: hours "74" and " 74" make two different
  // filters. The default mark is left out, so changing it still finds the same entry.
  QString name = QStringLiteral("Find all cables exceeding <") + filter.type + QStringLiteral("> temperature for <") +
                 filter.condition + QStringLiteral("> than <") + filter.hours + QStringLiteral("> hour(s)");
  if (!filter.fromDate.trimmed().isEmpty()) name += QStringLiteral(" from <") + filter.fromDate + u'>';
  if (!filter.toDate.trimmed().isEmpty()) name += QStringLiteral(" to <") + filter.toDate + u'>';
  return name;
}

QString DefaultFlagOf(const RankingFilter& filter) {
  if (!filter.isDefault) return QStringLiteral("0");
  return filter.type == QLatin1String("emergency") ? QStringLiteral("2") : QStringLiteral("1");
}

QString RankingFilterCondition(const RankingFilter& filter) {
  const auto dateOrNil = [](const QString& date) { return date.trimmed().isEmpty() ? kNil : date; };
  // Gives, for example, normal|more|74|01/01/2020|nil|1. Nothing is escaped, so a field must not
  // contain "|".
  return QStringList{filter.type, filter.condition, filter.hours, dateOrNil(filter.fromDate), dateOrNil(filter.toDate),
                     DefaultFlagOf(filter)}
      .join(u'|');
}

RankingFilter ParseRankingFilterCondition(const QString& condition) {
  const QStringList fields = condition.split(u'|');
  const auto dateOf = [&](int i) { return fields.value(i) == kNil ? QString() : fields.value(i); };
  RankingFilter filter;
  filter.type = fields.value(kType);
  filter.condition = fields.value(kCondition);
  filter.hours = fields.value(kHours);
  filter.fromDate = dateOf(kFromDate);
  filter.toDate = dateOf(kToDate);
  // Both "1" and "2" read as default; the type tells which kind it is.
  filter.isDefault = !condition.endsWith(u'0');
  return filter;
}

std::optional<int> WholeHoursAboveZero(const QString& hours) {
  bool ok = false;
  const int value = hours.trimmed().toInt(&ok);
  // Refuses "0", "-3", "7.5", empty text and numbers too large for an int.
  if (!ok || value <= 0) return std::nullopt;
  return value;
}

QString ValidateDateText(const QString& text) {
  const QString date = text.trimmed();
  if (date.isEmpty()) return QString();
  const QString invalid = QStringLiteral("Entry error! Invalid date entered. Reenter please...");
  // The length is tested first because at() needs a valid index.
  if (date.size() < 10 || date.at(kMonthSlash) != u'/' || date.at(kDaySlash) != u'/') return invalid;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (date.at(i) == u'/') return invalid;
  bool monthOk = false, dayOk = false, yearOk = false;
  const int month = date.mid(0, 2).toInt(&monthOk);
  const int day = date.mid(3, 2).toInt(&dayOk);
  const int year = date.mid(6, 4).toInt(&yearOk);
  if (!monthOk || !dayOk || !yearOk) return invalid;
  // The month is checked before DaysInMonth is called with it. 02/30/2020 is well formed but fails
  // here, as February 2020 has 29 days, and so gets the second message.
  if (month < 1 || month > 12 || year < 1 || day < 1 || day > DaysInMonth(month, year))
    return QStringLiteral("Entry error! The date just entered not exist. Reenter please...");
  return QString();
}

RankingFilterFault ValidateRankingFilter(const RankingFilter& filter) {
  using C = RankingFilterControl;
  if (filter.type.isEmpty())
    return {QStringLiteral("Error! Invalid filter. Select the type of temperature desired for ranking report..."), C::Type};
  if (filter.condition.isEmpty())
    return {QStringLiteral("Error! Invalid filter. Select the condition desired for ranking report..."), C::Condition};
  // Tested apart from the number check so that a missing entry gets its own message.
  if (filter.hours.trimmed().isEmpty())
    return {QStringLiteral("Error! Invalid filter. The number of hour(s) exceeding cables is missing. Enter please..."),
            C::Hours};
  if (!WholeHoursAboveZero(filter.hours))
    return {QStringLiteral("Error! Invalid filter. Need to enter a positive value for number of hour(s) exceeding "
                           "cables. Enter please..."),
            C::Hours};
  const bool noFrom = filter.fromDate.trimmed().isEmpty();
  const bool noTo = filter.toDate.trimmed().isEmpty();
  // No dates at all is valid and means no period.
  if (noFrom && noTo) return {};
  if (const QString message = ValidateDateText(filter.fromDate); !message.isEmpty()) return {message, C::FromDate};
  if (const QString message = ValidateDateText(filter.toDate); !message.isEmpty()) return {message, C::ToDate};
  // A to date needs a from date, while a from date may stand alone. This comes after the date
  // checks, so a malformed to date is reported first.
  if (noFrom)
    return {QStringLiteral("Error! The \"From\" date is missing! Enter please..."), C::FromDate};
  return {};
}

int StoreRankingFilter(QStringList& names, QStringList& conditions, const RankingFilter& filter) {
  const QString name = RankingFilterName(filter);
  const QString flag = DefaultFlagOf(filter);
  // -1 when the name is not listed; the loop below then skips no entry.
  const int existing = static_cast<int>(names.indexOf(name));
  if (flag != QLatin1String("0")) {
    for (int i = 0; i < conditions.size(); ++i) {
      // Compares with the new flag, so a new normal default turns "normal|more|74|nil|nil|1" into
      // one ending in "0" and leaves the emergency default "2" alone. The filter's own entry is
      // skipped, as its flag is set further down. Stopping at the first match relies on there
      // being at most one default per kind.
      if (i != existing && IsLastCharacter(conditions.at(i), flag)) {
        SetLastCharacter(conditions[i], QStringLiteral("0"));
        break;
      }
    }
  }
  if (existing >= 0) {
    while (conditions.size() <= existing) conditions.append(QString());
    // Only the flag can differ, since an equal name means equal fields. The padding above makes
    // the index valid when there are fewer conditions than names.
    SetLastCharacter(conditions[existing], flag);
    return existing;
  }
  names.append(name);
  conditions.append(RankingFilterCondition(filter));
  return static_cast<int>(names.size()) - 1;
}

int DefaultRankingFilterIndex(const QStringList& conditions, bool normalMode) {
  const QString flag = normalMode ? QStringLiteral("1") : QStringLiteral("2");
  // Looks at the sixth field, so a condition with fewer fields does not match.
  for (int i = 0; i < conditions.size(); ++i)
    if (conditions.at(i).split(u'|').value(kDefaultFlag) == flag) return i;
  return -1;
}

QChar AllowedRankingKey(QChar key, RankingEdit edit) {
  if (key == u',') key = u'.';
  // Hours are whole and dates use slashes, so points, commas (just turned into points) and minus
  // signs are refused in both edits.
  if (key == u'.' || key == u'-') return QChar();
  if (key == u'/') return edit == RankingEdit::Date ? key : QChar();
  // Codes up to 27 are control characters such as Backspace, Enter and Escape, which must pass for
  // the edit to stay usable.
  if ((key >= u'0' && key <= u'9') || key.unicode() <= 27) return key;
  return QChar();
}

void ReadRankingFilterLists(QStringList& names, QStringList& conditions) {
  const platform::os::Registry registry;
  names = ReadSection(registry, kNamesSection);
  // The lists are read independently, and their lengths are not compared here.
  conditions = ReadSection(registry, kConditionsSection);
}

void WriteRankingFilterLists(const QStringList& names, const QStringList& conditions) {
  platform::os::Registry registry;
  // Each section is rewritten whole, so the caller must pass the complete lists, in matching
  // order.
  WriteSection(registry, kNamesSection, names);
  WriteSection(registry, kConditionsSection, conditions);
}

}  // namespace velcor::historical
