#pragma once
// The copy of an xBase data folder's tables into the Access database, row by
// row through the table objects: read through the xBase engine's objects,
// written through the Access engine's. Widget-free; the conversion window
// runs it and shows its steps.

#include <QtCore/QString>
#include <functional>

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTable;
}  // namespace velcor::tables

namespace velcor::core {

class TXBaseToAccessCopy {
 public:
  // Both engines' tables are open; the settings marker lives in `programFolder`.
  TXBaseToAccessCopy(tables::TDBBaseEngine& xbase, tables::TDBBaseEngine& access, const QString& programFolder);

  // Called with each step's title when it starts, and when it ends.
  std::function<void(const QString& title)> StepStarted;
  std::function<void()> StepDone;

  // Empties the Access tables and copies every table, the data database in
  // one transaction: an error leaves it as it was and reaches the caller.
  void CopyAll();

  // The steps.
  void EmptyAccessTables();
  void ConvertSettings();
  void ConvertCableFilters();
  void ConvertCables();
  void ConvertDuctbanks();
  void ConvertHeatSources();
  void ConvertLoads();
  void ConvertDayPortions();
  void ConvertShapes();
  void ConvertStudies();
  void ConvertStudyHeaders();
  void ConvertCalctypes();
  void ConvertAlsss();
  void ConvertTransients();
  void ConvertStudyCables();

 private:
  void Step(const char* title, const std::function<void()>& work);

  tables::TDBBaseEngine& xbase_;
  tables::TDBBaseEngine& access_;
  QString programFolder_;
};

// After a successful copy: the DBF files that the Access database replaces
// get their ".v3" names; the study-cable, heat-source and duct-bank files
// stay and get a ".v3" copy. False when "studcab.dbf" had to be copied and
// could not be (its message shown).
bool KeepConvertedDbfFiles(const QString& dataFolder);

}  // namespace velcor::core
