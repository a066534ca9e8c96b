#pragma once
// Two small choices of the network page: which sections "&Edit" opens, and
// the two status filters of the section list.

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace velcor::network {

// A radio group box with its items; the first one checked.
class TRadioGroup {
 public:
  TRadioGroup(QWidget* parent, const QString& caption, const QStringList& items);
  QGroupBox* Box = nullptr;
  int ItemIndex() const;
  void SetItemIndex(int index);
  int Count() const;
  QStringList Items() const;
  // Later items move up one index.
  void DeleteItem(int index);

 private:
  QButtonGroup* buttons_ = nullptr;
};

class TEditSectionForm : public QDialog {
  Q_OBJECT
 public:
  explicit TEditSectionForm(QWidget* parent = nullptr);
  // 0 the current section, 1 all selected in the window, 2 all selected,
  // 3 all in the window.
  int GetEditScope() const { return EditSectionsRG.ItemIndex(); }

  TRadioGroup EditSectionsRG;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
};

class TFilterStatusForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFilterStatusForm(QWidget* parent = nullptr);
  // Filter values 1 to 3.
  void SetAnalysisStatusFilter(int value) { AnalysisStatusFlagRG.SetItemIndex(value - 1); }
  void SetReportStatusFilter(int value) { ReportStatusFlagRG.SetItemIndex(value - 1); }
  int GetAnalysisStatusFilter() const { return AnalysisStatusFlagRG.ItemIndex() + 1; }
  int GetReportStatusFilter() const { return ReportStatusFlagRG.ItemIndex() + 1; }

  TRadioGroup AnalysisStatusFlagRG;
  TRadioGroup ReportStatusFlagRG;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
};

}  // namespace velcor::network
