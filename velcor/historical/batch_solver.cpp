/*
 * Builds the engines' input deck for one day of a batch of historical executions and carries each
 * execution's state on to the next day. Executions travel as text entries in a run list and a day
 * list; the order of the day list is the order of the cases in the deck. Peaks, ampacities,
 * last-hour lines and cable records are matched by position alone, so a step that drops or
 * reorders one of them must do the same to the others. The load curves come before the gathering
 * of input files, because they drop executions with incomplete readings from the day list. What a
 * day leaves in the run folders as "_run" files is read back when a later day is gathered.
 */
#include "velcor/historical/batch_solver.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <utility>

#include "velcor/core/file_copy.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/text_files.h"
#include "velcor/core/units.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/execution/settings_file_line.h"
#include "velcor/historical/historical_dates.h"

namespace velcor::historical {

namespace {

// Stands for "no timeline yet"; Parse also puts it in place of an empty timeline, so HasTimeline
// has one text to test.
const QString kNoTimeline = QStringLiteral("-");
const QString kSeparator = QStringLiteral("|");

// A run entry: "study|execution|title|timeline" (the title may hold "|").
enum RunEntryField { kEntryStudy, kEntryExecution, kEntryTitle };
// The fields of a case's control record in D1PC.TXT that the intermediate
// steady-state run changes: the calculation mode, the transient option, and
// the two historical-load fields (the first 2 asks for per-cable ampacities).
enum ControlRecordField {
  // These are zero-based positions after a split at the commas: 2 is the third field of the
  // record.
  kControlCalculationMode = 2,
  kControlTransientOption = 13,
  kControlHistoricalResults = 16,
  kControlHistoricalSecond = 17
};
// The fields of a last-hour temperature line and of an ampacity line.
enum ResultLineField {
  kResultStudy = 2,
  kResultExecution = 3,
  kResultTemperature = 7,
  kAmpacityStudy = 3,
  kAmpacityExecution = 4,
  kAmpacityValue = 12
};

// A file that cannot be opened throws, so it is never mistaken for an empty one.
QStringList ReadLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw core::FileIoError(("Cannot read " + path).toStdString());
  return core::ReadReportLines(file);
}

void WriteLines(const QString& path, const QStringList& lines) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw core::FileIoError(("Cannot write " + path).toStdString());
  QString written;
  for (const QString& line : lines) core::WriteReportLine(file, line, written);
  // Writes are buffered, so a full disk may show only here; left to the closing of the file, the
  // error would go unnoticed.
  if (!file.flush()) throw core::FileIoError(("Cannot write " + path).toStdString());
}

// A folder's file by its name in any case: the connected-mode solve writes
// the deck's names in capitals ("D4PC.TXT"), the engines theirs as they
// please, and the names are read in small letters.
QString FileInFolder(const QString& folder, const QString& name) {
  const QStringList found = QDir(folder).entryList(QDir::Files);
  for (const QString& existing : found)
    if (existing.compare(name, Qt::CaseInsensitive) == 0) return folder + existing;
  // With no match the name is returned as given, so the result also serves as the path of a file
  // still to be created.
  return folder + name;
}

// The load ids of "HistLoadId.txt", one per cable, to the first empty line.
QStringList ReadLoadIds(const QString& runFolder) {
  QStringList ids;
  for (const QString& line : ReadLines(FileInFolder(runFolder, QStringLiteral("HistLoadId.txt")))) {
    if (line.trimmed().isEmpty()) break;
    // Repeated ids are kept: two cables with the same load give two entries, which keeps the list
    // in step with the cables.
    ids << line.trimmed();
  }
  return ids;
}

// A number text of the deck keeps a decimal point.
QString WithDecimalPoint(QString text) {
  // "85" becomes "85.0" and "85.5" stays as it is; an empty text becomes ".0".
  text = text.trimmed();
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

// Fields 1 to 5, the new fields, then the fields from the eighth on.
QString ReplaceFieldsSixAndSeven(const QString& record, const QStringList& replacement) {
  // The replacement may hold more than two fields: A,B,C,D,E,F,G,H with X,Y gives A,B,C,D,E,X,Y,H,
  // while X,Y,Z makes the record one field longer and moves H to the ninth place.
  const QStringList fields = record.split(QLatin1Char(','));
  QStringList out = fields.mid(0, 5);
  out += replacement;
  out += fields.mid(7);
  return out.join(QLatin1Char(','));
}

// Days are compared as dates, never as texts: month-first text would sort 12/31 of one year after
// 01/01 of the next.
QDate Day(const QString& text) { return DayFromMonthFirst(text); }

bool HasTimeline(const RunEntry& entry) { return entry.timeline.trimmed() != kNoTimeline; }

QString DayError(const QString& what, const QString& title) {
  return what + QStringLiteral(" for execution \"") + title + QLatin1Char('"');
}

}  // namespace

RunEntry RunEntry::Parse(const QString& text) {
  // The title is user text: it may hold "|" itself.
  const QStringList parts = text.split(kSeparator);
  RunEntry entry;
  // value() gives an empty text for a part that is not there, so a short entry yields an empty
  // study or execution number 0 instead of an index error.
  entry.idStudy = parts.value(kEntryStudy).trimmed();
  entry.execuNo = parts.value(kEntryExecution).trimmed().toInt();
  if (parts.size() >= 4) {
    // The title is all that lies between the second part and the last: "S|4|A|B|-" has five parts,
    // so two are joined again to "A|B" and "-" is the timeline.
    entry.title = parts.mid(2, parts.size() - 3).join(kSeparator);
    entry.timeline = parts.last().trimmed();
  } else {
    entry.title = parts.value(kEntryTitle);
    entry.timeline = kNoTimeline;
  }
  if (entry.timeline.isEmpty()) entry.timeline = kNoTimeline;
  return entry;
}

// The counterpart of Parse: the four fields in the same order, so an entry can be parsed, changed
// and put back into a list.
QString RunEntry::Text() const {
  return QStringList{idStudy, QString::number(execuNo), title, timeline}.join(kSeparator);
}

// Leaves out title and timeline, so the key of an execution stays the same when its timeline moves
// on. The lists of excluded executions hold these keys.
QString RunEntry::Key() const { return idStudy.trimmed() + kSeparator + QString::number(execuNo); }

TBatchSolver::TBatchSolver(BatchSolverData& data, QString programFolder, QString deckFolder)
    : data_(data), programFolder_(std::move(programFolder)), deckFolder_(std::move(deckFolder)) {}

// File names are joined straight onto the result, so it has to end with a separator.
QString TBatchSolver::RunFolder(const RunEntry& entry) const {
  return execution::HistoricalRunFolder(programFolder_, entry.idStudy, entry.execuNo);
}

QString TBatchSolver::DeckFile(const QString& name) const { return FileInFolder(deckFolder_, name); }

// Asks for what the first day's deck is gathered from, plus the load ids. The "_run" files are not
// among them, as they are written only once a day has been calculated. Method 1 selects the IEC
// 228 variant of D1PC, any other value the calculated one, as in GatherBatchInputFiles.
bool TBatchSolver::ExecutionInputFilesExist(const QString& runFolder, int cableResistanceMethod) {
  const QStringList names{cableResistanceMethod == 1 ? QStringLiteral("d1pcIEC228.txt")
                                                     : QStringLiteral("d1pcCALCULATED.txt"),
                          QStringLiteral("d2pc.txt"), QStringLiteral("d3pc.txt"), QStringLiteral("d4pc.txt"),
                          QStringLiteral("d5pc.txt"), QStringLiteral("d10p.txt"), QStringLiteral("HistLoadId.txt")};
  for (const QString& name : names)
    if (!QFile::exists(FileInFolder(runFolder, name))) return false;
  return true;
}

// Takes executions without a full set of input files out of the run list, marks them modified in
// the data and returns how many were refused. Both outcomes leave a text in the messages, whose
// former content is discarded.
int TBatchSolver::CheckExecutionInputFiles(QStringList& runList, QStringList& messages) {
  messages.clear();
  const int resistance = data_.CableResistanceMethod();
  const QString rule(77, QLatin1Char('-'));
  int refused = 0;
  // The index must be signed: the loop ends when it falls to -1, which is also what an empty list
  // starts with.
  for (qsizetype i = runList.size() - 1; i >= 0; --i) {
    const RunEntry entry = RunEntry::Parse(runList[i]);
    const QString title = data_.ExecutionTitle(entry.idStudy, entry.execuNo);
    QStringList lines;
    if (!ExecutionInputFilesExist(RunFolder(entry), resistance)) {
      lines << rule << QStringLiteral("Data preparation ABORT for execution \"") + title + QLatin1Char('"')
            << QStringLiteral("because input data files missing...")
            << QStringLiteral("*** This execution won't be solved until the input data files regenerated.") << rule;
      data_.MarkExecutionModified(entry.idStudy, entry.execuNo);
      runList.removeAt(i);
      ++refused;
    } else {
      lines << QStringLiteral("Input files validation for execution \"") + title +
                   QStringLiteral("\" successful and ready...");
    }
    // Walking back keeps removal simple; the messages keep the list's order.
    messages = lines + messages;
  }
  return refused;
}

QString TBatchSolver::FindLoadCurveTitle(const QString& runFolder, const QString& loadId) {
  // The padding to ten characters keeps the id "L1" from matching the line of "L12". The whole
  // line is returned, id included, or an empty text when no line fits.
  const QString key = core::LeftJustify(loadId, 10);
  for (const QString& line : ReadLines(FileInFolder(runFolder, QStringLiteral("d9p.txt"))))
    if (line.startsWith(key)) return line;
  return {};
}

// Turns a day's amps into points "per unit|duration" relative to the day's peak: 50 amps under a
// peak of 200 give "0.25|1.0". Without readings the peak stays at -999.9 and the list is empty.
void TBatchSolver::ReadLoadDayReadings(const QString& loadId, const QString& day, double& peak,
                                       QStringList& perUnit) {
  perUnit.clear();
  peak = -999.9;
  QList<double> kept;
  for (double amps : data_.DayReadings(loadId, day)) {
    if (amps > peak) peak = amps;
    // The peak is taken from the unrounded amps, while each reading is rounded to one decimal
    // before it is divided.
    kept << core::FormatNumber(amps, 1).toDouble();
  }
  // A second pass is needed because the peak is known only after all readings were seen. A peak of
  // zero or less gives 0.0 for each point, not a division by zero.
  for (double reading : kept)
    perUnit << core::FormatNumber(peak > 0 ? reading / peak : 0.0, 2) + QStringLiteral("|1.0");
}

// Writes D8P, with the day's cases, and D9P, with one curve for each different load. An execution
// with an incomplete load is dropped from the day list and added to the excluded ones, and the
// result is still true; a load without a status stops the whole day with false and a message.
bool TBatchSolver::WriteHistoricalLoadCurves(QStringList& dayList, QStringList& excluded, QString& message,
                                             QStringList& log, const QString& day, QStringList& peakAmps,
                                             QStringList& cableOwners) {
  message.clear();
  peakAmps.clear();
  cableOwners.clear();
  // With no executions the deck's files are left untouched.
  if (dayList.isEmpty()) return true;

  QStringList d8p{QStringLiteral("NO TITLE GIVEN")};
  QStringList d9p;
  QSet<QString> incomplete;
  // Executions may share loads: this set makes the full-day test run once for each load, and
  // `written` does the same for its curve.
  QSet<QString> checked;
  QSet<QString> written;
  QList<qsizetype> dropped;
  // Both files end with an empty line. The failing exit runs this too, so the files then hold what
  // was built up to that point.
  const auto finish = [&] {
    d8p << QString();
    d9p << QString();
    WriteLines(DeckFile(QStringLiteral("d8p.txt")), d8p);
    WriteLines(DeckFile(QStringLiteral("d9p.txt")), d9p);
  };

  for (qsizetype k = 0; k < dayList.size(); ++k) {
    const RunEntry entry = RunEntry::Parse(dayList[k]);
    const QString runFolder = RunFolder(entry);
    const QStringList loadIds = ReadLoadIds(runFolder);

    QString missing;
    for (const QString& loadId : loadIds) {
      if (!checked.contains(loadId)) {
        checked.insert(loadId);
        if (!data_.HasFullDay(loadId, day)) incomplete.insert(loadId);
      }
      // The log names the first incomplete load only, but the loop goes on, so the remaining loads
      // are tested and remembered for later executions.
      if (missing.isEmpty() && incomplete.contains(loadId)) missing = loadId;
    }
    if (!missing.isEmpty()) {
      log << QStringLiteral("Incomplete data found! Historical load \"(") + missing + QStringLiteral(") ") +
                 FindLoadCurveTitle(runFolder, missing) + QStringLiteral("\" of day ") + day +
                 QStringLiteral(" not having 24 hours readings.")
          << QStringLiteral("   Calculation of the installation \"") + entry.title +
                 QStringLiteral("\" interrupted until complete historical load data found on that day");
      // Only the index is noted, as removing the entry here would shift the list under the running
      // loop.
      dropped << k;
      excluded << entry.Key();
      continue;
    }

    // A dropped execution is no case of the deck, so it gets no D8P records.
    d8p << core::LeftJustify(QString::number(entry.execuNo), 8) + entry.title
        << core::LeftJustify(QStringLiteral("NOT USED"), 20) + core::LeftJustify(entry.idStudy, 10) + day;

    for (const QString& loadId : loadIds) {
      double peak = 0;
      QStringList perUnit;
      ReadLoadDayReadings(loadId, day, peak, perUnit);
      const QString peakText = core::FormatNumber(peak, 1);
      if (!written.contains(loadId)) {
        written.insert(loadId);
        const QString title = FindLoadCurveTitle(runFolder, loadId);
        // The list is empty only before the first load, so the constant curve stands once, at the
        // head of the file.
        if (d9p.isEmpty())
          d9p << QStringLiteral("1          STEP FUNCTION LASTING 2000 HRS TO SIMULATE STEADY STATE")
              << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("1.00,2000.0") << QStringLiteral("1")
              << QStringLiteral("1");
        // The title is padded to 70 characters to put the peak in a fixed column. The 24 must
        // equal the number of points that follow, which rests on the full-day test above.
        d9p << core::LeftJustify(title, 70) + peakText << QStringLiteral("1") << QStringLiteral("24");
        const std::optional<QString> status = data_.LoadStatus(loadId);
        if (!status) {
          message = QStringLiteral("Missing data! Information not found for load \"(") + loadId +
                    QStringLiteral(") ") + title +
                    QStringLiteral("\" from table HISTLOAD_INFO. Please verify and correct your data...");
          finish();
          return false;
        }
        // No current all day: the curve of a disconnected load, not a
        // division by a zero peak.
        const bool flat = status->trimmed() == QStringLiteral("D") || peak <= 0.0;
        if (flat && status->trimmed() != QStringLiteral("D"))
          log << QStringLiteral("Historical load \"(") + loadId + QStringLiteral(") ") + title +
                     QStringLiteral("\" of day ") + day +
                     QStringLiteral(" has no current: calculated as a disconnected load.");
        for (const QString& point : perUnit) {
          const QString duration = point.section(kSeparator, 1);
          // "0.25|1.0" becomes the record "0.25,1.0"; a flat curve keeps the duration and takes
          // 0.001 for the load.
          d9p << (flat ? QStringLiteral("0.001,") + duration : point.section(kSeparator, 0, 0) + QLatin1Char(',') + duration);
        }
        d9p << QStringLiteral("1") << QStringLiteral("1");
      }
      // This stands outside the test for a written curve: three cables with one load give one
      // curve but three peaks. SetNextDayScalingFactors needs a peak for each cable, and the
      // owners run parallel to it for its error texts.
      peakAmps << peakText;
      cableOwners << entry.title;
    }
  }
  finish();
  // From the back, so that the smaller indexes still point to the right entries.
  for (qsizetype i = dropped.size() - 1; i >= 0; --i) dayList.removeAt(dropped[i]);
  return true;
}

// Rewrites the settings file with the data's frequency but keeps the units already in it; the
// program's own units serve only when the file is absent or its first field is empty. A frequency
// of zero or less leaves the file alone.
void TBatchSolver::WriteSettingsFrequency() {
  const int frequency = data_.SystemFrequency();
  if (frequency <= 0) return;
  const QString path = DeckFile(QStringLiteral("SETTINGS.ASC"));
  QString units = core::IsMetricUnits() ? QStringLiteral("M") : QStringLiteral("I");
  if (QFile::exists(path)) {
    const QStringList lines = ReadLines(path);
    const QString first = lines.isEmpty() ? QString() : lines.first().section(QLatin1Char(','), 0, 0).trimmed();
    if (!first.isEmpty()) units = first;
  }
  WriteLines(path, {execution::SettingsFileLine(units, frequency)});
}

// Joins the run folders' input files into one deck, case after case in the order of the day list.
// After the first day it also collects the last-hour lines and the ampacities saved in the run
// folders.
void TBatchSolver::GatherBatchInputFiles(const QStringList& dayList, QStringList& lastHourLines, bool firstDay,
                                         QStringList& ampacities) {
  WriteSettingsFrequency();
  lastHourLines.clear();
  // On the first day the caller's ampacities stay as they are, since none are read from the run
  // folders.
  if (!firstDay) ampacities.clear();
  const int resistance = data_.CableResistanceMethod();
  const QString d1pcFirst = resistance == 1 ? QStringLiteral("d1pcIEC228.txt") : QStringLiteral("d1pcCALCULATED.txt");
  // Deck name and source name. After the first day D1PC and D2PC come from the "_run" files that
  // AdvanceExecutionsToNextDay wrote; the other four are the same each day.
  const QList<std::pair<QString, QString>> sources{
      {QStringLiteral("d1pc.txt"), firstDay ? d1pcFirst : QStringLiteral("d1pc_run.txt")},
      {QStringLiteral("d2pc.txt"), firstDay ? QStringLiteral("d2pc.txt") : QStringLiteral("d2pc_run.txt")},
      {QStringLiteral("d3pc.txt"), QStringLiteral("d3pc.txt")},
      {QStringLiteral("d4pc.txt"), QStringLiteral("d4pc.txt")},
      {QStringLiteral("d5pc.txt"), QStringLiteral("d5pc.txt")},
      {QStringLiteral("d10p.txt"), QStringLiteral("d10p.txt")}};

  for (qsizetype k = 0; k < dayList.size(); ++k) {
    const QString runFolder = RunFolder(RunEntry::Parse(dayList[k]));
    for (const auto& [deckName, sourceName] : sources) {
      // A missing source would shift every later case of the deck.
      const QString source = FileInFolder(runFolder, sourceName);
      if (!QFile::exists(source)) throw core::FileIoError(("Cannot read " + source).toStdString());
      const QString target = DeckFile(deckName);
      // D4PC alone opens with an extra line holding the number of cases: three executions give
      // "3,1".
      if (k == 0 && deckName == QStringLiteral("d4pc.txt")) {
        WriteLines(target, QStringList{QString::number(dayList.size()) + QStringLiteral(",1")} + ReadLines(source));
      } else if (k == 0) {
        // QFile::copy does not overwrite, so the previous deck file has to go first. Later cases
        // are appended to the fresh copy.
        QFile::remove(target);
        if (!QFile::copy(source, target)) throw core::FileIoError(("Cannot write " + target).toStdString());
      } else if (!core::AppendTextFile(source, target)) {
        throw core::FileIoError(("Cannot write " + target).toStdString());
      }
    }
    if (!firstDay) {
      const QString amps = FileInFolder(runFolder, QStringLiteral("sra_amp_run.txt"));
      // A missing ampacity file is passed over and leaves the list short by that execution's
      // cables, whereas a missing last-hour file makes ReadLines throw.
      if (QFile::exists(amps)) ampacities += ReadLines(amps);
      lastHourLines += ReadLines(FileInFolder(runFolder, QStringLiteral("initdata_run.txt")));
    }
  }
}

// Sets each cable's load factor in D10P to its peak divided by its ampacity and returns the
// factors in cable order. Peaks and ampacities must both have one entry for each cable of the
// deck. All checks come before the file is written, so an error leaves D10P as it was.
QStringList TBatchSolver::SetNextDayScalingFactors(const QStringList& ampacities, const QStringList& peakAmps,
                                                   const QStringList& cableOwners) {
  // An index past the end is held at the last cable, so an error can still name an execution; with
  // no owners at all the title is empty.
  const auto owner = [&](qsizetype i) { return cableOwners.value(qMin(i, cableOwners.size() - 1)); };
  if (ampacities.size() != peakAmps.size())
    throw BatchDayError(DayError(QStringLiteral("Ampacities do not match the cables of the day"),
                                 owner(qMin(ampacities.size(), peakAmps.size())))
                            .toStdString());
  QStringList factors;
  QStringList records;
  const QString path = DeckFile(QStringLiteral("d10p.txt"));
  bool afterMarker = false;
  qsizetype cable = 0;
  for (const QString& record : ReadLines(path)) {
    // Tested before the marker, so the record after a marker is always taken as factors, even if
    // it contains "-1.0" itself.
    if (afterMarker) {
      afterMarker = false;
      // Each cable has two fields, so "1.0,0,1.0,0" stands for two cables. Only the count is used;
      // the old values are replaced.
      const qsizetype pairs = record.split(QLatin1Char(',')).size() / 2;
      QStringList out;
      for (qsizetype p = 0; p < pairs; ++p, ++cable) {
        if (cable >= peakAmps.size())
          throw BatchDayError(
              DayError(QStringLiteral("Load factors do not match the cables of the day"), owner(cable)).toStdString());
        const double ampacity = ampacities[cable].trimmed().toDouble();
        // A text that is no number converts to 0, so this catches unreadable ampacities as well as
        // a division by zero.
        if (ampacity <= 0.0)
          throw BatchDayError(DayError(QStringLiteral("Ampacity 0 from the intermediate calculation"), owner(cable))
                                  .toStdString());
        // A peak of 450 amps with an ampacity of 600 gives a factor of 0.75.
        const QString factor = core::FormatNumber(peakAmps[cable].toDouble() / ampacity, 2);
        out << factor + QStringLiteral(",0");
        factors << factor;
      }
      records << out.join(QLatin1Char(','));
    } else if (record.contains(QStringLiteral("-1.0"))) {
      afterMarker = true;
      records << QStringLiteral("0.0,24.0,1.0,-1.0");
    } else {
      records << record;
    }
  }
  // More factors than cables already threw inside the loop; this catches a file with too few.
  if (cable != peakAmps.size())
    throw BatchDayError(
        DayError(QStringLiteral("Load factors do not match the cables of the day"), owner(cable)).toStdString());
  WriteLines(path, records);
  return factors;
}

// Changes the gathered deck for the steady-state run: D1PC gets the control fields, D2PC each
// cable's last-hour temperature. The last-hour lines must be in the order of the D2PC records, as
// line n is applied to record n.
void TBatchSolver::PrepareIntermediateCalculation(const QStringList& lastHourLines) {
  const QString d1pc = DeckFile(QStringLiteral("d1pc.txt"));
  const QString d2pc = DeckFile(QStringLiteral("d2pc.txt"));
  // Copies of both files are kept before they are changed, and copies from an earlier day are
  // removed first because QFile::copy would refuse to replace them.
  for (const auto& [from, to] : {std::pair{d1pc, QStringLiteral("d1pc.bak")}, std::pair{d2pc, QStringLiteral("d2pc.bak")}}) {
    const QString backup = DeckFile(to);
    QFile::remove(backup);
    if (!QFile::copy(from, backup)) throw core::FileIoError(("Cannot write " + backup).toStdString());
  }

  QStringList d1pcRecords = ReadLines(d1pc);
  for (QString& record : d1pcRecords) {
    QStringList fields = record.split(QLatin1Char(','));
    // The control record of each case; shorter records are no control records.
    if (fields.size() >= 25 || fields.size() < 18) continue;
    // The highest field set here is number 17, so a record needs at least 18 fields to get this
    // far.
    fields[kControlCalculationMode] = QStringLiteral("2");
    fields[kControlTransientOption] = QStringLiteral("0");
    fields[kControlHistoricalResults] = QStringLiteral("2");
    fields[kControlHistoricalSecond] = QStringLiteral("0");
    record = fields.join(QLatin1Char(','));
  }
  WriteLines(d1pc, d1pcRecords);

  const QStringList d2pcRecords = ReadLines(d2pc);
  QStringList out;
  // Each pass takes the run of neighbouring lines with the same study and execution. The first
  // line always matches its own group, so `end` moves on and the loop comes to its end.
  for (qsizetype start = 0; start < lastHourLines.size();) {
    const QStringList first = lastHourLines[start].split(QLatin1Char(','));
    const QString group = first.value(kResultStudy).trimmed() + kSeparator + first.value(kResultExecution).trimmed();
    qsizetype end = start;
    QStringList temperatures;
    while (end < lastHourLines.size()) {
      const QStringList fields = lastHourLines[end].split(QLatin1Char(','));
      if (fields.value(kResultStudy).trimmed() + kSeparator + fields.value(kResultExecution).trimmed() != group) break;
      temperatures << WithDecimalPoint(fields.value(kResultTemperature));
      ++end;
    }
    qsizetype reference = 0;
    double hottest = -999.0;
    for (qsizetype c = 0; c < temperatures.size(); ++c) {
      // Only a higher temperature replaces the reference, so the first of equals wins: 71.2, 84.6,
      // 84.6 selects the second cable.
      if (temperatures[c].toDouble() > hottest) {
        hottest = temperatures[c].toDouble();
        reference = c;
      }
    }
    // Each record index used below is smaller than `end`, so this one test keeps all of the
    // group's reads within the list.
    if (end > d2pcRecords.size())
      throw BatchDayError(QStringLiteral("Last-hour temperatures do not match the cables of the day for study %1 execution %2")
                              .arg(first.value(kResultStudy).trimmed(), first.value(kResultExecution).trimmed())
                              .toStdString());
    // The steady-state engine takes one fraction for all cables of a circuit
    // (they carry one current): the hottest cable's whole circuit is the
    // reference, as a single cable marked so would make it refuse the case.
    const auto circuitOf = [&d2pcRecords, start](qsizetype c) {
      return d2pcRecords[start + c].section(QLatin1Char(','), 0, 0).trimmed();
    };
    // With the circuits 1, 1, 2 and the third cable hottest, the marks are -1.0, -1.0, 1.0; were
    // the first hottest, they would be 1.0, 1.0, -1.0.
    const QString referenceCircuit = circuitOf(reference);
    for (qsizetype c = 0; c < temperatures.size(); ++c)
      out << ReplaceFieldsSixAndSeven(d2pcRecords[start + c],
                                      {temperatures[c],
                                       circuitOf(c) == referenceCircuit ? QStringLiteral("1.0") : QStringLiteral("-1.0"),
                                       QStringLiteral("1.0")});
    start = end;
  }
  // Written only after all groups passed, so a mismatch leaves D2PC unchanged; D1PC has been
  // rewritten by then, and its former content is in the backup.
  WriteLines(d2pc, out);
}

// Reads the ampacities the engine left in the deck folder, saves each execution's share in its run
// folder for GatherBatchInputFiles, and puts them into the D2PC records. The list returned holds
// them all in the order of the result lines.
void TBatchSolver::SplitBatchAmpacityResults(QStringList& ampacities) {
  ampacities.clear();
  QString current;
  QStringList currentLines;
  QString currentFolder;
  const auto flush = [&] {
    // The folder is empty until the first result line was read, so the first change of key writes
    // nothing.
    if (!currentFolder.isEmpty()) WriteLines(currentFolder + QStringLiteral("sra_amp_run.txt"), currentLines);
    currentLines.clear();
  };
  for (const QString& line : ReadLines(DeckFile(QStringLiteral("sra_amp.dat")))) {
    if (line.trimmed().isEmpty()) continue;
    const QStringList fields = line.split(QLatin1Char(','));
    const QString study = fields.value(kAmpacityStudy).trimmed();
    const QString execution = fields.value(kAmpacityExecution).trimmed();
    const QString key = study + kSeparator + execution;
    // An execution's lines must stand together: a second group with the same key would overwrite
    // the file of the first.
    if (key != current) {
      flush();
      current = key;
      currentFolder = execution::HistoricalRunFolder(programFolder_, study, execution.toInt());
    }
    ampacities << fields.value(kAmpacityValue);
    currentLines << fields.value(kAmpacityValue);
  }
  // No change of key follows the last execution, so its lines are written here.
  flush();

  const QString d2pc = DeckFile(QStringLiteral("d2pc.txt"));
  QStringList records = ReadLines(d2pc);
  if (records.size() != ampacities.size())
    throw BatchDayError(QStringLiteral("Ampacity results do not match the cables of the day (last execution %1)")
                            .arg(current)
                            .toStdString());
  for (qsizetype k = 0; k < records.size(); ++k)
    records[k] = ReplaceFieldsSixAndSeven(records[k], {WithDecimalPoint(ampacities[k]), QStringLiteral("1.0")});
  WriteLines(d2pc, records);
}

namespace {

// Lines from `next` on up to the line that starts the next block, which is
// returned in `carried`.
template <typename EndsBlock>
QStringList ReadBlock(const QStringList& lines, qsizetype& next, QString& carried, EndsBlock endsBlock) {
  // `next` and `carried` live on between calls, so a file is cut into blocks in one pass from
  // front to back. The first line of a block is never tested, as it is the line that ended the
  // block before.
  QStringList block;
  // Only the very first call has no carried line and fetches its opening line itself. Once the
  // lines are used up, a call returns a block of one empty line.
  if (next == 0 && carried.isEmpty() && !lines.isEmpty()) carried = lines[next++];
  block << carried;
  carried.clear();
  while (next < lines.size()) {
    const QString& line = lines[next++];
    if (endsBlock(line)) {
      carried = line;
      break;
    }
    block << line;
  }
  return block;
}

}  // namespace

// Moves each execution of the day to the next day, in the data and in both lists, and cuts the
// day's D1PC and D2PC into the "_run" files of the run folders. The day list must still be in the
// order the deck was gathered in, since the blocks are handed out in sequence.
void TBatchSolver::AdvanceExecutionsToNextDay(QStringList& runList, QStringList& dayList, const QString& day) {
  const QStringList d1pc = ReadLines(DeckFile(QStringLiteral("d1pc.txt")));
  const QStringList d2pc = ReadLines(DeckFile(QStringLiteral("d2pc.txt")));
  // Calendar arithmetic takes care of month and year ends: 12/31 leads to 01/01 of the next year.
  const QString next = Day(day).addDays(1).toString(QStringLiteral("MM/dd/yyyy"));
  qsizetype d1pcNext = 0;
  qsizetype d2pcNext = 0;
  QString d1pcCarried;
  for (QString& text : dayList) {
    RunEntry entry = RunEntry::Parse(text);
    data_.SetExecutionTimeline(entry.idStudy, entry.execuNo, next);
    entry.timeline = next;
    // `text` refers to the list's own entry, so this updates the day list. The run list still
    // holds the old timeline, which is why its entry is found by key and not by text.
    text = entry.Text();
    for (QString& run : runList)
      if (RunEntry::Parse(run).Key() == entry.Key()) run = text;
    const QString runFolder = RunFolder(entry);
    // In D1PC a line of fewer than 50 characters, outer blanks not counted, opens the next
    // execution's block.
    WriteLines(runFolder + QStringLiteral("d1pc_run.txt"),
               ReadBlock(d1pc, d1pcNext, d1pcCarried, [](const QString& line) { return line.trimmed().size() < 50; }));
    // The execution's cables are the records of the D2PC its connected solve
    // wrote. A record's first field is its circuit number, so the cables of
    // a circuit of several all start with 1: no mark of an execution's start.
    qsizetype cables = 0;
    for (const QString& line : ReadLines(FileInFolder(runFolder, QStringLiteral("d2pc.txt"))))
      if (!line.trimmed().isEmpty()) ++cables;
    // mid() would quietly return fewer records than asked for, so the count is tested first.
    if (d2pcNext + cables > d2pc.size())
      throw BatchDayError(QStringLiteral("The day's cable records do not match the cables of study %1 execution %2")
                              .arg(entry.idStudy.trimmed())
                              .arg(entry.execuNo)
                              .toStdString());
    WriteLines(runFolder + QStringLiteral("d2pc_run.txt"), d2pc.mid(d2pcNext, cables));
    d2pcNext += cables;
  }
}

// Picks the executions to calculate for a day. The timeline is the next day due: after 03/04 is
// solved it reads 03/05, so 03/04 is skipped and 03/05 is taken. Executions without a timeline are
// taken unless excluded.
QStringList TBatchSolver::SelectExecutionsForDay(const QString& day, const QStringList& runList,
                                                 const QStringList& excluded) {
  QStringList dayList;
  const QDate date = Day(day);
  for (const QString& text : runList) {
    const RunEntry entry = RunEntry::Parse(text);
    if (excluded.contains(entry.Key())) continue;
    if (HasTimeline(entry)) {
      const QDate timeline = Day(entry.timeline);
      if (timeline > date) continue;
      // The day is about to be calculated afresh, so its stored results are removed. The selection
      // therefore changes data and is no mere query.
      if (timeline == date) data_.ClearSimulationResults(day, entry.idStudy, entry.execuNo);
    }
    dayList << text;
  }
  return dayList;
}

// Returns "-" when no execution has a timeline, or the list is empty.
QString TBatchSolver::EarliestTimelineDate(const QStringList& runList) {
  QString earliest = kNoTimeline;
  for (const QString& text : runList) {
    const RunEntry entry = RunEntry::Parse(text);
    if (!HasTimeline(entry)) continue;
    // The test for "-" comes first, so that text is never converted to a date.
    if (earliest == kNoTimeline || Day(entry.timeline) < Day(earliest)) earliest = entry.timeline;
  }
  return earliest;
}

// Adds the keys of executions whose timeline lies before the start day. SelectExecutionsForDay
// does not compare for that case itself and relies on the excluded list. A timeline equal to the
// start day is not excluded, and keys already in the list stay.
void TBatchSolver::ExcludeExecutionsBehindDate(const QString& startDay, const QStringList& runList,
                                               QStringList& excluded) {
  const QDate start = Day(startDay);
  for (const QString& text : runList) {
    const RunEntry entry = RunEntry::Parse(text);
    if (HasTimeline(entry) && Day(entry.timeline) < start) excluded << entry.Key();
  }
}

}  // namespace velcor::historical
