#pragma once
// The choice of how the cables of an installation in free air are arranged:
// beside a wall, in groups, or in the guard of a riser pole with the wind
// velocity and riser length. OK writes the arrangement code (and the riser
// values, in metres) into the execution's in-air data. One per execution
// window, made on first need; its selection lasts between showings.

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtCore/QVariantList>
#include <functional>
#include <map>
#include <memory>

#include "velcor/core/wired_service.h"

namespace velcor::core {
class NumericKeyFilter;
}
namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

// The main window's status line, where the dialog describes the arrangement pointed at.
class CablesInAirStatusLine {
 public:
  virtual ~CablesInAirStatusLine() = default;
  virtual QString StatusText() = 0;
  virtual void SetStatusText(const QString& text) = 0;
};

core::WiredService<CablesInAirStatusLine>& CablesInAirStatusLineService();

// A picture in its framed panel: raised, or pressed when it is the chosen one.
class ArrangementPanel : public QFrame {
 public:
  ArrangementPanel(QWidget* parent, int code, int page);
  int Code() const { return code_; }
  int Page() const { return page_; }
  bool IsPressed() const { return frameShadow() == QFrame::Sunken; }
  void SetPressed(bool pressed);
  // Red while pointed at, blue for the chosen one while the pointer is elsewhere.
  void SetHighlight(const QColor& colour);
  QLabel* Image;
  std::function<void()> onClick, onDoubleClick, onEnter;
  QString Hint;  // the status text shown when it was last pointed at

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  int code_;
  int page_;
};

class TCablesInAirForm : public QDialog {
  Q_OBJECT

 public:
  enum Page { InAirPage = 0, GroupedPage = 1, RiserPage = 2 };
  // Links of the in-air page to the other two pages.
  static constexpr int kGroupLink = -1;
  static constexpr int kRiserLink = -2;

  static TCablesInAirForm& Of(execwindow::TExecutionForm& window);
  static TCablesInAirForm* Existing(execwindow::TExecutionForm& window);
  ~TCablesInAirForm() override;

  void SetExecutionForm(execwindow::TExecutionForm* window) { Window = window; }
  void SetRiserParametersOnlyMode() { RiserParametersOnly = true; }
  // Presses the picture of a valid code; the current code and OK stay.
  void SelectArrangement(int code);
  void RestoreArrangement();
  bool IsSingleCore() const;
  ArrangementPanel* SelectedPanel() const { return Selected; }
  ArrangementPanel* Panel(int code) const;
  int CurrentCode() const { return Code; }
  int ShownPage() const { return Notebook1->currentIndex(); }

  // Handlers.
  void FormShow();
  void Toggle(int code);
  void DoubleClick(int code);
  void ShowGroupedPage();
  void ShowRiserPage();
  void CabInAirButtonClick();
  void OkButtonClick();
  void RiserEditChange();
  void PointAt(ArrangementPanel* panel);
  void PointAtBackground();

  QStackedWidget* Notebook1;
  QLabel* HeadingLabel;
  ArrangementPanel* CabInAirPanelA;
  ArrangementPanel* CabInAirPanelB;
  QLineEdit* WindVelocityEdit;
  QLineEdit* RiserLengthEdit;
  QLabel* WindUnitLabel;
  QLabel* LengthUnitLabel;
  QRadioButton* OneCoreRB;
  QRadioButton* ThreeCoreRB;
  QCheckBox* PipeTypeCB;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* CabInAirButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TCablesInAirForm(execwindow::TExecutionForm& window);
  execwindow::TExecutionForm& Exec() const;
  QWidget* CreatePage(int page);
  void ShowPage(int page);
  void EnableOkForPage(int page);
  void SetStatus(const QString& text);
  QString FirstCableLayout() const;
  void ShowRiserValues(const QVariantList& inAir);

  execwindow::TExecutionForm* Window = nullptr;
  std::map<int, ArrangementPanel*> Panels;
  ArrangementPanel* Selected = nullptr;
  ArrangementPanel* SavedSelected = nullptr;
  ArrangementPanel* Highlighted = nullptr;
  QVariantList SavedInAir;
  int Code = 0;
  bool RiserParametersOnly = false;
  bool DoubleClickFlag = false;
  QString UnitsWord;
  std::unique_ptr<core::NumericKeyFilter> KeyFilter;
};

}  // namespace velcor::dialogs
