#pragma once
// One execution record while it is built: the constructor gives every array
// the defaults of a new execution, Load overwrites them from the study
// tables, and the owner (the execution window, the navigator's preview)
// copies the arrays out. Arrays are QVariantList values, so a copy never
// shares nested arrays with the record.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace velcor::execution {

class ExecutionRow;
class ExecutionTables;

// 1433 when the general data ask no transient analysis, 1432 when its option
// is not 6, else 0: what connecting to the historical-load system requires.
int HistoricalConnectionRefusal(const QVariantList& generalData);

class TInstallationData {
 public:
  TInstallationData(const QString& studyId, int executionNumber, int pendingExecutionNumber,
                    const QString& titleText, const QString& subtitleText, bool newExecution,
                    bool copiedExecution);

  // Fills the record from the stored execution; keeps the defaults when the
  // study table has no such execution. Errors of the table layer propagate.
  void Load(ExecutionTables& tables);
  // Per-cable values of a historical-load run, after Load.
  void ApplyHistoricalParameters(ExecutionTables& tables, bool dayMode, bool copied);

  void ResetLayers(int n);
  void AddLayers(int n);
  void InitDuctPositions(int n);
  void SetHistoricalParameters(const QString& text);
  // Clears the list; splits the text at "|" (quotes honoured) into it and
  // returns the number of items, 0 for an empty text.
  int GetHistoricalParameters(QStringList& list) const;

  void SetPositionCount(int n) { PositionCount = n; }
  int GetPositionCount() const { return PositionCount; }
  void SetLayerCount(int n) { LayerCount = n; }
  int GetLayerCount() const { return LayerCount; }
  int CableCount() const;
  bool HasDuctbank() const;
  bool IsInAir() const;
  void GetCableIds(QStringList& list) const;
  bool FindCable(const QString& cableId, int& offset) const;
  int FindCableDesign(const QString& cableId) const;
  int FindSpecificData(const QString& cableId) const;
  // 1433 when no transient analysis is asked, 1432 when its option is not 6,
  // else 0: the string ids the navigator shows.
  int CheckHistoricalConnection() const;

  QString StudyId;
  QString TitleText;     // kept for the creator
  QString SubtitleText;  // kept for the creator
  int ExecutionNumber = 0;
  int PendingExecutionNumber = 0;  // kept for the creator
  bool NewExecution = false;
  bool CopiedExecution = false;
  int PositionCount = 0;
  int LayerCount = 0;
  QString LoadMessage;
  bool CorrectedOnLoad = false;
  QString HistoricalParameters;
  QVariantList GeneralData;
  QVariantList SpecificData;
  QVariantList SpacingData;
  QVariant CableDesigns;  // unassigned until a load or a new execution gives the array
  QVariantList DuctPositions;
  QVariantList DuctbankRecord;
  bool WhatIfCopy = false;

 private:
  void SetGeneralDefaults();
  void LoadStudyHeader(const ExecutionRow& study, ExecutionTables& tables);
  void LoadTemperatureRange(const ExecutionRow& study);
  void LoadGeneralData(const ExecutionRow& study, ExecutionTables& tables);
  void LoadCableTable(ExecutionTables& tables);
  void LoadCableInstallationRows(ExecutionTables& tables);
  void LoadCableDesigns(ExecutionTables& tables);
  void LoadTransientData(ExecutionTables& tables);
  void LoadLayers(ExecutionTables& tables);
  void AddSpecificData(const QStringList& ids, ExecutionTables& tables);
  int CheckTouchingCode(const QString& cableId, int storedTouching);
  bool IsHistoricalWhatIfCopy(const ExecutionTables& tables) const;

  int storedInstallationType_ = 0;
};

}  // namespace velcor::execution
