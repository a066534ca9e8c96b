#pragma once
// "Synchronize local changes with server": how the input data of sections
// modified in the local network database differ from the same sections on
// the master database, and the copy of the checked ones to the master with
// a report file. Section ids differ between databases: a section is found on
// the master by its two end nodes.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextStream;
class QFile;

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

class TParvoSectionInfo;
class TParvoSectionInfoList;

// What the dialog works on: the engine's local tables and their copies on
// the synchronise session, the two logons and the case's defaults.
struct TSynchronizeServer {
  tables::TDBBaseEngine* Engine = nullptr;
  QString LocalDatabase;
  QString LocalUser;
  QString ServerDatabase;
  QString ServerUser;
  // The case's network default record (43 items).
  std::function<QVariantList(int caseId)> LoadDefaults;
  // Deletes the steady-state results of the master's section of those keys.
  std::function<void(const QString& idStudy, int execuNo)> DeleteServerResults;
  // Where the report goes.
  QString ReportFolder;
};

// The program's engine and sessions, the report in the program folder.
TSynchronizeServer ProgramSynchronizeServer();

class TSynchronizeWithServerForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSynchronizeWithServerForm(QWidget* parent = nullptr);
  ~TSynchronizeWithServerForm() override;

  void SetCaseId(int caseId) { caseId_ = caseId; }
  // The sections offered; synchronised ones are removed from it.
  void SetSectionList(TParvoSectionInfoList* sections) { sections_ = sections; }
  std::function<TSynchronizeServer()> Server = ProgramSynchronizeServer;

  // Always 2 ("&Close").
  int ShowModal();
  void FormShow();
  void FormDestroy();
  void NetworkCBChange();
  void SectionsCheckListBoxClick();
  void SectionsCheckListBoxClickCheck(int row);
  void DataTypeRGClick();
  void SelectAllButtonClick();
  void UnselectAllButtonClick();
  void SynchronizeButtonClick();
  void CloseButtonClick();
  // The name of the last report written, empty before.
  const QString& LastReportFile() const { return reportFile_; }

  QComboBox* NetworkCB = nullptr;
  QListWidget* SectionsCheckListBox = nullptr;
  QPushButton* SelectAllButton = nullptr;
  QPushButton* UnselectAllButton = nullptr;
  QPlainTextEdit* HeaderMemo = nullptr;
  QGroupBox* DataTypeRG = nullptr;
  QPlainTextEdit* DataMemo = nullptr;
  QPushButton* SynchronizeButton = nullptr;
  QPushButton* CloseButton = nullptr;
  int DataTypeIndex() const;
  void SetDataTypeIndex(int index);

 private:
  // The server's keys of the section being compared.
  struct ServerKeys {
    QString IdStudy;
    int ExecuNo = 0;
  };
  void FillLists();
  void RefillSectionList();
  void ShowSectionDifferences();
  bool LocateServerSection(const TParvoSectionInfo& section, ServerKeys& keys);
  int CompareAllData(const TParvoSectionInfo& section, const ServerKeys& keys);
  int CompareGeneralData();
  int CompareHeatSourceData();
  int CompareSpecificInstallationData(const TParvoSectionInfo& section, const ServerKeys& keys);
  int CompareInstallationData(const TParvoSectionInfo& section, const ServerKeys& keys);
  void WriteGroupHeading(const QString& heading, bool separated);
  void WriteNoDifference(int emptyLinesBefore);
  void WriteDifference(const QString& localText, const QString& serverText, int& counter);
  void WriteLine(const QString& text);
  void HandDefaults();
  void SetEveryCheck(bool checked);

  TParvoSectionInfoList* sections_ = nullptr;
  int caseId_ = 0;
  TSynchronizeServer server_;
  QVariantList defaults_;
  QVariantList otherDefaults_;
  QButtonGroup* dataTypes_ = nullptr;
  // Differences go to the memo, or to the report while synchronising.
  QTextStream* report_ = nullptr;
  QString reportFile_;
  bool spacingsDiffer_ = false;
  bool shown_ = false;
};

}  // namespace velcor::network
