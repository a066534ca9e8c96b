#pragma once
// A small box telling where and when a dynamic-rating event happened; the
// caller puts the event id into EventIdLabel before showing it. An id the
// event table does not hold leaves the design texts.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velcor::network {

class TDBBaseTableParvoTavoroEvent;

class TTavoroEventInformationForm : public QDialog {
  Q_OBJECT
 public:
  TTavoroEventInformationForm(TDBBaseTableParvoTavoroEvent& events, std::function<QString(const QString&)> networkName,
                              QWidget* parent = nullptr);

  void FormShow();

  QLabel* EventIdLabel = nullptr;
  QLabel* NetworkLabel = nullptr;
  QLabel* EventDirectoryLabel = nullptr;
  QLabel* EventTimeLabel = nullptr;
  QPlainTextEdit* EventDescMemo = nullptr;
  QPushButton* CloseButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TDBBaseTableParvoTavoroEvent& events_;
  std::function<QString(const QString&)> networkName_;
};

}  // namespace velcor::network
