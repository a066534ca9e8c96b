#include "transient_row_fields.h"

#include <algorithm>

#include "record_fields.h"

namespace netsolver {
namespace {

// CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TR_OPTION, STATUS, ERRCODE, USERID.
constexpr qsizetype kCaseColumns = 9;
// The widths of the tag record's three texts.
constexpr int kUserWidth = 20;
constexpr int kSectionWidth = 10;
constexpr int kContingencyWidth = 30;

// The engine strips blanks, and only blanks, from both ends of a text column.
QString Stripped(const QString& text) {
  qsizetype first = 0, last = text.size();
  while (first < last && text.at(first) == u' ') ++first;
  while (last > first && text.at(last - 1) == u' ') --last;
  return text.mid(first, last - first);
}

// `count` fields from `at`, joined as the engine wrote them.
QString Joined(const QStringList& fields, qsizetype at, qsizetype count) {
  return fields.mid(at, count).join(u',');
}

}  // namespace

TransientRowSplitter::TransientRowSplitter(const QString& folder) {
  // Record 1 is the title, then per case a title record and a tag record.
  const QStringList lines = EngineFileLines(folder + QStringLiteral("D8P.TXT"));
  for (qsizetype i = 2; i < lines.size(); i += 2) {
    const QString record = lines.at(i).leftJustified(kUserWidth + kSectionWidth + kContingencyWidth, u' ', true);
    const CaseTags tags{Stripped(record.mid(0, kUserWidth)), Stripped(record.mid(kUserWidth, kSectionWidth)),
                        Stripped(record.mid(kUserWidth + kSectionWidth))};
    bool known = false;
    for (const CaseTags& seen : tags_)
      known = known || (seen.user == tags.user && seen.section == tags.section && seen.contingency == tags.contingency);
    if (!known) tags_.push_back(tags);
  }
}

std::optional<TransientRowFields> TransientRowSplitter::Split(const QString& line, int cableColumns) const {
  const QStringList fields = line.split(u',');
  for (const CaseTags& tags : tags_)
    if (auto row = SplitWith(fields, tags, true, cableColumns)) return row;
  if (!tags_.empty()) return std::nullopt;
  // Without the deck the user and section ids are taken to hold no comma and
  // the contingency tag every comma the row holds beyond its count.
  CaseTags unknown;
  unknown.contingency.fill(u',', std::max<qsizetype>(0, fields.size() - kCaseColumns - cableColumns));
  return SplitWith(fields, unknown, false, cableColumns);
}

std::optional<TransientRowFields> TransientRowSplitter::SplitWith(const QStringList& fields, const CaseTags& tags,
                                                                  bool checkTexts, int cableColumns) const {
  const qsizetype contingency = tags.contingency.count(u',') + 1;
  const qsizetype section = tags.section.count(u',') + 1;
  const qsizetype user = tags.user.count(u',') + 1;
  const qsizetype execution = 2 + contingency + section;
  const qsizetype cable = execution + 4 + user;
  if (fields.size() < cable + cableColumns) return std::nullopt;
  if (!IntegerField(fields.at(0)).isValid() || !IntegerField(fields.at(execution)).isValid() ||
      !IntegerField(fields.at(execution + 1)).isValid() || !IntegerField(fields.at(execution + 3)).isValid())
    return std::nullopt;
  if (checkTexts && (Stripped(Joined(fields, 2, contingency)) != tags.contingency ||
                     Stripped(Joined(fields, 2 + contingency, section)) != tags.section ||
                     Stripped(Joined(fields, execution + 4, user)) != tags.user))
    return std::nullopt;
  // The phase takes the commas the cable's columns hold beyond their count.
  const qsizetype phase = fields.size() - cable - cableColumns + 1;
  TransientRowFields row;
  row.code = fields.at(execution + 3).trimmed();
  row.cable << fields.at(cable) << Joined(fields, cable + 1, phase) << fields.mid(cable + 1 + phase);
  return row;
}

}  // namespace netsolver
