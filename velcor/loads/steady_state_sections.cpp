/*
 * Cuts one kind of table out of a report held as a list of lines. Show empties the output, lets a
 * head step copy the page header and the first table head, and passes the row index it returns to
 * CopyTables. That copies rows up to a short line and asks FindTableAfter for the next table until
 * it gets 0, which means none. The head steps for the thermal tables also set the cut column that
 * CutRow uses, so they must run before the rows are copied. The report is held by reference and
 * must outlive the object.
 */
#include "velcor/loads/steady_state_sections.h"

namespace velcor::loads {

namespace {

// Find compares exactly, so the two blanks after CABLE must match the report.
constexpr char kCableResistances[] = "CABLE  RESISTANCES IN";

// A line that, without blanks and control characters at its ends, has fewer than 5 characters.
bool IsShortLine(const QString& line) {
  qsizetype first = 0, last = line.size();
  while (first < last && line.at(first).unicode() <= 32) ++first;
  while (last > first && line.at(last - 1).unicode() <= 32) --last;
  // CopyTables takes such a line as the end of a table: "  12 " has 2 characters left and ends it.
  return last - first < 5;
}

// The key of a section's tables and where their rows start after it.
struct TableKey {
  const char* key;
  int rowOffset;
};

// The offsets must agree with what the head steps return for the first table. HeadAt for the
// losses copies 3 lines after the key and returns the fourth, hence 4 here.
TableKey KeyOf(ReportSection section) {
  switch (section) {
    case ReportSection::Ampacity: return {"YCS", 4};
    case ReportSection::Losses: return {"TOTAL LOSSES", 4};
    case ReportSection::Resistances: return {"CONDUCTOR AC RESISTANCE", 4};
    case ReportSection::CalculatedTemp: return {"CALCULATED TEMP", 5};
    case ReportSection::StandingVoltages: return {"SHEATH/CON.NEUTRAL VOLTAGE", 3};
    case ReportSection::ThermalResistances:
    case ReportSection::ThermalCapacitances: return {"CAP1", 3};
    case ReportSection::All: break;
  }
  return {"", 0};
}

// Delete(text, position, count) with positions counted from 1.
void DeleteAt(QString& text, int position, int count) {
  // A position outside the text changes nothing, and a count past the end cuts to the end.
  // Position 2 and count 3 turn "ABCDEF" into "AEF".
  if (position < 1 || count <= 0 || position > text.size()) return;
  text.remove(position - 1, count);
}

}  // namespace

// An index outside the report gives an empty line, so a block cut near the end is filled up with
// blank lines.
QString SteadyStateSections::Line(int index) const {
  return index >= 0 && index < report_.size() ? report_.at(index) : QString();
}

// Both ends are included; nothing is copied when last is before first.
void SteadyStateSections::Copy(int first, int last) {
  for (int i = first; i <= last; ++i) lines_ << Line(i);
}

void SteadyStateSections::CopyPageHeader(int kept) {
  Copy(0, kept - 1);
  lines_ << QString();
}

int SteadyStateSections::Find(const QString& key, int from) const {
  for (int i = std::max(from, 0); i < report_.size(); ++i)
    if (report_.at(i).contains(key)) return i;
  return -1;
}

// The page header, then lines y - before to y + after around the first line holding `key`.
int SteadyStateSections::HeadAt(const char* key, int before, int after) {
  CopyPageHeader(8);
  const int y = Find(QLatin1String(key));
  if (y < 0) return 0;
  Copy(y - before, y + after);
  return y + after + 1;
}

QStringList SteadyStateSections::Show(ReportSection section) {
  lines_.clear();
  int row = 0;
  switch (section) {
    case ReportSection::All: lines_ = report_; return lines_;
    case ReportSection::Ampacity: row = CopyAmpacityHeader(); break;
    case ReportSection::Losses: row = CopyLossesHeader(); break;
    case ReportSection::Resistances: row = CopyResistancesHeader(); break;
    case ReportSection::CalculatedTemp: row = CopyCalculatedTempHeader(); break;
    case ReportSection::StandingVoltages: row = CopyStandingVoltagesHeader(); break;
    case ReportSection::ThermalResistances: row = CopyThermalResistancesHeader(); break;
    case ReportSection::ThermalCapacitances: row = CopyThermalCapacitancesHeader(); break;
  }
  CopyTables(section, row);
  if (section == ReportSection::Ampacity) CopyFactorBlock();
  return lines_;
}

// Collects the solution and convergence messages that come before the first YCS head, then that
// head from one line above to three below. Without a YCS line the messages stay in the output and
// 0 is returned.
int SteadyStateSections::CopyAmpacityHeader() {
  const int kept = historicalLoad_ ? 7 : 6;
  CopyPageHeader(kept);
  bool copied = false;
  for (int i = kept + 1; i < report_.size(); ++i) {
    const QString& line = report_.at(i);
    if (line.contains(QLatin1String("YCS"))) {
      // Sets the messages apart from the table head; without messages the blank after the page
      // header is enough.
      if (copied) lines_ << QString();
      Copy(i - 1, i + 3);
      return i + 4;
    }
    if (line.contains(QLatin1String("SOLUTION CONVERGE")) || line.contains(QLatin1String("SOLUTION DID NOT CONVERGE")) ||
        line.contains(QLatin1String("GEOMETRIC FACTOR")) || line.contains(QLatin1String("PERCENTAGE OF TEMP"))) {
      lines_ << QString() << line;
      copied = true;
    } else if (line.contains(QLatin1String("RE CONVERGENCE")) || line.contains(QLatin1String("AMPACITY CONVERGENCE"))) {
      lines_ << line;
      copied = true;
    }
  }
  return 0;
}

void SteadyStateSections::CopyFactorBlock() {
  const int f = Find(QStringLiteral("FACTOR M FOR"), 1);
  if (f < 0) return;
  lines_ << QString();
  Copy(f, f + 4);
}

int SteadyStateSections::CopyLossesHeader() { return HeadAt("TOTAL LOSSES", 0, 3); }

// This section opens with the whole ampacity section, its tables and factor block included. The
// row returned at the end belongs to the resistance table, which Show then copies.
int SteadyStateSections::CopyResistancesHeader() {
  CopyTables(ReportSection::Ampacity, CopyAmpacityHeader());
  CopyFactorBlock();
  lines_ << QString() << QString() << QString();
  const int y = Find(QStringLiteral("CONDUCTOR AC RESISTANCE"));
  if (y < 0) return 0;
  Copy(y, y + 3);
  return y + 4;
}

int SteadyStateSections::CopyCalculatedTempHeader() { return HeadAt("CALCULATED TEMP", 0, 4); }

int SteadyStateSections::CopyStandingVoltagesHeader() { return HeadAt("SHEATH/CON.NEUTRAL VOLTAGE", 3, 2); }

int SteadyStateSections::CopyThermalResistancesHeader() {
  CopyPageHeader(8);
  // Reset because the object can show several sections in turn, and an earlier cut must not carry
  // over.
  cutResistanceRows_ = false;
  const int start = Find(QLatin1String(kCableResistances));
  if (start < 0) return 0;
  const int y = Find(QStringLiteral("NO      T1"), start);
  if (y < 0) {
    // Without the column head the rest of the report is copied as it stands, and 0 keeps
    // CopyTables from adding to it.
    Copy(start, int(report_.size()) - 1);
    return 0;
  }
  Copy(start, y - 1);
  const QString head = Line(y);
  const qsizetype cap = head.indexOf(QLatin1String("CAP1"));
  if (cap >= 0) {
    cutResistanceRows_ = true;
    // With T4P at index 60 this gives 64, and CutRow keeps the first 63 characters, up to the end
    // of the T4P heading.
    cutColumn_ = int(head.indexOf(QLatin1String("T4P"))) + 1 + 3;
    lines_ << head.left(cap) << Line(y + 1).left(cap);
  } else {
    Copy(y, y + 1);
  }
  lines_ << Line(y + 2);
  return y + 3;
}

int SteadyStateSections::CopyThermalCapacitancesHeader() {
  CopyPageHeader(8);
  const int start = Find(QLatin1String(kCableResistances));
  const int y = start < 0 ? -1 : Find(QStringLiteral("CAP1"), start + 1);
  if (y < 0) {
    lines_ << QStringLiteral("       NO THERMAL CAPACITANCES");
    return 0;
  }
  lines_ << QStringLiteral("       THERMAL CAPACITANCES") << QString() << QString() << Line(y - 1);
  const QString head = Line(y);
  const int t = int(head.indexOf(QLatin1String("T1"))) + 1;
  const int p = int(head.indexOf(QLatin1String("T4P"))) + 1;
  cutColumn_ = p + 7;
  for (int i = y; i <= y + 1; ++i) {
    QString line = Line(i);
    // Removes the resistance columns from T1 to seven places past the start of T4P. With t = 10
    // and p = 61 that is 59 characters, positions 10 to 68.
    DeleteAt(line, t, p + 7 - t + 1);
    lines_ << line;
  }
  lines_ << Line(y + 2);
  return y + 3;
}

QString SteadyStateSections::CutRow(ReportSection section, QString row) const {
  if (section == ReportSection::ThermalResistances && cutResistanceRows_) return row.left(std::max(cutColumn_ - 1, 0));
  if (section == ReportSection::ThermalCapacitances) {
    // Two cuts, the right one first so that positions 6 and 7 do not shift. A cut column of 68
    // removes 57 and then 2 characters, 59 in all, as many as the head loses when T1 starts at
    // position 10.
    DeleteAt(row, 8, cutColumn_ - 11);
    DeleteAt(row, 6, 2);
  }
  return row;
}

void SteadyStateSections::CopyTables(ReportSection section, int row) {
  while (row != 0) {
    int stop = row;
    if (row < report_.size()) {
      for (; stop < report_.size(); ++stop) {
        const QString& line = report_.at(stop);
        if (IsShortLine(line)) break;
        // A calculated temperature table can also end at this heading, without a short line before
        // it.
        if (section == ReportSection::CalculatedTemp && line.contains(QLatin1String("STANDING VOLTAGES"))) break;
        lines_ << CutRow(section, line);
      }
    }
    lines_ << QString();
    // The search goes on from the line that ended the table, and the offsets are above 0, so row
    // grows on each pass and the loop ends.
    row = FindTableAfter(section, stop);
  }
}

int SteadyStateSections::FindTableAfter(ReportSection section, int from) const {
  if (from >= report_.size()) return 0;
  const TableKey key = KeyOf(section);
  const int found = Find(QLatin1String(key.key), from);
  return found < 0 ? 0 : found + key.rowOffset;
}

}  // namespace velcor::loads
