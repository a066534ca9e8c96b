/*
 * Serves the study executions of STUDYHED from the server. ReadColumn answers a NULL column with
 * an item of the defaults record and WriteColumn turns an equal value back into NULL; both find
 * the item through the same table and share the read marks. ALB and DUCTYPOS are tied together: a
 * position is stored only after a depth has been, which albWritten_ tracks, so writers must set
 * ALB first. CopyExecution keeps to that order while it fills an existing row, and DescribeColumn
 * prints single columns from a table of labels.
 */
#include "velcor/tables/oracle_table_study.h"

#include <cmath>

#include "velcor/core/number_format.h"

namespace velcor::tables {
namespace {

// A column whose NULL reads as an item of the defaults record; the Y/N
// texts take a boolean item.
struct DefaultedColumn {
  const char* name;
  int item;
  bool yesNo = false;
};

// Finds the entry without regard to case; nullptr means that the column has no default and takes
// the inherited read and write. One item number serves both the default value and the read mark.
// The entries are static, so the returned pointer stays valid.
const DefaultedColumn* FindDefaulted(const QString& column) {
  static const DefaultedColumn list[] = {
      {"AMBIENT", 1},   {"RHOS", 2},       {"ALB", 3},         {"AXB", 4},        {"RHOB", 5},
      {"CABINAIR", 7, true}, {"CAAIRAR", 8}, {"SHADED", 9},    {"SUNINTEN", 10},  {"SUNABSO", 11},
      {"AMBAIR", 16},   {"MIGFLAG", 17, true}, {"RHDX", 18},   {"ISOT", 19, true}, {"RBOX", 20},
      {"WIND", 21},     {"WLENGTH", 22},   {"DUCTBANK", 23},   {"RHD", 24},       {"MOISTURE", 25},
      {"USE_PRIMLOAD", 26}, {"OPTICALC", 30}, {"UPDUCTFLAG", 31, true}, {"USE_PRIM_LOSFACT", 37},
  };
  for (const DefaultedColumn& entry : list)
    if (column.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) return &entry;
  return nullptr;
}

// The copy order; AXB before ALB before DUCTYPOS, as the depth rule needs.
const char* const kCopiedColumns[] = {
    "EXECDATE", "COMMENTS", "EXECUTITLE", "MODECALC", "NCABLE", "NTYPE", "AMBIENT", "RHOS", "IREFCA", "XB", "YB",
    "AXB", "ALB", "RHOB", "CABINAIR", "EXTHEAT", "TEMTOL", "AMPTOL", "MAXNIT", "FREQ", "FRACT", "PRINTI", "PRINT",
    "CAAIRAR", "SHADED", "SUNINTEN", "SUNABSO", "HEORTE", "HEATEMP", "XLHEAT", "YLHEAT", "TR_HEATSRC",
    "HEATSRC_ID", "HEATSRC_SF", "DIAHEAT", "AMBAIR", "DUCT", "MIGFLAG", "RHDX", "ISOT", "RBOX", "TRANOPT",
    "STARTVAL", "ENDVAL", "STEP", "WIND", "WLENGTH", "INSTTYPE", "DUCTBANK", "RHD", "DUCTBANKID", "DUCTYPOS",
    "DUCTNAME", "OFFSETX", "OFFSETY", "OFFSETX2", "OFFSETY2", "DISTX", "DISTY", "TOTROW", "TOTCOL", "DUPIINDI",
    "DUPIOTDI", "MOISTURE", "TRANSIENT", "OPTMZ_FLAG", "GENER_FLAG", "OPTICALC", "OPTICIRCNO", "UPDUCTFLAG",
    "USE_PRIM_LOSFACT", "USE_PRIMLOAD"};
// The columns whose NULL is copied as NULL.
const char* const kNullCopied[] = {"AMBIENT", "RHOS",     "AXB",        "ALB",              "RHOB",        "DUCTBANK",
                                   "RHD",     "OPTICALC", "UPDUCTFLAG", "USE_PRIM_LOSFACT", "USE_PRIMLOAD"};

// How DescribeColumn prints a value. A column marked Special needs its own branch at the end of
// that method; without one, only its label would be printed.
enum class Shown { Integer, TwoDecimals, Text, Special };
struct Label {
  const char* column;
  const char* text;
  Shown shown;
};

// Matches without regard to case. A column without an entry gives nullptr, which DescribeColumn
// turns into an empty text.
const Label* FindLabel(const QString& column) {
  static const Label labels[] = {
      {"EXECUTITLE", "Section title(%1):   ", Shown::Special},
      {"MODECALC", "Calculation mode(%1):   ", Shown::Integer},
      {"NCABLE", "Number of cables(%1):   ", Shown::Integer},
      {"NTYPE", "Number of different type of cables(%1):   ", Shown::Integer},
      {"AMBIENT", "Ambient temperature(%1):   ", Shown::TwoDecimals},
      {"RHOS", "Soil resistivity(%1):   ", Shown::TwoDecimals},
      {"IREFCA", "Reference cable flag(%1):   ", Shown::Integer},
      {"XB", "Ductbank width(%1):   ", Shown::TwoDecimals},
      {"YB", "Ductbank heigth(%1):   ", Shown::TwoDecimals},
      {"ALB", "Y Centre of ductbank location(%1):   ", Shown::TwoDecimals},
      {"AXB", "X Centre of ductbank location(%1):   ", Shown::TwoDecimals},
      {"RHOB", "Ductbank thermal resistivity(%1):   ", Shown::TwoDecimals},
      {"CABINAIR", "Flag for cables in air(%1):   ", Shown::Text},
      {"EXTHEAT", "Flag for external heat source(%1):   ", Shown::Text},
      {"TEMTOL", "Temperature tolerance(%1):   ", Shown::TwoDecimals},
      {"AMPTOL", "Ampacity tolerance(%1):   ", Shown::TwoDecimals},
      {"MAXNIT", "Maximum number of iterations(%1):   ", Shown::Integer},
      {"FRACT", "Fract(%1):   ", Shown::TwoDecimals},
      {"FREQ", "System frequency(%1):   ", Shown::TwoDecimals},
      {"PRINTI", "Flag for input data report(%1):   ", Shown::Integer},
      {"PRINT", "Flag for output report(%1):   ", Shown::Integer},
      {"CAAIRAR", "Cables in air selection(%1):   ", Shown::Integer},
      {"SHADED", "Flag for shaded cable(%1):   ", Shown::Integer},
      {"SUNINTEN", "Intensity of solar radiation(%1):   ", Shown::TwoDecimals},
      {"SUNABSO", "Cable surface absorption(%1):   ", Shown::TwoDecimals},
      {"HEORTE", "Flag for Presence of external heat source with or without backfill(%1):   ", Shown::Integer},
      {"HEATEMP", "Heat temp. of external heat source(%1):   ", Shown::TwoDecimals},
      {"XLHEAT", "X Centre of heat source location(%1):   ", Shown::TwoDecimals},
      {"YLHEAT", "Y Centre of heat source location(%1):   ", Shown::TwoDecimals},
      {"TR_HEATSRC", "Flag for transient heat source(%1):   ", Shown::Special},
      {"HEATSRC_ID", "Heat source ID selected for Transient(%1):   ", Shown::Text},
      {"HEATSRC_SF", "Scaling factor for heat source (%1):   ", Shown::TwoDecimals},
      {"DIAHEAT", "External heat source diameter(%1):   ", Shown::TwoDecimals},
      {"AMBAIR", "Ambient air temperature(%1):   ", Shown::Integer},
      {"DUCT", "Flag for Ductbank construction(%1):   ", Shown::Text},
      {"MIGFLAG", "Flag for moisture migration(%1):   ", Shown::Text},
      {"RHDX", "Dried out Soil Thermal Resistivity(%1):   ", Shown::TwoDecimals},
      {"ISOT", "Flag for Non-Isothermal Earth Surface(%1):   ", Shown::Text},
      {"RBOX", "Dried out backfill Thermal Resistivity(%1):   ", Shown::TwoDecimals},
      {"TRANOPT", "Transient option(%1):   ", Shown::Integer},
      {"STARTVAL", "Initial temperature for Peek Rating Analysis(%1):   ", Shown::TwoDecimals},
      {"ENDVAL", "Final temperature for Peek Rating Analysis(%1):   ", Shown::TwoDecimals},
      {"STEP", "Step value for Peek Rating Analysis(%1):   ", Shown::TwoDecimals},
      {"WIND", "Wind velocity(%1):   ", Shown::TwoDecimals},
      {"WLENGTH", "Riser pole length(%1):   ", Shown::TwoDecimals},
      {"INSTTYPE", "Installation type(%1):   ", Shown::Integer},
      {"DUCTBANK", "Ductbank construction flag(%1):   ", Shown::Special},
      {"RHD", "Rhd(%1):   ", Shown::TwoDecimals},
      {"DUCTBANKID", "Ductbank ID(%1):   ", Shown::Text},
      {"DUCTYPOS", "Ductbank dept position in the ground(%1):   ", Shown::Special},
      {"DUCTNAME", "Ductbank name(%1):   ", Shown::Text},
      {"OFFSETX", "Vertical left edge ductbank clearances(%1):   ", Shown::TwoDecimals},
      {"OFFSETY", "Horizontal top edge ductbank clearances(%1):   ", Shown::TwoDecimals},
      {"OFFSETX2", "Vertical right edge ductbank clearances(%1):   ", Shown::TwoDecimals},
      {"OFFSETY2", "Horizontal bottom edge ductbank clearances(%1):   ", Shown::TwoDecimals},
      {"DISTX", "Horizontal distance between duct centres(%1):   ", Shown::TwoDecimals},
      {"DISTY", "Vertical distance between duct centres(%1):   ", Shown::TwoDecimals},
      {"TOTROW", "Total of ductbank rows(%1):   ", Shown::Integer},
      {"TOTCOL", "Total of ductbank columns(%1):   ", Shown::Integer},
      {"DUPIINDI", "Inside diameter of duct(%1):   ", Shown::TwoDecimals},
      {"DUPIOTDI", "Outside diameter of duct(%1):   ", Shown::TwoDecimals},
      {"MOISTURE", "Temperature for moisture migration(%1):   ", Shown::TwoDecimals},
      {"TRANSIENT", "Transient analysis flag(%1):   ", Shown::Text},
      {"OPTMZ_FLAG", "Ductbank optimizer flag(%1):   ", Shown::Integer},
      {"GENER_FLAG", "Flag for study case generator(%1):   ", Shown::Integer},
      {"OPTICALC", "Ductbank optimizer calculation option(%1):   ", Shown::Special},
      {"UPDUCTFLAG", "Upper ducts option with ductbank optimizer(%1):   ", Shown::Special},
      {"USE_PRIM_LOSFACT", "Use primary loss factor(%1):   ", Shown::Integer},
      {"USE_PRIMLOAD", "Use primary load factor(%1):   ", Shown::Integer},
      {"PRIMARYONLY", "Flag for primary cable only(%1):   ", Shown::Integer},
  };
  for (const Label& label : labels)
    if (column.compare(QLatin1String(label.column), Qt::CaseInsensitive) == 0) return &label;
  return nullptr;
}

// The sign is dropped for the lookup, because a negative code names the same construction with RHD
// supplied by the user. A code without a name is printed as it came, sign included: -7 gives the
// PVC text, -8 gives "-8".
QString DuctConstruction(int value) {
  switch (std::abs(value)) {
    case 1: return QStringLiteral("Metallic conduit (non-magnetic)");
    case 3: return QStringLiteral("Fibre duct in concrete");
    case 5: return QStringLiteral("Asbestos duct in concrete");
    case 7: return QStringLiteral("PVC duct in concrete");
    case 9: return QStringLiteral("Polyethylene duct in concrete");
    case 14: return QStringLiteral("Concrete ducts");
    case 21: return QStringLiteral("Metallic conduit (magnetic)");
    default: return QString::number(value);
  }
}

// A code outside 10 to 13 gives an empty text, not its number, so DescribeColumn then shows the
// bare label.
QString OptimizerOption(int value) {
  switch (value) {
    case 10: return QStringLiteral("LOWEST OVERALL ampacity within section");
    case 11: return QStringLiteral("HIGHEST OVERALL ampacity within section");
    case 12: return QStringLiteral("LOWEST OVERALL ampacity within section for SPECIFIC CIRCUIT");
    case 13: return QStringLiteral("HIGHEST OVERALL ampacity within section for SPECIFIC CIRCUIT");
    default: return QString();
  }
}

}  // namespace

// Limits the update to the two change marks. The caller must still set the key and both marks
// before Post, as the end of CopyExecution does.
void TDBOracleTableStudy::EditPartial() {
  PreparePartialUpdate({QStringLiteral("USERID"), QStringLiteral("ALTERED_ON")});
}

void TDBOracleTableStudy::SetDefaultValues(const QVariantList& defaults, const QVariantList& states) {
  defaults_.SetDefaults(defaults);
  defaults_.SetMarksCopy(states);
}

// The id is bound as given, without trimming, and both parts of the key must match.
bool TDBOracleTableStudy::Locate(const QString& id, int execuNo) {
  SetSQL(QStringLiteral("Select * from STUDYHED WHERE IDSTUDY=:IDSTUDY AND EXECUNO=:EXECUNO"));
  BindSQLParameter(QStringLiteral("IDSTUDY"), id);
  BindSQLParameter(QStringLiteral("EXECUNO"), execuNo);
  return ExecSQLFindsRows();
}

bool TDBOracleTableStudy::SelectStudiesOfUser(const QString& userId) {
  // The column is raised to upper case here and the parameter below, so the match ignores case.
  // Only the study id is selected, once for each study however many executions it has; the rows
  // carry no other column.
  SetSQL(QStringLiteral("select distinct idstudy from studyhed where upper(userid)=:USERID"));
  BindSQLParameter(QStringLiteral("USERID"), userId.trimmed().toUpper());
  return ExecSQLFindsRows();
}

// An explicit NULL counts as a written depth, unlike the NULL that WriteColumn chooses for a
// default depth. A DUCTYPOS written after it is therefore stored.
void TDBOracleTableStudy::SetAlbNull() {
  BindServerNull(*this, QStringLiteral("ALB"));
  albWritten_ = true;
}

// Drops the first character of the stored title and then the one after the first colon: "#1:
// Feeder" becomes "1: Feeder" and then "1:Feeder". Without a colon the second character to go is
// the new first one, so "#-Feeder" becomes "Feeder". An empty title stays empty, and a colon at
// the very end removes nothing more.
QString TDBOracleTableStudy::GetExecuTitle() const {
  QString title = GetStoredExecuTitle().mid(1);
  const int colon = title.indexOf(u':');
  title.remove(colon < 0 ? 0 : colon + 1, 1);
  return title;
}

// Replaces NULLs only for columns reported as present; everything else falls through to the
// inherited read at the end. For the columns of the defaults table a read also leaves a mark,
// which WriteColumn consults later, so the order of reads and writes on one object matters.
QVariant TDBOracleTableStudy::ReadColumn(const Column& column) const {
  if (IsColumn(column, "EXTHEAT") || IsColumn(column, "TR_HEATSRC")) {
    bool present = false;
    // These two flags have no item in the defaults record; their NULL is a plain "N" and leaves no
    // mark.
    if (!StoredServerValue(*this, column.name, &present).isValid() && present) return QStringLiteral("N");
  } else if (IsColumn(column, "DUCTYPOS")) {
    bool present = false;
    // Looks at ALB, not at the column itself: while the depth is NULL the position reads 1, from
    // the top edge, whatever DUCTYPOS holds.
    if (!StoredServerValue(*this, QStringLiteral("ALB"), &present).isValid() && present) return 1;
  } else if (const DefaultedColumn* defaulted = FindDefaulted(column.name)) {
    bool present = false;
    const bool isNull = !StoredServerValue(*this, column.name, &present).isValid();
    if (present) {
      // Marked for stored values too, so that a fresh read replaces what an earlier row left under
      // the item.
      defaults_.Mark(defaulted->item, isNull);
      if (isNull) {
        // The Y/N columns are settled before the column type is looked at, since their item is a
        // boolean. Whatever is neither Y/N nor Integer is taken as a real number.
        if (defaulted->yesNo) return YesNo(defaults_.Flag(defaulted->item));
        if (column.type == ColumnType::Integer) return defaults_.Integer(defaulted->item);
        return defaults_.Real(defaulted->item);
      }
    }
  }
  return TDBOracleTableOf::ReadColumn(column);
}

// The reverse of ReadColumn: a value equal to the default is bound as NULL, so the column goes on
// following the defaults record. Columns without an entry in the defaults table are written as
// they come, apart from DUCTYPOS.
void TDBOracleTableStudy::WriteColumn(const Column& column, const QVariant& value) {
  // Dropped without a sign to the caller until a depth has been written. Nothing is lost for a
  // depth kept NULL, since the position then reads 1 anyway.
  if (IsColumn(column, "DUCTYPOS") && !albWritten_) return;
  if (const DefaultedColumn* defaulted = FindDefaulted(column.name)) {
    const int item = defaulted->item;
    bool equal = false;
    // Compared in the form in which ReadColumn would hand the default out: as Y/N text, as an
    // integer or as a real number.
    if (defaulted->yesNo)
      equal = value.toString() == YesNo(defaults_.Flag(item));
    else if (column.type == ColumnType::Integer)
      equal = value.toInt() == defaults_.Integer(item);
    else
      equal = value.toDouble() == defaults_.Real(item);
    // A value that was read as stored stays stored, even when it equals the default.
    bool keepNull = equal && !defaults_.ReadAsStored(item);
    // A depth within a centimetre of the default is the default.
    if (IsColumn(column, "ALB")) {
      // Applies whatever the read mark says. With a default of 1.00, writing 1.005 binds NULL and
      // writing 1.02 stores the value.
      keepNull = keepNull || std::fabs(value.toDouble() - defaults_.Real(item)) <= 0.01;
      // Decided anew by each depth written: a depth left at the default closes DUCTYPOS again, a
      // stored one opens it.
      albWritten_ = !keepNull;
    }
    if (keepNull) {
      BindServerNull(*this, column.name);
      return;
    }
  }
  TDBOracleTableOf::WriteColumn(column, value);
}

// The three plain kinds return from the switch; the Special ones go on to the branches by name.
QString TDBOracleTableStudy::DescribeColumn(const QString& column) const {
  const Label* label = FindLabel(column);
  if (!label) return {};
  const QString head = QLatin1String(label->text);
  const QVariant value = GetColumnValue(column);
  switch (label->shown) {
    case Shown::Integer: return head + QString::number(value.toInt());
    case Shown::TwoDecimals: return head + core::FormatNumber(value.toDouble(), 2);
    case Shown::Text: return head + value.toString();
    case Shown::Special: break;
  }
  // The label was found without regard to case, but the comparisons below are exact and expect
  // upper case.
  const QString name = column.toUpper();
  if (name == QLatin1String("EXECUTITLE")) return head + GetExecuTitle();
  if (name == QLatin1String("TR_HEATSRC"))
    return head + (value.toString().toUpper() == QLatin1String("Y") ? value.toString() : QStringLiteral("N"));
  if (name == QLatin1String("DUCTBANK")) {
    const int ductbank = value.toInt();
    // The sign adds the prefix and DuctConstruction ignores it: -7 prints "User supplies RHD with
    // PVC duct in concrete", 7 only the construction.
    return head + (ductbank < 0 ? QStringLiteral("User supplies RHD with ") : QString()) + DuctConstruction(ductbank);
  }
  if (name == QLatin1String("DUCTYPOS"))
    return head + (value.toInt() != 0 ? QStringLiteral("From top edge of ductbank to the surface")
                                      : QStringLiteral("From center of ductbank to the surface"));
  if (name == QLatin1String("UPDUCTFLAG")) return head + (GetUpDuctFlag() ? QStringLiteral("YES") : QStringLiteral("NO"));
  if (name == QLatin1String("OPTICALC")) return head + OptimizerOption(value.toInt());
  return head;
}

// Fills the target row from the source's current row, then blanks the change marks of both. The
// source must stand on the row to copy, since its key is taken from there.
void TDBOracleTableStudy::CopyExecution(TDBBaseTableStudy* source, const QString& id, int execuNo) {
  if (!source) return;
  // The source row's own key: the two databases may number the section differently.
  const QString sourceId = source->GetIdStudy();
  const int sourceExecuNo = source->GetExecuNo();
  // Prepares an update, so the row of id and execuNo must already exist; nothing is inserted here.
  Edit();
  SetIdStudy(id);
  SetExecuNo(execuNo);
  for (const char* name : kCopiedColumns) {
    const QString column = QLatin1String(name);
    bool copyNull = false;
    // Only the listed columns can carry a NULL over. For the others the getter's value is copied,
    // so a NULL CABINAIR in the source arrives as the Y or N of the source's defaults.
    for (const char* nullable : kNullCopied)
      if (column == QLatin1String(nullable)) copyNull = !StoredServerValue(*source, column).isValid();
    // ALB goes through SetAlbNull and not the plain bind, because only that sets albWritten_;
    // otherwise DUCTYPOS, which comes later in the list, could be dropped.
    if (!copyNull)
      SetColumnValue(column, source->GetColumnValue(column));
    else if (column == QLatin1String("ALB"))
      SetAlbNull();
    else
      BindServerNull(*this, column);
  }
  // The copy carries no change marks (an empty text binds NULL).
  SetUserId(QString());
  SetAlteredOn(QString());
  Post();
  // The source gets the partial update, so its other columns stay untouched. Its key is set again
  // from the values kept above, because id and execuNo name the target's row.
  source->EditPartial();
  source->SetIdStudy(sourceId);
  source->SetExecuNo(sourceExecuNo);
  source->SetUserId(QString());
  source->SetAlteredOn(QString());
  source->Post();
}

}  // namespace velcor::tables
