// The writers of an execution's rows: STUDYHED, the cable rows (CALCTYPE in
// xBase folders, CABLES_INST in Access and for a network section on the
// server), STUDCAB and ALSSS per design, TRANSIEN and MULTIPLELAYER, and the
// update of the cable library from a design. They read the window's arrays;
// the save sequence calls them in order. A row that the backend refused
// throws, so a failed write is never reported as saved.

#include <QDateTime>
#include <QFileInfo>
#include <optional>

#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/data/record_locks.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_values.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/multiple_layer_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/sql_state.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/transien_table.h"

namespace velcor::execwindow {
namespace {

using tables::TDBBaseTable;
using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;

// Two forms, so that a column name built at run time and a literal one both reach SetColumnValue.
void Put(TDBBaseTable& table, const QString& column, const QVariant& value) { table.SetColumnValue(column, value); }
void Put(TDBBaseTable& table, const char* column, const QVariant& value) {
  table.SetColumnValue(QLatin1String(column), value);
}
// No padding and no separator: Numbered("ALS", 3) gives "ALS3" and Numbered("ALS", 10) gives
// "ALS10".
QString Numbered(const char* prefix, int n) { return QLatin1String(prefix) + QString::number(n); }
// A lower-case y counts as yes as well; other text, blank included, means no.
bool IsYes(const QVariant& item) { return ItemAsText(item).toUpper() == QStringLiteral("Y"); }
// The two columns that tie a row to its execution. The SQL writers also put them after Delete,
// where they name the rows to remove, and after Edit, so they belong to the statement and not just
// to new rows.
void PutExecutionKey(TDBBaseTable& table, const QString& studyId, int executionNumber) {
  Put(table, "IDSTUDY", studyId);
  Put(table, "EXECUNO", executionNumber);
}

// The service pointer is dereferenced unchecked, so it has to be installed before a writer runs.
ExecutionWindowNeighbours& WritingNeighbours() { return *ExecutionWindowNeighboursService(); }

// The server answers a refused statement with false instead of an error.
void PostRow(TDBBaseTable& table) {
  // The exception leaves the writer at once: the Commit and the later rows of that writer are not
  // reached.
  if (!table.Post())
    throw std::runtime_error("The row of " + table.GetTableName().toStdString() +
                             " was not written: " + tables::SharedSqlState().LastSQLError.toStdString());
}

// The cable items whose change marks a network section's cables changed.
constexpr int kSectionCableItems[] = {cable::PhaseId, cable::IdCab,  cable::FeederId, cable::XL,     cable::YL,
                                      cable::RefFrac, cable::Layout, cable::LoadFactor, cable::DuctNo};

// The option columns of TRANSIEN and the item of the option array each takes.
struct OptionColumn {
  // Position in the list held for that transient option, not in GeneralData.
  int item;
  const char* column;
  // True sends the item through ItemAsInteger. Otherwise WriteTransientRow goes by the column
  // name: one ending in DATA is text, the rest are floats.
  bool integer;
};
// The same column may take another item under another option: TIMEREQ is item 3 under option 1 but
// item 2 under options 2 and 4. An option outside 1 to 6 gives an empty list, so the caller's loop
// writes nothing.
QList<OptionColumn> TransientOptionColumns(int option) {
  switch (option) {
    case 1: return {{2, "TEMP", true}, {3, "TIMEREQ", false}, {8, "SOLVTYPOP1", true}, {5, "PARTICDATA", false},
                    {6, "SCFACTDATA", false}, {7, "DESTEMDATA", false}};
    case 2: return {{2, "TIMEREQ", false}, {4, "SCFACTDATA", false}};
    case 3: return {{2, "TEMP", true}, {3, "SRCH1", false}, {4, "SRCH2", false}, {5, "RANGT1", false},
                    {7, "SCFACTDATA", false}, {8, "DESTEMDATA", false}};
    case 4: return {{2, "TIMEREQ", false}, {3, "SCALE1", false}, {4, "SCALE2", false}, {5, "RESSC1", false},
                    {7, "PARTICDATA", false}, {8, "SCFACTDATA", false}};
    case 5: return {{2, "TEMP", true}, {3, "SCALE1", false}, {4, "SCALE2", false}, {5, "RESSC1", false},
                    {6, "RANGT1", false}, {7, "RANGT2", false}, {8, "SRCH1", false}, {10, "SCFACTDATA", false},
                    {11, "DESTEMDATA", false}};
    case 6: return {{2, "RANGT1", false}, {3, "RANGT2", false}, {4, "REST1", false}, {6, "SCFACTDATA", false}};
    default: return {};
  }
}
// Together with the number columns below, this names every column TransientOptionColumns can
// return. A column added to an option must be added to one of the two lists as well, or an Access
// row would keep its old value after the user switches to another option.
const char* const kTextOptionColumns[] = {"PARTICDATA", "SCFACTDATA", "DESTEMDATA"};
const char* const kNumberOptionColumns[] = {"TEMP", "TIMEREQ", "SOLVTYPOP1", "SRCH1", "SRCH2", "RANGT1", "RANGT2",
                                            "SCALE1", "SCALE2", "RESSC1", "REST1"};

// The frequency the engine solves at: the settings' one, or the engine's own
// 60 Hz when the settings give none.
double StoredFrequency(tables::TDBBaseEngine& engine) {
  const std::optional<tables::SettingsValues> settings = tables::ReadEngineSettings(&engine);
  // A stored frequency of zero or less counts as none given.
  return settings && settings->frequency > 0 ? settings->frequency : 60.0;
}

}  // namespace

// Finds the execution's row and edits it, or appends one, then puts the columns common to both
// cases and posts. A changed study title is then copied to the study's other rows, because
// STUDYHED repeats the title in each execution's row. TAG2 goes in last, by an update of its own.
void TExecutionForm::WriteStudyRow() {
  tables::TDBBaseEngine& engine = WritingNeighbours().StudyEngine();
  tables::TRecordLocation& location = WritingNeighbours().StudyLocation();
  TDBBaseTable& t = *engine.Study;
  const int kind = t.GetKind();
  const QString studyTitle = toolTip();
  // A reference, not a copy: the InDuctbank item set further down in GeneralData is seen through g
  // when the DUCT column is written.
  const QVariantList& g = GeneralData;
  bool titleChanged = false;
  if (location.LocateStudyExecution(StudyId, ExecutionNumber)) {
    // Must be read before Edit, while the table still shows the stored row. Both sides are
    // trimmed, so padding alone does not count as a new title.
    if (kind != tables::OracleKind)
      titleChanged = t.GetColumnValue(QStringLiteral("STUDYTITLE")).toString().trimmed() != studyTitle.trimmed();
    t.Edit();
    PutExecutionKey(t, StudyId, ExecutionNumber);
    // On the server an update blanks the date and the comments instead of storing the window's. In
    // an xBase folder neither column is touched when the row exists.
    if (kind == tables::OracleKind) {
      Put(t, "EXECDATE", QString());
      Put(t, "COMMENTS", QString());
    }
    if (kind == tables::AccessKind) {
      // For an existing xBase row the title is not put here; the sweep over the study's records
      // below writes it, this row included.
      Put(t, "STUDYTITLE", studyTitle);
      Put(t, "EXECDATE", ExecutionDate);
      Put(t, "COMMENTS", Comments.left(100));
    }
  } else {
    t.Append();
    PutExecutionKey(t, StudyId, ExecutionNumber);
    Put(t, "STUDYTITLE", studyTitle);
    if (!ExecutionDate.isEmpty()) Put(t, "EXECDATE", ExecutionDate);
    // Cut to the first 100 characters: a comment of 250 loses its last 150.
    if (!Comments.isEmpty()) Put(t, "COMMENTS", Comments.left(100));
    Put(t, "TAG", false);
    Put(t, "TAG2", false);
    // A new row has no stored title to compare with, so a remembered previous title is what tells
    // that the study was renamed.
    titleChanged = !PreviousStudyTitle.isEmpty();
  }
  Put(t, "EXECUTITLE", kind == tables::OracleKind ? StoredSectionTitle : GetExecutionTitle());
  Put(t, "MODECALC", ItemAsInteger(g[general::ModeCalc]));
  Put(t, "FREQ", StoredFrequency(engine));
  Put(t, "IREFCA", 1);
  Put(t, "TEMTOL", ItemAsFloat(g[general::TemTol]));
  Put(t, "AMPTOL", ItemAsFloat(g[general::AmpTol]));
  Put(t, "MAXNIT", ItemAsInteger(g[general::MaxNit]));
  // Without this marker file the three columns are not put, so an existing row keeps what it has
  // in them.
  if (QFileInfo::exists(core::ProgramFolder() + QStringLiteral("GA.OK"))) {
    Put(t, "TRTOL", ItemAsFloat(g[general::TrTol]));
    Put(t, "TRSTEP", ItemAsFloat(g[general::TrStep]));
    Put(t, "TRMAXNIT", ItemAsInteger(g[general::TrMaxNit]));
  }
  Put(t, "PRINTI", ItemAsInteger(g[general::PrintI]));
  Put(t, "PRINT", ItemAsInteger(g[general::Print]));
  Put(t, "EXRESMO", 0);
  Put(t, "CONVCO", 0);
  Put(t, "IOP", 0);
  Put(t, "PERMTR", 0.0);
  // Stays 6 when none of the six buttons is down.
  int installationType = 6;
  const QList<QToolButton*> typeButtons{MultipleDuctbanksSpeedButton, DuctbankSpeedButton,
                                        BackfillSpeedButton,          DirectlyBuriedSpeedButton,
                                        BuriedDuctsSpeedButton,       BuriedPipesSpeedButton};
  // Runs parallel to typeButtons, so both lists must change together. The first checked button
  // wins: the third, backfill, gives 2, and the first, multiple duct banks, gives 7.
  const int typeOfButton[] = {7, 1, 2, 3, 4, 5};
  for (int i = 0; i < typeButtons.size(); ++i) {
    if (typeButtons[i]->isChecked()) {
      installationType = typeOfButton[i];
      break;
    }
  }
  // Has to come before the DUCT column is put, which reads this item. It also changes the window's
  // own data, not just the row.
  if (installationType == 1) GeneralData[general::InDuctbank] = QStringLiteral("Y");
  Put(t, "INSTTYPE", installationType);
  Put(t, "OPTICALC", ItemAsInteger(g[general::OptiCalc]));
  Put(t, "OPTICIRCNO", ItemAsInteger(g[general::OptiCircNo]));
  Put(t, "NCABLE", CableCount());
  Put(t, "NTYPE", CableDesignCount());
  Put(t, "AMBIENT", ItemAsFloat(g[general::Ambient]));
  Put(t, "RHOS", ItemAsFloat(g[general::Rhos]));
  Put(t, "DUCT", ItemAsText(g[general::InDuctbank]));
  Put(t, "XB", ItemAsFloat(g[general::BankWidth]));
  Put(t, "YB", ItemAsFloat(g[general::BankHeight]));
  Put(t, "AXB", ItemAsFloat(g[general::BankX]));
  double depth = ItemAsFloat(g[general::BankDepth]);
  // With DuctYPos 1 half the bank's height is taken off: a depth of 5 and a height of 2 store 4.
  // DUCTYPOS goes into the same row, which tells how ALB was reached.
  if (ItemAsInteger(g[general::DuctYPos]) == 1) depth -= ItemAsFloat(g[general::BankHeight]) / 2;
  Put(t, "ALB", depth);
  Put(t, "RHOB", ItemAsFloat(g[general::Rhob]));
  Put(t, "DUCTBANK", ItemAsInteger(g[general::DuctbankCode]));
  Put(t, "RHD", ItemAsFloat(g[general::Rhd]));
  Put(t, "DUCTBANKID", ItemAsText(g[general::DuctbankId]));
  Put(t, "DUCTYPOS", ItemAsInteger(g[general::DuctYPos]));
  // A non-standard bank is stored under this fixed name in place of its own.
  Put(t, "DUCTNAME", IsYes(g[general::NonStandardDuctbank]) ? QStringLiteral("NO_STD_QUOM")
                                                             : ItemAsText(g[general::DuctName]));
  Put(t, "OFFSETX", ItemAsFloat(g[general::OffsetX]));
  Put(t, "OFFSETY", ItemAsFloat(g[general::OffsetY]));
  Put(t, "OFFSETX2", ItemAsFloat(g[general::OffsetX2]));
  Put(t, "OFFSETY2", ItemAsFloat(g[general::OffsetY2]));
  Put(t, "DISTX", ItemAsFloat(g[general::DistX]));
  Put(t, "DISTY", ItemAsFloat(g[general::DistY]));
  Put(t, "TOTROW", ItemAsInteger(g[general::TotRow]));
  Put(t, "TOTCOL", ItemAsInteger(g[general::TotCol]));
  Put(t, "DUPIINDI", ItemAsFloat(g[general::DuctInsideDiameter]));
  Put(t, "DUPIOTDI", ItemAsFloat(g[general::DuctOutsideDiameter]));
  Put(t, "CABINAIR", ItemAsText(g[general::InAir]));
  // A missing or short list does no harm to the indexing: value() answers a position past the end
  // with an invalid QVariant.
  const QVariantList inAir = g[general::InAirSettings].toList();
  Put(t, "CAAIRAR", ItemAsInteger(inAir.value(inair::Configuration)));
  Put(t, "WIND", ItemAsFloat(inAir.value(inair::Wind)));
  Put(t, "WLENGTH", ItemAsFloat(inAir.value(inair::WindLength)));
  Put(t, "SHADED", IsYes(g[general::Shaded]) ? 1 : 0);
  Put(t, "SUNINTEN", ItemAsFloat(g[general::SunIntensity]));
  Put(t, "SUNABSO", ItemAsFloat(g[general::SunAbsorption]));
  Put(t, "ISOT", ItemAsText(g[general::Isot]));
  // With ISOT at N the fixed 999 is stored, whatever ambient air value the window holds. Otherwise
  // the value goes in as a whole number.
  Put(t, "AMBAIR", ItemAsText(g[general::Isot]).toUpper() == QStringLiteral("N") ? 999
                                                                                : ItemAsInteger(g[general::AmbAir]));
  Put(t, "MIGFLAG", ItemAsText(g[general::MigFlag]));
  Put(t, "RHDX", ItemAsFloat(g[general::Rhdx]));
  Put(t, "RBOX", ItemAsFloat(g[general::Rbox]));
  Put(t, "MOISTURE", ItemAsFloat(g[general::Moisture]));
  Put(t, "EXTHEAT", ItemAsText(g[general::ExternalHeat]));
  // The four items after ExternalHeat are flags, turned here into one number. The last Y wins: Y
  // at 2 and at 4 gives 4, and no Y gives 0. Only a capital Y is accepted, unlike IsYes.
  int heatKind = 0;
  for (int k = 1; k <= 4; ++k) {
    if (ItemAsText(g[general::ExternalHeat + k]) == QStringLiteral("Y")) heatKind = k;
  }
  Put(t, "HEORTE", heatKind);
  Put(t, "HEATEMP", ItemAsFloat(g[general::HeatTemp]));
  Put(t, "XLHEAT", ItemAsFloat(g[general::XHeat]));
  Put(t, "YLHEAT", ItemAsFloat(g[general::YHeat]));
  Put(t, "DIAHEAT", ItemAsFloat(g[general::HeatDiameter]));
  Put(t, "HEATSOURCE_INSULATION_FLAG", ItemAsInteger(g[general::HeatSourceInsulated]));
  Put(t, "INSUDIAM_HEATSOURCE", ItemAsFloat(g[general::HeatSourceInsulationDiameter]));
  Put(t, "THRESIS_HEATSOURCE", ItemAsFloat(g[general::HeatSourceInsulationResistivity]));
  Put(t, "TR_HEATSRC", ItemAsText(g[general::TransientHeatSource]));
  Put(t, "HEATSRC_ID", ItemAsText(g[general::HeatSourceId]));
  Put(t, "HEATSRC_SF", ItemAsFloat(g[general::HeatSourceScale]));
  Put(t, "TRANOPT", ItemAsInteger(g[general::TransientOption]));
  // Both are needed: a checked button still stores N when the installation does not support
  // transient analysis.
  Put(t, "TRANSIENT",
      TransientAnalysis->isChecked() && IsTransientSupported() ? QStringLiteral("Y") : QStringLiteral("N"));
  Put(t, "FRACT", ItemAsFloat(g[general::Fract]));
  Put(t, "USERID", WritingNeighbours().CurrentUserId());
  Put(t, "PEXAL_COMPATIBLE", ItemAsText(g[general::PexalCompatible]));
  Put(t, "AUTOREFCIRCUITFLAG", ItemAsInteger(g[general::AutoRefCircuitFlag]));
  // Kept in the member too, so the window holds the same stamp as the row. Without an am/pm mark
  // in the format, h runs from 0 to 23.
  AlteredOn = QDateTime::currentDateTime().toString(QStringLiteral("M/d/yyyy h:mm:ss"));
  Put(t, "ALTERED_ON", AlteredOn);
  // Posted before the title is spread, because the xBase sweep below moves the table from record
  // to record and starts edits of its own.
  PostRow(t);

  if (titleChanged) {
    if (kind == tables::XBaseKind) {
      // The sweep ends on the table's last record, so the place is kept here and restored
      // afterwards.
      const int remembered = t.RecNo();
      // By record number: a locate may leave a filter or an order in force.
      const int count = t.RecCount();
      for (int record = 1; record <= count; ++record) {
        t.SetRecNo(record);
        // An xBase record marked deleted stays in the file until it is packed, so going by record
        // number meets it.
        if (t.IsDeleted()) continue;
        // Trimmed because xBase text fields are padded with blanks to their width.
        if (t.GetColumnValue(QStringLiteral("IDSTUDY")).toString().trimmed() != StudyId.trimmed()) continue;
        t.Edit();
        Put(t, "STUDYTITLE", studyTitle);
        PostRow(t);
      }
      t.SetRecNo(remembered);
    } else {
      // Access and the server need no sweep: one statement reaches every row of the study.
      t.SetSQL(QStringLiteral("update STUDYHED set STUDYTITLE = :STUDYTITLE where IDSTUDY = :IDSTUDY"));
      t.BindSQLParameter(QStringLiteral("STUDYTITLE"), studyTitle);
      t.BindSQLParameter(QStringLiteral("IDSTUDY"), StudyId);
      t.ExecSQL();
    }
    for (TExecutionForm* form : OpenExecutionForms()) {
      // The other open windows of this study drop their remembered title. Otherwise the next new
      // row from one of them would count as a rename and set off the spreading again.
      if (form != this && form->StudyId == StudyId) form->PreviousStudyTitle.clear();
    }
  }
  t.Commit();
  if (ItemAsText(g[general::PexalCompatible]) == QStringLiteral("Y")) {
    // The partial edit below works on the current record in an xBase folder, so the execution's
    // row is located afresh.
    if (kind == tables::XBaseKind) location.LocateStudyExecution(StudyId, ExecutionNumber);
    // A second update that carries the key and TAG2, made after the full row has been posted.
    t.EditPartial3();
    PutExecutionKey(t, StudyId, ExecutionNumber);
    Put(t, "TAG2", true);
    PostRow(t);
  }
}

// Adds the range to a row that already exists and does nothing when it is missing, so it has to
// run after WriteStudyRow. Nothing is stored on the server.
void TExecutionForm::WriteSensitivityRange() {
  if (WritingNeighbours().StudyEngine().Study->GetKind() == tables::OracleKind) return;
  if (!WritingNeighbours().StudyLocation().LocateStudyExecution(StudyId, ExecutionNumber)) return;
  TDBBaseTable& t = *WritingNeighbours().StudyEngine().Study;
  const QVariantList range = PeakRatingRange();
  t.Edit();
  PutExecutionKey(t, StudyId, ExecutionNumber);
  // The local list and the namespace are both called range. In front of :: the compiler looks at
  // namespaces and types only, so range::Start still means the index.
  Put(t, "STARTVAL", ItemAsFloat(range.value(range::Start)));
  Put(t, "ENDVAL", ItemAsFloat(range.value(range::End)));
  Put(t, "STEP", ItemAsFloat(range.value(range::Step)));
  PostRow(t);
}

// Takes one of three ways by backend. Access gets a row per cable from
// WriteCablesInstallationRows. The server gets a CALCTYPE row that heads the cable rows of
// WriteNetworkCablesInstallationRows. An xBase folder gets one wide row with numbered columns for
// kMaxCables slots.
void TExecutionForm::WriteCalcTypeRow() {
  tables::TDBBaseEngine& engine = WritingNeighbours().StudyEngine();
  const int kind = engine.Study->GetKind();
  if (kind == tables::AccessKind) {
    WriteCablesInstallationRows();
    return;
  }
  tables::TDBBaseTableCalctype& t = *engine.Calctype;
  if (kind == tables::OracleKind) {
    // A network section: its cable rows only when its cables changed.
    if (WritingNeighbours().StudyLocation().LocateCalcType(StudyId, ExecutionNumber)) {
      // With unchanged cables neither the rows nor their status flags are touched.
      if (!IsCableTableChanged()) return;
      // The flag and both loads are read while the table stands on the stored row, before Edit.
      // The cable writer needs the loads as section defaults and gives back the flag that is then
      // stored.
      const QString flag = t.GetStatusFlag();
      const double primLoad = t.GetPrimLoad();
      const double secLoad = t.GetSecLoad();
      const QString newFlag = WriteNetworkCablesInstallationRows(flag, primLoad, secLoad);
      t.Edit();
      PutExecutionKey(t, StudyId, ExecutionNumber);
      t.SetStatusFlag(newFlag);
    } else {
      t.Append();
      PutExecutionKey(t, StudyId, ExecutionNumber);
      Put(t, "TAG", false);
    }
    PostRow(t);
    t.Commit();
    return;
  }
  if (WritingNeighbours().StudyLocation().LocateCalcType(StudyId, ExecutionNumber)) {
    t.Edit();
  } else {
    t.Append();
    PutExecutionKey(t, StudyId, ExecutionNumber);
    Put(t, "TAG", false);
  }
  const QVariantList cables = execution::CableTableOf(GeneralData);
  const bool ducted = HasDuctbank();
  for (int n = 1; n <= kMaxCables; ++n) {
    const int o = (n - 1) * kCableFieldCount;
    // Slot n starts at (n - 1) * kCableFieldCount, so slot 3 starts at twice the field count. The
    // size is signed: an empty table gives -1, and no slot is occupied. A circuit number of 0
    // marks an empty slot.
    const bool occupied = o < cables.size() - 1 && ItemAsInteger(cables.value(o + cable::Circuit)) != 0;
    const auto item = [&](int field) { return cables.value(o + field); };
    // Empty slots are written too, as zeros and blanks, so a cable removed since the last save
    // does not linger in an edited row.
    Put(t, Numbered("CIRCUIT", n), occupied ? ItemAsInteger(item(cable::Circuit)) : 0);
    Put(t, Numbered("PHASEID", n), occupied ? ItemAsText(item(cable::PhaseId)) : QStringLiteral(" "));
    Put(t, Numbered("IDCAB", n), occupied ? ItemAsText(item(cable::IdCab)) : QStringLiteral(" "));
    Put(t, Numbered("FEEDID", n), occupied ? ItemAsText(item(cable::FeederId)) : QStringLiteral(" "));
    Put(t, Numbered("XL", n), occupied ? ItemAsFloat(item(cable::XL)) : 0.0);
    Put(t, Numbered("YL", n), occupied ? ItemAsFloat(item(cable::YL)) : 0.0);
    Put(t, Numbered("AMPTEMP", n), occupied ? ItemAsFloat(item(cable::AmpTemp)) : 0.0);
    Put(t, Numbered("REFFRAC", n), occupied ? ItemAsFloat(item(cable::RefFrac)) : 0.0);
    Put(t, Numbered("LOADFAC", n), occupied ? ItemAsFloat(item(cable::LoadFactor)) : 0.0);
    QString layout = QStringLiteral(" ");
    if (occupied) {
      layout = ItemAsText(item(cable::Layout));
      const QString positions = ItemAsText(item(cable::Positions));
      // The wide row has no column for positions, so they are joined to the layout: layout L with
      // positions "AB" is stored as "L|AB". "All" and texts of one character or none are left off.
      if (positions.size() > 1 && positions != QStringLiteral("All")) layout += QLatin1Char('|') + positions;
    }
    Put(t, Numbered("LAYOUT", n), layout);
    if (!occupied) {
      // -1 and not 0, because numbers from 0 up are taken as real ducts when
      // WriteNetworkCablesInstallationRows looks up a duct's position.
      Put(t, Numbered("DUCTNO", n), -1);
    } else if (ducted) {
      Put(t, Numbered("DUCTNO", n), ItemAsInteger(item(cable::DuctNo)));
    }
  }
  PostRow(t);
  t.Commit();
}

// Replaces the execution's rows as a whole: the old ones are deleted by key and the present cables
// appended, so a removed cable disappears without any comparison.
void TExecutionForm::WriteCablesInstallationRows() {
  TDBBaseTable& t = *WritingNeighbours().StudyEngine().CablesInstallation;
  t.Delete();
  PutExecutionKey(t, StudyId, ExecutionNumber);
  // This post carries out the delete. It must come before the first Append, or the old rows would
  // stand beside the new ones.
  PostRow(t);
  const QVariantList cables = execution::CableTableOf(GeneralData);
  const bool multiple = MultipleDuctbanksSpeedButton->isChecked();
  const bool ducted = HasDuctbank();
  const double feet = core::FootToMeterFactor();
  for (int n = 1; n <= kMaxCables; ++n) {
    const int o = (n - 1) * kCableFieldCount;
    if (o >= cables.size() - 1) break;
    const auto item = [&](int field) { return cables.value(o + field); };
    // An empty slot is skipped, not taken as the end, and CABINDEX keeps the slot number: with
    // slots 1 and 3 in use the rows get 1 and 3.
    if (ItemAsInteger(item(cable::Circuit)) == 0) continue;
    t.Append();
    PutExecutionKey(t, StudyId, ExecutionNumber);
    Put(t, "CABINDEX", n);
    Put(t, "CIRCUIT", ItemAsInteger(item(cable::Circuit)));
    Put(t, "FEEDERID", ItemAsText(item(cable::FeederId)));
    Put(t, "PHASEID", ItemAsText(item(cable::PhaseId)));
    Put(t, "IDCAB", ItemAsText(item(cable::IdCab)));
    Put(t, "XL", ItemAsFloat(item(cable::XL)));
    Put(t, "YL", ItemAsFloat(item(cable::YL)));
    Put(t, "XL_CENTEROFDUCTSINTREFOIL", ItemAsFloat(item(cable::XTrefoilCentre)));
    Put(t, "YL_CENTEROFDUCTSINTREFOIL", ItemAsFloat(item(cable::YTrefoilCentre)));
    Put(t, "AMPTEMP", ItemAsFloat(item(cable::AmpTemp)));
    Put(t, "REFFRAC", ItemAsFloat(item(cable::RefFrac)));
    Put(t, "LOADFACTOR", ItemAsFloat(item(cable::LoadFactor)));
    Put(t, "LAYOUT", ItemAsText(item(cable::Layout)));
    if (multiple || ducted) {
      Put(t, "DUCTNO", ItemAsInteger(item(cable::DuctNo)));
      // With multiple duct banks the duct number is kept but the positions are blanked.
      Put(t, "POSITIONS", multiple ? QString() : ItemAsText(item(cable::Positions)));
    } else {
      Put(t, "DUCTNO", 0);
      Put(t, "POSITIONS", QString());
    }
    Put(t, "LAYERINDEXNO", ItemAsInteger(item(cable::LayerIndex)));
    const QVariantList label = item(cable::Label).toList();
    // The label's place and size are multiplied by the foot to meter factor, while XL and YL above
    // go in as they are. With a factor of 0.3048 a label X of 10 becomes 3.048.
    Put(t, "LABEL_X", ItemAsFloat(label.value(label::X)) * feet);
    Put(t, "LABEL_Y", ItemAsFloat(label.value(label::Y)) * feet);
    Put(t, "LABEL_WIDTH", ItemAsFloat(label.value(label::Width)) * feet);
    Put(t, "LABEL_HEIGHT", ItemAsFloat(label.value(label::Height)) * feet);
    const char* const amounts[] = {"LABEL_AMP_A", "LABEL_TEMP_A", "LABEL_AMP_B",
                                   "LABEL_TEMP_B", "LABEL_AMP_C", "LABEL_TEMP_C"};
    // The names must keep the order of the label's items 8 to 13: item 8 goes to LABEL_AMP_A and
    // item 13 to LABEL_TEMP_C. The values are passed on without conversion.
    for (int k = 0; k < 6; ++k) Put(t, amounts[k], label.value(8 + k));
    Put(t, "LABEL_ALIGN_HOR", ItemAsInteger(label.value(label::AlignHor)));
    Put(t, "LABEL_ALIGN_VER", ItemAsInteger(label.value(label::AlignVer)));
    Put(t, "LABEL_BGD_COLOR", ItemAsInteger(label.value(label::BackgroundColor)));
    Put(t, "LABEL_FONT_COLOR", ItemAsInteger(label.value(label::FontColor)));
    Put(t, "LABEL_CONNECTED_LINE", ItemAsInteger(label.value(label::ConnectedLine)));
    PostRow(t);
  }
}

// Compares one slot with the same slot of the table as loaded; offset is the slot's first item.
// Cables are not matched by identity: if the first is removed and the others move up, each is
// compared with the cable that stood there before.
bool TExecutionForm::IsCableChanged(int offset) const {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  for (const int item : kSectionCableItems) {
    if (!core::VariantsEqual(cables.value(offset + item), LoadedCableTable.value(offset + item))) return true;
  }
  // IsCableTableChanged leaves AmpTemp out. A new value there does not by itself cause the section
  // to be rewritten, but it marks the cable once another change does.
  return !core::VariantsEqual(cables.value(offset + cable::AmpTemp), LoadedCableTable.value(offset + cable::AmpTemp));
}

// Decides whether the section's rows are rewritten at all.
bool TExecutionForm::IsCableTableChanged() const {
  // Needed besides the comparison below, which visits only present cables and so would miss one
  // removed from the end.
  if (CableCount() != LoadedCableCount) return true;
  const QVariantList cables = execution::CableTableOf(GeneralData);
  const bool ducted = HasDuctbank();
  for (int n = 1; n <= kMaxCables; ++n) {
    const int o = (n - 1) * kCableFieldCount;
    if (o >= cables.size() - 1) break;
    if (ItemAsInteger(cables.value(o + cable::Circuit)) == 0) continue;
    const auto differs = [&](int item) {
      return !core::VariantsEqual(cables.value(o + item), LoadedCableTable.value(o + item));
    };
    // Positions matter only in a duct bank, which is also the condition under which the section
    // writer stores them.
    if (ducted && differs(cable::Positions)) return true;
    for (const int item : kSectionCableItems) {
      if (differs(item)) return true;
    }
  }
  return false;
}

// Works in two passes: the first gathers what depends on ducts and the cable library, the second
// deletes the old rows and writes the new. Returns U when at least one cable changed and otherwise
// the flag passed in; the caller stores it in the CALCTYPE row.
QString TExecutionForm::WriteNetworkCablesInstallationRows(const QString& flag, double sectionPrimLoad,
                                                           double sectionSecLoad) {
  tables::TDBBaseEngine& engine = WritingNeighbours().StudyEngine();
  tables::TRecordLocation& location = WritingNeighbours().StudyLocation();
  tables::TDBBaseTableCablesInstallation& t = *engine.CablesInstallation;
  NetworkSectionNeighbours& network = *NetworkSectionNeighboursService();
  const QVariantList cables = execution::CableTableOf(GeneralData);
  const QVariantList& g = GeneralData;
  // Taken as the bank's depth less half its height: 5 and 2 give 4. Stored depths are counted from
  // here, so a cable at 4.5 is stored as 0.5.
  const double bankTop = ItemAsFloat(g[general::BankDepth]) - ItemAsFloat(g[general::BankHeight]) / 2;
  const bool ducted = HasDuctbank();

  // Every row is made before the section's rows go, so nothing is lost when
  // one cannot be made.
  struct SectionRow {
    // First item of the cable in the cable table; the second pass reads the remaining fields
    // through it.
    int offset;
    double yl;
    bool inLibrary;
    bool primary;
    // Stays empty for a cable the library does not hold.
    QVariantList loadFactorDefaults;
  };
  QList<SectionRow> rows;
  for (int n = 1; n <= kMaxCables; ++n) {
    const int o = (n - 1) * kCableFieldCount;
    // Unlike the Access writer, this one stops at the first empty slot, so the section's cables
    // have to lie without gaps.
    if (o >= cables.size() - 1 || ItemAsInteger(cables.value(o + cable::Circuit)) == 0) break;
    SectionRow row{o, 0.0, false, false, {}};
    // A cable outside any duct bank (duct -1) has no duct position: its own depth is used.
    const int duct = ItemAsInteger(cables.value(o + cable::DuctNo));
    const QVariant ductEntry = duct >= 0 ? DuctPositions.value(duct) : QVariant();
    const QVariantList position = core::IsVariantArray(ductEntry) ? ductEntry.toList() : QVariantList();
    // The duct's Y is preferred when its entry is a list long enough to hold one; if not, the
    // cable's own YL serves. Either is then measured from bankTop.
    row.yl = (position.size() > duct::Y ? ItemAsFloat(position.value(duct::Y)) : ItemAsFloat(cables.value(o + cable::YL))) -
             bankTop;
    const QString id = ItemAsText(cables.value(o + cable::IdCab));
    // The id is brought to the key's width first. A hit leaves the library table on the cable's
    // row, and the voltage below is read from there.
    if (location.LocateCable(core::LeftJustify(id, core::KeyWidth))) {
      row.inLibrary = true;
      // Strictly above: a cable of exactly 1000 counts as secondary.
      row.primary = engine.Cables->GetColumnValue(QStringLiteral("VOLTAGE")).toDouble() > 1000;
      row.loadFactorDefaults =
          CableLoadFactorDefaults(network, row.primary, ItemAsText(cables.value(o + cable::NetworkId)));
    }
    rows.append(row);
  }

  t.Delete();
  PutExecutionKey(t, StudyId, ExecutionNumber);
  PostRow(t);
  QString sectionFlag = flag;
  int n = 0;
  for (const SectionRow& row : rows) {
    const int o = row.offset;
    const auto item = [&](int field) { return cables.value(o + field); };
    t.Append();
    PutExecutionKey(t, StudyId, ExecutionNumber);
    // Counted afresh from 1 over the gathered rows.
    Put(t, "CABINDEX", ++n);
    Put(t, "CIRCUIT", ItemAsInteger(item(cable::Circuit)));
    Put(t, "FEEDERID", ItemAsText(item(cable::FeederId)));
    Put(t, "PHASEID", ItemAsText(item(cable::PhaseId)));
    Put(t, "IDCAB", ItemAsText(item(cable::IdCab)));
    // Stored relative to the bank's X: a bank at 10 and a cable at 12 give 2.
    Put(t, "XL", ItemAsFloat(item(cable::XL)) - ItemAsFloat(g[general::BankX]));
    Put(t, "YL", row.yl);
    Put(t, "REFFRAC", ItemAsFloat(item(cable::RefFrac)));
    if (row.inLibrary) {
      // The defaults must be in place before SetLoadFactor, which compares the value with them.
      t.SetDefaultValues(row.loadFactorDefaults);
      t.SetLoadFactorDefaults(row.primary, sectionPrimLoad, sectionSecLoad);
    }
    // A value equal to the row's default is kept NULL on the server.
    t.SetLoadFactor(ItemAsFloat(item(cable::LoadFactor)));
    Put(t, "LAYOUT", ItemAsText(item(cable::Layout)));
    Put(t, "DUCTNO", ItemAsInteger(item(cable::DuctNo)));
    if (ducted) Put(t, "POSITIONS", ItemAsText(item(cable::Positions)));
    const bool changed = IsCableChanged(o);
    if (changed) sectionFlag = QStringLiteral("U");
    // An unchanged cable keeps the flag it came with, even when its neighbours are marked.
    Put(t, "STATUSFLAG", changed ? QStringLiteral("U") : ItemAsText(item(cable::StatusFlag)));
    Put(t, "NETWORKID", ItemAsText(item(cable::NetworkId)));
    Put(t, "LEGFROM", ItemAsText(item(cable::LegFrom)));
    Put(t, "LEGTO", ItemAsText(item(cable::LegTo)));
    PostRow(t);
  }
  return sectionFlag;
}

// Puts the key and the installation columns of one cable into the row being edited or appended;
// the caller posts it. WriteStudyCableRows adds the design's columns.
void TExecutionForm::PutStudyCableColumns(TDBBaseTable& t, const QVariantList& s, const QString& id) {
  PutExecutionKey(t, StudyId, ExecutionNumber);
  Put(t, "IDCAB", id);
  Put(t, "INSTSPEC", ItemAsInteger(s.value(specific::InstSpec)));
  Put(t, "BONDING", ItemAsInteger(s.value(specific::Bonding)));
  const double loss = ItemAsFloat(s.value(specific::LossFactor));
  Put(t, "ALOS", loss);
  // LOSFACT tells whether the loss factor is the standard 0.3: 0.3 gives 1, while 0.35 and 0 give
  // -1. The fuzzy comparison lets a value with a rounding error in its last digits still count as
  // 0.3.
  Put(t, "LOSFACT", qFuzzyCompare(loss, 0.3) ? 1 : -1);
  Put(t, "TRANSPO", ItemAsInteger(s.value(specific::Transpo)));
  int duct = ItemAsInteger(s.value(specific::DuctConstruction));
  // The order of these two steps matters. A code of -1 is first replaced by the one held for that
  // case; then a directly buried installation with InstSpec below 5 forces 0, whatever was found.
  if (duct == -1) duct = ItemAsInteger(s.value(specific::NegativeDuctConstruction));
  if (DirectlyBuriedSpeedButton->isChecked() && ItemAsInteger(s.value(specific::InstSpec)) < 5) duct = 0;
  Put(t, "DUCTBANK", duct);
  Put(t, "RHD", ItemAsFloat(s.value(specific::Rhd)));
  Put(t, "MINSECLE", ItemAsInteger(s.value(specific::MinSecLe)));
  Put(t, "AM", ItemAsFloat(s.value(specific::Am)));
  Put(t, "AN", ItemAsFloat(s.value(specific::An)));
  Put(t, "SECSPAC", ItemAsInteger(s.value(specific::SecSpac)));
  Put(t, "NUMCON", ItemAsInteger(s.value(specific::Touching)));
  Put(t, "JACKMAT", ItemAsInteger(s.value(specific::JackMat)));
  Put(t, "RHJ", ItemAsFloat(s.value(specific::Rhj)));
  Put(t, "PIPEMAT", ItemAsInteger(s.value(specific::PipeMat)));
  Put(t, "PIPFAC", ItemAsFloat(s.value(specific::PipFac)));
  Put(t, "DUPIINDI", ItemAsFloat(s.value(specific::DuctInsideDiameter)));
  Put(t, "DUPIOTDI", ItemAsFloat(s.value(specific::DuctOutsideDiameter)));
  Put(t, "OVERDIAM", ItemAsFloat(s.value(specific::OverallDiameter)));
}

// The design is taken by value, so the adjusted copy goes to the STUDCAB row alone and
// CableDesigns stays as it is. Designs whose Install is not 1 come back unchanged.
QVariantList TExecutionForm::StoredStudyDesign(QVariantList design, const QVariantList& s) {
  if (ItemAsInteger(design.value(design::Install)) != 1) return design;
  // A pipe-type design carries the pipe of its specific data.
  design[design::Rhj] = s.value(specific::Rhj);
  design[design::OverDiam] = s.value(specific::OverallDiameter);
  design[design::JackMat] = s.value(specific::JackMat);
  return design;
}

// Goes through the specific data entry by entry. A design no longer used loses its STUDCAB and
// ALSSS rows; one in use gets its row edited or appended, then possibly its library cable updated
// and its spacings written. SaveOption decides whether the design's columns come from the library
// or from the window.
void TExecutionForm::WriteStudyCableRows() {
  tables::TDBBaseEngine& engine = WritingNeighbours().StudyEngine();
  tables::TRecordLocation& location = WritingNeighbours().StudyLocation();
  tables::TDBBaseTableCables& t = *engine.StudCab;
  TDBBaseTable& spacing = *engine.Alsss;
  const int kind = t.GetKind();
  const bool local = kind != tables::OracleKind;
  const bool shared = WritingNeighbours().SharedDatabaseMode();
  QStringList ids;
  GetCableIds(ids);
  bool packStudyCables = false;
  bool packSpacings = false;
  const auto removeRow = [&](TDBBaseTable& table, const QString& id) {
    if (kind == tables::XBaseKind) {
      // An xBase delete only marks the record. With IDSTUDY blanked first, the record no longer
      // matches the execution's key while it waits to be packed.
      table.Edit();
      Put(table, "IDSTUDY", QString());
      PostRow(table);
      table.Delete();
    } else {
      // On the SQL backends the key and the cable id put after Delete say which rows go; the post
      // carries it out.
      table.Delete();
      PutExecutionKey(table, StudyId, ExecutionNumber);
      Put(table, "IDCAB", id);
      PostRow(table);
    }
  };
  for (const QVariant& entryItem : SpecificData) {
    const QVariantList s = entryItem.toList();
    const QString id = ItemAsText(s.value(specific::IdCab));
    // Ids that differ only in case are the same cable here.
    const bool used = ids.contains(id, Qt::CaseInsensitive);
    const bool found = location.LocateStudyCable(StudyId, ExecutionNumber, id);
    if (!used) {
      if (!found) continue;
      removeRow(t, id);
      // Packing rewrites an xBase file and needs it exclusively, so in a shared database the
      // records stay marked.
      packStudyCables = !shared;
      if (location.LocateSpacing(StudyId, ExecutionNumber, id)) {
        removeRow(spacing, id);
        packSpacings = !shared;
      }
      continue;
    }
    bool libraryFound = false;
    QVariantList library = core::NewCableRecord();
    if (SaveOption == 1 && local && location.LocateCable(core::LeftJustify(id, core::KeyWidth))) {
      core::CopyCableToVariant(*engine.Cables, library);
      libraryFound = true;
      location.LocateStudyCable(StudyId, ExecutionNumber, id);  // the library locate may share the position
    }
    if (found) {
      if (kind == tables::AccessKind) {
        // An existing Access row is written by two statements. This one takes the installation
        // columns and is posted further down; a second Edit then takes the design's. A new row
        // needs a single post.
        t.EditPartial();
      } else {
        t.Edit();
      }
    } else {
      t.Append();
      Put(t, "TAG", false);
    }
    PutStudyCableColumns(t, s, id);

    const int designIndex = FindCableDesign(id);
    // When the design is not found the index is negative and value() yields an empty design, which
    // makes the tests on it below fail without a separate check.
    QVariantList design = CableDesigns.value(designIndex).toList();
    if (designIndex >= 0 && ItemAsInteger(design.value(design::Install)) == 1) {
      design[design::Rhj] = s.value(specific::Rhj);
      design[design::JackMat] = s.value(specific::PipeMat);
      design[design::OverDiam] = s.value(specific::OverallDiameter);
      // Put back before UpdateLibraryCable runs, since that reads CableDesigns again and not this
      // copy.
      CableDesigns[designIndex] = design;
    }
    // The server's study-cable defaults follow the design's voltage.
    if (!local && designIndex >= 0) t.SetDefaultsChoice(ItemAsFloat(design.value(design::Voltage)) > 1000);
    if (kind == tables::AccessKind && found) {
      PostRow(t);
      t.Edit();
      PutExecutionKey(t, StudyId, ExecutionNumber);
      // The second statement needs its key columns again, as the first was closed by its post.
      Put(t, "IDCAB", id);
    }
    if (local) {
      if (SaveOption == 1) {
        if (libraryFound) {
          if (ItemAsInteger(library.value(design::Install)) == 1) library[design::JackMat] = s.value(specific::JackMat);
          core::CopyVariantToCable(t, library);
        } else {
          platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1112,
                                            id);
        }
      } else if (designIndex >= 0) {
        QVariantList written = StoredStudyDesign(design, s);
        core::CopyVariantToCable(t, written);
      }
      PostRow(t);
      t.Commit();
      // With SaveOption 1 the library was the source and is left alone; with 2 it is updated. With
      // other values it is updated only when the design has a non-blank MstrIdCab.
      if (SaveOption != 1 && (SaveOption == 2 || !ItemAsText(design.value(design::MstrIdCab)).trimmed().isEmpty())) {
        UpdateLibraryCable(designIndex, id);
      }
    } else {
      PostRow(t);
      if (SaveOption == 1)
        platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                      QStringLiteral("Option not ready for now..."));
    }
    // Only a SecSpac of -1 has its own list of spacings to store.
    if (ItemAsInteger(s.value(specific::SecSpac)) == -1) {
      // After the study-cable row is posted: the Access tables share one command.
      const QVariantList pairs = s.value(specific::Spacings).toList();
      if (location.LocateSpacing(StudyId, ExecutionNumber, id)) {
        spacing.Edit();
      } else {
        spacing.Append();
        Put(spacing, "TAG", false);
      }
      PutExecutionKey(spacing, StudyId, ExecutionNumber);
      Put(spacing, "IDCAB", id);
      for (int k = 1; k <= 10; ++k) {
        // The list holds pairs in a row: k = 1 takes items 0 and 1, and k = 10 takes items 18 and
        // 19.
        Put(spacing, Numbered("ALS", k), ItemAsFloat(pairs.value(2 * k - 2)));
        Put(spacing, Numbered("SS", k), ItemAsFloat(pairs.value(2 * k - 1)));
      }
      PostRow(spacing);
      spacing.Commit();
    }
  }
  // Left until after the loop, so that one pack serves however many rows were removed and records
  // are not renumbered while they are being located.
  if (packStudyCables && kind == tables::XBaseKind) t.Pack();
  if (packSpacings && kind == tables::XBaseKind) spacing.Pack();
}

// Edits or appends the library row of one design. A missing right or a record lock ends in a
// warning and a return, not an exception, so the rest of the study is still saved.
void TExecutionForm::UpdateLibraryCable(int index, const QString& id) {
  // A negative index means the design was not found, so there is nothing to copy.
  if (index < 0) return;
  // Only a user who may write the library changes it, whatever the dialog let through.
  const int level = WritingNeighbours().AccessRightOfDatabase(QStringLiteral("CABLES"));
  if (level != 1 && level != -1) {
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok, 1325);
    return;
  }
  tables::TDBBaseEngine& engine = WritingNeighbours().StudyEngine();
  tables::TDBBaseTableCables& t = *engine.Cables;
  const QString key = core::LeftJustify(id, core::KeyWidth);
  QVariantList design = CableDesigns.value(index).toList();
  if (WritingNeighbours().StudyLocation().LocateCable(key)) {
    QString holder;
    // Locks are taken only in a shared folder.
    if (WritingNeighbours().SharedDatabaseMode() &&
        core::FindRecordLockOwner(QStringLiteral("CABLES"), key, t.RecNo(), holder)) {
      // The design's title and the lock's holder, which FindRecordLockOwner filled in, go into the
      // message.
      platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok, 1272,
                                        ItemAsText(design.value(design::CabTitle)), holder);
      return;
    }
    t.Edit();
    Put(t, "IDCAB", id);
  } else {
    t.Append();
    Put(t, "IDCAB", id);
    Put(t, "TAG", false);
    // For a new row only: an existing library cable keeps its own installation columns.
    const QList<QPair<const char*, QVariant>> defaults{
        {"INSTSPEC", 0}, {"NUMCON", 0},     {"BONDING", 0},    {"LOSFACT", 1},  {"TRANSPO", 0},   {"PIPEMAT", 1},
        {"DUCTBANK", 0}, {"MINSECLE", 0},   {"SECSPAC", 0},    {"ALOS", 0.3},   {"PIPFAC", 0.0},  {"AM", 0.0},
        {"AN", 0.0},     {"NSECT", 0},      {"RHD", 0.0},      {"DUPIINDI", 0.0}, {"DUPIOTDI", 0.0}};
    for (const auto& [column, value] : defaults) Put(t, column, value);
  }
  // Zeroed before the copy, so that where CopyVariantToCable writes these columns the design's
  // values win.
  Put(t, "OVERDIAM", 0.0);
  Put(t, "RHJ", 0.0);
  core::CopyVariantToCable(t, design);
  PostRow(t);
  t.Commit();
  if (t.GetKind() == tables::XBaseKind) {
    // Marked, the other users read the library afresh; reopened, so does this program.
    t.MarkModified();
    WritingNeighbours().ReopenCableLibrary();
  }
}

// Stores the chosen transient option, that option's own columns, and a load assignment for each
// cable slot. Nothing is written on the server.
void TExecutionForm::WriteTransientRow() {
  tables::TDBBaseEngine& engine = WritingNeighbours().StudyEngine();
  TDBBaseTable& t = *engine.Transien;
  const int kind = t.GetKind();
  if (kind == tables::OracleKind) return;
  const int option = ItemAsInteger(GeneralData[general::TransientOption]);
  if (WritingNeighbours().StudyLocation().LocateTransient(StudyId, ExecutionNumber)) {
    t.Edit();
    PutExecutionKey(t, StudyId, ExecutionNumber);
  } else {
    // Without a transient option no row is created, but an existing row is still updated, so
    // TRANSELCT goes back to 0 when the option is switched off.
    if (option == 0) return;
    t.Append();
    PutExecutionKey(t, StudyId, ExecutionNumber);
    Put(t, "TAG", false);
  }
  Put(t, "TRANSELCT", option);
  // Post after Edit writes only the columns set: the other options' columns
  // are cleared here, as a new row holds them.
  if (kind == tables::AccessKind) {
    for (const char* column : kTextOptionColumns) Put(t, column, QString());
    for (const char* column : kNumberOptionColumns) Put(t, column, 0);
  }
  // The range check comes first because the option picks the place in GeneralData; another value
  // gives empty data.
  const QVariantList data =
      option >= 1 && option <= 6 ? GeneralData[general::TransientOptionData(option)].toList() : QVariantList();
  for (const OptionColumn& column : TransientOptionColumns(option)) {
    if (column.integer) {
      Put(t, column.column, ItemAsInteger(data.value(column.item)));
    } else if (QLatin1String(column.column).endsWith(QLatin1String("DATA"))) {
      Put(t, column.column, ItemAsText(data.value(column.item)));
    } else {
      Put(t, column.column, ItemAsFloat(data.value(column.item)));
    }
  }
  // Taken from the data of option 1, whichever option is selected.
  Put(t, "COMTYP", ItemAsInteger(GeneralData[general::TransientOptionData(1)].toList().value(transient::Component)));
  const QVariantList cables = execution::CableTableOf(GeneralData);
  const QList<int> offsets = execution::CableOffsets(cables);
  for (int n = 1; n <= kMaxCables; ++n) {
    // CableOffsets gives the start of each cable, so the n-th cable fills the n-th pair of
    // columns. Slots beyond the last cable are blanked to clear earlier assignments.
    if (n <= offsets.size()) {
      const QVariantList assignment = cables.value(offsets[n - 1] + cable::LoadAssignment).toList();
      Put(t, Numbered("IDLOAD", n), ItemAsText(assignment.value(load::LoadId)));
      Put(t, Numbered("FACT", n), ItemAsFloat(assignment.value(load::ScalingFactor)));
    } else {
      Put(t, Numbered("IDLOAD", n), QStringLiteral(" "));
      Put(t, Numbered("FACT", n), 0.0);
    }
    if (kind != tables::AccessKind) Put(t, Numbered("TOG", n), 1);
  }
  PostRow(t);
  if (kind == tables::XBaseKind) t.Commit();
  if (kind == tables::AccessKind) {
    // In Access the TOG columns go by a second statement, which needs the row posted above and the
    // key again.
    t.EditPartial();
    PutExecutionKey(t, StudyId, ExecutionNumber);
    for (int n = 1; n <= kMaxCables; ++n) Put(t, Numbered("TOG", n), 1);
    PostRow(t);
  }
}

// Replaces the execution's layer rows, in Access and with multiple duct banks selected; in other
// cases rows already stored are left alone.
void TExecutionForm::WriteLayerRows() {
  tables::TDBBaseEngine& engine = WritingNeighbours().StudyEngine();
  if (engine.Study->GetKind() != tables::AccessKind || !MultipleDuctbanksSpeedButton->isChecked()) return;
  TDBBaseTable& t = *engine.MultipleLayerInstallation;
  t.Delete();
  PutExecutionKey(t, StudyId, ExecutionNumber);
  // Carries out the delete before the first layer is appended.
  PostRow(t);
  const QVariantList layers = execution::LayerTableOf(GeneralData);
  for (int i = 0; i < LayerCount && i < layers.size(); ++i) {
    const QVariantList l = layers[i].toList();
    // A layer number of 0 ends the list, even if LayerCount is larger.
    if (ItemAsInteger(l.value(layer::Number)) == 0) break;
    t.Append();
    PutExecutionKey(t, StudyId, ExecutionNumber);
    const int type = ItemAsInteger(l.value(layer::Type));
    Put(t, "LAYERNO", ItemAsInteger(l.value(layer::Number)));
    Put(t, "TAG", 0);
    Put(t, "LAYERTYPE", type);
    Put(t, "LAYERNAME", ItemAsText(l.value(layer::Name)));
    Put(t, "LAYERCAPTION", ItemAsText(l.value(layer::Caption)));
    const char* const geometry[] = {"XLEFT", "YTOP", "XB", "YB", "AXB", "AYB"};
    // The six names must follow the order of the layer items from XLeft on: k = 0 is XLEFT and k =
    // 5 is AYB. Reordering those items would put values into the wrong columns.
    for (int k = 0; k < 6; ++k) Put(t, geometry[k], ItemAsFloat(l.value(layer::XLeft + k)));
    Put(t, "DUCTYPOS", ItemAsInteger(l.value(layer::DuctYPos)));
    // Only a layer of the standard type refers to a duct bank record; the others store an empty
    // id.
    Put(t, "DUCTBANKID", type == layer::StandardDuctbank
                             ? ItemAsText(l.value(layer::DuctbankRecord).toList().value(ductbank::DuctbankId))
                             : QString());
    Put(t, "DUCTBANK", ItemAsInteger(l.value(layer::DuctbankCode)));
    Put(t, "RHD", ItemAsFloat(l.value(layer::Rhd)));
    Put(t, "ALIGN_HOR", ItemAsInteger(l.value(layer::AlignHor)));
    Put(t, "ALIGN_VER", ItemAsInteger(l.value(layer::AlignVer)));
    Put(t, "LAYERCOLOR", ItemAsInteger(l.value(layer::Color)));
    Put(t, "LAYERRESIS", ItemAsFloat(l.value(layer::Resistivity)));
    PostRow(t);
    t.Commit();
  }
}

// Missing ranges give an empty list instead of a failure, because value() is used at both levels.
QVariantList TExecutionForm::PeakRatingRange() const {
  return GeneralData.value(general::SensitivityRanges).toList().value(range::First).toList();
}

void TExecutionForm::SetPeakRatingRange(const QVariantList& range) {
  QVariantList ranges = GeneralData.value(general::SensitivityRanges).toList();
  // One entry is added so that the indexed assignment below has something to write to; this holds
  // as long as range::First is 0.
  if (ranges.isEmpty()) ranges.append(QVariant());
  ranges[range::First] = range;
  // The list was taken out as a copy, so the change reaches GeneralData only by putting it back.
  GeneralData[general::SensitivityRanges] = ranges;
}

}  // namespace velcor::execwindow
