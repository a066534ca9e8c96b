/*
 * Gives a cable row its columns as typed getters and setters, and its table operations as virtual
 * functions with neutral defaults. The generated accessors hold no data: they pass a column name
 * to the inherited GetColumn and SetColumn functions, which look it up in the table's catalogue
 * and go on to the backend. The per-study accessors first ask ServesStudyColumns(), so one class
 * can stand for a library cable and for a study cable. A subclass that answers true there must
 * also supply a catalogue with the study columns.
 */
#pragma once
// The cable tables: the library CABLES and the study cables STUDCAB share
// this class, its column accessors and its table operations. The xBase and
// Access classes implement what their backend offers; everything else keeps
// the behaviour of this class (empty text, 0, 0.0, False, or nothing).

#include <QtCore/QString>
#include <QtCore/QVariant>

#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

// Column must be a string literal, because QStringLiteral builds its text at compile time. The
// generated pair is not virtual: a function of the same name in a subclass hides it and is not
// reached through a pointer to this class.
#define VELCOR_CABLE_TEXT(Name, Column)                                                       \
  QString Get##Name() const { return GetColumnString(QStringLiteral(Column)); }               \
  void Set##Name(const QString& value) { SetColumnString(QStringLiteral(Column), value); }
// The macro chosen decides the type, and nothing here compares it with the column's own type.
// GetColumnInteger converts with toInt, which gives 0 for text such as "abc".
#define VELCOR_CABLE_INTEGER(Name, Column)                                                    \
  int Get##Name() const { return GetColumnInteger(QStringLiteral(Column)); }                  \
  void Set##Name(int value) { SetColumnInteger(QStringLiteral(Column), value); }
#define VELCOR_CABLE_REAL(Name, Column)                                                       \
  double Get##Name() const { return GetColumnFloat(QStringLiteral(Column)); }                 \
  void Set##Name(double value) { SetColumnFloat(QStringLiteral(Column), value); }
// The per-study columns exist on study-cable objects only; a library object
// reads them as 0 and ignores their setters.
#define VELCOR_STUDY_INTEGER(Name, Column)                                                                      \
  virtual int Get##Name() const { return ServesStudyColumns() ? GetColumnInteger(QStringLiteral(Column)) : 0; } \
  virtual void Set##Name(int value) {                                                                           \
    if (ServesStudyColumns()) SetColumnInteger(QStringLiteral(Column), value);                                  \
  }
// ServesStudyColumns is tested before the name is used. Without that, a library object whose
// catalogue has no such column would get std::logic_error from StoredColumn instead of 0.0. The
// pair is virtual, so a subclass can replace a single accessor.
#define VELCOR_STUDY_REAL(Name, Column)                                                                           \
  virtual double Get##Name() const { return ServesStudyColumns() ? GetColumnFloat(QStringLiteral(Column)) : 0.0; } \
  virtual void Set##Name(double value) {                                                                          \
    if (ServesStudyColumns()) SetColumnFloat(QStringLiteral(Column), value);                                      \
  }

// Code that holds a pointer to this class can call the operations without knowing the backend, but
// it must read the answers with care: false, 0 or empty text may only mean that the operation is
// not offered.
class TDBBaseTableCables : public TDBBaseTable {
 public:
  // The catalogue may be left out for the library table. A subclass whose ServesStudyColumns
  // returns true has to pass one that lists IDSTUDY, EXECUNO and the per-study columns, or the
  // first access to a missing one throws. It is held by pointer and must outlive the table.
  explicit TDBBaseTableCables(int kind, const TableCatalogue* catalogue = nullptr);

  // Table operations; most belong to one backend or to the study cables.
  virtual bool SelectAll() { return false; }
  virtual bool SelectStudyExecutions() { return false; }
  // A study cable is keyed by study, execution number and cable, in this order. Both ids are
  // QString, so swapping them still compiles and looks for the wrong row.
  virtual bool LocateStudyCable(const QString& /*idStudy*/, int /*execuNo*/, const QString& /*idCab*/) { return false; }
  virtual bool LocateExecution(const QString& /*idStudy*/, int /*execuNo*/) { return false; }
  virtual bool IsAppending() const { return false; }
  // The two studies come first and the two execution numbers after them: copying execution 1 of
  // study A to execution 3 of study B passes source, A, B, 1, 3. The default does nothing and,
  // returning void, gives the caller no sign of it.
  virtual void CopyExecution(TDBBaseTableCables* /*source*/, const QString& /*sourceStudy*/,
                             const QString& /*targetStudy*/, int /*sourceExecuNo*/, int /*targetExecuNo*/) {}
  virtual void CopyCable(TDBBaseTableCables* /*source*/, const QString& /*idCab*/) {}
  // Takes the cable id alone; in a table with the three-part key this need not name a single row.
  virtual bool Locate(const QString& /*idCab*/) { return false; }
  virtual bool SelectAllById() { return false; }
  virtual bool SelectExecution(const QString& /*idStudy*/, int /*execuNo*/) { return false; }
  virtual bool SelectStudyCable(const QString& /*idStudy*/, int /*execuNo*/, const QString& /*idCab*/) { return false; }
  // Both write brackets are empty here, so a caller can put them around a run of writes without
  // asking which backend it has.
  virtual void BeginWriteAll() {}
  virtual void EndWriteAll() {}
  // The choice, and the bonding flag below, are dropped and not remembered; a subclass that uses
  // them needs fields of its own.
  virtual void SetDefaultsChoice(bool /*choice*/) {}
  virtual void SetDefaultBondingFlag(bool /*flag*/) {}
  virtual void SetDefaultValues(const QVariant& /*general*/, const QVariant& /*specific*/) {}

  // Cable columns.
  VELCOR_CABLE_TEXT(IdCab, "IDCAB")
  VELCOR_CABLE_TEXT(CabTitle, "CABTITLE")
  VELCOR_CABLE_TEXT(Comments, "COMMENTS")
  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  // TAG is the one boolean among these columns, so its pair is written out without a macro.
  void SetTag(bool value) { SetColumnBoolean(QStringLiteral("TAG"), value); }
  // The column text need not match the accessor name: SsTemp further down uses SS_TEMP. A misspelt
  // column compiles and fails only when the accessor runs, with std::logic_error, so a new line
  // here needs its entry in the catalogue as well.
  VELCOR_CABLE_INTEGER(Install, "INSTALL")
  VELCOR_CABLE_INTEGER(CondMat, "CONDMAT")
  VELCOR_CABLE_INTEGER(CondCon, "CONDCON")
  VELCOR_CABLE_INTEGER(DryImpr, "DRYIMPR")
  VELCOR_CABLE_INTEGER(ConLos, "CONLOS")
  VELCOR_CABLE_INTEGER(Instyp, "INSTYP")
  VELCOR_CABLE_INTEGER(Dielec, "DIELEC")
  VELCOR_CABLE_INTEGER(SkidCon, "SKIDCON")
  VELCOR_CABLE_INTEGER(Sknroundwi, "SKNROUNDWI")
  VELCOR_CABLE_INTEGER(SheaMat, "SHEAMAT")
  VELCOR_CABLE_INTEGER(Corrug, "CORRUG")
  VELCOR_CABLE_INTEGER(JackMat, "JACKMAT")
  VELCOR_CABLE_INTEGER(ArmRein, "ARMREIN")
  VELCOR_CABLE_INTEGER(ArmBed, "ARMBED")
  VELCOR_CABLE_INTEGER(Permeab, "PERMEAB")
  VELCOR_CABLE_INTEGER(ArmServ, "ARMSERV")
  VELCOR_CABLE_INTEGER(Insushi, "INSUSHI")
  VELCOR_CABLE_INTEGER(Tapinpip, "TAPINPIP")
  VELCOR_CABLE_INTEGER(OverSheath, "OVERSHEATH")
  VELCOR_CABLE_INTEGER(PipConfi, "PIPCONFI")
  VELCOR_CABLE_REAL(Rhc, "RHC")
  VELCOR_CABLE_REAL(Alfac, "ALFAC")
  VELCOR_CABLE_REAL(Akp, "AKP")
  VELCOR_CABLE_REAL(Aks, "AKS")
  VELCOR_CABLE_REAL(Rhi, "RHI")
  VELCOR_CABLE_REAL(CosPhi, "COSPHI")
  VELCOR_CABLE_REAL(Epsiln, "EPSILN")
  VELCOR_CABLE_REAL(Rhk, "RHK")
  VELCOR_CABLE_REAL(Alfak, "ALFAK")
  VELCOR_CABLE_REAL(Rhs, "RHS")
  VELCOR_CABLE_REAL(Alfas, "ALFAS")
  VELCOR_CABLE_REAL(Rhj, "RHJ")
  VELCOR_CABLE_REAL(Rha, "RHA")
  VELCOR_CABLE_REAL(Alfaa, "ALFAA")
  VELCOR_CABLE_REAL(Rhb, "RHB")
  VELCOR_CABLE_REAL(Ame, "AME")
  VELCOR_CABLE_REAL(Amt, "AMT")
  VELCOR_CABLE_REAL(Gamma, "GAMMA")
  VELCOR_CABLE_REAL(Rhas, "RHAS")
  VELCOR_CABLE_REAL(Rht, "RHT")
  VELCOR_CABLE_REAL(Alfat, "ALFAT")
  VELCOR_CABLE_REAL(Rho, "RHO")
  VELCOR_CABLE_INTEGER(NumbCon, "NUMBCON")
  VELCOR_CABLE_REAL(ConArea, "CONAREA")
  VELCOR_CABLE_REAL(ConDiam, "CONDIAM")
  VELCOR_CABLE_REAL(Conshdi, "CONSHDI")
  VELCOR_CABLE_REAL(Conspac, "CONSPAC")
  VELCOR_CABLE_REAL(Conindi, "CONINDI")
  VELCOR_CABLE_REAL(Coneqdi, "CONEQDI")
  VELCOR_CABLE_REAL(Centrdis, "CENTRDIS")
  VELCOR_CABLE_REAL(Radcirc, "RADCIRC")
  VELCOR_CABLE_REAL(Voltage, "VOLTAGE")
  VELCOR_CABLE_REAL(Insudia, "INSUDIA")
  VELCOR_CABLE_REAL(Inshidi, "INSHIDI")
  VELCOR_CABLE_REAL(Insthic, "INSTHIC")
  VELCOR_CABLE_REAL(Cinsshth, "CINSSHTH")
  VELCOR_CABLE_REAL(Insshth, "INSSHTH")
  VELCOR_CABLE_REAL(Meshith, "MESHITH")
  VELCOR_CABLE_REAL(Circirdi, "CIRCIRDI")
  VELCOR_CABLE_REAL(Sheathdi, "SHEATHDI")
  VELCOR_CABLE_REAL(Shethic, "SHETHIC")
  VELCOR_CABLE_REAL(Shinrad, "SHINRAD")
  VELCOR_CABLE_REAL(Shoutrad, "SHOUTRAD")
  VELCOR_CABLE_REAL(Tapbind, "TAPBIND")
  VELCOR_CABLE_REAL(Tapbinth, "TAPBINTH")
  VELCOR_CABLE_REAL(Tapbinwi, "TAPBINWI")
  VELCOR_CABLE_INTEGER(Tapenum, "TAPENUM")
  VELCOR_CABLE_REAL(Layleng, "LAYLENG")
  VELCOR_CABLE_REAL(Layleng1, "LAYLENG1")
  VELCOR_CABLE_REAL(Ovshetdi, "OVSHETDI")
  VELCOR_CABLE_REAL(Ovsheth, "OVSHETH")
  VELCOR_CABLE_REAL(Jackdia, "JACKDIA")
  VELCOR_CABLE_REAL(Jackthi, "JACKTHI")
  VELCOR_CABLE_REAL(Armbedth, "ARMBEDTH")
  VELCOR_CABLE_REAL(Armserth, "ARMSERTH")
  VELCOR_CABLE_REAL(Skineudi, "SKINEUDI")
  VELCOR_CABLE_REAL(Sknstraplg, "SKNSTRAPLG")
  VELCOR_CABLE_REAL(Wiarmdia, "WIARMDIA")
  VELCOR_CABLE_REAL(Taparmdi, "TAPARMDI")
  VELCOR_CABLE_REAL(Sknewidi, "SKNEWIDI")
  VELCOR_CABLE_REAL(Armwirdi, "ARMWIRDI")
  VELCOR_CABLE_REAL(Taparmar, "TAPARMAR")
  VELCOR_CABLE_REAL(Sknewile, "SKNEWILE")
  VELCOR_CABLE_REAL(Armwirle, "ARMWIRLE")
  VELCOR_CABLE_INTEGER(Sknewinu, "SKNEWINU")
  VELCOR_CABLE_INTEGER(Armwirnu, "ARMWIRNU")
  VELCOR_CABLE_REAL(OverDiam, "OVERDIAM")
  VELCOR_CABLE_INTEGER(Slcshth, "SLCSHTH")
  VELCOR_CABLE_INTEGER(Slcconc, "SLCCONC")
  VELCOR_CABLE_REAL(CorrugHgt, "CORRUGHGT")
  VELCOR_CABLE_REAL(TapOverlap, "TAPOVERLAP")
  VELCOR_CABLE_REAL(TapWidth, "TAPWIDTH")
  VELCOR_CABLE_REAL(Tapth, "TAPTH")
  VELCOR_CABLE_REAL(AccFactor, "ACCFACTOR")
  VELCOR_CABLE_REAL(DcResis, "DCRESIS")
  VELCOR_CABLE_REAL(Dovlcshld, "DOVLCSHLD")
  VELCOR_CABLE_TEXT(CondCNam, "CONDCNAM")
  VELCOR_CABLE_TEXT(InsuCNam, "INSUCNAM")
  VELCOR_CABLE_TEXT(ShthCNam, "SHTHCNAM")
  VELCOR_CABLE_TEXT(ReinfCNam, "REINFCNAM")
  VELCOR_CABLE_TEXT(SkidCNam, "SKIDCNAM")
  VELCOR_CABLE_TEXT(OvShthCNam, "OVSHTHCNAM")
  VELCOR_CABLE_TEXT(ArmBedCNam, "ARMBEDCNAM")
  VELCOR_CABLE_TEXT(ArmourCNam, "ARMOURCNAM")
  VELCOR_CABLE_TEXT(ArmSrvCNam, "ARMSRVCNAM")
  VELCOR_CABLE_TEXT(JacketCNam, "JACKETCNAM")
  VELCOR_CABLE_INTEGER(SsTemp, "SS_TEMP")
  VELCOR_CABLE_INTEGER(TrTemp, "TR_TEMP")
  VELCOR_CABLE_TEXT(UserId, "USERID")
  VELCOR_CABLE_TEXT(AlteredOn, "ALTERED_ON")
  VELCOR_CABLE_TEXT(MstrIdCab, "MSTR_IDCAB")
  VELCOR_CABLE_INTEGER(NSegments, "NSEGMENTS")
  VELCOR_CABLE_REAL(BRatio, "BRATIO")
  VELCOR_CABLE_TEXT(LockedBy, "LOCKEDBY")
  VELCOR_CABLE_TEXT(LockTStamp, "LOCKTSTAMP")
  VELCOR_CABLE_TEXT(ShCctConductorData, "ShCctConductorData")
  VELCOR_CABLE_TEXT(ShCctSheathData, "ShCctSheathData")
  VELCOR_CABLE_TEXT(ShCctReinforcingTapeData, "ShCctReinforcingTapeData")
  VELCOR_CABLE_TEXT(ShCctSkidConcentricData, "ShCctSkidConcentricData")
  VELCOR_CABLE_TEXT(ShCctArmourData, "ShCctArmourData")
  VELCOR_CABLE_INTEGER(ShCctPipeCoatingMaterial, "ShCctPipeCoatingMaterial")
  VELCOR_CABLE_REAL(ShCctPipeCoatingCustomRHJ, "ShCctPipeCoatingCustomRHJ")
  VELCOR_CABLE_REAL(ShCctPipeFactor, "ShCctPipeFactor")
  VELCOR_CABLE_REAL(ShCctInsideDuctDiam, "ShCctInsideDuctDiam")
  VELCOR_CABLE_REAL(ShCctOutsideDuctDiam, "ShCctOutsideDuctDiam")
  VELCOR_CABLE_REAL(ShCctOverallDuctDiam, "ShCctOverallDuctDiam")
  VELCOR_CABLE_INTEGER(ShCctPipeMaterial, "ShCctPipeMaterial")
  // Read only, and only where the Access table has such a column.
  virtual int GetNbrOfWiresComposingStrandedConductor() const { return 0; }
  // This pair does not go through the catalogue, so calling it on a table without the column
  // neither throws nor changes the row. A value given to this default setter is lost.
  virtual void SetNbrOfWiresComposingStrandedConductor(int /*value*/) {}

  // The key of a study cable and the per-study columns.
  virtual QString GetIdStudy() const {
    return ServesStudyColumns() ? GetColumnString(QStringLiteral("IDSTUDY")) : QString();
  }
  virtual void SetIdStudy(const QString& value) {
    // On a library object the value is dropped without a sign, and reading it back gives empty
    // text.
    if (ServesStudyColumns()) SetColumnString(QStringLiteral("IDSTUDY"), value);
  }
  // A 0 can be a stored number or the answer of a library object, so it does not prove that a
  // study row is present. EXECUNO and INSTSPEC have no null setter; the columns from NUMCON to
  // DUPIOTDI have one each.
  VELCOR_STUDY_INTEGER(ExecuNo, "EXECUNO")
  VELCOR_STUDY_INTEGER(InstSpec, "INSTSPEC")
  VELCOR_STUDY_INTEGER(NumCon, "NUMCON")
  virtual void SetNumConNull() {}
  // SetBonding(0) writes the number 0 on a study cable, which is not the same as storing no value.
  // The null setter of this class does nothing: a row with BONDING 2 still reads 2 afterwards. The
  // other null setters here behave alike.
  VELCOR_STUDY_INTEGER(Bonding, "BONDING")
  virtual void SetBondingNull() {}
  VELCOR_STUDY_INTEGER(LosFact, "LOSFACT")
  virtual void SetLosFactNull() {}
  VELCOR_STUDY_INTEGER(Transpo, "TRANSPO")
  virtual void SetTranspoNull() {}
  VELCOR_STUDY_INTEGER(PipeMat, "PIPEMAT")
  virtual void SetPipeMatNull() {}
  VELCOR_STUDY_INTEGER(Ductbank, "DUCTBANK")
  virtual void SetDuctbankNull() {}
  VELCOR_STUDY_INTEGER(MinSecLe, "MINSECLE")
  virtual void SetMinSecLeNull() {}
  VELCOR_STUDY_INTEGER(SecSpac, "SECSPAC")
  virtual void SetSecSpacNull() {}
  VELCOR_STUDY_REAL(Alos, "ALOS")
  virtual void SetAlosNull() {}
  VELCOR_STUDY_REAL(PipFac, "PIPFAC")
  virtual void SetPipFacNull() {}
  VELCOR_STUDY_REAL(Am, "AM")
  virtual void SetAmNull() {}
  VELCOR_STUDY_REAL(An, "AN")
  virtual void SetAnNull() {}
  VELCOR_STUDY_INTEGER(NSect, "NSECT")
  virtual void SetNSectNull() {}
  VELCOR_STUDY_REAL(Rhd, "RHD")
  virtual void SetRhdNull() {}
  VELCOR_STUDY_REAL(Dupiindi, "DUPIINDI")
  virtual void SetDupiindiNull() {}
  VELCOR_STUDY_REAL(Dupiotdi, "DUPIOTDI")
  virtual void SetDupiotdiNull() {}
  // No column is bound here and ServesStudyColumns is not asked: a study-cable object also reads 0
  // until its class overrides the getter.
  virtual int GetWireGauge() const { return 0; }
  virtual void SetWireGauge(int /*value*/) {}

  // Label texts of the per-study values; only the server class describes them.
  virtual QString DescribeInstSpec() const { return {}; }
  // Empty text means that there is nothing to show, not that the column is empty. These functions
  // do not test ServesStudyColumns, so an override has to deal with a library object itself.
  virtual QString DescribeNumCon() const { return {}; }
  virtual QString DescribeBonding() const { return {}; }
  virtual QString DescribeLosFact() const { return {}; }
  virtual QString DescribeTranspo() const { return {}; }
  virtual QString DescribePipeMat() const { return {}; }
  virtual QString DescribeDuctbank() const { return {}; }
  virtual QString DescribeMinSecLe() const { return {}; }
  virtual QString DescribeSecSpac() const { return {}; }
  virtual QString DescribeAlos() const { return {}; }
  virtual QString DescribePipFac() const { return {}; }
  virtual QString DescribeAm() const { return {}; }
  virtual QString DescribeAn() const { return {}; }
  virtual QString DescribeNSect() const { return {}; }
  virtual QString DescribeRhd() const { return {}; }
  virtual QString DescribeDupiindi() const { return {}; }
  virtual QString DescribeDupiotdi() const { return {}; }

 protected:
  // True on study-cable objects, whose table has the key and per-study columns.
  virtual bool ServesStudyColumns() const { return false; }
};

#undef VELCOR_CABLE_TEXT
#undef VELCOR_CABLE_INTEGER
#undef VELCOR_CABLE_REAL
#undef VELCOR_STUDY_INTEGER
#undef VELCOR_STUDY_REAL

}  // namespace velcor::tables
