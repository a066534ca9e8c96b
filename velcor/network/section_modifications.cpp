/*
 * Applies one set of ticked changes, or a restore to defaults, to a section's study, calculation
 * type, installation and study cable rows. ApplyToSection runs the steps in one transaction, and
 * the predicates of TSectionModifications decide which steps are needed. A step answers false to
 * abandon the section; a missing row or cable is passed over with true, in some cases with a
 * notice. Restoring writes NULL, which reads as the default.
 */
#include "velcor/network/section_modifications.h"

#include <QtCore/QStringList>
#include <exception>
#include <utility>

#include "velcor/core/record_layout.h"
#include "velcor/core/write_stamp.h"
#include "velcor/network/network_defaults_values.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/sql_state.h"
#include "velcor/tables/study_tables_transaction.h"

namespace velcor::network {
namespace {

namespace item = network_default;

// The comparison is strict: a cable at exactly 1000 is secondary, one at 13800 primary.
constexpr double kPrimaryVoltageAbove = 1000.0;
// PRIM_SPAC and SEC_SPAC of the defaults record.
constexpr int kPrimarySpacingItem = 34;
constexpr int kSecondarySpacingItem = 35;

// Errors reach the end of the run as one message, not one box per statement.
class QuietSqlErrors {
 public:
  // The former setting is kept and put back, so a caller that had already silenced the errors
  // stays silent.
  QuietSqlErrors() : shown_(tables::SharedSqlState().ShowSQLErrors) { tables::SharedSqlState().ShowSQLErrors = false; }
  ~QuietSqlErrors() { tables::SharedSqlState().ShowSQLErrors = shown_; }

 private:
  bool shown_;
};

// Setters of the study cables write what they are given while it lives.
class WriteAll {
 public:
  explicit WriteAll(tables::TDBBaseTableCables& table) : table_(table) { table_.BeginWriteAll(); }
  ~WriteAll() { table_.EndWriteAll(); }

 private:
  tables::TDBBaseTableCables& table_;
};

}  // namespace

bool TSectionModifications::AnyChecked() const {
  for (bool checked : Checked)
    if (checked) return true;
  return false;
}

// Also a restore of the secondary load factor, a loss factor or a bonding
// alone writes the row's USERID and ALTERED_ON: an open window's save checks
// them, and would otherwise write its former values over the restore.
bool TSectionModifications::StudyRowStep() const { return !RestoreMode || AnyChecked(); }

// Restoring needs this step for either load box. Otherwise a primary load from the table with no
// secondary value to write skips it, so the calculation row and the installation load factors keep
// their values.
bool TSectionModifications::LoadFactorStep() const {
  const bool checked = Checked[kPrimaryLoadItem] || Checked[kSecondaryLoadItem];
  if (RestoreMode || !checked) return checked;
  // From the table with the secondary value unchanged (or not ticked): only the study row's flag changes.
  return !(PrimaryLoadFromTable && !WritesSecondaryLoad());
}

// A typed primary load equal to the former one is still written when the default reads from the
// table, since the section is then to use a value of its own. With no difference and
// PrimaryLoadFromTable set, nothing is written.
bool TSectionModifications::WritesPrimaryLoad(bool importFromTable) const {
  return Checked[kPrimaryLoadItem] && (PrimaryLoadDiffers || (!PrimaryLoadFromTable && importFromTable));
}

// An entry whose box is clear was never checked: it is not written, whatever it holds.
bool TSectionModifications::WritesSecondaryLoad() const { return Checked[kSecondaryLoadItem] && SecondaryLoadDiffers; }

bool TSectionModifications::StudyCablesStep() const {
  return Checked[kPrimaryLossItem] || Checked[kSecondaryLossItem] || Checked[kPrimaryBondingItem] ||
         Checked[kSecondaryBondingItem];
}

QString NoInstallationDataMessage(const QString& title) {
  return QStringLiteral("There's no INSTALLATION data for section %1").arg(title);
}

QString CableNotInLibraryMessage(const QString& idCab) {
  return QStringLiteral("Cable \"") + idCab +
         QStringLiteral("\" not exists in cable library! Cannot save changes for specific installation data.");
}

QString SectionsNotModifiedMessage(const QStringList& titles) {
  return QStringLiteral("The server refused the changes of these sections, which keep their data as it was:\n") +
         titles.join(u'\n');
}

TSectionModifier::TSectionModifier(tables::TDBBaseEngine& engine, const TSectionModifications& changes,
                                   QVariantList defaults, QString userId, double footToMeter)
    : engine_(engine),
      changes_(changes),
      defaults_(std::move(defaults)),
      userId_(std::move(userId)),
      footToMeter_(footToMeter) {
  while (defaults_.size() < item::Size) defaults_.append(QVariant());
  // A NULL column reads as its default; a value equal to it is stored as NULL.
  const QVariantList noMarks(item::Size);
  if (engine_.Study) engine_.Study->SetDefaultValues(defaults_, noMarks);
  if (engine_.StudCab) engine_.StudCab->SetDefaultValues(defaults_, noMarks);
}

// Kept rather than shown, since the steps call this while their transaction is open.
void TSectionModifier::Tell(const QString& text) { notices_ << text; }

bool TSectionModifier::ApplyToSection(const QString& idStudy, int execuNo, const QString& title) {
  QuietSqlErrors quiet;
  // The lambda ends the transaction's scope before the notices go out. A step that answers false,
  // or an exception, leaves it before Commit.
  const bool applied = [&] {
    try {
      tables::StudyTablesTransaction transaction(engine_);
      if (changes_.StudyRowStep() && !UpdateStudyRow(idStudy, execuNo)) return false;
      if (changes_.LoadFactorStep() && !UpdateLoadFactors(idStudy, execuNo, title)) return false;
      if (changes_.StudyCablesStep() && !UpdateStudyCables(idStudy, execuNo)) return false;
      transaction.Commit();
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }();
  // Told once the transaction has ended: no row stays locked while a person reads a notice.
  for (const QString& text : std::exchange(notices_, {}))
    if (Notice) Notice(text);
  // The notices were swapped for an empty list, so the next section does not repeat them; they are
  // told on failure too.
  return applied;
}

bool TSectionModifier::UpdateStudyRow(const QString& idStudy, int execuNo) {
  tables::TDBBaseTableStudy& study = *engine_.Study;
  // A section without its row is left alone.
  if (!study.Locate(idStudy, execuNo)) return true;
  const TSectionModifications& c = changes_;
  const auto on = [&c](ModifyItem item) { return c.Checked[item]; };
  study.Edit();
  study.SetIdStudy(idStudy);
  study.SetExecuNo(execuNo);
  if (c.RestoreMode) {
    if (on(kAmbientItem)) study.SetAmbientNull();
    if (on(kNativeSoilItem)) study.SetRhosNull();
    if (on(kXCentreItem)) study.SetAxbNull();
    if (on(kDepthItem)) {
      study.SetAlbNull();
      study.SetDuctYPos(1);
    }
    if (on(kDuctbankResistivityItem)) study.SetRhobNull();
    if (on(kDuctConstructionItem)) {
      study.SetDuctbankNull();
      study.SetRhdNull();
    }
    if (on(kPrimaryLoadItem)) study.SetUsePrimLoadNull();
    if (on(kPrimaryLossItem)) study.SetUsePrimLosFactNull();
    if (on(kOptimiserItem)) study.SetOptiCalcNull();
    if (on(kUpperDuctsItem)) study.SetUpDuctFlagNull();
  } else {
    if (on(kAmbientItem)) study.SetAmbient(c.Ambient);
    if (on(kNativeSoilItem)) study.SetRhos(c.NativeSoil);
    // Lengths are scaled by the factor handed to the constructor: with 0.3048, an entry of 10 is
    // stored as 3.048.
    if (on(kXCentreItem)) study.SetAxb(c.XCentre * footToMeter_);
    if (on(kDepthItem)) {
      study.SetAlb(c.Depth * footToMeter_);
      study.SetDuctYPos(1);
    }
    if (on(kDuctbankResistivityItem)) study.SetRhob(c.DuctbankResistivity);
    if (on(kDuctConstructionItem)) {
      study.SetDuctbank(c.DuctConstructionCode);
      // Rhd is written just for a negative code; with 0 or above the column is left as it was.
      if (c.DuctConstructionCode < 0) study.SetRhd(c.Rhd);
    }
    // The flag is inverted: 0 means the load comes from the table, 1 that the section has its own.
    if (on(kPrimaryLoadItem)) study.SetUsePrimLoad(c.PrimaryLoadFromTable ? 0 : 1);
    if (on(kPrimaryLossItem)) study.SetUsePrimLosFact(c.PrimaryLossFromTable ? 0 : 1);
    if (on(kOptimiserItem)) {
      // The stored code is the index plus 10, so index 2 is stored as 12.
      study.SetOptiCalc(c.OptimiserIndex + 10);
      study.SetOptmzFlag(1);
    }
    if (on(kUpperDuctsItem)) {
      study.SetUpDuctFlag(c.UpperDucts);
      study.SetOptmzFlag(1);
    }
  }
  study.SetUserId(userId_);
  study.SetAlteredOn(core::WriteTimeText());
  return study.Post();
}

bool TSectionModifier::UpdateLoadFactors(const QString& idStudy, int execuNo, const QString& title) {
  const TSectionModifications& c = changes_;
  tables::TDBBaseTableCalctype& calctype = *engine_.Calctype;
  // A section without a calculation row still goes on to the installation rows below.
  if (calctype.Locate(idStudy, execuNo)) {
    calctype.Edit();
    calctype.SetIdStudy(idStudy);
    calctype.SetExecuNo(execuNo);
    calctype.SetStatusFlag(QStringLiteral("U"));
    if (c.RestoreMode) {
      if (c.Checked[kPrimaryLoadItem]) calctype.SetPrimLoadNull();
      if (c.Checked[kSecondaryLoadItem]) calctype.SetSecLoadNull();
    } else {
      if (c.WritesPrimaryLoad(Read(defaults_, item::UsePrimLoad) == 0)) calctype.SetPrimLoad(c.PrimaryLoad);
      if (c.WritesSecondaryLoad()) calctype.SetSecLoad(c.SecondaryLoad);
    }
    if (!calctype.Post()) return false;
  }
  tables::TDBBaseTableCablesInstallation& installation = *engine_.CablesInstallation;
  if (!installation.SelectExecution(idStudy, execuNo)) {
    // The notice does not undo the section: the answer is true, so the changes made before it can
    // still be committed.
    Tell(NoInstallationDataMessage(title));
    return true;
  }
  installation.EditPartial();
  installation.SetIdStudy(idStudy);
  installation.SetExecuNo(execuNo);
  // The installation rows give up their load factor so that it does not stand beside the new
  // section values.
  installation.SetLoadFactorNull();
  return installation.Post();
}

bool TSectionModifier::UpdateStudyCables(const QString& idStudy, int execuNo) {
  tables::TDBBaseTableCablesInstallation& installation = *engine_.CablesInstallation;
  if (!installation.SelectExecution(idStudy, execuNo)) return true;
  QStringList cableIds;
  for (installation.First(); !installation.Eof(); installation.MoveBy(1)) {
    const QString id = installation.GetIdCab().trimmed();
    // The study cable is looked up by id, so a cable installed several times is updated once.
    // Trimming comes first, so an id with trailing blanks is not taken for a second cable.
    if (!cableIds.contains(id)) cableIds << id;
  }
  engine_.StudCab->SetDefaultValues(defaults_, QVariantList(item::Size));
  for (const QString& idCab : cableIds)
    if (!UpdateStudyCable(idStudy, execuNo, idCab)) return false;
  return true;
}

bool TSectionModifier::UpdateStudyCable(const QString& idStudy, int execuNo, const QString& idCab) {
  tables::TDBBaseTableCables& studyCable = *engine_.StudCab;
  tables::TDBBaseTableCables& library = *engine_.Cables;
  if (!studyCable.SelectStudyCable(idStudy, execuNo, idCab)) return true;
  if (!library.Locate(idCab)) {
    // This cable keeps its data and the loop goes on to the next. Without the library row neither
    // its voltage class nor its conductor count is known.
    Tell(CableNotInLibraryMessage(idCab));
    return true;
  }
  const bool primary = library.GetVoltage() > kPrimaryVoltageAbove;
  const bool threeConductors = library.GetNumbCon() == 3;
  studyCable.SetDefaultsChoice(primary);
  studyCable.SetDefaultBondingFlag(threeConductors);
  const TSectionModifications& c = changes_;
  // Boxes of the other class do not count: with primary loss ticked alone, a secondary cable has
  // loss false here.
  const bool loss = c.Checked[primary ? kPrimaryLossItem : kSecondaryLossItem];
  const bool bonding = c.Checked[primary ? kPrimaryBondingItem : kSecondaryBondingItem];
  // Declared before Edit and alive until Post has returned, so a value equal to its default is
  // written as given.
  WriteAll writeAll(studyCable);
  studyCable.Edit();
  studyCable.SetIdStudy(idStudy);
  studyCable.SetExecuNo(execuNo);
  studyCable.SetIdCab(idCab);
  if (c.RestoreMode) {
    if (bonding) {
      studyCable.SetBondingNull();
      studyCable.SetMinSecLeNull();
      studyCable.SetSecSpacNull();
    }
    if (loss) {
      studyCable.SetLosFactNull();
      studyCable.SetAlosNull();
    }
    // These go to NULL on a restore for both classes, whether or not this cable's own loss or
    // bonding box is ticked.
    studyCable.SetTranspoNull();
    studyCable.SetDuctbankNull();
    studyCable.SetRhdNull();
    studyCable.SetPipeMatNull();
    studyCable.SetPipFacNull();
    studyCable.SetAmNull();
    studyCable.SetAnNull();
    studyCable.SetNSectNull();
    studyCable.SetDupiindiNull();
    studyCable.SetDupiotdiNull();
  } else {
    if (loss) {
      // Only a primary cable can take its loss factor from the table, and its own values are then
      // cleared. A secondary cable takes the entered value.
      if (primary && c.PrimaryLossFromTable) {
        studyCable.SetAlosNull();
        studyCable.SetLosFactNull();
      } else {
        const double alos = primary ? c.PrimaryAlos : c.SecondaryAlos;
        studyCable.SetLosFact(LossFactorFlag(alos));
        studyCable.SetAlos(alos);
      }
    }
    if (bonding) {
      const bool twoPoint = primary ? c.PrimaryTwoPoint : c.SecondaryTwoPoint;
      // Three conductors give 7 whatever was chosen; other cables get 1 for two-point bonding and
      // 3 otherwise.
      studyCable.SetBonding(threeConductors ? 7 : (twoPoint ? 1 : 3));
      studyCable.SetSecSpac(core::ItemAsInteger(defaults_.value(primary ? kPrimarySpacingItem : kSecondarySpacingItem)));
    }
    if (c.Checked[kPrimaryBondingItem]) studyCable.SetMinSecLe(0);
  }
  return studyCable.Post();
}

}  // namespace velcor::network
