// The imports of a simulated day's result files and its initial-run values.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <memory>

#include "velcor/core/delimited_lists.h"
#include "velcor/core/short_date_format.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_result_tables.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/oracle_sessions.h"

namespace velcor::historical {
namespace {

// The rows of one file go in together: the table objects' commits wait
// while it is held, and the session's work is committed or undone at once.
class FileTransaction {
 public:
  // The hold state found on entry is read before commits are held, so a transaction opened inside
  // another hold can put back the outer state instead of releasing it.
  explicit FileTransaction(platform::sql::OracleSession& session) : session_(session), held_(tables::CommitsHeld()) {
    tables::HoldCommits(true);
  }
  // An early return or an exception arrives here with done_ still false. The rollback covers the
  // session's whole uncommitted work, including that of an outer holder.
  ~FileTransaction() {
    if (!done_) session_.Rollback();
    tables::HoldCommits(held_);
  }
  FileTransaction(const FileTransaction&) = delete;
  FileTransaction& operator=(const FileTransaction&) = delete;

  void Commit() {
    tables::HoldCommits(held_);
    // Under an outer hold the commit is left to whoever holds it; done_ is set all the same, so
    // the destructor does not undo the rows.
    if (!held_) session_.Commit();
    done_ = true;
  }

 private:
  platform::sql::OracleSession& session_;
  bool held_;
  bool done_ = false;
};

void OpenForReading(QFile& file) {
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    throw std::runtime_error("cannot read " + file.fileName().toStdString());
}

// The fields of one line, from 1, read as the columns they fill; a field
// that is missing or no value of its kind makes the line malformed.
class ResultLine {
 public:
  // The field count is checked once here, so the readers below may index without a check as long
  // as they stay within fieldsNeeded. Further fields are accepted.
  ResultLine(const QString& text, int number, int fieldsNeeded) : number_(number) {
    core::SplitQuotedToStringList(text, u',', fields_);
    if (fields_.size() < fieldsNeeded) Fail(QStringLiteral("%1 fields, %2 needed").arg(fields_.size()).arg(fieldsNeeded));
  }

  QString Text(int n) const { return fields_.at(n - 1); }
  int Integer(int n) const {
    bool ok = false;
    const int value = Text(n).trimmed().toInt(&ok);
    if (!ok) Fail(QStringLiteral("field %1 \"%2\" is no whole number").arg(n).arg(Text(n)));
    return value;
  }
  double Real(int n) const {
    bool ok = false;
    const double value = Text(n).trimmed().toDouble(&ok);
    if (!ok) Fail(QStringLiteral("field %1 \"%2\" is no number").arg(n).arg(Text(n)));
    return value;
  }
  QDateTime Day(int n) const {
    try {
      return DayStart(core::StrToDate(Text(n).trimmed()));
    } catch (const core::DateConversionError&) {
      Fail(QStringLiteral("field %1 \"%2\" is no date").arg(n).arg(Text(n)));
    }
  }

 private:
  [[noreturn]] void Fail(const QString& why) const {
    throw HistoricalImportError(QStringLiteral("line %1: %2").arg(number_).arg(why).toStdString());
  }

  QStringList fields_;
  int number_;
};

// The initial-run current or scaling factor of entry `number` (from 1).
double Number(const QString& text, int number, const char* what) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok)
    throw HistoricalImportError(
        QStringLiteral("line %1: the %2 \"%3\" is no number").arg(number).arg(QLatin1String(what), text).toStdString());
  return value;
}

}  // namespace

// False means that a row could not be posted; an unreadable file or a malformed line throws
// instead. Either way no row of the file is kept, and count stays 0 because it is set only after
// the commit.
bool TTovoPexalDataModule::ImportDayResults(const QString& fileName, int& count) {
  count = 0;
  QFile file(fileName);
  OpenForReading(file);
  QTextStream in(&file);
  auto& perDay = *Historical().PexalResultsPerLoadsPerCablesPerDay;
  FileTransaction transaction(MainSession);
  int stored = 0;
  for (int number = 1; !in.atEnd(); ++number) {
    const QString text = in.readLine();
    // The engine follows each row with an empty line.
    if (text.trimmed().isEmpty()) continue;
    const ResultLine line(text, number, 10);
    // Loads in their initiation run get no day results. Their lines still need ten fields, but the
    // values after the load id are not converted.
    if (InInitiationRun(line.Text(1))) continue;
    perDay.Append();
    perDay.SetLoadId(line.Text(1));
    perDay.SetReadDate(line.Day(2));
    perDay.SetIdStudy(line.Text(3));
    perDay.SetExecuNo(line.Integer(4));
    perDay.SetCabIndex(line.Integer(5));
    perDay.SetPhaseId(line.Text(6));
    perDay.SetPeakTemp(line.Real(7));
    perDay.SetPeakAmps(line.Real(8));
    perDay.SetTimeExceedNrTemp(line.Integer(9));
    perDay.SetTimeExceedEmTemp(line.Integer(10));
    if (!perDay.Post()) return false;
    ++stored;
  }
  transaction.Commit();
  count = stored;
  return true;
}

// Hourly rows are stored only for loads outside their initiation run, while each row, initiation
// loads included, gives a starting entry for lines and for the execution's initdata_run.txt. Those
// files are outside the transaction, so a rollback leaves them as written.
bool TTovoPexalDataModule::Import24hrResults(const QString& fileName, QStringList& initiationLoads,
                                             QStringList& lines) {
  initiationLoads.clear();
  lines.clear();
  QFile file(fileName);
  OpenForReading(file);
  QTextStream in(&file);
  auto& hourly = *Historical().Pexal24hrResults;
  FileTransaction transaction(MainSession);
  std::unique_ptr<QFile> initialData;
  QString previousStudy;
  QString previousExecution;
  for (int number = 1; !in.atEnd(); ++number) {
    const QString text = in.readLine();
    if (text.trimmed().isEmpty()) continue;
    const ResultLine line(text, number, 31);
    if (InInitiationRun(line.Text(1))) {
      if (!initiationLoads.contains(line.Text(1))) initiationLoads << line.Text(1);
    } else {
      hourly.Append();
      hourly.SetLoadId(line.Text(1));
      hourly.SetReadDate(line.Day(2));
      hourly.SetIdStudy(line.Text(3));
      hourly.SetExecuNo(line.Integer(4));
      hourly.SetCabIndex(line.Integer(5));
      hourly.SetPhaseId(line.Text(6));
      hourly.SetPeakTemp(line.Real(7));
      // The 31 fields are seven leading ones and 24 hourly values: hour 1 is field 8 and hour 24
      // is field 31.
      for (int hour = 1; hour <= 24; ++hour) hourly.SetT(hour, line.Real(7 + hour));
      if (!hourly.Post()) return false;
    }
    QStringList identity;
    for (int n = 1; n <= 6; ++n) identity << line.Text(n);
    // The last hour's value goes into the entry: leading fields L1,01/02/2020,S1,1,2,A with 65.5
    // in field 31 give L1,01/02/2020,S1,1,2,A,p,65.5,s. StoreInitialRunData reads load, study,
    // execution, cable and phase from these same positions.
    const QString entry = identity.join(u',') + QStringLiteral(",p,") + line.Text(31).trimmed() + QStringLiteral(",s");
    lines << entry;
    const QString study = line.Text(3).trimmed();
    const QString execution = line.Text(4).trimmed();
    // A change of study or execution closes the previous file and starts another, truncated. The
    // rows of one execution therefore have to stand together; coming back to it later would
    // overwrite its earlier entries.
    if (!initialData || study != previousStudy || execution != previousExecution) {
      initialData = std::make_unique<QFile>(RunFolder(study, line.Integer(4)) + QStringLiteral("initdata_run.txt"));
      if (!initialData->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error("cannot write " + initialData->fileName().toStdString());
      previousStudy = study;
      previousExecution = execution;
    }
    initialData->write((entry + u'\n').toUtf8());
  }
  transaction.Commit();
  return true;
}

// The three lists run in parallel, matched by position. The date stored is that of the day
// argument; field 2 of the line is not read.
bool TTovoPexalDataModule::StoreInitialRunData(const QString& day, const QStringList& lines, const QStringList& amps,
                                               const QStringList& factors) {
  auto& initial = *Historical().PexalInitialRunDataPerLoadsPerCablesPerDay;
  const QDateTime start = DayStart(core::StrToDate(day));
  for (int i = 0; i < lines.size(); ++i) {
    const ResultLine line(lines.at(i), i + 1, 6);
    initial.Append();
    initial.SetLoadId(line.Text(1));
    initial.SetReadDate(start);
    initial.SetIdStudy(line.Text(3));
    initial.SetExecuNo(line.Integer(4));
    initial.SetCabIndex(line.Integer(5));
    initial.SetPhaseId(line.Text(6));
    // value(i) gives an empty string when the list is shorter than lines, and Number refuses it,
    // so a missing current or factor throws instead of being stored as zero.
    initial.SetAmps(Number(amps.value(i), i + 1, "current"));
    initial.SetScalingFactor(Number(factors.value(i), i + 1, "scaling factor"));
    initial.Post();
  }
  return true;
}

}  // namespace velcor::historical
