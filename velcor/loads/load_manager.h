#pragma once
// The load and heat-source manager: the modal window in which the user
// builds a daily curve of at most seven portions (a library shape with a
// scaling factor each), titles it and saves it as a load (LOADWIN) or a
// heat source (HEATLIB), both keeping their portions in DAYWIN. Loads can
// also be made from a file of measured currents.

#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <functional>
#include <vector>

#include "velcor/loads/load_bitmap.h"
#include "velcor/loads/load_curve_import.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QStatusBar;
class QTreeWidget;

namespace platform::ui {
class CanvasWidget;
}

namespace velcor::loads {

class TShapeThumNail;

class TLoadManager : public QDialog {
  Q_OBJECT

 public:
  explicit TLoadManager(QWidget* parent = nullptr);
  ~TLoadManager() override;

  // --- Opening (the navigator's order: NewMode, SelectSourceTree, SetAccessMode, TemplateMode, exec).
  // The tree named "LoadTreeView" edits loads, any other heat sources.
  void SelectSourceTree(const QString& treeName);
  void SetAccessMode(bool viewOnly, QString holder);
  void SetModified(bool modified);
  void FillLists();
  void FillShapeLibraryList();
  void PrepareNewCurve();
  void CB_ListOfAllLoadsChange();
  // Navigation keys in a shared folder: the list is browsed without a lock.
  void CB_ListOfAllLoadsKeyDown(int key);
  // CB_ListOfAllLoadsDrawItem: in a shared folder the curves other users
  // hold (and, while browsing with keys, the current one) carry the padlock.
  void MarkLockedCurves();
  double GetLargestScalingFactor() const;
  // --- Saving and closing.
  bool ValidateCurve();
  bool SaveButtonClick();
  bool SaveLoad() { return SaveCurve(); }
  bool SaveHeatSource() { return SaveCurve(); }
  QString NextFreeLoadKey();
  QString NextFreeHeatSourceKey();
  void UpdateNavigatorTree(const QString& key, bool newCurve);
  void UndoButtonClick();
  void CopyClipButtonClick();
  bool ResynchronizeList();
  // --- Portions.
  void InsertSelectedShapes(int position);
  void RightLoadButtonClick() { InsertSelectedShapes(LB_ListOfShapeForLoad_count()); }
  void LeftLoadButtonClick();
  void UpLoadButtonClick();
  void DownLoadButtonClick();
  void ShiftRightLoadButtonClick();
  void ShiftLeftLoadButtonClick();
  void LB_ListOfShapeForLoadClick();
  void LB_ListOfShapeForLoadDblClick();
  void LB_ListOfAllShapeInLoadClick();
  void UpdateButtons();
  void ShapeNewButtonClick();
  void ShapeEditButtonClick();
  // A drop on the portion list (row under the point, -1 none) from either list.
  void PortionListDrop(QObject* source, int rowUnderPoint);
  // A drop of portions on the library list removes them.
  void LibraryListDrop(QObject* source);
  // A left press in the picture at a point; Ctrl alone held adds or drops the portion hit.
  void ImageLoadMouseDown(const QPoint& at, bool controlOnly);
  int LastVisiblePortion() const;
  // Drops on the picture at a point: library shapes inserted at the portion
  // there (after the last visible one right of it), or the focused portion moved there.
  void LibraryDroppedOnPicture(const QPoint& at);
  void PortionDroppedOnPicture(const QPoint& at);
  bool PortionMouseDown = false;
  // Moves the focused portion (with its factor) to `row`; past the end: the end.
  void MovePortion(int from, int to);
  // A drop of library shapes on the portion list at a point (its row, -1 none).
  // --- Import.
  void InputButtonClick();
  // The import of a chosen file in the given year; false when nothing was created.
  bool ImportFile(const QString& fileName, int year);
  // The check of the readings read; shows the first fault.
  bool CheckImportTable(int year);
  void BuildDayShapes(const std::vector<DayValues>& days);
  void CreateDayShape(const DayValues& values);
  int NextShapeNumber();
  // The portion text of a shape title and a factor text.
  static QString PortionText(const QString& title, const QString& factor);
  static QString ShapeTitleOfPortion(const QString& portionText);

  // State.
  bool LoadMode = true;
  QString SourceTreeName;
  bool NewMode = false;
  bool TemplateMode = false;
  bool ClearPending = false;
  bool ViewOnly = false;
  QStringList ScalingFactors;
  QStringList ImportReport;
  int FirstVisiblePortion = 0;
  bool KeyboardBrowsing = false;
  int FocusedItem = -1;
  QString ImportFileName;
  QString ImportStartDate;
  double NormalisingCurrent = 0.0;
  std::vector<ImportReading> ImportReadings;
  // Answers the file question of Import in place of the dialog.
  std::function<QString()> AskImportFileName;

  // Controls.
  QComboBox* CB_ListOfAllLoads;
  QComboBox* LoadsRecnoCB;
  QComboBox* LoadsIdCB;
  QLineEdit* Edit_TitleOfLoad;
  QListWidget* LB_ListOfAllShapeInLoad;
  QListWidget* LB_ListOfShapeForLoad;
  platform::ui::CanvasWidget* ImageLoad;
  QPushButton* SaveButton;
  QPushButton* InputButton;
  QPushButton* DeleteButton;
  QPushButton* CopyClipButton;
  QPushButton* ShapeNewButton;
  QPushButton* ShapeEditButton;
  QPushButton* UndoButton;
  QPushButton* RightLoadButton;
  QPushButton* LeftLoadButton;
  QPushButton* UpLoadButton;
  QPushButton* DownLoadButton;
  QPushButton* ShiftRightLoadButton;
  QPushButton* ShiftLeftLoadButton;
  QPushButton* SB_SCALING;
  QCheckBox* CheckBoxDisplayMode;
  QComboBox* ShapeTypeCB;
  QLabel* ShapeTypeLabel;
  QLabel* AllShapesLabel;
  QLabel* PortionsLabel;
  QLabel* LoadFactorLabel1;
  QLabel* LoadFactorLabel2;
  QStatusBar* StatusBarLoad;
  QMenu* PopupMenuLoadManager;
  QAction* RefreshLoadsComboBox;
  TShapeThumNail* ShapeThumNail = nullptr;
  std::array<PictureBox, kMaxVisiblePortions> PortionBoxes{};

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreatePortionControls();
  void FormActivate();
  bool SaveCurve();
  bool FormCloseQuery();
  void DrawCurve();
  int LB_ListOfShapeForLoad_count() const;
  QString CurveTableName() const;
  void ChooseItem(int index);
  void SelectOnly(int row);

  QPixmap LockBitmap;
  bool activated_ = false;
  bool closing_ = false;
  bool released_ = false;
  std::vector<CurvePortion> drawnPortions_;
  bool filling_ = false;
};

// The window while it is open.
extern TLoadManager* LoadManager;

}  // namespace velcor::loads
