#pragma once
// One-time repairs of databases written by older versions, run while the
// main window opens its tables: study-cable rows of executions that are gone,
// study rows that name their duct bank without a library key, and library
// cables whose outer oversheath becomes a jacket. Widget-free; the main
// window shows their outcome.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::tables {
class TDBBaseEngine;
class TRecordLocation;
}  // namespace velcor::tables

namespace velcor::core {

// Creates the empty marker that the study-cable clean-up was done.
void WriteCleanStudyCablesMarker(const QString& folder);

// Deletes the study-cable rows whose study execution is gone, unless the
// folder holds its marker; writes the marker. True when it scanned.
bool CleanStudyCableRows(tables::TDBBaseEngine& engine, tables::TRecordLocation& locate, const QString& dataFolder);

// Gives every study row that names a duct bank without a key the key of the
// library duct bank of that name and geometry, appending one when none has
// it. Answers the number of library rows appended.
int LinkStudyDuctbankRows(tables::TDBBaseEngine& engine, tables::TRecordLocation& locate);

// Library cables still carrying an oversheath, each as "(" IDCAB ") " CABTITLE.
struct OversheathFindings {
  QStringList converted;      // outer oversheath turned into a jacket here
  QStringList armourBedding;  // oversheath under armour: the user changes it
  QStringList both;           // oversheath and jacket: the user changes it
  bool Any() const { return !converted.isEmpty() || !armourBedding.isEmpty() || !both.isEmpty(); }
  // The report's text, one line per item.
  QStringList ReportLines() const;
  // The cables the user must edit.
  QStringList ToEdit() const { return armourBedding + both; }
};

// Walks the cable library, converts the cables whose oversheath is their
// last outer layer (library row and every study copy) and lists the others.
OversheathFindings ConvertOversheathCables(tables::TDBBaseEngine& engine);

}  // namespace velcor::core
