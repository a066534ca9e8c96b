#pragma once
// The search window of the navigator's study and cable trees: a stay-on-top
// window that finds entries by text and tags each match, so that the tag
// commands act on the result. The strings searched are remembered per kind
// in the registry and offered again.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace velcor::navigator {

class TNavigatorForm;

// A captioned group of exclusive choices, read by the index of the chosen one.
class SearchRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  SearchRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return items_.value(index); }

 signals:
  void Click();

 private:
  QList<QRadioButton*> items_;
};

// Search kinds, the page number of the tree searched.
enum SearchKindValue { kSectionSearch = 3, kStudySearch = 4, kCableSearch = 5 };
// Choices of the two "Apply search to:" groups.
enum StudySearchChoice { kStudyTitleSearch, kExecutionTitleSearch, kCableIdSearch };
enum CableSearchChoice { kCableTitleSearch, kCableIdOfCableTreeSearch };

class TStudySearchUtilityForm : public QWidget {
  Q_OBJECT

 public:
  explicit TStudySearchUtilityForm(TNavigatorForm& navigator, QWidget* parent = nullptr);

  void SetSearchKind(int kind) { SearchKind = kind; }
  void FormShow();
  void FindButtonClick();
  void CloseButtonClick() { close(); }
  void ApplyStudySearchToRadioGroupClick();
  void ApplyCableSearchToRadioGroupClick();
  void CableListComboBoxChange();
  int GetApplySearchTo() const;
  QString GetSelectedCableId() const;
  void LoadFindStrings();
  void FillCableList();

  int SearchKind = kStudySearch;
  int LastCableListIndex = -1;
  QStringList FindStrings;

  SearchRadioGroup* ApplyStudySearchToRadioGroup;
  SearchRadioGroup* ApplyCableSearchToRadioGroup;
  QLabel* StudyStringToSearchLabel;
  QLabel* CableSearchIDLabel;
  QComboBox* StringToSearchCB;
  QComboBox* CableListComboBox;
  QCheckBox* CaseSensitiveCheckBox;
  QCheckBox* KeepTaggedCheckBox;
  SearchRadioGroup* DirectionRadioGroup;
  SearchRadioGroup* OriginRadioGroup;
  QPushButton* FindButton;
  QPushButton* CloseButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The registry key of the kind's remembered strings.
  std::string FindStringsKey() const;
  void RememberFindString(const QString& text);
  void ShowStringBox(bool caseSensitiveEnabled);
  // The section search has no "Apply search to:" group: the controls below
  // it, the buttons too, move up into its place while it is shown.
  void UseSectionLayout(bool on);
  bool sectionLayout_ = false;

  TNavigatorForm& navigator_;
};

}  // namespace velcor::navigator
