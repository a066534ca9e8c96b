/*
 * Copies five libraries from the server's tables into the local ones, row by row and matched by
 * trimmed key. ExportLibrary drives each copy: it runs the select, indexes the live local rows and
 * lets WriteLocalRow rewrite or append, while a callback given by ExportLibrariesToXBase fills the
 * columns. Those callbacks take no row: they read the server table's current record and write the
 * local one's, so neither table may be moved while they run. Day portions take another path, since
 * a load can have several: the old ones are deleted and the server's appended.
 */
#include "velcor/oracle/library_export.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

#include "velcor/oracle/service_progress.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::oracle {
namespace {

using tables::TDBBaseTable;

// Labels are padded with blanks to this many characters; a longer one is not cut.
constexpr int kLabelWidth = 78;
const QString kDeletedPortionKey = QStringLiteral("DELETE");

// The local rows by trimmed key, with their record numbers; deleted rows
// do not count.
QHash<QString, int> LocalRowsByKey(TDBBaseTable& local, const QString& keyColumn) {
  // Record numbers start at 1. Where two live rows share a trimmed key, the later one replaces the
  // earlier in the index and is the one rewritten.
  QHash<QString, int> rows;
  const int count = local.RecCount();
  for (int record = 1; record <= count; ++record) {
    local.SetRecNo(record);
    if (local.IsDeleted()) continue;
    rows.insert(local.GetColumnValue(keyColumn).toString().trimmed(), record);
  }
  return rows;
}

// A column whose server value is an invalid QVariant keeps what the local row holds, so rewriting
// a row does not blank it.
void CopyColumns(TDBBaseTable& local, const TDBBaseTable& server, const QStringList& columns) {
  for (const QString& column : columns) {
    const QVariant value = server.GetColumnValue(column);
    if (value.isValid()) local.SetColumnValue(column, value);
  }
}

// The server's current row written over the local row of its key, or
// appended when the local table lacks the key.
template <class Fill>
void WriteLocalRow(TDBBaseTable& local, QHash<QString, int>& rows, const QString& keyColumn,
                   const TDBBaseTable& server, Fill&& fill) {
  const QString key = server.GetColumnValue(keyColumn).toString().trimmed();
  const auto found = rows.constFind(key);
  const bool known = found != rows.constEnd();
  if (known) {
    local.SetRecNo(*found);
    local.Edit();
  } else {
    local.Append();
  }
  // The columns are set between Edit or Append and Post, which writes the row.
  fill();
  local.Post();
  // The new row joins the index, so a second server row with the same trimmed key rewrites it and
  // does not append a duplicate.
  if (!known) rows.insert(key, local.RecNo());
}

// One library: its label, the server's select, and each row's copy.
template <class Select, class Fill>
void ExportLibrary(TServiceProgress* progress, const char* label, TDBBaseTable& server, TDBBaseTable& local,
                   const QString& keyColumn, Select&& select, Fill&& fill) {
  if (progress) progress->ShowLabel(QString::fromLatin1(label).leftJustified(kLabelWidth));
  // A failed select skips the library: its local rows stay untouched and no step is taken.
  if (!select()) return;
  // Indexed once before the loop; WriteLocalRow keeps the index up to date as it appends.
  QHash<QString, int> rows = LocalRowsByKey(local, keyColumn);
  for (; !server.Eof(); server.MoveBy(1)) WriteLocalRow(local, rows, keyColumn, server, [&] { fill(); });
  if (progress) progress->Step();
}

// The catalogue's columns less those that stay with the server, so a column added to the catalogue
// is exported unless it is named here or begins with SHCCT.
QStringList ExportedCableColumns() {
  static const QSet<QString> kept = {
      QStringLiteral("TAG"),      QStringLiteral("USERID"),     QStringLiteral("ALTERED_ON"),
      QStringLiteral("NSEGMENTS"), QStringLiteral("BRATIO"),    QStringLiteral("LOCKEDBY"),
      QStringLiteral("LOCKTSTAMP"), QStringLiteral("IDSTUDY"),  QStringLiteral("EXECUNO"),
      QStringLiteral("NBROFWIRESCOMPOSINGSTRANDEDCONDUCTOR"), QStringLiteral("WIREGAUGE")};
  QStringList columns;
  for (const tables::Column& column : tables::CablesCatalogue().Columns()) {
    // Compared in upper case, but listed as the catalogue spells it.
    const QString name = column.name.toUpper();
    // The short-circuit columns stay with the server.
    if (kept.contains(name) || name.startsWith(QLatin1String("SHCCT"))) continue;
    columns << column.name;
  }
  return columns;
}

// The 24 points of a shape as the local table takes them: a load shape
// (type 0) of 24 points is turned to begin at its first hour at 1.0, every
// duration one hour; any other shape, or a load shape that never reaches
// 1.0, is copied as it is.
void CopyShapePoints(tables::TDBBaseTableShapeWin& local, const tables::TDBBaseTableShapeWin& server) {
  // The first pass finds where the load shape reaches 1.0 and how many points are filled; the
  // second writes the local points.
  int first = -1;
  int read = 0;
  for (; read < tables::kShapeSteps; ++read) {
    // Narrowed to float so that the exact comparison with 1.0 below forgives tiny differences:
    // 0.99999999 becomes 1.0f.
    const float t = static_cast<float>(server.GetT(read));
    const float i = static_cast<float>(server.GetI(read));
    if (t + i == 0.0f) break;
    if (first < 0 && i == 1.0f) first = read;
  }
  const bool rotated = read == tables::kShapeSteps && server.GetShapeType() == 0 && first >= 0;
  for (int k = 0; k < tables::kShapeSteps; ++k) {
    if (rotated) {
      local.SetT(k, 1.0);
      // With first = 7, local point 0 takes server point 7, point 16 takes point 23, and point 17
      // wraps round to point 0.
      local.SetI(k, static_cast<float>(server.GetI((first + k) % tables::kShapeSteps)));
    } else {
      local.SetT(k, server.GetT(k));
      local.SetI(k, server.GetI(k));
    }
  }
}

// A day portion held in memory: the server's set is read whole before any local row changes,
// because it decides which loads are replaced.
struct Portion {
  QString keyLoad;
  QString keyShape;
  double sf = 0.0;
  QString orderNo;
};

// The day portions: every local portion of a load the server has portions
// or a row for goes (re-keyed first, so that a deleted row shown again
// never counts), then the server's portions are appended.
void ExportDayPortions(tables::TDBBaseTableDayWin& server, tables::TDBBaseTableDayWin& local,
                       QSet<QString> replacedLoads) {
  std::vector<Portion> portions;
  if (server.SelectAll())
    for (; !server.Eof(); server.MoveBy(1)) {
      portions.push_back({server.GetKeyLoad(), server.GetKeyShape(), server.GetSf(), server.GetOrderNo()});
      // The set is this function's own copy and starts with the loads just exported, so an
      // exported load without portions on the server loses its local ones too.
      replacedLoads.insert(portions.back().keyLoad.trimmed());
    }
  // Counted once: deleting an xBase row only marks it, so the record numbers hold during the loop.
  const int count = local.RecCount();
  for (int record = 1; record <= count; ++record) {
    local.SetRecNo(record);
    if (local.IsDeleted() || !replacedLoads.contains(local.GetKeyLoad().trimmed())) continue;
    local.Edit();
    local.SetKeyLoad(kDeletedPortionKey);
    local.Post();
    local.Delete();
  }
  for (const Portion& portion : portions) {
    // Appended after the deletions, because these rows carry the very load keys the loop above
    // looks for.
    local.Append();
    local.SetKeyLoad(portion.keyLoad);
    local.SetKeyShape(portion.keyShape);
    local.SetSf(portion.sf);
    local.SetOrderNo(portion.orderNo);
    local.Post();
  }
}

}  // namespace

// Both engines must hold the table objects of all the libraries and of the day portions, as each
// is dereferenced directly.
void ExportLibrariesToXBase(tables::TDBBaseEngine& server, tables::TDBBaseEngine& xbase, TServiceProgress* progress) {
  // One step per library; the day portions share the loads' step.
  if (progress) progress->Reset(5);

  tables::TDBBaseTableCables& cables = *server.Cables;
  // Worked out once, as the callback below runs for each cable.
  const QStringList cableColumns = ExportedCableColumns();
  ExportLibrary(progress, "Copy library of cables to XBASE format...", cables, *xbase.Cables,
                QStringLiteral("IDCAB"), [&] { return cables.SelectAllById(); },
                [&] { CopyColumns(*xbase.Cables, cables, cableColumns); });

  tables::TDBBaseTableHeatSource& heat = *server.HeatSource;
  ExportLibrary(progress, "Copy library of heat sources to XBASE format...", heat, *xbase.HeatSource,
                QStringLiteral("HEATSRC_ID"), [&] { return heat.SelectAll(); }, [&] {
                  CopyColumns(*xbase.HeatSource, heat,
                              {QStringLiteral("HEATSRC_ID"), QStringLiteral("TITLE"), QStringLiteral("HEORTE")});
                });

  tables::TDBBaseTableLoadWin& loads = *server.LoadWin;
  const char* loadLabel = "Copy library of loads to XBASE format...";
  if (progress) progress->ShowLabel(QString::fromLatin1(loadLabel).leftJustified(kLabelWidth));
  QSet<QString> exportedLoads;
  bool loadsFound = false;
  // No progress is passed: the label is already shown, and the loads' step waits until their day
  // portions are written.
  ExportLibrary(nullptr, loadLabel, loads, *xbase.LoadWin, QStringLiteral("KEYLOAD"),
                [&] { return loadsFound = loads.SelectAll(); }, [&] {
                  exportedLoads.insert(loads.GetKeyLoad().trimmed());
                  CopyColumns(*xbase.LoadWin, loads,
                              {QStringLiteral("KEYLOAD"), QStringLiteral("TITLE"), QStringLiteral("OLDKEY"),
                               QStringLiteral("FNAME"), QStringLiteral("STARTDATE"), QStringLiteral("BASEAMPS")});
                });
  // The day portions go even when the loads' select failed.
  ExportDayPortions(*server.DayWin, *xbase.DayWin, exportedLoads);
  if (loadsFound && progress) progress->Step();

  tables::TDBBaseTableShapeWin& shapes = *server.ShapeWin;
  ExportLibrary(progress, "Copy library of shapes to XBASE format...", shapes, *xbase.ShapeWin,
                QStringLiteral("KEYSHAPE"), [&] { return shapes.SelectAll(); }, [&] {
                  CopyColumns(*xbase.ShapeWin, shapes,
                              {QStringLiteral("KEYSHAPE"), QStringLiteral("TITLE"), QStringLiteral("SHAPETYPE"),
                               QStringLiteral("LOADFACT")});
                  // Runs inside the same edit as the columns above, so the points are posted with
                  // their row.
                  CopyShapePoints(*xbase.ShapeWin, shapes);
                });

  tables::TDBBaseTableDuctbank& banks = *server.Ductbank;
  ExportLibrary(progress, "Copy library of ductbanks to XBASE format...", banks, *xbase.Ductbank,
                QStringLiteral("DUCTBANKID"), [&] { return banks.SelectAll(); }, [&] {
                  CopyColumns(*xbase.Ductbank, banks,
                              {QStringLiteral("DUCTBANKID"), QStringLiteral("DUCTBANK"), QStringLiteral("HEIGHT"),
                               QStringLiteral("WIDTH"), QStringLiteral("AXB"), QStringLiteral("ALB"),
                               QStringLiteral("OFFSETX"), QStringLiteral("OFFSETY"), QStringLiteral("OFFSETX2"),
                               QStringLiteral("OFFSETY2"), QStringLiteral("DISTX"), QStringLiteral("DISTY"),
                               QStringLiteral("TOTROW"), QStringLiteral("TOTCOL"), QStringLiteral("DUPIOTDI"),
                               QStringLiteral("DUPIINDI")});
                });
}

}  // namespace velcor::oracle
