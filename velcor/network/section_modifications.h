#pragma once
// Changing installation values of many network sections at once, or
// returning them to the network's import defaults: the study row, the load
// factors and the study cables of one section, written in one transaction
// so that a refused statement leaves the section as it was.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <array>
#include <functional>

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

// The items of the modify dialog, in the order of its boxes.
enum ModifyItem {
  kAmbientItem,
  kNativeSoilItem,
  kXCentreItem,
  kDepthItem,
  kDuctbankResistivityItem,
  kDuctConstructionItem,
  kPrimaryLoadItem,
  kSecondaryLoadItem,
  kPrimaryLossItem,
  kSecondaryLossItem,
  kPrimaryBondingItem,
  kSecondaryBondingItem,
  kOptimiserItem,
  kUpperDuctsItem,
  kModifyItemCount,
};

// What the dialog asks for: in modify mode the checked modify boxes and the
// entered values, in restore mode the checked restore boxes.
struct TSectionModifications {
  bool RestoreMode = false;
  std::array<bool, kModifyItemCount> Checked{};
  double Ambient = 0.0;
  double NativeSoil = 0.0;
  double XCentre = 0.0;  // in the window's unit system
  double Depth = 0.0;    // in the window's unit system
  double DuctbankResistivity = 0.0;
  int DuctConstructionCode = 0;  // negative: user-supplied RHD
  double Rhd = 0.0;
  bool PrimaryLoadFromTable = false;
  double PrimaryLoad = 0.0;
  bool PrimaryLoadDiffers = false;  // from its shown default
  double SecondaryLoad = 0.0;
  bool SecondaryLoadDiffers = false;
  bool PrimaryLossFromTable = false;
  double PrimaryAlos = 0.0;
  double SecondaryAlos = 0.0;
  bool PrimaryTwoPoint = false;
  bool SecondaryTwoPoint = false;
  int OptimiserIndex = 0;  // OPTICALC - 10
  bool UpperDucts = false;

  bool AnyChecked() const;
  bool StudyRowStep() const;
  bool LoadFactorStep() const;
  // PRIMLOAD and SECLOAD are written in modify mode only when their box is
  // ticked; the primary also when "obtained from table" was cleared while the
  // import default takes it from the table (`importFromTable`).
  bool WritesPrimaryLoad(bool importFromTable) const;
  bool WritesSecondaryLoad() const;
  bool StudyCablesStep() const;
};

// The texts of the two notices of a run.
QString NoInstallationDataMessage(const QString& title);
QString CableNotInLibraryMessage(const QString& idCab);
// The one message naming the sections whose changes the server refused.
QString SectionsNotModifiedMessage(const QStringList& titles);

class TSectionModifier {
 public:
  // `defaults`: the network's import defaults (43 items); lengths entered
  // in feet are stored times `footToMeter`.
  TSectionModifier(tables::TDBBaseEngine& engine, const TSectionModifications& changes, QVariantList defaults,
                   QString userId, double footToMeter);

  // The study row, load factors and study cables of one section, committed
  // together; false when a statement was refused (everything rolled back).
  bool ApplyToSection(const QString& idStudy, int execuNo, const QString& title);

  // The notices of missing installation rows and library cables, given
  // after the section's transaction has ended.
  std::function<void(const QString& text)> Notice;

 private:
  bool UpdateStudyRow(const QString& idStudy, int execuNo);
  bool UpdateLoadFactors(const QString& idStudy, int execuNo, const QString& title);
  bool UpdateStudyCables(const QString& idStudy, int execuNo);
  bool UpdateStudyCable(const QString& idStudy, int execuNo, const QString& idCab);
  void Tell(const QString& text);

  tables::TDBBaseEngine& engine_;
  TSectionModifications changes_;
  QVariantList defaults_;
  QString userId_;
  double footToMeter_;
  QStringList notices_;
};

}  // namespace velcor::network
