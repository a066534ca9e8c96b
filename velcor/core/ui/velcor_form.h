#pragma once
// The main window: the multiple-document frame of the execution windows, with
// its tool bar, study list and status panels. Its creation sets the process's
// number and date formats and opens the current engine's tables; it closes
// and reopens tables for the other windows; closing it resets the tags and
// closes everything. It also positions any shared table on a key for the
// other windows (the record location services it inherits).

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "velcor/core/ui/velcor_form_services.h"
#include "velcor/tables/record_location.h"

namespace velcor::tables {
class ApolloTable;
}

namespace velcor::core {

// One open execution window: its caption and the window.
struct TOpenExecutionWindow {
  QString Caption;
  QWidget* Window = nullptr;
};

// The list of open execution windows, the one in use, and the run-wide
// switches kept with the main window.
extern QList<TOpenExecutionWindow> OpenExecutionWindows;
extern QWidget* CurrentExecutionWindow;
extern bool PendingStudySelection;
extern bool ShowHintsInStatusBar;
extern bool DebugMode;

class TVelcorForm : public QMainWindow, public tables::TRecordLocation {
  Q_OBJECT

 public:
  // The services are wired by the caller and outlive the window.
  explicit TVelcorForm(TVelcorFormServices& services, QWidget* parent = nullptr);
  ~TVelcorForm() override;

  // Tables of the current engine.
  void OpenDatabases();
  void CloseAllTables();
  void ReopenStudyTables();
  void ReopenShapeTable();
  void OpenStudyCableTable();
  void CloseStudyCableTable();
  void PackXBaseTables();

  void UpdateCaption();
  void ReadReportDirectories();

  // The historical-load mode.
  void ClearPexalMode() { StartedInPexalMode = false; }
  bool IsMinimizedMode() const { return MinimizedMode; }
  bool IsPexalSystemSelected() const { return ConnectToVelcorPexalSystemRB->isChecked(); }
  QString GetPexalSystemFolder() const;

  // The program's arguments after its name: "/pexal" and "/minimized" in any
  // letter case; others are ignored.
  void ReadCommandLine(const QStringList& arguments);

  // Handlers.
  void FormCreate();
  void FormShow();
  void FormActivate();
  void TimerTimer();
  bool FormCloseQuery();
  void FormClose();
  void ConnectToVelcorRBClick();
  void ConnectToVelcorPexalSystemRBClick();

  // Fields.
  bool StartedInPexalMode = false;
  bool MinimizedMode = false;
  bool LoadManagerOpen = false;
  bool ShapeManagerOpen = false;
  bool OracleConnected = false;
  QString DesignRunReportFolder;
  QString TempRunReportFolder;
  QString TransientReportFolder;

  // Controls.
  QMdiArea* MDIClient;
  QWidget* Panel1;
  QToolButton* NewStudySpeedButton;
  QToolButton* OpenExecutionSpeedButton;
  QToolButton* SaveExecutionSpeedButton;
  QToolButton* SaveAllSpeedButton;
  QToolButton* ResultAllSpeedButton;
  QToolButton* PrintSpeedButton;
  QToolButton* SB_CopyToClip;
  QLabel* ListOfAllOpenStudiesLabel;
  QComboBox* StudyComboBox;
  QRadioButton* ConnectToVelcorRB;
  QRadioButton* ConnectToVelcorPexalSystemRB;
  QWidget* Panel2;
  QLabel* StudyTitleLabel;
  QLabel* StudyLabel;
  QWidget* BottomPanel;
  QLabel* MsgPanel;
  QLabel* CoordPanel;
  QLabel* UnitPanel;
  QLabel* FreqPanel;
  QWidget* OversheathToJacketPanel;
  QWidget* CableFilterPanel1;
  QWidget* ReferencePanel;
  QMenu* File1;
  QMenu* Window1;
  QMenu* Help1;
  QTimer* Timer;

  TVelcorFormServices& Services() const { return services_; }

  // An index file of an xBase table: its key, whether it lists only the
  // first record of each key, and where its order number is kept.
  struct XBaseIndexFile {
    const char* file;
    const char* expression;
    bool unique;
    int* order;
  };

 signals:
  // The window has closed; the program ends.
  void Closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void OpenOracleTables();
  void OpenAccessTables();
  void OpenXBaseTables();
  void OpenDuctbankTable();
  // Opens a component unless it is open (exclusive unless the folder is
  // shared); opens its index files in order and keeps each order number.
  // A table whose file the data folder lacks stays closed.
  bool OpenXBaseComponent(tables::ApolloTable& component, std::initializer_list<XBaseIndexFile> indexes);
  void ResetTagsAndCloseTables();

  TVelcorFormServices& services_;
};

extern TVelcorForm* VelcorForm;

}  // namespace velcor::core
