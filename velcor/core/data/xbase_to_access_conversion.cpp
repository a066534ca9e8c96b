/*
 * Copies the tables of an xBase folder into the Access database through the table objects of two
 * engines. CopyAll opens a transaction, empties the Access tables, runs the conversion steps and
 * commits at the end, so an exception from any step skips the commit. Most steps pass through
 * CopyRows, which appends, fills and posts one Access row per accepted xBase row; the calculation
 * types are split over two tables instead. KeepConvertedDbfFiles is separate and meant for after a
 * successful copy, as it renames the files the copy reads.
 */
#include "velcor/core/data/xbase_to_access_conversion.h"

#include <QFile>
#include <QSet>
#include <stdexcept>

#include "platform/os/files.h"
#include "velcor/core/file_copy.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/folders.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/study_tables_transaction.h"

namespace velcor::core {
namespace {

using tables::TDBBaseTable;

// Number of cable slots laid side by side in one xBase calculation row; ConvertCalctypes numbers
// them from 1.
constexpr int kCalctypeCableSlots = 45;

// Turns a missing table object into an exception that names the table, so callers can use the
// reference without a null check. The table text serves that message alone and plays no part in
// the lookup.
TDBBaseTable& Object(const tables::TDBBaseEngine& engine, const void* field, const char* table) {
  TDBBaseTable* object = engine.TableObject(field);
  if (!object) throw std::runtime_error(std::string("The conversion has no object for table ") + table);
  return *object;
}

// What a converted row never takes from the xBase row: its tags (cleared),
// the writer stamps and laying lengths the Access rows keep of their own.
const QSet<QString>& NotCopied() {
  static const QSet<QString> names{QStringLiteral("TAG"),        QStringLiteral("TAG2"),
                                   QStringLiteral("USERID"),     QStringLiteral("ALTERED_ON"),
                                   QStringLiteral("LAYLENG1")};
  return names;
}

// The study columns that a converted study row leaves to the Access defaults.
const QSet<QString>& StudyColumnsNotCopied() {
  // The three heat-source columns in this list are not left at their defaults after all:
  // ConvertStudyHeaders sets them to 0 once the other columns are copied.
  static const QSet<QString> names{
      QStringLiteral("HEATSOURCE_INSULATION_FLAG"), QStringLiteral("INSUDIAM_HEATSOURCE"),
      QStringLiteral("THRESIS_HEATSOURCE"),         QStringLiteral("UPDUCTFLAG"),
      QStringLiteral("USE_PRIM_LOSFACT"),           QStringLiteral("USE_PRIMLOAD"),
      QStringLiteral("PRIMARYONLY"),                QStringLiteral("PEXAL_COMPATIBLE"),
      QStringLiteral("PEXAL_TIMELINE_DATE"),        QStringLiteral("AUTOREFCIRCUITFLAG"),
      QStringLiteral("POWERFACTOR"),                QStringLiteral("LAGGING_LEADING_FLAG"),
      QStringLiteral("OPTMZ_FLAG"),                 QStringLiteral("GENER_FLAG")};
  return names;
}

// A column counts when the table has a catalogue, the catalogue lists the column and the table
// itself stores it. Testing the catalogue first keeps a table without one from being dereferenced.
bool Stores(const TDBBaseTable& table, const QString& column) {
  return table.Catalogue() && table.Catalogue()->Find(column) && table.Stores(column);
}

// Every column both objects store, but those named; tags cleared.
void CopyColumns(const TDBBaseTable& from, TDBBaseTable& to, const QSet<QString>& skipped = {}) {
  // The target's catalogue drives the loop, so an xBase column that Access lacks is dropped
  // silently, and an Access column that xBase lacks keeps the value it got from Append.
  for (const tables::Column& column : to.Catalogue()->Columns()) {
    if (NotCopied().contains(column.name) || skipped.contains(column.name)) continue;
    if (!Stores(to, column.name) || !Stores(from, column.name)) continue;
    to.SetColumnValue(column.name, from.GetColumnValue(column.name));
  }
  for (const QString& tag : {QStringLiteral("TAG"), QStringLiteral("TAG2")})
    if (Stores(to, tag)) to.SetColumnValue(tag, false);
}

// A row the database refuses stops the copy.
void PostOrThrow(TDBBaseTable& table) {
  // The exception carries the table's own error text and, during CopyAll, leaves before the
  // commit.
  if (!table.Post()) throw std::runtime_error(table.GetLastError().toStdString());
}

// Appends one Access row per xBase row that `take` accepts.
void CopyRows(TDBBaseTable& from, TDBBaseTable& to, const std::function<bool(const TDBBaseTable&)>& take,
              const std::function<void(const TDBBaseTable&, TDBBaseTable&)>& fill) {
  // An empty take function accepts every row. The loop moves the source table's own cursor, so
  // fill and take must read the current row and not move it.
  for (from.First(); !from.Eof(); from.MoveBy(1)) {
    if (take && !take(from)) continue;
    to.Append();
    fill(from, to);
    PostOrThrow(to);
  }
}

void CopyAllRows(TDBBaseTable& from, TDBBaseTable& to, const QSet<QString>& skipped = {}) {
  CopyRows(from, to, {}, [&skipped](const TDBBaseTable& f, TDBBaseTable& t) { CopyColumns(f, t, skipped); });
}

QString Text(const TDBBaseTable& row, const QString& column) { return row.GetColumnValue(column).toString(); }
int Integer(const TDBBaseTable& row, const QString& column) { return row.GetColumnValue(column).toInt(); }

QString ExecutionKey(const TDBBaseTable& row) {
  return Text(row, QStringLiteral("IDSTUDY")).trimmed() + QString::number(Integer(row, QStringLiteral("EXECUNO")));
}

// Accepts the first row of each key only.
std::function<bool(const TDBBaseTable&)> FirstOfEachKey(QSet<QString>& seen,
                                                        QString (*key)(const TDBBaseTable&)) {
  // The returned test holds a reference to the caller's set, which must live as long as the copy
  // runs. Table order decides which duplicate survives: the first one met.
  return [&seen, key](const TDBBaseTable& row) {
    const QString k = key(row);
    if (seen.contains(k)) return false;
    seen.insert(k);
    return true;
  };
}

// An xBase table read for the copy, opened for it when the main window
// keeps it closed.
class OpenForCopy {
 public:
  // Remembers whether the table was closed on arrival, so that a table somebody else had open
  // stays open afterwards.
  explicit OpenForCopy(TDBBaseTable& table) : table_(table), opened_(!table.Active()) {
    if (opened_) table_.Open();
  }
  // Active is asked again because the table may have been closed during the copy.
  ~OpenForCopy() {
    if (opened_ && table_.Active()) table_.Close();
  }
  OpenForCopy(const OpenForCopy&) = delete;
  OpenForCopy& operator=(const OpenForCopy&) = delete;

 private:
  TDBBaseTable& table_;
  bool opened_;
};

}  // namespace

TXBaseToAccessCopy::TXBaseToAccessCopy(tables::TDBBaseEngine& xbase, tables::TDBBaseEngine& access,
                                       const QString& programFolder)
    : xbase_(xbase), access_(access), programFolder_(AddTrailingBackslash(programFolder)) {}

// Both callbacks are optional. The title is padded to 80 characters, and StepDone is not called
// for a step that throws.
void TXBaseToAccessCopy::Step(const char* title, const std::function<void()>& work) {
  if (StepStarted) StepStarted(LeftJustify(QString::fromLatin1(title), 80));
  work();
  if (StepDone) StepDone();
}

// Settings are converted when the marker file is absent, and cable filters when the Access filter
// table has no rows. EmptyAccessTables leaves both tables alone, which is what gives the filter
// test its meaning: filters already in Access survive a repeated conversion.
void TXBaseToAccessCopy::CopyAll() {
  tables::StudyTablesTransaction transaction(access_);
  EmptyAccessTables();
  if (!FileExists(programFolder_ + QStringLiteral("settings.done"))) ConvertSettings();
  TDBBaseTable& filters = Object(access_, access_.CableFilter, "CABFLTR");
  filters.First();
  if (filters.Eof()) ConvertCableFilters();
  ConvertCables();
  ConvertDuctbanks();
  ConvertHeatSources();
  ConvertLoads();
  ConvertStudies();
  transaction.Commit();
}

void TXBaseToAccessCopy::EmptyAccessTables() {
  // The casts give the differently typed engine fields one common type for the list. A data table
  // added to the conversion belongs here too, or a second run would append its rows to those of
  // the first.
  const tables::TDBBaseEngine& e = access_;
  for (const void* field : {static_cast<const void*>(e.Cables), static_cast<const void*>(e.Ductbank),
                            static_cast<const void*>(e.LoadWin), static_cast<const void*>(e.DayWin),
                            static_cast<const void*>(e.ShapeWin), static_cast<const void*>(e.HeatSource),
                            static_cast<const void*>(e.Study), static_cast<const void*>(e.Alsss),
                            static_cast<const void*>(e.Calctype), static_cast<const void*>(e.CablesInstallation),
                            static_cast<const void*>(e.Transien), static_cast<const void*>(e.StudCab),
                            static_cast<const void*>(e.MultipleLayerInstallation)})
    Object(e, field, "of the Access database").DeleteAll();
}

// Unlike the other steps this one edits the first Access row instead of appending, and takes over
// four columns by name. The short-circuit duration does not come from xBase but is set to 0.1.
void TXBaseToAccessCopy::ConvertSettings() {
  Step("Convert SETTINGS database", [this] {
    TDBBaseTable& from = Object(xbase_, xbase_.Settings, "SETTINGS");
    TDBBaseTable& to = Object(access_, access_.Settings, "SETTINGS");
    OpenForCopy open(from);
    from.First();
    to.First();
    to.Edit();
    for (const QString& column :
         {QStringLiteral("UNITS"), QStringLiteral("F"), QStringLiteral("CABLERESIS"), QStringLiteral("DUCTFILL")})
      to.SetColumnValue(column, from.GetColumnValue(column));
    to.SetColumnValue(QStringLiteral("SHORTCIRCUIT_DURATION"), 0.1);
    PostOrThrow(to);
    // Opening for writing creates the marker that CopyAll looks for. It comes after the post, so a
    // refused row leaves no marker and the next run converts the settings again.
    QFile(programFolder_ + QStringLiteral("Settings.Done")).open(QIODevice::WriteOnly);
  });
}

void TXBaseToAccessCopy::ConvertCableFilters() {
  Step("Convert CABLE FILTER database", [this] {
    TDBBaseTable& from = Object(xbase_, xbase_.CableFilter, "CABFLTR");
    OpenForCopy open(from);
    CopyAllRows(from, Object(access_, access_.CableFilter, "CABFLTR"));
  });
}

void TXBaseToAccessCopy::ConvertCables() {
  Step("Convert CABLE database",
       [this] { CopyAllRows(Object(xbase_, xbase_.Cables, "CABLES"), Object(access_, access_.Cables, "CABLES")); });
}

void TXBaseToAccessCopy::ConvertDuctbanks() {
  Step("Convert DUCTBANK database", [this] {
    CopyAllRows(Object(xbase_, xbase_.Ductbank, "DUCTLIB"), Object(access_, access_.Ductbank, "DUCTLIB"));
  });
}

void TXBaseToAccessCopy::ConvertHeatSources() {
  Step("Convert HEAT SOURCE database", [this] {
    CopyAllRows(Object(xbase_, xbase_.HeatSource, "HEATLIB"), Object(access_, access_.HeatSource, "HEATSRCLIB"));
  });
}

// Day portions and shapes report as steps of their own, so this call shows three steps in all.
void TXBaseToAccessCopy::ConvertLoads() {
  ConvertDayPortions();
  ConvertShapes();
  Step("Convert LOAD database", [this] {
    CopyAllRows(Object(xbase_, xbase_.LoadWin, "LOADWIN"), Object(access_, access_.LoadWin, "LOADWIN"));
  });
}

void TXBaseToAccessCopy::ConvertDayPortions() {
  Step("Convert DAYWIN database", [this] {
    CopyAllRows(Object(xbase_, xbase_.DayWin, "DAYWIN"), Object(access_, access_.DayWin, "DAYWIN"));
  });
}

void TXBaseToAccessCopy::ConvertShapes() {
  Step("Convert SHAPE database", [this] {
    CopyAllRows(Object(xbase_, xbase_.ShapeWin, "SHAPEWIN"), Object(access_, access_.ShapeWin, "SHAPEWIN"));
  });
}

// The five study copies run inside one step; their methods report no progress themselves.
void TXBaseToAccessCopy::ConvertStudies() {
  Step("Convert STUDIES databases", [this] {
    ConvertStudyHeaders();
    ConvertCalctypes();
    ConvertAlsss();
    ConvertTransients();
    ConvertStudyCables();
  });
}

void TXBaseToAccessCopy::ConvertStudyHeaders() {
  CopyRows(
      Object(xbase_, xbase_.Study, "STUDYHED"), Object(access_, access_.Study, "STUDYHED"),
      [](const TDBBaseTable& row) {
        // A row is dropped when its study id is blank and its execution number is 0 as well; a
        // blank id with number 4 is still copied.
        return !Text(row, QStringLiteral("IDSTUDY")).trimmed().isEmpty() || Integer(row, QStringLiteral("EXECUNO")) != 0;
      },
      [](const TDBBaseTable& from, TDBBaseTable& to) {
        CopyColumns(from, to, StudyColumnsNotCopied());
        for (const QString& column : {QStringLiteral("HEATSOURCE_INSULATION_FLAG"),
                                      QStringLiteral("INSUDIAM_HEATSOURCE"), QStringLiteral("THRESIS_HEATSOURCE")})
          to.SetColumnValue(column, 0);
      });
}

// Splits each xBase row into one CALCTYPE row and one CABLES_INST row per used cable slot.
// CopyRows does not fit because it writes a single target. A repeated execution is skipped
// together with its cables.
void TXBaseToAccessCopy::ConvertCalctypes() {
  TDBBaseTable& from = Object(xbase_, xbase_.Calctype, "CALCTYPE");
  TDBBaseTable& to = Object(access_, access_.Calctype, "CALCTYPE");
  TDBBaseTable& cables = Object(access_, access_.CablesInstallation, "CABLES_INST");
  QSet<QString> seen;
  const auto take = FirstOfEachKey(seen, &ExecutionKey);
  for (from.First(); !from.Eof(); from.MoveBy(1)) {
    if (!take(from)) continue;
    const QString idStudy = Text(from, QStringLiteral("IDSTUDY"));
    const int execuNo = Integer(from, QStringLiteral("EXECUNO"));
    to.Append();
    to.SetColumnValue(QStringLiteral("IDSTUDY"), idStudy);
    to.SetColumnValue(QStringLiteral("EXECUNO"), execuNo);
    to.SetColumnValue(QStringLiteral("TAG"), false);
    PostOrThrow(to);
    // The cable slots of the row, up to the first empty one.
    for (int n = 1; n <= kCalctypeCableSlots; ++n) {
      // Builds the column name from a prefix and the slot number, so the same prefix reads a
      // different cable on each pass.
      auto slot = [&from, n](const char* prefix) { return from.GetColumnValue(tables::FamilyColumnName(prefix, n)); };
      const int circuit = slot("CIRCUIT").toInt();
      // An empty value also converts to 0. Circuits 1, 1, 2, 0, 3 therefore give three cable rows,
      // and the slot after the gap is not read.
      if (circuit == 0) break;
      const QString layout = slot("LAYOUT").toString();
      cables.Append();
      cables.SetColumnValue(QStringLiteral("IDSTUDY"), idStudy);
      cables.SetColumnValue(QStringLiteral("EXECUNO"), execuNo);
      cables.SetColumnValue(QStringLiteral("CABINDEX"), n);
      cables.SetColumnValue(QStringLiteral("FEEDERID"), slot("FEEDID"));
      cables.SetColumnValue(QStringLiteral("CIRCUIT"), circuit);
      // These columns have the same name in both tables; FEEDID and LOADFAC are handled apart
      // because Access calls them FEEDERID and LOADFACTOR.
      for (const char* column : {"PHASEID", "IDCAB", "XL", "YL", "AMPTEMP", "REFFRAC", "DUCTNO"})
        cables.SetColumnValue(QString::fromLatin1(column), slot(column));
      cables.SetColumnValue(QStringLiteral("LOADFACTOR"), slot("LOADFAC"));
      // The xBase text packs two values: its first two characters and the rest. "AB 1 2" becomes
      // layout "AB" and positions "1 2"; a text of two characters leaves the positions empty.
      cables.SetColumnValue(QStringLiteral("LAYOUT"), layout.left(2));
      cables.SetColumnValue(QStringLiteral("POSITIONS"), layout.mid(2).trimmed());
      // No slot column is read for the layer and label values, so every converted cable starts
      // with the same ones.
      cables.SetColumnValue(QStringLiteral("LAYERINDEXNO"), -1);
      cables.SetColumnValue(QStringLiteral("LABEL_X"), -1.0);
      cables.SetColumnValue(QStringLiteral("LABEL_Y"), -1.0);
      cables.SetColumnValue(QStringLiteral("LABEL_BGD_COLOR"), 0);
      cables.SetColumnValue(QStringLiteral("LABEL_FONT_COLOR"), 0);
      PostOrThrow(cables);
    }
  }
}

// Copies repeated rows too, whereas calculation types, transients and study cables keep the first
// row of each key.
void TXBaseToAccessCopy::ConvertAlsss() {
  CopyAllRows(Object(xbase_, xbase_.Alsss, "ALSSS"), Object(access_, access_.Alsss, "ALSSS"));
}

void TXBaseToAccessCopy::ConvertTransients() {
  QSet<QString> seen;
  CopyRows(Object(xbase_, xbase_.Transien, "TRANSIEN"), Object(access_, access_.Transien, "TRANSIEN"),
           FirstOfEachKey(seen, &ExecutionKey),
           [](const TDBBaseTable& f, TDBBaseTable& t) { CopyColumns(f, t); });
}

void TXBaseToAccessCopy::ConvertStudyCables() {
  // One execution can hold several cables, so the cable id joins the key: study "CITY", execution
  // 2 and cable "X7" give "CITY2|X7".
  const auto key = [](const TDBBaseTable& row) {
    return ExecutionKey(row) + u'|' + Text(row, QStringLiteral("IDCAB")).trimmed();
  };
  QSet<QString> seen;
  CopyRows(
      Object(xbase_, xbase_.StudCab, "STUDCAB"), Object(access_, access_.StudCab, "STUDCAB"),
      [&seen, &key](const TDBBaseTable& row) {
        // A row counts as blank when all three key columns are empty or 0; a single filled one is
        // enough to keep it.
        const bool blank = Text(row, QStringLiteral("IDSTUDY")).trimmed().isEmpty() &&
                           Text(row, QStringLiteral("IDCAB")).trimmed().isEmpty() &&
                           Integer(row, QStringLiteral("EXECUNO")) == 0;
        if (blank || seen.contains(key(row))) return false;
        seen.insert(key(row));
        return true;
      },
      [](const TDBBaseTable& f, TDBBaseTable& t) {
        // The lock columns stay out, so a record locked in xBase does not carry that lock into
        // Access.
        CopyColumns(f, t, {QStringLiteral("LOCKEDBY"), QStringLiteral("LOCKTSTAMP")});
      });
}

bool KeepConvertedDbfFiles(const QString& dataFolder) {
  const QString folder = AddTrailingBackslash(dataFolder);
  for (const char* name : {"studyhed.dbf", "alsss.dbf", "calctype.dbf", "transien.dbf", "cables.dbf", "loadwin.dbf",
                           "shapewin.dbf", "daywin.dbf", "undelete.dbf"}) {
    const QString file = folder + QString::fromLatin1(name);
    platform::os::RenameFile(file.toStdString(), (file + QStringLiteral(".v3")).toStdString());
  }
  bool copied = true;
  const QString studCab = folder + QStringLiteral("studcab.dbf");
  // An existing ".v3" file is kept as it is and counts as success, so a repeated call does not
  // replace the first copy.
  if (!FileExists(studCab + QStringLiteral(".v3")))
    copied = CopyFileWithOptions(studCab, studCab + QStringLiteral(".v3"), false, true, true, false);
  for (const char* name : {"heatlib.dbf", "ductlib.dbf"}) {
    const QString file = folder + QString::fromLatin1(name);
    // A missing heat-source or duct-bank file is passed over, and the outcome of these copies does
    // not reach the return value.
    if (FileExists(file)) CopyFileWithOptions(file, file + QStringLiteral(".v3"), false, true, true, false);
  }
  return copied;
}

}  // namespace velcor::core
