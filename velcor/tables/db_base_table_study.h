/*
 * Gives the row of a study execution typed accessors, null setters, describing texts and the
 * searches over the table. The generated accessors hold no data: they name a column, which the
 * inherited functions resolve in the catalogue and read or write through the backend. These
 * accessors are not virtual, while the operations, null setters and descriptions are, so backend
 * classes vary the behaviour there. The generated describing functions meet in DescribeColumn,
 * which lets a subclass serve them with one override. Some macro names also occur in the cable
 * header with other bodies, so both headers undefine them at the end.
 */
#pragma once
// STUDYHED: one row per study execution (IDSTUDY + EXECUNO) with the title,
// date and general installation data of the execution. The abstract class
// gives every column its Get and Set and the table operations; a backend
// that lacks an operation keeps the answer given here (False, 0, nothing).

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

// Returned by reference and kept by address in the tables, so the object has to live as long as
// the last table using it.
const TableCatalogue& StudyCatalogue();

// One Get and one Set per column, through the catalogue.
#define VELCOR_STUDY_TEXT(Name, COLUMN)                                                         \
  QString Get##Name() const { return GetColumnString(QStringLiteral(COLUMN)); }                 \
  void Set##Name(const QString& value) { SetColumnString(QStringLiteral(COLUMN), value); }
// Lacks the ServesStudyColumns test of the cable macro of the same name: here a name missing from
// the catalogue throws for every object, and a column the backend does not store reads 0 and
// ignores the setter.
#define VELCOR_STUDY_INTEGER(Name, COLUMN)                                                      \
  int Get##Name() const { return GetColumnInteger(QStringLiteral(COLUMN)); }                    \
  void Set##Name(int value) { SetColumnInteger(QStringLiteral(COLUMN), value); }
// A value that does not convert to a number reads 0.0, as does an unstored column, so 0.0 alone
// does not prove that a zero was entered.
#define VELCOR_STUDY_REAL(Name, COLUMN)                                                         \
  double Get##Name() const { return GetColumnFloat(QStringLiteral(COLUMN)); }                   \
  void Set##Name(double value) { SetColumnFloat(QStringLiteral(COLUMN), value); }
// The generated function is virtual and calls the virtual DescribeColumn, so a subclass can
// replace a single description or the common source of them.
#define VELCOR_STUDY_DESCRIBE(Name, COLUMN) \
  virtual QString Describe##Name() const { return DescribeColumn(QStringLiteral(COLUMN)); }
// Meant for columns that toBool reads correctly. Qt converts text to true unless it is empty, "0"
// or "false", so a column holding "N" would read true through this macro; UPDUCTFLAG is therefore
// handled apart below.
#define VELCOR_STUDY_FLAG(Name, COLUMN)                                                         \
  bool Get##Name() const { return GetColumnBoolean(QStringLiteral(COLUMN)); }                   \
  void Set##Name(bool value) { SetColumnBoolean(QStringLiteral(COLUMN), value); }

// A row is named by study id and execution number together: (A, 1) and (A, 2) are two rows. The
// accessors take no key, so the wanted row has to be reached first and the answer of that search
// checked.
class TDBBaseTableStudy : public TDBBaseTable {
 public:
  // StudyCatalogue() is only the starting point: SetTableName in the base class replaces it when
  // CatalogueOfTable knows the new name, and the accessors then look their columns up in that one.
  explicit TDBBaseTableStudy(int kind) : TDBBaseTable(kind, &StudyCatalogue()) {}

  // Table operations.
  virtual void SetDefaultValues(const QVariantList& defaults, const QVariantList& states);
  virtual bool SelectAllById();
  virtual bool SelectAllByTitle();
  // xBase: a seek on the active order, which the caller keys on IDSTUDY.
  virtual bool LocateStudy(const QString& id);
  // Takes both parts of the key, whereas LocateStudy takes the id alone and so cannot be told
  // which execution is wanted.
  virtual bool Locate(const QString& id, int execuNo);
  // Items "id|number|title|time-line date" of the executions that can serve
  // the historical-load simulation.
  virtual bool FillPexalCompatibleList(QStringList& list);
  virtual bool SelectStudiesOfUser(const QString& userId);
  virtual bool SelectTaggedPexalCompatible();
  // An answer of 0 covers two cases, no matching row and a backend without the count, and the
  // caller cannot tell them apart.
  virtual int CountTaggedPexalCompatible();
  // One id and one number are the only key passed, unlike the cable version with its separate
  // source and target. A caller that wants the copy under another key cannot say so here.
  virtual void CopyExecution(TDBBaseTableStudy* source, const QString& id, int execuNo);

  // Columns.
  VELCOR_STUDY_TEXT(IdStudy, "IDSTUDY")
  VELCOR_STUDY_INTEGER(ExecuNo, "EXECUNO")
  VELCOR_STUDY_TEXT(StudyTitle, "STUDYTITLE")
  VELCOR_STUDY_TEXT(ExecDate, "EXECDATE")
  VELCOR_STUDY_TEXT(Comments, "COMMENTS")
  // The server keeps a display form; elsewhere both read the stored title.
  virtual QString GetStoredExecuTitle() const { return GetColumnString(QStringLiteral("EXECUTITLE")); }
  // The same text as GetStoredExecuTitle until a subclass overrides one of them; code that needs
  // the raw column should call the stored form.
  virtual QString GetExecuTitle() const { return GetColumnString(QStringLiteral("EXECUTITLE")); }
  // Writes the stored column. Text taken from GetExecuTitle of a class with a display form would
  // store that form as the title, so a copy should start from GetStoredExecuTitle.
  void SetExecuTitle(const QString& value) { SetColumnString(QStringLiteral("EXECUTITLE"), value); }
  VELCOR_STUDY_FLAG(Tag, "TAG")
  VELCOR_STUDY_FLAG(Tag2, "TAG2")
  VELCOR_STUDY_INTEGER(ModeCalc, "MODECALC")
  VELCOR_STUDY_INTEGER(NCable, "NCABLE")
  VELCOR_STUDY_INTEGER(NType, "NTYPE")
  VELCOR_STUDY_REAL(Ambient, "AMBIENT")
  VELCOR_STUDY_REAL(Rhos, "RHOS")
  VELCOR_STUDY_INTEGER(IRefCa, "IREFCA")
  VELCOR_STUDY_REAL(Xb, "XB")
  VELCOR_STUDY_REAL(Yb, "YB")
  VELCOR_STUDY_REAL(Axb, "AXB")
  VELCOR_STUDY_REAL(Alb, "ALB")
  VELCOR_STUDY_REAL(Rhob, "RHOB")
  VELCOR_STUDY_TEXT(CabInAir, "CABINAIR")
  VELCOR_STUDY_TEXT(ExtHeat, "EXTHEAT")
  VELCOR_STUDY_REAL(TemTol, "TEMTOL")
  VELCOR_STUDY_REAL(AmpTol, "AMPTOL")
  VELCOR_STUDY_INTEGER(MaxNit, "MAXNIT")
  VELCOR_STUDY_REAL(TrTol, "TRTOL")
  VELCOR_STUDY_REAL(TrStep, "TRSTEP")
  VELCOR_STUDY_INTEGER(TrMaxNit, "TRMAXNIT")
  VELCOR_STUDY_REAL(Fract, "FRACT")
  VELCOR_STUDY_REAL(Freq, "FREQ")
  VELCOR_STUDY_INTEGER(Printi, "PRINTI")
  VELCOR_STUDY_INTEGER(Print, "PRINT")
  VELCOR_STUDY_INTEGER(Exresmo, "EXRESMO")
  VELCOR_STUDY_INTEGER(CaAirAr, "CAAIRAR")
  VELCOR_STUDY_INTEGER(Shaded, "SHADED")
  VELCOR_STUDY_REAL(SunInten, "SUNINTEN")
  VELCOR_STUDY_REAL(SunAbso, "SUNABSO")
  VELCOR_STUDY_INTEGER(Heorte, "HEORTE")
  VELCOR_STUDY_REAL(Heatemp, "HEATEMP")
  VELCOR_STUDY_REAL(XlHeat, "XLHEAT")
  VELCOR_STUDY_REAL(YlHeat, "YLHEAT")
  VELCOR_STUDY_TEXT(TrHeatSrc, "TR_HEATSRC")
  VELCOR_STUDY_TEXT(HeatSrcId, "HEATSRC_ID")
  VELCOR_STUDY_REAL(HeatSrcSf, "HEATSRC_SF")
  VELCOR_STUDY_REAL(DiaHeat, "DIAHEAT")
  VELCOR_STUDY_INTEGER(HeatSourceInsulationFlag, "HEATSOURCE_INSULATION_FLAG")
  VELCOR_STUDY_REAL(InsudiamHeatSource, "INSUDIAM_HEATSOURCE")
  VELCOR_STUDY_REAL(ThresisHeatSource, "THRESIS_HEATSOURCE")
  VELCOR_STUDY_INTEGER(AmbAir, "AMBAIR")
  VELCOR_STUDY_INTEGER(Convco, "CONVCO")
  VELCOR_STUDY_TEXT(Duct, "DUCT")
  VELCOR_STUDY_TEXT(MigFlag, "MIGFLAG")
  VELCOR_STUDY_REAL(Rhdx, "RHDX")
  VELCOR_STUDY_TEXT(Isot, "ISOT")
  VELCOR_STUDY_REAL(RBox, "RBOX")
  VELCOR_STUDY_INTEGER(TranOpt, "TRANOPT")
  VELCOR_STUDY_INTEGER(Iop, "IOP")
  VELCOR_STUDY_REAL(StartVal, "STARTVAL")
  VELCOR_STUDY_REAL(EndVal, "ENDVAL")
  VELCOR_STUDY_REAL(Step, "STEP")
  VELCOR_STUDY_REAL(Energrate, "ENERGRATE")
  VELCOR_STUDY_REAL(DiscRate, "DISCRATE")
  VELCOR_STUDY_REAL(Enercost, "ENERCOST")
  VELCOR_STUDY_REAL(Demdcost, "DEMDCOST")
  VELCOR_STUDY_REAL(Lincost, "LINCOST")
  VELCOR_STUDY_REAL(EconLife, "ECONLIFE")
  VELCOR_STUDY_TEXT(InitInvest, "INITINVEST")
  VELCOR_STUDY_REAL(Length, "LENGTH")
  VELCOR_STUDY_TEXT(Charging, "CHARGING")
  VELCOR_STUDY_REAL(Initcurnt, "INITCURNT")
  VELCOR_STUDY_REAL(LoadGrowth, "LOADGROWTH")
  VELCOR_STUDY_REAL(Ultimlf, "ULTIMLF")
  VELCOR_STUDY_REAL(GrowthYear, "GROWTHYEAR")
  VELCOR_STUDY_REAL(Wind, "WIND")
  VELCOR_STUDY_REAL(WLength, "WLENGTH")
  VELCOR_STUDY_REAL(Permtr, "PERMTR")
  VELCOR_STUDY_INTEGER(InstType, "INSTTYPE")
  VELCOR_STUDY_INTEGER(Ductbank, "DUCTBANK")
  VELCOR_STUDY_REAL(Rhd, "RHD")
  VELCOR_STUDY_TEXT(DuctbankId, "DUCTBANKID")
  VELCOR_STUDY_INTEGER(DuctYPos, "DUCTYPOS")
  VELCOR_STUDY_TEXT(DuctName, "DUCTNAME")
  VELCOR_STUDY_REAL(OffsetX, "OFFSETX")
  VELCOR_STUDY_REAL(OffsetY, "OFFSETY")
  VELCOR_STUDY_REAL(OffsetX2, "OFFSETX2")
  VELCOR_STUDY_REAL(OffsetY2, "OFFSETY2")
  VELCOR_STUDY_REAL(DistX, "DISTX")
  VELCOR_STUDY_REAL(DistY, "DISTY")
  VELCOR_STUDY_INTEGER(TotRow, "TOTROW")
  VELCOR_STUDY_INTEGER(TotCol, "TOTCOL")
  VELCOR_STUDY_REAL(Dupiindi, "DUPIINDI")
  VELCOR_STUDY_REAL(Dupiotdi, "DUPIOTDI")
  VELCOR_STUDY_REAL(Moisture, "MOISTURE")
  VELCOR_STUDY_TEXT(Transient, "TRANSIENT")
  VELCOR_STUDY_INTEGER(OptiCalc, "OPTICALC")
  VELCOR_STUDY_INTEGER(OptiCircNo, "OPTICIRCNO")
  // Stored as "Y" or "N".
  bool GetUpDuctFlag() const { return GetColumnString(QStringLiteral("UPDUCTFLAG")) == QLatin1String("Y"); }
  // The getter compares exactly: "y", "Y " and empty text all read as false. Writing false to a
  // row with empty text therefore leaves the getter's answer as it was, though the column now
  // holds "N".
  void SetUpDuctFlag(bool value) {
    SetColumnString(QStringLiteral("UPDUCTFLAG"), value ? QStringLiteral("Y") : QStringLiteral("N"));
  }
  // This column and the next two are plain integers, not flags: the value is passed on as given,
  // with no reduction to 0 or 1.
  VELCOR_STUDY_INTEGER(UsePrimLosFact, "USE_PRIM_LOSFACT")
  VELCOR_STUDY_INTEGER(UsePrimLoad, "USE_PRIMLOAD")
  VELCOR_STUDY_INTEGER(PrimaryOnly, "PRIMARYONLY")
  VELCOR_STUDY_TEXT(PexalCompatible, "PEXAL_COMPATIBLE")
  VELCOR_STUDY_TEXT(PexalTimelineDate, "PEXAL_TIMELINE_DATE")
  VELCOR_STUDY_TEXT(LockedBy, "LOCKEDBY")
  VELCOR_STUDY_TEXT(LockTStamp, "LOCKTSTAMP")
  VELCOR_STUDY_INTEGER(AutoRefCircuitFlag, "AUTOREFCIRCUITFLAG")
  // Neither declared nor added by any database here: 0, and the setter does nothing.
  VELCOR_STUDY_REAL(PowerFactor, "POWERFACTOR")
  VELCOR_STUDY_INTEGER(LaggingLeadingFlag, "LAGGING_LEADING_FLAG")
  VELCOR_STUDY_INTEGER(OptmzFlag, "OPTMZ_FLAG")
  VELCOR_STUDY_INTEGER(GenerFlag, "GENER_FLAG")
  VELCOR_STUDY_TEXT(UserId, "USERID")
  VELCOR_STUDY_TEXT(AlteredOn, "ALTERED_ON")

  // The server stores NULL through these; the local backends do nothing.
  virtual void SetAmbientNull() {}
  // A null setter that does nothing leaves the old value: with RHOS at 0.9, GetRhos still gives
  // 0.9 after this default. SetRhos(0.0) is no substitute, since it writes a real zero.
  virtual void SetRhosNull() {}
  virtual void SetAxbNull() {}
  virtual void SetAlbNull() {}
  virtual void SetRhobNull() {}
  virtual void SetDuctbankNull() {}
  virtual void SetRhdNull() {}
  virtual void SetOptiCalcNull() {}
  // A missing value and "N" differ in storage, yet GetUpDuctFlag gives false for both.
  virtual void SetUpDuctFlagNull() {}
  virtual void SetUsePrimLosFactNull() {}
  virtual void SetUsePrimLoadNull() {}

  // Label and value of a column for the comparison of two copies of a row;
  // "%1" stays for the side. Only the server class describes them.
  VELCOR_STUDY_DESCRIBE(ExecuTitle, "EXECUTITLE")
  VELCOR_STUDY_DESCRIBE(ModeCalc, "MODECALC")
  VELCOR_STUDY_DESCRIBE(NCable, "NCABLE")
  VELCOR_STUDY_DESCRIBE(NType, "NTYPE")
  VELCOR_STUDY_DESCRIBE(Ambient, "AMBIENT")
  VELCOR_STUDY_DESCRIBE(Rhos, "RHOS")
  VELCOR_STUDY_DESCRIBE(IRefCa, "IREFCA")
  VELCOR_STUDY_DESCRIBE(Xb, "XB")
  VELCOR_STUDY_DESCRIBE(Yb, "YB")
  VELCOR_STUDY_DESCRIBE(Alb, "ALB")
  VELCOR_STUDY_DESCRIBE(Axb, "AXB")
  VELCOR_STUDY_DESCRIBE(Rhob, "RHOB")
  VELCOR_STUDY_DESCRIBE(CabInAir, "CABINAIR")
  VELCOR_STUDY_DESCRIBE(ExtHeat, "EXTHEAT")
  VELCOR_STUDY_DESCRIBE(TemTol, "TEMTOL")
  VELCOR_STUDY_DESCRIBE(AmpTol, "AMPTOL")
  VELCOR_STUDY_DESCRIBE(MaxNit, "MAXNIT")
  VELCOR_STUDY_DESCRIBE(Fract, "FRACT")
  VELCOR_STUDY_DESCRIBE(Freq, "FREQ")
  VELCOR_STUDY_DESCRIBE(Printi, "PRINTI")
  VELCOR_STUDY_DESCRIBE(Print, "PRINT")
  VELCOR_STUDY_DESCRIBE(CaAirAr, "CAAIRAR")
  VELCOR_STUDY_DESCRIBE(Shaded, "SHADED")
  VELCOR_STUDY_DESCRIBE(SunInten, "SUNINTEN")
  VELCOR_STUDY_DESCRIBE(SunAbso, "SUNABSO")
  VELCOR_STUDY_DESCRIBE(Heorte, "HEORTE")
  VELCOR_STUDY_DESCRIBE(Heatemp, "HEATEMP")
  VELCOR_STUDY_DESCRIBE(XlHeat, "XLHEAT")
  VELCOR_STUDY_DESCRIBE(YlHeat, "YLHEAT")
  VELCOR_STUDY_DESCRIBE(TrHeatSrc, "TR_HEATSRC")
  VELCOR_STUDY_DESCRIBE(HeatSrcId, "HEATSRC_ID")
  VELCOR_STUDY_DESCRIBE(HeatSrcSf, "HEATSRC_SF")
  VELCOR_STUDY_DESCRIBE(DiaHeat, "DIAHEAT")
  VELCOR_STUDY_DESCRIBE(AmbAir, "AMBAIR")
  VELCOR_STUDY_DESCRIBE(Duct, "DUCT")
  VELCOR_STUDY_DESCRIBE(MigFlag, "MIGFLAG")
  VELCOR_STUDY_DESCRIBE(Rhdx, "RHDX")
  VELCOR_STUDY_DESCRIBE(Isot, "ISOT")
  VELCOR_STUDY_DESCRIBE(RBox, "RBOX")
  VELCOR_STUDY_DESCRIBE(TranOpt, "TRANOPT")
  VELCOR_STUDY_DESCRIBE(StartVal, "STARTVAL")
  VELCOR_STUDY_DESCRIBE(EndVal, "ENDVAL")
  VELCOR_STUDY_DESCRIBE(Step, "STEP")
  VELCOR_STUDY_DESCRIBE(Wind, "WIND")
  VELCOR_STUDY_DESCRIBE(WLength, "WLENGTH")
  VELCOR_STUDY_DESCRIBE(InstType, "INSTTYPE")
  VELCOR_STUDY_DESCRIBE(Ductbank, "DUCTBANK")
  VELCOR_STUDY_DESCRIBE(Rhd, "RHD")
  VELCOR_STUDY_DESCRIBE(DuctbankId, "DUCTBANKID")
  VELCOR_STUDY_DESCRIBE(DuctYPos, "DUCTYPOS")
  VELCOR_STUDY_DESCRIBE(DuctName, "DUCTNAME")
  VELCOR_STUDY_DESCRIBE(OffsetX, "OFFSETX")
  VELCOR_STUDY_DESCRIBE(OffsetY, "OFFSETY")
  VELCOR_STUDY_DESCRIBE(OffsetX2, "OFFSETX2")
  VELCOR_STUDY_DESCRIBE(OffsetY2, "OFFSETY2")
  VELCOR_STUDY_DESCRIBE(DistX, "DISTX")
  VELCOR_STUDY_DESCRIBE(DistY, "DISTY")
  VELCOR_STUDY_DESCRIBE(TotRow, "TOTROW")
  VELCOR_STUDY_DESCRIBE(TotCol, "TOTCOL")
  VELCOR_STUDY_DESCRIBE(Dupiindi, "DUPIINDI")
  VELCOR_STUDY_DESCRIBE(Dupiotdi, "DUPIOTDI")
  VELCOR_STUDY_DESCRIBE(Moisture, "MOISTURE")
  VELCOR_STUDY_DESCRIBE(Transient, "TRANSIENT")
  VELCOR_STUDY_DESCRIBE(OptmzFlag, "OPTMZ_FLAG")
  VELCOR_STUDY_DESCRIBE(GenerFlag, "GENER_FLAG")
  VELCOR_STUDY_DESCRIBE(OptiCalc, "OPTICALC")
  virtual QString DescribeOptiCircNo() const { return {}; }
  // DescribeOptiCircNo above is fixed to empty text and does not reach DescribeColumn, so
  // overriding DescribeColumn alone leaves it empty. The functions from here on do reach it.
  VELCOR_STUDY_DESCRIBE(UpDuctFlag, "UPDUCTFLAG")
  VELCOR_STUDY_DESCRIBE(UsePrimLosFact, "USE_PRIM_LOSFACT")
  VELCOR_STUDY_DESCRIBE(UsePrimLoad, "USE_PRIMLOAD")
  VELCOR_STUDY_DESCRIBE(PrimaryOnly, "PRIMARYONLY")

 protected:
  // Common source of the generated descriptions. An override receives the column name as spelt
  // above, such as HEATSRC_ID for DescribeHeatSrcId, so it has to match on those spellings and not
  // on the accessor names. Empty text stands for no description.
  virtual QString DescribeColumn(const QString& /*column*/) const { return {}; }
};

#undef VELCOR_STUDY_TEXT
#undef VELCOR_STUDY_INTEGER
#undef VELCOR_STUDY_REAL
#undef VELCOR_STUDY_FLAG
#undef VELCOR_STUDY_DESCRIBE

}  // namespace velcor::tables
