/*
 * Finds records by key or title through the table objects of whichever engine is in use, and tells
 * the caller whether a row was found. Each locate asks a callback for the engine, takes one of its
 * table objects and then either seeks or filters the xBase files or runs a SELECT with bound
 * values. A missing engine or a refused statement counts as not found. On xBase, a locate that
 * names an index order leaves that order active, and the ones that seek in the active order depend
 * on what was set before. Lookups by a ready-made index key work on xBase only.
 */
#include "velcor/tables/record_location.h"

#include <QtCore/QVariant>
#include <initializer_list>
#include <utility>

#include "platform/sql/sql_error.h"
#include "velcor/core/fixed_width.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/xbase_literal.h"

namespace velcor::tables {
namespace {

using Binding = std::pair<const char*, QVariant>;

// The width of a shape title in its xBase title index.
constexpr int kShapeTitleWidth = 60;
// Seek in whatever order the table has active.
constexpr int kActiveOrder = -1;

// A missing table object is a miss. The order set here stays active after the seek, which matters
// to later calls that pass kActiveOrder.
bool SeekInOrder(TDBBaseTable* table, int order, const QString& key) {
  if (!table) return false;
  if (order != kActiveOrder) table->SetOrder(order);
  return table->Seek(key);
}

bool LocateByFilter(TDBBaseTable* table, const QString& expression) {
  return table && table->LocateWithQuery(expression);
}

// A SELECT whose values travel as bound parameters; a statement the
// database refuses finds nothing.
bool SelectRows(TDBBaseTable* table, const QString& statement, std::initializer_list<Binding> bindings) {
  // The statement is set before its parameters are bound, and it replaces whatever the table
  // object was selecting. Only SqlError is caught; other exceptions reach the caller.
  if (!table) return false;
  try {
    table->SetSQL(statement);
    for (const Binding& binding : bindings) table->BindSQLParameter(QString::fromLatin1(binding.first), binding.second);
    return table->ExecSQLFindsRows();
  } catch (const platform::sql::SqlError&) {
    // The caller cannot tell a refused statement from one that matched no row.
    return false;
  }
}

// The three ways of the engines: seeks and filters on the xBase files, and
// the SELECTs of the Access database and of the server, which differ in a
// few statements. The engine's kind is read here and nowhere else.
enum class Way { Index, AccessSql, ServerSql };

// Any kind other than xBase and Access is treated as the server, so a new engine kind would get
// the server's statements until it has its own case.
Way WayOf(const TDBBaseEngine& engine) {
  switch (engine.GetKind()) {
    case XBaseKind: return Way::Index;
    case AccessKind: return Way::AccessSql;
    default: return Way::ServerSql;
  }
}

// Pads the key with blanks to the fixed key width before making it a literal, so callers may pass
// it with or without its trailing blanks.
QString KeyLiteral(const QString& key) { return XBaseTextLiteral(core::LeftJustify(key, core::KeyWidth)); }

// For execution 2 the text is IDSTUDY=, the padded key literal, then " and EXECUNO=2". The number
// is written bare because EXECUNO is compared as a number.
QString ExecutionFilter(const QString& idStudy, int execuNo) {
  return QStringLiteral("IDSTUDY=") + KeyLiteral(idStudy) + QStringLiteral(" and EXECUNO=") +
         QString::number(execuNo);
}

QString StudyCableFilter(const QString& idStudy, int execuNo, const QString& idCab) {
  return ExecutionFilter(idStudy, execuNo) + QStringLiteral(" and IDCAB=") + KeyLiteral(idCab);
}

// Cuts blanks at the end only, where trimmed() would also cut leading ones: a key of one blank,
// "A1" and two blanks keeps its first blank. It works on its own copy of the text.
QString WithoutTrailingBlanks(QString text) {
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  return text;
}

// After a missed title seek: the first row, in the active order, whose
// trimmed TITLE equals the trimmed title exactly.
bool ScanForTitle(TDBBaseTable* table, const QString& title) {
  // Letter case counts in this comparison, although the seek before it used the upper-cased title.
  // The scan moves the table's current row, and a miss leaves it at the end.
  const QString wanted = title.trimmed();
  for (table->First(); !table->Eof(); table->MoveBy(1))
    if (table->GetFieldAsString(QStringLiteral("TITLE")).trimmed() == wanted) return true;
  return false;
}

// The load and heat-source titles: xBase seeks the upper-cased title in its
// title index and scans behind a miss; Access compares the trimmed title,
// the server without regard to letter case.
// The library tables that have historical-load twins are selected from the
// table their object serves at the time, so a locate follows the object.
QString ServedTableName(const TDBBaseTable* table, const char* plainName) {
  // The plain name serves when there is no table object or the object reports no name.
  const QString name = table ? table->GetTableName() : QString();
  return name.isEmpty() ? QString::fromLatin1(plainName) : name;
}

// The table name is joined into the statement because SQL cannot bind one; only the title travels
// as a parameter. For " Winter " Access is given "Winter", while the server is given "WINTER" to
// compare with the upper-cased column.
bool LocateLibraryTitle(TDBBaseTable* table, Way way, int order, const char* plainName, const QString& title) {
  // The scan runs only when the seek fails, and it goes through the table in the title order the
  // seek has just activated.
  if (way == Way::Index) return SeekInOrder(table, order, title.toUpper()) || ScanForTitle(table, title);
  const QString tableName = ServedTableName(table, plainName);
  if (way == Way::AccessSql)
    return SelectRows(table, QStringLiteral("Select * from ") + tableName + QStringLiteral(" WHERE TITLE=:TITLE"),
                      {{"TITLE", title.trimmed()}});
  return SelectRows(table, QStringLiteral("Select * from ") + tableName + QStringLiteral(" WHERE UPPER(TITLE)=:TITLE"),
                    {{"TITLE", title.trimmed().toUpper()}});
}

}  // namespace

// Keeps the callback rather than an engine pointer, so a change of engine takes effect at the next
// locate. The callback may return null, which makes the locate fail, but it must not itself be
// empty, because calling an empty std::function throws.
TRecordLocation::TRecordLocation(std::function<TDBBaseEngine*()> currentEngine)
    : currentEngine_(std::move(currentEngine)) {}

TRecordLocation::~TRecordLocation() = default;

// Each locate reads the engine in use, takes its table object and runs the
// backend's form; `engine` and `table` are named alike in all of them.
static QString SelectFrom(const TDBBaseTable* table, const char* plainName, const char* condition) {
  // The condition follows the table name directly, so it has to begin with a blank: "LOADWIN" and
  // " WHERE KEYLOAD=:KEYLOAD" join into a valid statement.
  return QStringLiteral("Select * from ") + ServedTableName(table, plainName) + QString::fromLatin1(condition);
}

// Declares engine, table and way in the calling function and returns false from it when there is
// no engine. It therefore belongs at the top of a function returning bool, once per function.
// Field is the name of an engine member.
#define VELCOR_LOCATE_ON(Field)                              \
  TDBBaseEngine* engine = currentEngine_();                  \
  if (!engine) return false;                                 \
  TDBBaseTable* table = engine->TableObject(engine->Field);       \
  const Way way = WayOf(*engine);

// On xBase the cable table must already have its key order active, since none is set here. The key
// is sought exactly as passed, and a seek matches prefixes, so an unpadded key can stop at a
// longer one.
bool TRecordLocation::LocateCable(const QString& idCab) {
  VELCOR_LOCATE_ON(Cables)
  if (way == Way::Index) return SeekInOrder(table, kActiveOrder, idCab);
  return SelectRows(table, QStringLiteral("Select * from CABLES WHERE IDCAB=:IDCAB"), {{"IDCAB", idCab.trimmed()}});
}

// Searches by cable alone, in any study and execution. The SELECT can return several rows and
// gives them no order, so use LocateStudyCable when one particular execution is meant.
bool TRecordLocation::LocateStudyCableByKey(const QString& idCab) {
  VELCOR_LOCATE_ON(StudCab)
  if (way == Way::Index) return SeekInOrder(table, NtxOrders.StudyCableKey, idCab);
  return SelectRows(table, QStringLiteral("Select * from STUDCAB WHERE IDCAB=:IDCAB"), {{"IDCAB", idCab.trimmed()}});
}

// Sorting by EXECUNO puts the study's lowest execution number first on Access. On the server this
// returns false without running a statement.
bool TRecordLocation::LocateStudy(const QString& idStudy) {
  VELCOR_LOCATE_ON(Study)
  if (way == Way::Index) return SeekInOrder(table, NtxOrders.StudyKey, idStudy);
  if (way != Way::AccessSql) return false;
  // The key comes padded to the xBase key width; the database holds it without the blanks.
  return SelectRows(table, QStringLiteral("Select * from STUDYHED WHERE IDSTUDY=:IDSTUDY ORDER BY IDSTUDY,EXECUNO"),
                    {{"IDSTUDY", WithoutTrailingBlanks(idStudy)}});
}

// Tests study and execution together, so at most the rows of one execution match. The xBase form
// is a filter expression and leaves the choice of index order alone.
bool TRecordLocation::LocateStudyExecution(const QString& idStudy, int execuNo) {
  VELCOR_LOCATE_ON(Study)
  if (way == Way::Index) return LocateByFilter(table, ExecutionFilter(idStudy, execuNo));
  return SelectRows(table, QStringLiteral("Select * from STUDYHED WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"),
                    {{"IDSTUDY", idStudy}, {"EXECUNO", execuNo}});
}

// Several studies may share one duct bank, and the SELECT sets no order among them, so a hit shows
// that the duct bank is in use rather than pointing to a particular study.
bool TRecordLocation::LocateStudyByDuctbank(const QString& ductbankId) {
  VELCOR_LOCATE_ON(Study)
  if (way == Way::Index) return SeekInOrder(table, NtxOrders.StudyDuctbank, ductbankId);
  return SelectRows(table, QStringLiteral("Select * from STUDYHED WHERE DUCTBANKID=:DUCTBANKID"),
                    {{"DUCTBANKID", ductbankId.trimmed()}});
}

// Written out without the macro because the table object depends on the engine. On Access the row
// found belongs to the CablesInstallation object, so after a hit the caller must read from there
// and not from Calctype.
bool TRecordLocation::LocateCalcType(const QString& idStudy, int execuNo) {
  TDBBaseEngine* engine = currentEngine_();
  if (!engine) return false;
  switch (WayOf(*engine)) {
    case Way::Index: return LocateByFilter(engine->TableObject(engine->Calctype), ExecutionFilter(idStudy, execuNo));
    case Way::AccessSql:
      // The Access database keeps an execution's cables in CABLES_INST.
      return SelectRows(engine->TableObject(engine->CablesInstallation),
                        QStringLiteral("Select * from CABLES_INST WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"),
                        {{"IDSTUDY", WithoutTrailingBlanks(idStudy)}, {"EXECUNO", execuNo}});
    case Way::ServerSql:
      return SelectRows(engine->TableObject(engine->Calctype),
                        QStringLiteral("Select * from CALCTYPE WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"),
                        {{"IDSTUDY", idStudy.trimmed()}, {"EXECUNO", execuNo}});
  }
  // Each of the three ways returns above; this only gives the function a value on its last path.
  return false;
}

// The key is a ready-made index key, which has no counterpart in the SELECTs, so the SQL engines
// report a miss. The table's active order has to be the one the key was built for.
bool TRecordLocation::LocateCalcTypeByKey(const QString& key) {
  VELCOR_LOCATE_ON(Calctype)
  return way == Way::Index && SeekInOrder(table, kActiveOrder, key);
}

// Identifies one cable in one execution by all three columns. The two forms treat blanks in
// opposite ways: the filter pads both keys to the xBase width, while the SELECT drops their
// trailing blanks.
bool TRecordLocation::LocateStudyCable(const QString& idStudy, int execuNo, const QString& idCab) {
  VELCOR_LOCATE_ON(StudCab)
  if (way == Way::Index) return LocateByFilter(table, StudyCableFilter(idStudy, execuNo, idCab));
  return SelectRows(table,
                    QStringLiteral("Select * from STUDCAB WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO AND IDCAB=:IDCAB"),
                    {{"IDSTUDY", WithoutTrailingBlanks(idStudy)}, {"EXECUNO", execuNo}, {"IDCAB", idCab.trimmed()}});
}

// Unlike the calculation type, spacing and transient lookups by key, this one activates its own
// order first, so it does not depend on earlier calls. It finds nothing on the SQL engines.
bool TRecordLocation::LocateStudyCableByCompositeKey(const QString& key) {
  VELCOR_LOCATE_ON(StudCab)
  return way == Way::Index && SeekInOrder(table, NtxOrders.StudyCable, key);
}

// Uses the same three-column key as LocateStudyCable, on the ALSSS table, so a change to how those
// keys are padded or trimmed belongs in both.
bool TRecordLocation::LocateSpacing(const QString& idStudy, int execuNo, const QString& idCab) {
  VELCOR_LOCATE_ON(Alsss)
  if (way == Way::Index) return LocateByFilter(table, StudyCableFilter(idStudy, execuNo, idCab));
  return SelectRows(table,
                    QStringLiteral("Select * from ALSSS WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO AND IDCAB=:IDCAB"),
                    {{"IDSTUDY", WithoutTrailingBlanks(idStudy)}, {"EXECUNO", execuNo}, {"IDCAB", idCab.trimmed()}});
}

// Index only, and in the order already active on the ALSSS table.
bool TRecordLocation::LocateSpacingByKey(const QString& key) {
  VELCOR_LOCATE_ON(Alsss)
  return way == Way::Index && SeekInOrder(table, kActiveOrder, key);
}

// The server is turned away before any statement runs, so there a false result says nothing about
// stored transient rows.
bool TRecordLocation::LocateTransient(const QString& idStudy, int execuNo) {
  VELCOR_LOCATE_ON(Transien)
  if (way == Way::Index) return LocateByFilter(table, ExecutionFilter(idStudy, execuNo));
  if (way != Way::AccessSql) return false;
  return SelectRows(table, QStringLiteral("Select * from TRANSIEN WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"),
                    {{"IDSTUDY", WithoutTrailingBlanks(idStudy)}, {"EXECUNO", execuNo}});
}

// Index only, and in the order already active on the TRANSIEN table.
bool TRecordLocation::LocateTransientByKey(const QString& key) {
  VELCOR_LOCATE_ON(Transien)
  return way == Way::Index && SeekInOrder(table, kActiveOrder, key);
}

bool TRecordLocation::LocateLoad(const QString& keyLoad) {
  VELCOR_LOCATE_ON(LoadWin)
  if (way == Way::Index) return SeekInOrder(table, NtxOrders.LoadKey, keyLoad);
  // Load keys compare in any letter case, as the xBase index does: callers look
  // them up upper-cased, and a key may be stored in lower case.
  return SelectRows(table, SelectFrom(table, "LOADWIN", " WHERE UPPER(KEYLOAD)=:KEYLOAD"),
                    {{"KEYLOAD", keyLoad.trimmed().toUpper()}});
}

bool TRecordLocation::LocateLoadByTitle(const QString& title) {
  VELCOR_LOCATE_ON(LoadWin)
  return LocateLibraryTitle(table, way, NtxOrders.LoadTitle, "LOADWIN", title);
}

// The SELECT holds only this load's rows, sorted by ORDER_NO. The xBase seek merely stops at the
// first of them without limiting the table, so a caller stepping on must check KEYLOAD itself.
bool TRecordLocation::LocateDayPortionsOfLoad(const QString& keyLoad) {
  VELCOR_LOCATE_ON(DayWin)
  if (way == Way::Index) return SeekInOrder(table, NtxOrders.DayLoad, keyLoad);
  return SelectRows(table, SelectFrom(table, "DAYWIN", " WHERE UPPER(KEYLOAD)=:KEYLOAD ORDER BY ORDER_NO"),
                    {{"KEYLOAD", keyLoad.trimmed().toUpper()}});
}

// One shape can serve several loads, so more than one row may match, and the SELECT does not sort
// them.
bool TRecordLocation::LocateDayPortionsOfShape(const QString& keyShape) {
  VELCOR_LOCATE_ON(DayWin)
  if (way == Way::Index) return SeekInOrder(table, NtxOrders.DayShape, keyShape);
  return SelectRows(table, SelectFrom(table, "DAYWIN", " WHERE KEYSHAPE=:KEYSHAPE"),
                    {{"KEYSHAPE", keyShape.trimmed()}});
}

bool TRecordLocation::LocateDayPortion(const QString& keyLoad, const QString& keyShape) {
  VELCOR_LOCATE_ON(DayWin)
  if (way == Way::Index)
    return LocateByFilter(table, QStringLiteral("KEYLOAD=") + KeyLiteral(keyLoad) + QStringLiteral(" and KEYSHAPE=") +
                                     KeyLiteral(keyShape));
  // The SQL engines answer the same question with a SELECT on both keys.
  return SelectRows(table, SelectFrom(table, "DAYWIN", " WHERE KEYLOAD=:KEYLOAD AND KEYSHAPE=:KEYSHAPE"),
                    {{"KEYLOAD", keyLoad.trimmed()}, {"KEYSHAPE", keyShape.trimmed()}});
}

bool TRecordLocation::LocateShape(const QString& keyShape) {
  VELCOR_LOCATE_ON(ShapeWin)
  if (way == Way::Index) return SeekInOrder(table, NtxOrders.ShapeKey, keyShape);
  return SelectRows(table, SelectFrom(table, "SHAPEWIN", " WHERE KEYSHAPE=:KEYSHAPE"),
                    {{"KEYSHAPE", keyShape.trimmed()}});
}

// The seek key is upper-cased and padded to the 60 characters of the title index. For SQL the
// title is cut to 60 first and trimmed afterwards, so leading blanks use up part of the width:
// three blanks before a 60-character title leave its first 57 characters.
bool TRecordLocation::LocateShapeByTitle(const QString& title) {
  VELCOR_LOCATE_ON(ShapeWin)
  if (way == Way::Index)
    return SeekInOrder(table, NtxOrders.ShapeTitle, core::LeftJustify(title.toUpper(), kShapeTitleWidth));
  return SelectRows(table, SelectFrom(table, "SHAPEWIN", " WHERE TITLE=:TITLE"),
                    {{"TITLE", title.left(kShapeTitleWidth).trimmed()}});
}

bool TRecordLocation::LocateDuctbank(const QString& ductbankId) {
  VELCOR_LOCATE_ON(Ductbank)
  if (way == Way::Index) return SeekInOrder(table, NtxOrders.DuctbankKey, ductbankId);
  return SelectRows(table, QStringLiteral("Select * from DUCTLIB WHERE DUCTBANKID=:DUCTBANKID"),
                    {{"DUCTBANKID", ductbankId.trimmed()}});
}

// The title is held in the DUCTBANK column; DUCTBANKID is the key that LocateDuctbank searches.
bool TRecordLocation::LocateDuctbankByTitle(const QString& title) {
  VELCOR_LOCATE_ON(Ductbank)
  if (way == Way::Index) return SeekInOrder(table, NtxOrders.DuctbankTitle, title);
  return SelectRows(table, QStringLiteral("Select * from DUCTLIB WHERE DUCTBANK=:DUCTBANK"),
                    {{"DUCTBANK", title.trimmed()}});
}

bool TRecordLocation::LocateHeatSource(const QString& heatSourceId) {
  VELCOR_LOCATE_ON(HeatSource)
  if (way == Way::Index) return SeekInOrder(table, NtxOrders.HeatSourceKey, heatSourceId);
  if (way == Way::AccessSql)
    return SelectRows(table, QStringLiteral("Select * from HEATSRCLIB WHERE HEATSRC_ID=:HEATSRC_ID"),
                      {{"HEATSRC_ID", heatSourceId.trimmed()}});
  return SelectRows(table, QStringLiteral("Select * from HEATSRCLIB WHERE UPPER(HEATSRC_ID)=:HEATSRC_ID"),
                    {{"HEATSRC_ID", heatSourceId.trimmed()}});
}

// Shares the title search of the loads, so on xBase a title that is not there costs a pass over
// the whole table.
bool TRecordLocation::LocateHeatSourceByTitle(const QString& title) {
  VELCOR_LOCATE_ON(HeatSource)
  return LocateLibraryTitle(table, way, NtxOrders.HeatSourceTitle, "HEATSRCLIB", title);
}

#undef VELCOR_LOCATE_ON

}  // namespace velcor::tables
