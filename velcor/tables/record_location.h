#pragma once
// Positions the current engine's table objects on one row for any window:
// a seek in an NTX order or a filter with the xBase engine, a SELECT with
// the Access and server engines. The caller then reads the row through the
// table object's accessors and never needs to know the backend. The main
// window offers these services; the order numbers are stored when it opens
// the xBase index files.
//
// Keys and titles reach the SQL statements as bound parameters and the xBase
// filters as literals, so a quote character in them is data.

#include <QtCore/QString>
#include <functional>

namespace velcor::tables {

class TDBBaseEngine;
class TDBBaseTable;

// The order number of each index file that the main window opened; 0 until
// the xBase tables were opened.
struct TNtxOrders {
  int CableTitle = 0;        // CABLETIT.NTX
  int CableKey = 0;          // CABLE.NTX
  int StudyTitle = 0;        // STDTITLE.NTX
  int StudyExecution = 0;    // STDEXEC.NTX
  int StudyKey = 0;          // STDHDU.NTX
  int StudyDuctbank = 0;     // STDDUCT.NTX
  int StudyCableKey = 0;     // STUDCAB2.NTX
  int StudyCable = 0;        // STUDCAB.NTX
  int HeatSourceTitle = 0;   // HSRCTIT.NTX
  int HeatSourceKey = 0;     // HSRCKEY.NTX
  int LoadTitle = 0;         // LOADTIT.NTX
  int LoadKey = 0;           // LOADKEY.NTX
  int DayShape = 0;          // DAYSHAPE.NTX
  int DayLoad = 0;           // DAYLOAD.NTX
  int DayBoth = 0;           // DAYBOTH.NTX
  int ShapeTitle = 0;        // SHAPETIT.NTX
  int ShapeKey = 0;          // SHAPEKEY.NTX
  int DuctbankKey = 0;       // DUBANKID.NTX
  int DuctbankTitle = 0;     // DUCTLIB.NTX
};

class TRecordLocation {
 public:
  // The engine in use, asked at every call.
  explicit TRecordLocation(std::function<TDBBaseEngine*()> currentEngine);
  virtual ~TRecordLocation();

  TNtxOrders NtxOrders;

  int GetCableKeyOrder() const { return NtxOrders.CableKey; }
  int GetCableTitleOrder() const { return NtxOrders.CableTitle; }
  int GetStudyTitleOrder() const { return NtxOrders.StudyTitle; }
  int GetStudyExecutionOrder() const { return NtxOrders.StudyExecution; }
  int GetStudyKeyOrder() const { return NtxOrders.StudyKey; }
  int GetStudyDuctbankOrder() const { return NtxOrders.StudyDuctbank; }
  int GetStudyCableOrder() const { return NtxOrders.StudyCable; }
  int GetStudyCableKeyOrder() const { return NtxOrders.StudyCableKey; }
  int GetHeatSourceTitleOrder() const { return NtxOrders.HeatSourceTitle; }
  int GetHeatSourceKeyOrder() const { return NtxOrders.HeatSourceKey; }
  int GetLoadTitleOrder() const { return NtxOrders.LoadTitle; }
  int GetLoadKeyOrder() const { return NtxOrders.LoadKey; }
  int GetShapeTitleOrder() const { return NtxOrders.ShapeTitle; }
  int GetShapeKeyOrder() const { return NtxOrders.ShapeKey; }
  int GetDayLoadOrder() const { return NtxOrders.DayLoad; }
  int GetDayShapeOrder() const { return NtxOrders.DayShape; }
  int GetDuctbankKeyOrder() const { return NtxOrders.DuctbankKey; }
  int GetDuctbankTitleOrder() const { return NtxOrders.DuctbankTitle; }

  // Each answers whether the row was found; a table object that is not
  // found is in an undefined position. "ByKey" and composite-key forms seek
  // in the table's active order and exist for the xBase engine only.
  bool LocateCable(const QString& idCab);
  bool LocateStudyCableByKey(const QString& idCab);
  bool LocateStudy(const QString& idStudy);
  bool LocateStudyExecution(const QString& idStudy, int execuNo);
  bool LocateStudyByDuctbank(const QString& ductbankId);
  // With the Access engine: whether CABLES_INST holds rows of the execution.
  bool LocateCalcType(const QString& idStudy, int execuNo);
  bool LocateCalcTypeByKey(const QString& key);
  bool LocateStudyCable(const QString& idStudy, int execuNo, const QString& idCab);
  bool LocateStudyCableByCompositeKey(const QString& key);
  bool LocateSpacing(const QString& idStudy, int execuNo, const QString& idCab);
  bool LocateSpacingByKey(const QString& key);
  bool LocateTransient(const QString& idStudy, int execuNo);
  bool LocateTransientByKey(const QString& key);
  bool LocateLoad(const QString& keyLoad);
  bool LocateLoadByTitle(const QString& title);
  bool LocateDayPortionsOfLoad(const QString& keyLoad);
  bool LocateDayPortionsOfShape(const QString& keyShape);
  bool LocateDayPortion(const QString& keyLoad, const QString& keyShape);
  bool LocateShape(const QString& keyShape);
  bool LocateShapeByTitle(const QString& title);
  bool LocateDuctbank(const QString& ductbankId);
  bool LocateDuctbankByTitle(const QString& title);
  bool LocateHeatSource(const QString& heatSourceId);
  bool LocateHeatSourceByTitle(const QString& title);

 private:
  std::function<TDBBaseEngine*()> currentEngine_;
};

}  // namespace velcor::tables
