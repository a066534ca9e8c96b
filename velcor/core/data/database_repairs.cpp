/*
 * Brings old rows up to date through the engine's table objects, in three separate walks. Study
 * cables are checked against the executions they belong to, and rows of missing executions are
 * deleted. Study duct banks are matched to library rows by name and geometry, with a new library
 * row when none fits. The oversheath walk decides on the library cable and carries the decision
 * over to its study copies. A marker file stops the first walk from repeating; in the other two a
 * repaired row no longer meets the test that selected it.
 */
#include "velcor/core/data/database_repairs.h"

#include <QFile>
#include <stdexcept>

#include "velcor/core/ductbank_record.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/folders.h"
#include "velcor/core/number_format.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/record_location.h"

namespace velcor::core {
namespace {

using tables::TDBBaseTable;

// Turns a missing table into an exception, so callers can use the reference without a null test.
TDBBaseTable& Object(tables::TDBBaseEngine& engine, const void* field) {
  TDBBaseTable* table = engine.TableObject(field);
  if (!table) throw std::logic_error("database repair: the engine has no object for a table it needs");
  return *table;
}

QString Text(const TDBBaseTable& table, const char* column) {
  return table.GetColumnValue(QLatin1String(column)).toString();
}
// A value that does not convert reads as 0, so an empty number column counts as 0 in the tests
// below.
double Real(const TDBBaseTable& table, const char* column) {
  return table.GetColumnValue(QLatin1String(column)).toDouble();
}
int Integer(const TDBBaseTable& table, const char* column) {
  return table.GetColumnValue(QLatin1String(column)).toInt();
}

// The geometry that makes two duct banks of one name the same: the study's
// second offsets fall back to the first when 0.
struct DuctbankGeometry {
  double offsetX, offsetY, offsetX2, offsetY2, distX, distY;
  int totRow, totCol;
  double dupiindi, dupiotdi;

  // Study rows get their missing second offsets filled in; library rows are taken as stored. A
  // study row with OFFSETX 3.5 and OFFSETX2 0 yields 3.5 for both and so matches a library row
  // that holds 3.5 twice.
  static DuctbankGeometry Of(const TDBBaseTable& row, bool studyRow) {
    DuctbankGeometry g{Real(row, "OFFSETX"), Real(row, "OFFSETY"), Real(row, "OFFSETX2"), Real(row, "OFFSETY2"),
                       Real(row, "DISTX"),   Real(row, "DISTY"),   Integer(row, "TOTROW"), Integer(row, "TOTCOL"),
                       Real(row, "DUPIINDI"), Real(row, "DUPIOTDI")};
    if (studyRow && g.offsetX2 == 0) g.offsetX2 = g.offsetX;
    if (studyRow && g.offsetY2 == 0) g.offsetY2 = g.offsetY;
    return g;
  }
  // Compared as the numbers are shown, to 3 decimals.
  QStringList Texts() const {
    QStringList texts;
    for (double v : {offsetX, offsetY, offsetX2, offsetY2, distX, distY}) texts << FormatNumber(v, 3);
    texts << QString::number(totRow) << QString::number(totCol);
    for (double v : {dupiindi, dupiotdi}) texts << FormatNumber(v, 3);
    return texts;
  }
  bool operator==(const DuctbankGeometry& other) const { return Texts() == other.Texts(); }
};

void AppendLibraryDuctbank(TDBBaseTable& library, const TDBBaseTable& study, const QString& key,
                           const QString& name) {
  // Read as a study row, so the filled second offsets are what gets stored. A later comparison
  // reads the library row without the fallback and still finds it equal to the study row it came
  // from.
  const DuctbankGeometry g = DuctbankGeometry::Of(study, true);
  library.Append();
  library.SetColumnValue(QStringLiteral("DUCTBANKID"), key);
  library.SetColumnValue(QStringLiteral("DUCTBANK"), name);
  library.SetColumnValue(QStringLiteral("TAG"), false);
  // The four columns from here to ALB take no part in DuctbankGeometry, so a study row can be
  // linked to a library row that differs in them.
  library.SetColumnValue(QStringLiteral("HEIGHT"), Real(study, "YB"));
  library.SetColumnValue(QStringLiteral("WIDTH"), Real(study, "XB"));
  library.SetColumnValue(QStringLiteral("AXB"), Real(study, "AXB"));
  library.SetColumnValue(QStringLiteral("ALB"), Real(study, "ALB"));
  library.SetColumnValue(QStringLiteral("OFFSETX"), g.offsetX);
  library.SetColumnValue(QStringLiteral("OFFSETY"), g.offsetY);
  library.SetColumnValue(QStringLiteral("OFFSETX2"), g.offsetX2);
  library.SetColumnValue(QStringLiteral("OFFSETY2"), g.offsetY2);
  library.SetColumnValue(QStringLiteral("DISTX"), g.distX);
  library.SetColumnValue(QStringLiteral("DISTY"), g.distY);
  library.SetColumnValue(QStringLiteral("TOTROW"), g.totRow);
  library.SetColumnValue(QStringLiteral("TOTCOL"), g.totCol);
  library.SetColumnValue(QStringLiteral("DUPIINDI"), g.dupiindi);
  library.SetColumnValue(QStringLiteral("DUPIOTDI"), g.dupiotdi);
  library.Post();
}

QString CableItem(const TDBBaseTable& cable) {
  return QStringLiteral("(") + Text(cable, "IDCAB").trimmed() + QStringLiteral(") ") + Text(cable, "CABTITLE").trimmed();
}

// The outer oversheath becomes the jacket, same material and dimensions.
void OversheathToJacket(TDBBaseTable& cable) {
  const int material = Integer(cable, "OVERSHEATH");
  const double jacketDiameter = Real(cable, "OVSHETDI");
  cable.Edit();
  cable.SetColumnValue(QStringLiteral("JACKMAT"), material);
  if (material == -1) cable.SetColumnValue(QStringLiteral("RHJ"), Real(cable, "RHO"));
  // Clearing the material takes the row out of the OVERSHEATH test, so a later run passes over it.
  cable.SetColumnValue(QStringLiteral("OVERSHEATH"), 0);
  cable.SetColumnValue(QStringLiteral("JACKDIA"), jacketDiameter);
  cable.SetColumnValue(QStringLiteral("JACKTHI"), Real(cable, "OVSHETH"));
  // The overall diameter only grows: a jacket of 52 raises an OVERDIAM of 50 to 52 and leaves one
  // of 55 alone.
  if (jacketDiameter > Real(cable, "OVERDIAM")) cable.SetColumnValue(QStringLiteral("OVERDIAM"), jacketDiameter);
  cable.Post();
}

}  // namespace

void WriteCleanStudyCablesMarker(const QString& folder) {
  QFile(AddTrailingBackslash(folder) + QStringLiteral("CleanStudCabMDB.Done")).open(QIODevice::WriteOnly);
}

bool CleanStudyCableRows(tables::TDBBaseEngine& engine, tables::TRecordLocation& locate, const QString& dataFolder) {
  if (FileExists(AddTrailingBackslash(dataFolder) + QStringLiteral("CleanStudCabMDB.Done"))) return false;
  tables::TDBBaseTableCables& studCab = *engine.StudCab;
  // Keys are collected first and deleted afterwards, so no row disappears from the selection while
  // it is being walked.
  QList<QPair<QString, int>> orphans;
  if (studCab.SelectStudyExecutions()) {
    for (; !studCab.Eof(); studCab.MoveBy(1)) {
      const QPair<QString, int> key{studCab.GetIdStudy(), studCab.GetExecuNo()};
      // The list is asked first, so an execution already known to be gone is not looked up again
      // for its other cable rows and is deleted once.
      if (!orphans.contains(key) && !locate.LocateStudyExecution(key.first, key.second)) orphans.append(key);
    }
  }
  for (const auto& [idStudy, execuNo] : orphans) {
    studCab.DeleteWhere();
    studCab.SetIdStudy(idStudy);
    studCab.SetExecuNo(execuNo);
    studCab.Post();
  }
  // Written last, so an exception during the scan or the deletions leaves the folder unmarked and
  // the next call starts over. A folder without orphans is marked as well.
  WriteCleanStudyCablesMarker(dataFolder);
  return true;
}

int LinkStudyDuctbankRows(tables::TDBBaseEngine& engine, tables::TRecordLocation& locate) {
  TDBBaseTable& study = Object(engine, engine.Study);
  TDBBaseTable& library = Object(engine, engine.Ductbank);
  if (study.GetKind() == tables::XBaseKind) study.SetOrder(locate.GetStudyTitleOrder());
  int added = 0;
  for (study.First(); !study.Eof(); study.MoveBy(1)) {
    const QString name = Text(study, "DUCTNAME").trimmed();
    if (name.isEmpty() || name == QLatin1String("NO_STD_QUOM") || !Text(study, "DUCTBANKID").trimmed().isEmpty())
      continue;
    const DuctbankGeometry wanted = DuctbankGeometry::Of(study, true);
    QString key;
    // The name is padded to 20 characters for the look-up, then trimmed names are compared until
    // another one comes. This counts on rows of one name following each other, since several can
    // share a name and differ in geometry.
    if (locate.LocateDuctbankByTitle(LeftJustify(name, 20))) {
      for (; !library.Eof() && Text(library, "DUCTBANK").trimmed() == name; library.MoveBy(1)) {
        if (DuctbankGeometry::Of(library, false) == wanted) {
          key = Text(library, "DUCTBANKID");
          break;
        }
      }
    }
    if (key.isEmpty()) {
      // The first id no duct bank holds, deleted ones included: the record
      // count + 1 can repeat a key that is in use.
      key = NextFreeDuctbankId();
      // Later study rows of the same name and geometry find this new row: three such rows add one
      // library row and share its key.
      AppendLibraryDuctbank(library, study, key, name);
      ++added;
    }
    study.Edit();
    study.SetColumnValue(QStringLiteral("DUCTBANKID"), key);
    study.Post();
  }
  return added;
}

QStringList OversheathFindings::ReportLines() const {
  QStringList lines;
  if (!converted.isEmpty()) {
    lines << QStringLiteral("List of cables updated automatically in cable library for")
          << QStringLiteral("cables featuring the OVERSHEATH AS THEIR LAST OUTER COMPONENT.")
          << QStringLiteral("The program converted it to JACKET keeping the same material and dimensions.") << QString()
          << converted << QString() << QString();
  }
  if (!armourBedding.isEmpty()) {
    lines << QStringLiteral("List of cables NEEDED TO BE MODIFIED BY THE USER in the cable library")
          << QStringLiteral("for cables featuring the OVERSHEATH AS ARMOUR BEDDING.")
          << QStringLiteral("You need to change the OVERSHEATH TO ARMOUR BEDDING.")
          << QStringLiteral("Please also make certain that if OVERSHEATH and ARMOUR bedding was used")
          << QStringLiteral("in the earlier construction, now ONLY ARMOUR BEDDING is present,")
          << QStringLiteral("i.e. the 2 are combined.") << QString() << armourBedding << QString() << QString();
  }
  if (!both.isEmpty()) {
    lines << QStringLiteral("List of cables NEEDED TO BE MODIFIED BY THE USER in the cable library")
          << QStringLiteral("for cables featuring BOTH OVERSHEATH AND JACKET.")
          << QStringLiteral("You need to remove the OVERSHEATH and leave the JACKET")
          << QStringLiteral("by properly accounting for the change in the new JACKET dimensions.") << QString() << both;
  }
  return lines;
}

OversheathFindings ConvertOversheathCables(tables::TDBBaseEngine& engine) {
  TDBBaseTable& cables = Object(engine, engine.Cables);
  TDBBaseTable& studyCables = Object(engine, engine.StudCab);
  OversheathFindings found;
  QStringList convertedIds;
  for (cables.First(); !cables.Eof(); cables.MoveBy(1)) {
    if (Integer(cables, "OVERSHEATH") == 0) continue;
    // The order of the tests decides: a cable with both armour and a jacket is listed under
    // armourBedding only, and conversion is left for cables with neither.
    if (Integer(cables, "ARMREIN") != 0) {
      found.armourBedding << CableItem(cables);
    } else if (Integer(cables, "JACKMAT") != 0) {
      found.both << CableItem(cables);
    } else {
      found.converted << CableItem(cables);
      convertedIds << Text(cables, "IDCAB").trimmed();
      OversheathToJacket(cables);
    }
  }
  if (!convertedIds.isEmpty()) {
    // A study copy is chosen by the trimmed IDCAB of a converted library cable, but its jacket is
    // built from its own columns.
    for (studyCables.First(); !studyCables.Eof(); studyCables.MoveBy(1))
      if (Integer(studyCables, "OVERSHEATH") != 0 && convertedIds.contains(Text(studyCables, "IDCAB").trimmed()))
        OversheathToJacket(studyCables);
  }
  return found;
}

}  // namespace velcor::core
