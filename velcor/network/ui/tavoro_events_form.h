#pragma once
// The dynamic-rating events: every event to open one (compare type -1),
// or the events solved with one other approach to compare with the current
// method. Hidden combos run parallel to the list, item by item.

#include <QDialog>
#include <QString>
#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velcor::network {

class TDBBaseTableParvoTavoroEvent;

// "   Status=Solved    Method=..." of a solved method.
QString SolvedMethodStatusText(int method);

class TTavoroEventsForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOkResult = 1;
  static constexpr int kCloseResult = 2;

  TTavoroEventsForm(TDBBaseTableParvoTavoroEvent& events, std::function<QString(const QString&)> networkName,
                    QWidget* parent = nullptr);

  // -1 opens an event; otherwise the current method the comparison is from.
  void SetCompareType(int compareType);
  void SetInitialIndex(int index) { initialIndex_ = index; }

  int GetSelectedIndex() const;
  QString GetSelectedNetworkId() const;
  int GetSelectedEventId() const;
  int GetSelectedParentEventId() const;
  int GetSelectedPostMortem() const;
  bool IsSelectedEventSolved() const;
  // METHOD, 999 when not solved.
  int GetSelectedMethod() const;
  // The method of the approach chosen in the radio group.
  int GetCompareMethod() const;

  void FormShow();
  void FillEventList();
  void OkButtonClick();
  void CloseButtonClick() { done(kCloseResult); }

  QLabel* TitleLabel = nullptr;
  QGroupBox* SelectTypeOfEventToCompareWithRG = nullptr;
  QRadioButton* FirstCompareItem = nullptr;
  QRadioButton* SecondCompareItem = nullptr;
  QButtonGroup* CompareGroup = nullptr;
  QListWidget* EventsListBox = nullptr;
  QComboBox* NetworkIdCB = nullptr;
  QComboBox* EventsIdCB = nullptr;
  QComboBox* MethodNoCB = nullptr;
  QComboBox* ParentEventsIdCB = nullptr;
  QComboBox* PostMortemCB = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CloseButton = nullptr;

  void reject() override { CloseButtonClick(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int SelectedNumber(const QComboBox* combo) const;

  TDBBaseTableParvoTavoroEvent& events_;
  std::function<QString(const QString&)> networkName_;
  int compareType_ = -1;
  int firstCompareMethod_ = 0;
  int secondCompareMethod_ = 0;
  int initialIndex_ = -1;
};

}  // namespace velcor::network
