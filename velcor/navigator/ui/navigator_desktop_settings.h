#pragma once
// The network edition's desktop settings of the navigator: read when the
// window is created and written when it is destroyed, under the current
// user's key "Software\Quom\Lumera\Desktop", one subkey per setting whose
// default value holds it. The server password is kept for the run only.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::navigator {

struct TNavigatorDesktopSettings {
  bool ShowFeeders = false;
  bool ShowNumberOfSections = false;
  int ModeOfAnalysis = 1;
  bool DesignRun = true;
  QStringList DesignRunTemperatures{QStringLiteral("100")};
  bool TemperatureRun = true;
  int ContingencyOption = 0;
  bool TransientRun = false;
  int AnalysisReportViewOption = 1;
  int SteadyStateViewOption = 1;
  int TransientViewOption = 5;
  QString XBaseVelcorDirectory;
  QString XBaseCopyDirectory;
  int XBaseCopyMode = 1;
  bool XBaseCopyAllLibraries = true;
  QString OracleUserName;
  QString OraclePassword;  // never written: the value stays empty
  QString OracleDatabaseName;
  int OracleCopyMode = 1;
  bool OracleCopyAllResults = true;
  // The dynamic-rating prototype edition only.
  int TavoroSimulationMethod = 999;
  QString TavoroRangeFrom = QStringLiteral("0.9");
  QString TavoroRangeTo = QStringLiteral("1.5");
  // Read only: where the network pages take their input files from.
  QString LumeraInputDirectory;

  // A missing value, or an integer that does not read, takes the default.
  void Read(bool prototypeEdition);
  void Write(bool prototypeEdition) const;
};

// The network edition's quality-assurance choice, under
// "Software\Quom\Lumera\QA", read when the navigator is created: the
// folder where the chosen database's data files are made, empty when none.
QString QualityAssuranceDataFolder();

}  // namespace velcor::navigator
