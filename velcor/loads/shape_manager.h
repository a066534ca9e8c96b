#pragma once
// The shape manager: the modal window in which the user browses the shape
// library, edits a shape's title and its 24 steps (duration in hours,
// current in per unit, or in amperes in historical-load mode), and saves,
// saves as a new shape, deletes or resets it. It works on whatever table
// the current engine's shape object designates.

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>

#include "velcor/loads/load_bitmap.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;

namespace platform::ui {
class CanvasWidget;
}

namespace velcor::core {
class NumericKeyFilter;
}

namespace velcor::loads {

class TShapeManager : public QDialog {
  Q_OBJECT

 public:
  explicit TShapeManager(QWidget* parent = nullptr);
  ~TShapeManager() override;

  // --- Opening and listing.
  void ClearHistoricalLoadMode() { ShapeHistoricalMode = 0; }
  void SetAccessMode(bool view, QString holder);
  void FillShapeList();
  void CB_ListOfAllShapesChange();
  void UpdateButtons(bool modified);
  // --- Editing.
  void DessinerSelection(QLineEdit* field);
  void Edit_TitleOfShapeEnter();
  // The range check of a value field left (nullptr: none) and the working
  // values; false when a field holds no number.
  bool SaveShapeData(QLineEdit* sender);
  double TotalDuration() const;
  float PeakCurrent() const;
  void UpdateLoadFactor();
  void UndoButtonClick();
  void CopyClipButtonClick();
  void ShiftCurveButtonClick();
  void SetCurrentColumnCaptions();
  bool ReloadIfChangedByOthers();
  // CB_ListOfAllShapesDrawItem: other users' locks (and, while the list is
  // stepped with the keyboard, the current item) carry the lock glyph.
  void MarkLockedShapes();
  void RefreshShapesComboBoxClick();
  // --- Saving and deleting.
  bool ValidateShape();
  bool SaveShape();
  void SaveButtonClick() { SaveShape(); }
  void SaveAsButtonClick();
  void DeleteButtonClick();
  int AskSaveModification();
  static double CurrentToStored(const QString& duration, const QString& current, double peak);
  static QString CurrentToStoredText(const QString& duration, const QString& current);
  QString NewShapeKey();

  // The curve as the editor shows it (row 0 durations, row 1 currents).
  const StepValueRows& StepValues() const { return StepValues_; }

  bool NewShapeMode = false;
  bool UseTemplate = false;
  bool ViewMode = false;
  bool Loading = false;
  bool KeyboardBrowsing = false;
  int ShapeHistoricalMode = 0;

  QComboBox* CB_ListOfAllShapes;
  QComboBox* ShapesRecnoCB;
  QComboBox* ShapesIdCB;
  QComboBox* ShapeTypeCB;
  QLineEdit* Edit_TitleOfShape;
  std::array<QLineEdit*, kSteps> t{};
  std::array<QLineEdit*, kSteps> i{};
  QLabel* LabelTotalTime;
  QLabel* LoadFactorLabel2;
  platform::ui::CanvasWidget* ImageShape;
  std::array<QLabel*, 4> AmpLabel{};
  std::array<QLabel*, 4> PULabel{};
  QPushButton* SaveButton;
  QPushButton* SaveAsButton;
  QPushButton* DeleteButton;
  QPushButton* UseInButton;
  QPushButton* UndoButton;
  QPushButton* CopyClipButton;
  QPushButton* ShiftCurveButton;
  QMenu* PopupMenuShape;
  QAction* RefreshShapesComboBox;
  // Answers the step question of "Shift curve..." in place of the input box.
  std::function<QString()> ShiftStepInput;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void FormActivate();
  void Redraw(int highlighted);
  void DrawValueAxis(double maximum);
  // The tab order of a value field: 2 + 2n for duration n, 3 + 2n for current n.
  int TabOrderOf(const QLineEdit* field) const;
  QString PreviousTitle() const;
  bool IsOracle() const;
  bool CanWriteShapes() const;
  QString AskShiftStep();
  void SelectAndLoad(int index);
  void ClearFields();

  StepValueRows StepValues_;
  QPixmap LockBitmap;
  core::NumericKeyFilter* keyFilter_ = nullptr;
  bool activated_ = false;
  bool closing_ = false;
};

extern TShapeManager* ShapeManager;

}  // namespace velcor::loads
