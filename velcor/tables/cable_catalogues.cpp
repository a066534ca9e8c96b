/*
 * Builds the catalogues of CABLES and STUDCAB from one shared column list, so that a design column
 * is declared once for both tables. Each list entry carries a role, and the two spec builders turn
 * that role into the set of backends where their table has the column. The public functions wrap
 * the results in catalogues built on first use and kept for the life of the program. The same
 * roles yield the list of per-study names, which in turn filters the columns of a whole-row Access
 * update.
 */
#include "velcor/tables/cable_catalogues.h"

#include <vector>

namespace velcor::tables {
namespace {

// Marks for the columns whose home differs between the two tables.
enum class CableColumnRole {
  Design,     // stored with the design in both tables
  PerStudy,   // how one execution installs the design
  LibraryOnly,  // who last wrote a library row
};

// The default role lets a plain {TextColumn(...)} entry mean a design column; only the exceptions
// need one of the two wrappers below. The role is used here alone and does not reach the finished
// catalogue.
struct CableColumnSpec {
  ColumnSpec def;
  CableColumnRole role = CableColumnRole::Design;
};

CableColumnSpec PerStudyColumn(ColumnSpec def) { return {def, CableColumnRole::PerStudy}; }
CableColumnSpec LibraryOnlyColumn(ColumnSpec def) { return {def, CableColumnRole::LibraryOnly}; }

// Access parameters added to older databases when the table opens.
constexpr unsigned kShortCircuit = InAccess;

// Lengths are millimetres; a DC resistance in ohm/m needs more decimals
// than the default number field keeps.
const std::vector<CableColumnSpec>& CableColumns() {
  // One entry here reaches both tables, so adding, moving or removing a column changes CABLES and
  // STUDCAB together. Entries without Only keep the default backends of their column type; a role
  // narrows them later, per table.
  static const std::vector<CableColumnSpec> columns = {
      {TextColumn("IDCAB", 10)},
      {TextColumn("CABTITLE", 60)},
      {TextColumn("COMMENTS", 100)},
      {FlagColumn("TAG")},
      {IntegerColumn("INSTALL")},
      PerStudyColumn(IntegerColumn("INSTSPEC")),
      {IntegerColumn("CONDMAT")},
      {IntegerColumn("CONDCON")},
      {IntegerColumn("DRYIMPR")},
      {IntegerColumn("CONLOS")},
      {IntegerColumn("INSTYP")},
      {IntegerColumn("DIELEC")},
      PerStudyColumn(IntegerColumn("NUMCON")),
      {IntegerColumn("SKIDCON")},
      {IntegerColumn("SKNROUNDWI")},
      {IntegerColumn("SHEAMAT")},
      {IntegerColumn("CORRUG")},
      PerStudyColumn(IntegerColumn("BONDING")),
      PerStudyColumn(IntegerColumn("LOSFACT")),
      {IntegerColumn("JACKMAT")},
      {IntegerColumn("ARMREIN")},
      {IntegerColumn("ARMBED")},
      {IntegerColumn("PERMEAB")},
      {IntegerColumn("ARMSERV")},
      {IntegerColumn("INSUSHI")},
      {IntegerColumn("TAPINPIP")},
      {IntegerColumn("OVERSHEATH")},
      PerStudyColumn(IntegerColumn("TRANSPO")),
      {IntegerColumn("PIPCONFI")},
      PerStudyColumn(IntegerColumn("PIPEMAT")),
      PerStudyColumn(IntegerColumn("DUCTBANK")),
      PerStudyColumn(IntegerColumn("MINSECLE")),
      PerStudyColumn(IntegerColumn("SECSPAC")),
      {IntegerColumn("NSEGMENTS")},
      {RealColumn("BRATIO")},
      {RealColumn("RHC")},
      {RealColumn("ALFAC")},
      {RealColumn("AKP")},
      {RealColumn("AKS")},
      {RealColumn("RHI")},
      {RealColumn("COSPHI")},
      {RealColumn("EPSILN")},
      {RealColumn("RHK")},
      {RealColumn("ALFAK")},
      {RealColumn("RHS")},
      {RealColumn("ALFAS")},
      PerStudyColumn(RealColumn("ALOS")),
      {RealColumn("RHJ")},
      {RealColumn("RHA")},
      {RealColumn("ALFAA")},
      {RealColumn("RHB")},
      {RealColumn("AME")},
      {RealColumn("AMT")},
      {RealColumn("GAMMA")},
      {RealColumn("RHAS")},
      {RealColumn("RHT")},
      {RealColumn("ALFAT")},
      {RealColumn("RHO")},
      PerStudyColumn(RealColumn("PIPFAC")),
      PerStudyColumn(RealColumn("AM")),
      PerStudyColumn(RealColumn("AN")),
      PerStudyColumn(IntegerColumn("NSECT")),
      PerStudyColumn(RealColumn("RHD")),
      {IntegerColumn("NUMBCON")},
      {RealColumn("CONAREA")},
      {RealColumn("CONDIAM")},
      {RealColumn("CONSHDI")},
      {RealColumn("CONSPAC")},
      {RealColumn("CONINDI")},
      {RealColumn("CONEQDI")},
      {RealColumn("CENTRDIS")},
      {RealColumn("RADCIRC")},
      {RealColumn("VOLTAGE")},
      {RealColumn("INSUDIA")},
      {RealColumn("INSHIDI")},
      {RealColumn("INSTHIC")},
      {RealColumn("CINSSHTH")},
      {RealColumn("INSSHTH")},
      {RealColumn("MESHITH")},
      {RealColumn("CIRCIRDI")},
      {RealColumn("SHEATHDI")},
      {RealColumn("SHETHIC")},
      {RealColumn("SHINRAD")},
      {RealColumn("SHOUTRAD")},
      {RealColumn("TAPBIND")},
      {RealColumn("TAPBINTH")},
      {RealColumn("TAPBINWI")},
      {IntegerColumn("TAPENUM")},
      {RealColumn("LAYLENG")},
      {RealColumn("LAYLENG1").Only(InXBase | InOracle)},
      {RealColumn("OVSHETDI")},
      {RealColumn("OVSHETH")},
      {RealColumn("JACKDIA")},
      {RealColumn("JACKTHI")},
      {RealColumn("ARMBEDTH")},
      {RealColumn("ARMSERTH")},
      {RealColumn("SKINEUDI")},
      {RealColumn("SKNSTRAPLG")},
      {RealColumn("WIARMDIA")},
      {RealColumn("TAPARMDI")},
      {RealColumn("SKNEWIDI")},
      {RealColumn("ARMWIRDI")},
      {RealColumn("TAPARMAR")},
      {RealColumn("SKNEWILE")},
      {RealColumn("ARMWIRLE")},
      {IntegerColumn("SKNEWINU")},
      {IntegerColumn("ARMWIRNU")},
      {RealColumn("OVERDIAM")},
      PerStudyColumn(RealColumn("DUPIINDI")),
      PerStudyColumn(RealColumn("DUPIOTDI")),
      {IntegerColumn("SLCSHTH")},
      {IntegerColumn("SLCCONC")},
      {RealColumn("CORRUGHGT")},
      {RealColumn("TAPOVERLAP")},
      {RealColumn("TAPWIDTH")},
      {RealColumn("TAPTH")},
      {RealColumn("ACCFACTOR")},
      {RealColumn("DCRESIS").Dbf(19, 9)},
      {RealColumn("DOVLCSHLD")},
      LibraryOnlyColumn(TextColumn("LOCKEDBY", 15).Only(InXBase | InAccess)),
      LibraryOnlyColumn(TextColumn("LOCKTSTAMP", 20).Only(InXBase | InAccess)),
      {TextColumn("CONDCNAM", 30)},
      {TextColumn("INSUCNAM", 30)},
      {TextColumn("SHTHCNAM", 30)},
      {TextColumn("REINFCNAM", 30)},
      {TextColumn("SKIDCNAM", 30)},
      {TextColumn("OVSHTHCNAM", 30)},
      {TextColumn("ARMBEDCNAM", 30)},
      {TextColumn("ARMOURCNAM", 30)},
      {TextColumn("ARMSRVCNAM", 30)},
      {TextColumn("JACKETCNAM", 30)},
      {IntegerColumn("SS_TEMP")},
      {IntegerColumn("TR_TEMP")},
      {TextColumn("MSTR_IDCAB", 10)},
      {TextColumn("ShCctConductorData", 25).Only(kShortCircuit).Added()},
      {TextColumn("ShCctSheathData", 25).Only(kShortCircuit).Added()},
      {TextColumn("ShCctReinforcingTapeData", 25).Only(kShortCircuit).Added()},
      {TextColumn("ShCctSkidConcentricData", 25).Only(kShortCircuit).Added()},
      {TextColumn("ShCctArmourData", 25).Only(kShortCircuit).Added()},
      {IntegerColumn("ShCctPipeCoatingMaterial").Only(kShortCircuit).Added()},
      {RealColumn("ShCctPipeCoatingCustomRHJ").Only(kShortCircuit).Added()},
      {IntegerColumn("ShCctPipeMaterial").Only(kShortCircuit).Added()},
      {RealColumn("ShCctPipeFactor").Only(kShortCircuit).Added()},
      {RealColumn("ShCctInsideDuctDiam").Only(kShortCircuit).Added()},
      {RealColumn("ShCctOutsideDuctDiam").Only(kShortCircuit).Added()},
      {RealColumn("ShCctOverallDuctDiam").Only(kShortCircuit).Added()},
      {TextColumn("USERID", 15).Only(InOracle)},
      {TextColumn("ALTERED_ON", 20).Only(InOracle)},
  };
  return columns;
}

// The library keeps the per-study columns only in its SQL tables (where a
// new row gets their zeros) and records its last writer; the study table
// keeps everything per study but no writer.
std::vector<ColumnSpec> CablesSpecs() {
  std::vector<ColumnSpec> defs;
  for (const CableColumnSpec& column : CableColumns()) {
    // Work on a copy: the shared list is also read for STUDCAB and must keep its own backend sets.
    ColumnSpec def = column.def;
    // Leaves the column out of the xBase library only. BONDING, for example, is in CABLES on
    // Access and Oracle, while STUDCAB keeps it with its default backends.
    if (column.role == CableColumnRole::PerStudy) def = def.Only(InAccess | InOracle);
    // The shared list leaves IDCAB unmarked and each builder makes it a key: here it is the whole
    // key, in STUDCAB the third part. QLatin1String makes this a comparison of text.
    if (QLatin1String(def.name) == QLatin1String("IDCAB")) def = def.Key();
    defs.push_back(def);
  }
  return defs;
}

std::vector<ColumnSpec> StudCabSpecs() {
  // The execution's key comes first, so the key order is IDSTUDY, EXECUNO, IDCAB. These two
  // columns exist only here because a library design belongs to no execution.
  std::vector<ColumnSpec> defs = {TextColumn("IDSTUDY", 10).Key(), IntegerColumn("EXECUNO").Key()};
  for (const CableColumnSpec& column : CableColumns()) {
    ColumnSpec def = column.def;
    // An empty backend set gives the column no home in this table. LOCKEDBY and LOCKTSTAMP thus
    // stay in the list but belong to no STUDCAB backend, and ColumnsIn(InAccess) does not yield
    // them.
    if (column.role == CableColumnRole::LibraryOnly) def = def.Only(0);
    if (QLatin1String(def.name) == QLatin1String("IDCAB")) def = def.Key();
    defs.push_back(def);
  }
  return defs;
}

}  // namespace

const TableCatalogue& CablesCatalogue() {
  // A function-local static is built on the first call, after the column list it depends on,
  // whatever the order in which source files are initialised. Callers may keep the reference.
  static const TableCatalogue catalogue(QStringLiteral("CABLES"), CablesSpecs());
  return catalogue;
}

const TableCatalogue& StudCabCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("STUDCAB"), StudCabSpecs());
  return catalogue;
}

const QStringList& PerStudyColumnNames() {
  // Derived from the roles, so a column wrapped in PerStudyColumn joins this list, and leaves the
  // Access update, without a second edit.
  static const QStringList names = [] {
    QStringList list;
    for (const CableColumnSpec& column : CableColumns())
      if (column.role == CableColumnRole::PerStudy) list << QString::fromLatin1(column.def.name);
    return list;
  }();
  return names;
}

// Works for either catalogue, and the result differs between them: LOCKEDBY and LOCKTSTAMP are in
// the CABLES list but not in that of STUDCAB. The names follow catalogue order.
QStringList CableUpdateColumns(const TableCatalogue& catalogue) {
  QStringList names;
  // Three tests drop a column. IDCAB goes as a key, TAG as the flag, and NUMCON as a per-study
  // column, although Access stores all three. LAYLENG1 and USERID never get this far, since
  // neither is an Access column. CONDMAT passes each test and is updated.
  for (const Column& column : catalogue.ColumnsIn(InAccess))
    if (!column.key && column.type != ColumnType::Flag && !PerStudyColumnNames().contains(column.name))
      names << column.name;
  return names;
}

}  // namespace velcor::tables
