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
  if (!table) return false;
  try {
    table->SetSQL(statement);
    for (const Binding& binding : bindings) table->BindSQLParameter(QString::fromLatin1(binding.first), binding.second);
    return table->ExecSQLFindsRows();
  } catch (const platform::sql::SqlError&) {
    return false;
  }
}

QString KeyLiteral(const QString& key) { return XBaseTextLiteral(core::LeftJustify(key, core::KeyWidth)); }

QString ExecutionFilter(const QString& idStudy, int execuNo) {
  return QStringLiteral("IDSTUDY=") + KeyLiteral(idStudy) + QStringLiteral(" and EXECUNO=") +
         QString::number(execuNo);
}

QString StudyCableFilter(const QString& idStudy, int execuNo, const QString& idCab) {
  return ExecutionFilter(idStudy, execuNo) + QStringLiteral(" and IDCAB=") + KeyLiteral(idCab);
}

QString WithoutTrailingBlanks(QString text) {
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  return text;
}

// After a missed title seek: the first row, in the active order, whose
// trimmed TITLE equals the trimmed title exactly.
bool ScanForTitle(TDBBaseTable* table, const QString& title) {
  const QString wanted = title.trimmed();
  for (table->First(); !table->Eof(); table->MoveBy(1))
    if (table->GetFieldAsString(QStringLiteral("TITLE")).trimmed() == wanted) return true;
  return false;
}

// The load and heat-source titles: xBase seeks the upper-cased title in its
// title index and scans behind a miss; Access compares the trimmed title,
// the server without regard to letter case.
bool LocateLibraryTitle(TDBBaseTable* table, int kind, int order, const QString& tableName, const QString& title) {
  if (kind == XBaseKind) return SeekInOrder(table, order, title.toUpper()) || ScanForTitle(table, title);
  if (kind == AccessKind)
    return SelectRows(table, QStringLiteral("Select * from ") + tableName + QStringLiteral(" WHERE TITLE=:TITLE"),
                      {{"TITLE", title.trimmed()}});
  return SelectRows(table, QStringLiteral("Select * from ") + tableName + QStringLiteral(" WHERE UPPER(TITLE)=:TITLE"),
                    {{"TITLE", title.trimmed().toUpper()}});
}

}  // namespace

TRecordLocation::TRecordLocation(std::function<TDBBaseEngine*()> currentEngine)
    : currentEngine_(std::move(currentEngine)) {}

TRecordLocation::~TRecordLocation() = default;

// Each locate reads the engine in use, takes its table object and runs the
// backend's form; `engine` and `table` are named alike in all of them.
#define VELCOR_LOCATE_ON(Field)                              \
  TDBBaseEngine* engine = currentEngine_();                  \
  if (!engine) return false;                                 \
  TDBBaseTable* table = engine->TableObject(engine->Field);       \
  const int kind = engine->GetKind();

bool TRecordLocation::LocateCable(const QString& idCab) {
  VELCOR_LOCATE_ON(Cables)
  if (kind == XBaseKind) return SeekInOrder(table, kActiveOrder, idCab);
  return SelectRows(table, QStringLiteral("Select * from CABLES WHERE IDCAB=:IDCAB"), {{"IDCAB", idCab.trimmed()}});
}

bool TRecordLocation::LocateStudyCableByKey(const QString& idCab) {
  VELCOR_LOCATE_ON(StudCab)
  if (kind == XBaseKind) return SeekInOrder(table, NtxOrders.StudyCableKey, idCab);
  return SelectRows(table, QStringLiteral("Select * from STUDCAB WHERE IDCAB=:IDCAB"), {{"IDCAB", idCab.trimmed()}});
}

bool TRecordLocation::LocateStudy(const QString& idStudy) {
  VELCOR_LOCATE_ON(Study)
  if (kind == XBaseKind) return SeekInOrder(table, NtxOrders.StudyKey, idStudy);
  if (kind != AccessKind) return false;
  return SelectRows(table, QStringLiteral("Select * from STUDYHED WHERE IDSTUDY=:IDSTUDY ORDER BY IDSTUDY,EXECUNO"),
                    {{"IDSTUDY", idStudy}});
}

bool TRecordLocation::LocateStudyExecution(const QString& idStudy, int execuNo) {
  VELCOR_LOCATE_ON(Study)
  if (kind == XBaseKind) return LocateByFilter(table, ExecutionFilter(idStudy, execuNo));
  return SelectRows(table, QStringLiteral("Select * from STUDYHED WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"),
                    {{"IDSTUDY", idStudy}, {"EXECUNO", execuNo}});
}

bool TRecordLocation::LocateStudyByDuctbank(const QString& ductbankId) {
  VELCOR_LOCATE_ON(Study)
  if (kind == XBaseKind) return SeekInOrder(table, NtxOrders.StudyDuctbank, ductbankId);
  return SelectRows(table, QStringLiteral("Select * from STUDYHED WHERE DUCTBANKID=:DUCTBANKID"),
                    {{"DUCTBANKID", ductbankId.trimmed()}});
}

bool TRecordLocation::LocateCalcType(const QString& idStudy, int execuNo) {
  TDBBaseEngine* engine = currentEngine_();
  if (!engine) return false;
  switch (engine->GetKind()) {
    case XBaseKind: return LocateByFilter(engine->TableObject(engine->Calctype), ExecutionFilter(idStudy, execuNo));
    case AccessKind:
      // The Access database keeps an execution's cables in CABLES_INST.
      return SelectRows(engine->TableObject(engine->CablesInstallation),
                        QStringLiteral("Select * from CABLES_INST WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"),
                        {{"IDSTUDY", WithoutTrailingBlanks(idStudy)}, {"EXECUNO", execuNo}});
    default:
      return SelectRows(engine->TableObject(engine->Calctype),
                        QStringLiteral("Select * from CALCTYPE WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"),
                        {{"IDSTUDY", idStudy.trimmed()}, {"EXECUNO", execuNo}});
  }
}

bool TRecordLocation::LocateCalcTypeByKey(const QString& key) {
  VELCOR_LOCATE_ON(Calctype)
  return kind == XBaseKind && SeekInOrder(table, kActiveOrder, key);
}

bool TRecordLocation::LocateStudyCable(const QString& idStudy, int execuNo, const QString& idCab) {
  VELCOR_LOCATE_ON(StudCab)
  if (kind == XBaseKind) return LocateByFilter(table, StudyCableFilter(idStudy, execuNo, idCab));
  return SelectRows(table,
                    QStringLiteral("Select * from STUDCAB WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO AND IDCAB=:IDCAB"),
                    {{"IDSTUDY", WithoutTrailingBlanks(idStudy)}, {"EXECUNO", execuNo}, {"IDCAB", idCab.trimmed()}});
}

bool TRecordLocation::LocateStudyCableByCompositeKey(const QString& key) {
  VELCOR_LOCATE_ON(StudCab)
  return kind == XBaseKind && SeekInOrder(table, NtxOrders.StudyCable, key);
}

bool TRecordLocation::LocateSpacing(const QString& idStudy, int execuNo, const QString& idCab) {
  VELCOR_LOCATE_ON(Alsss)
  if (kind == XBaseKind) return LocateByFilter(table, StudyCableFilter(idStudy, execuNo, idCab));
  return SelectRows(table,
                    QStringLiteral("Select * from ALSSS WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO AND IDCAB=:IDCAB"),
                    {{"IDSTUDY", WithoutTrailingBlanks(idStudy)}, {"EXECUNO", execuNo}, {"IDCAB", idCab.trimmed()}});
}

bool TRecordLocation::LocateSpacingByKey(const QString& key) {
  VELCOR_LOCATE_ON(Alsss)
  return kind == XBaseKind && SeekInOrder(table, kActiveOrder, key);
}

bool TRecordLocation::LocateTransient(const QString& idStudy, int execuNo) {
  VELCOR_LOCATE_ON(Transien)
  if (kind == XBaseKind) return LocateByFilter(table, ExecutionFilter(idStudy, execuNo));
  if (kind != AccessKind) return false;
  return SelectRows(table, QStringLiteral("Select * from TRANSIEN WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"),
                    {{"IDSTUDY", WithoutTrailingBlanks(idStudy)}, {"EXECUNO", execuNo}});
}

bool TRecordLocation::LocateTransientByKey(const QString& key) {
  VELCOR_LOCATE_ON(Transien)
  return kind == XBaseKind && SeekInOrder(table, kActiveOrder, key);
}

bool TRecordLocation::LocateLoad(const QString& keyLoad) {
  VELCOR_LOCATE_ON(LoadWin)
  if (kind == XBaseKind) return SeekInOrder(table, NtxOrders.LoadKey, keyLoad);
  return SelectRows(table, QStringLiteral("Select * from LOADWIN WHERE KEYLOAD=:KEYLOAD"),
                    {{"KEYLOAD", keyLoad.trimmed()}});
}

bool TRecordLocation::LocateLoadByTitle(const QString& title) {
  VELCOR_LOCATE_ON(LoadWin)
  return LocateLibraryTitle(table, kind, NtxOrders.LoadTitle, QStringLiteral("LOADWIN"), title);
}

bool TRecordLocation::LocateDayPortionsOfLoad(const QString& keyLoad) {
  VELCOR_LOCATE_ON(DayWin)
  if (kind == XBaseKind) return SeekInOrder(table, NtxOrders.DayLoad, keyLoad);
  return SelectRows(table, QStringLiteral("Select * from DAYWIN WHERE KEYLOAD=:KEYLOAD ORDER BY ORDER_NO"),
                    {{"KEYLOAD", keyLoad.trimmed()}});
}

bool TRecordLocation::LocateDayPortionsOfShape(const QString& keyShape) {
  VELCOR_LOCATE_ON(DayWin)
  if (kind == XBaseKind) return SeekInOrder(table, NtxOrders.DayShape, keyShape);
  return SelectRows(table, QStringLiteral("Select * from DAYWIN WHERE KEYSHAPE=:KEYSHAPE"),
                    {{"KEYSHAPE", keyShape.trimmed()}});
}

bool TRecordLocation::LocateDayPortion(const QString& keyLoad, const QString& keyShape) {
  VELCOR_LOCATE_ON(DayWin)
  if (kind == XBaseKind)
    return LocateByFilter(table, QStringLiteral("KEYLOAD=") + KeyLiteral(keyLoad) + QStringLiteral(" and KEYSHAPE=") +
                                     KeyLiteral(keyShape));
  // The SQL engines answer the same question with a SELECT on both keys.
  return SelectRows(table, QStringLiteral("Select * from DAYWIN WHERE KEYLOAD=:KEYLOAD AND KEYSHAPE=:KEYSHAPE"),
                    {{"KEYLOAD", keyLoad.trimmed()}, {"KEYSHAPE", keyShape.trimmed()}});
}

bool TRecordLocation::LocateShape(const QString& keyShape) {
  VELCOR_LOCATE_ON(ShapeWin)
  if (kind == XBaseKind) return SeekInOrder(table, NtxOrders.ShapeKey, keyShape);
  return SelectRows(table, QStringLiteral("Select * from SHAPEWIN WHERE KEYSHAPE=:KEYSHAPE"),
                    {{"KEYSHAPE", keyShape.trimmed()}});
}

bool TRecordLocation::LocateShapeByTitle(const QString& title) {
  VELCOR_LOCATE_ON(ShapeWin)
  if (kind == XBaseKind)
    return SeekInOrder(table, NtxOrders.ShapeTitle, core::LeftJustify(title.toUpper(), kShapeTitleWidth));
  return SelectRows(table, QStringLiteral("Select * from SHAPEWIN WHERE TITLE=:TITLE"),
                    {{"TITLE", title.left(kShapeTitleWidth).trimmed()}});
}

bool TRecordLocation::LocateDuctbank(const QString& ductbankId) {
  VELCOR_LOCATE_ON(Ductbank)
  if (kind == XBaseKind) return SeekInOrder(table, NtxOrders.DuctbankKey, ductbankId);
  return SelectRows(table, QStringLiteral("Select * from DUCTLIB WHERE DUCTBANKID=:DUCTBANKID"),
                    {{"DUCTBANKID", ductbankId.trimmed()}});
}

bool TRecordLocation::LocateDuctbankByTitle(const QString& title) {
  VELCOR_LOCATE_ON(Ductbank)
  if (kind == XBaseKind) return SeekInOrder(table, NtxOrders.DuctbankTitle, title);
  return SelectRows(table, QStringLiteral("Select * from DUCTLIB WHERE DUCTBANK=:DUCTBANK"),
                    {{"DUCTBANK", title.trimmed()}});
}

bool TRecordLocation::LocateHeatSource(const QString& heatSourceId) {
  VELCOR_LOCATE_ON(HeatSource)
  if (kind == XBaseKind) return SeekInOrder(table, NtxOrders.HeatSourceKey, heatSourceId);
  if (kind == AccessKind)
    return SelectRows(table, QStringLiteral("Select * from HEATSRCLIB WHERE HEATSRC_ID=:HEATSRC_ID"),
                      {{"HEATSRC_ID", heatSourceId.trimmed()}});
  return SelectRows(table, QStringLiteral("Select * from HEATSRCLIB WHERE UPPER(HEATSRC_ID)=:HEATSRC_ID"),
                    {{"HEATSRC_ID", heatSourceId.trimmed()}});
}

bool TRecordLocation::LocateHeatSourceByTitle(const QString& title) {
  VELCOR_LOCATE_ON(HeatSource)
  return LocateLibraryTitle(table, kind, NtxOrders.HeatSourceTitle, QStringLiteral("HEATSRCLIB"), title);
}

#undef VELCOR_LOCATE_ON

}  // namespace velcor::tables
